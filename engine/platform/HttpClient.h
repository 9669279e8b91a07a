#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpRequest {
  enum class Method { Get, Post };

  Method method = Method::Get;
  std::string url;  ///< http or https; the peer of the latter is verified
  std::string body;
  std::vector<std::string> headers;  ///< whole lines: "Name: value"
  std::string tag;
  std::chrono::milliseconds connectTimeout = std::chrono::seconds(30);
  std::chrono::milliseconds timeout = std::chrono::seconds(60);
};

struct HttpResponse {
  std::string tag;  ///< the request's
  int status = 0;   ///< 0 when no whole answer came
  std::string body;
  std::string error;     ///< why not
  bool refused = false;  ///< nothing listens at the address: known at once, and asking again will not change it
};

/// Performs requests one after another on a thread of its own.
///
/// Each request gets exactly one callback, on the main thread and in the order of sending, whether it failed or not.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  static HttpClient& getInstance();
  ~HttpClient();

  /// Main thread only.
  void send(HttpRequest request, Callback callback);
  /// Whether a request still waits for its callback.
  bool isBusy() const { return !callbacks_.empty(); }
  /// Abandons what is outstanding, without callbacks, and joins the thread. The next `send` starts it again.
  void shutDown();

 private:
  HttpClient();
  void work(const std::stop_token& stop, int run);
  void deliver(const HttpResponse& response, int run);

  /// Callbacks never leave the main thread, so they may hold its objects.
  std::deque<Callback> callbacks_;
  int run_ = 0;  ///< counts shut-downs, to tell answers that were already on their way

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<HttpRequest> requests_;
  std::jthread worker_;
};

}  // namespace engine
