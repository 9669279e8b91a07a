/*
 * Serves HTTP on a thread of its own while the test queues answers and reads the requests from
 * another; `mutex_` guards both lists. The constructor returns only once the server runs, so a
 * request may follow at once.
 */
#pragma once

#include <httplib.h>

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// An HTTP server on loopback that gives the prepared answers in turn, then 404, and keeps what it was asked.
class WebPeer {
 public:
  WebPeer() {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
      serve(request, response);
    };
    server_.Get(".*", handler).Post(".*", handler);
    // The port is chosen here, before the thread starts, so `url_` no longer changes once requests
    // can arrive.
    url_ = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // Must run before the members are destroyed: `thread_`, declared last, goes first and joins,
  // which would not end while the server still listens.
  ~WebPeer() { server_.stop(); }

  std::string url(const std::string& path = "/") const { return url_ + path; }

  void answer(std::string body, int status = 200) {
    const std::lock_guard lock(mutex_);
    answers_.emplace_back(status, std::move(body));
  }

  std::vector<httplib::Request> requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void serve(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
    response.status = 404;
    if (answers_.empty()) return;
    response.status = answers_.front().first;
    response.set_content(answers_.front().second, "application/octet-stream");
    answers_.pop_front();
  }

  mutable std::mutex mutex_;
  std::deque<std::pair<int, std::string>> answers_;
  std::vector<httplib::Request> requests_;
  std::string url_;
  httplib::Server server_;
  std::jthread thread_;
};

}  // namespace test
