/*
 * Performs HTTP requests one after another on a worker thread and returns the responses through
 * the scheduler. send() queues a callback and a request in the same order; work() runs the
 * requests with libcurl and posts deliver(), which pairs a response with the foremost callback.
 * Only the request queue is locked: send(), deliver() and shutDown() share callbacks_ and run_
 * without a lock, so they must run on one thread.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

constexpr long kMostRedirects = 5;

// libcurl hands over the body in pieces; returning anything but a piece's size would end the
// transfer with an error.
size_t appendTo(char* data, size_t size, size_t count, void* text) {
  static_cast<std::string*>(text)->append(data, size * count);
  return size * count;
}

/// Runs the transfer until it ends or a stop is asked for, which takes effect at once.
CURLcode transfer(CURL* curl, const std::stop_token& stop) {
  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
  // Cuts the poll below short. Declared after multi, it is unregistered before the handle it uses
  // is cleaned up.
  const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });
  curl_multi_add_handle(multi.get(), curl);

  int running = 0;
  while (curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0 && !stop.stop_requested()) {
    curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
  }
  int left = 0;
  const CURLMsg* done = curl_multi_info_read(multi.get(), &left);
  const CURLcode result = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
  curl_multi_remove_handle(multi.get(), curl);
  return result;
}

HttpResponse perform(const HttpRequest& request, const std::stop_token& stop) {
  HttpResponse response{.tag = request.tag};
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
  for (const std::string& line : request.headers) headers.reset(curl_slist_append(headers.release(), line.c_str()));

  // Made after headers, so it is cleaned up first: libcurl keeps a pointer to the list, not a
  // copy.
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  if (request.method == HttpRequest::Method::Post) {
    // libcurl does not copy the body, so the request must outlive the transfer; the explicit size
    // lets it hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
  }

  // An HTTP status such as 404 is no error here: it returns with its body and status.
  if (const CURLcode result = transfer(curl, stop); result != CURLE_OK) {
    response.error = curl_easy_strerror(result);
    response.refused = result == CURLE_COULDNT_CONNECT;
    return response;
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  return response;
}

}  // namespace

HttpClient::HttpClient() {
  Director::getInstance();  // made first, so that it outlives the worker
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
  shutDown();
  curl_global_cleanup();
}

HttpClient& HttpClient::getInstance() {
  static HttpClient instance;
  return instance;
}

void HttpClient::send(HttpRequest request, Callback callback) {
  // Pushed even when empty, as deliver() takes one for each response.
  callbacks_.push_back(std::move(callback));
  {
    const std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  wake_.notify_one();
  if (!worker_.joinable()) worker_ = std::jthread([this, run = run_](const std::stop_token& stop) { work(stop, run); });
}

void HttpClient::work(const std::stop_token& stop, int run) {
  while (true) {
    std::unique_lock lock(mutex_);
    if (!wake_.wait(lock, stop, [this] { return !requests_.empty(); })) return;
    const HttpRequest request = std::move(requests_.front());
    requests_.pop_front();
    lock.unlock();

    HttpResponse response = perform(request, stop);
    if (stop.stop_requested()) return;
    Director::getInstance().getScheduler().post(
        [this, run, response = std::move(response)] { deliver(response, run); });
  }
}

void HttpClient::deliver(const HttpResponse& response, int run) {
  // A response posted in run 4 and delivered after shutDown() has begun run 5 must not take a
  // newer request's callback.
  if (run != run_) return;
  // Taken off before the call, because the callback may itself call send() or shutDown(), which
  // change the queue.
  const Callback callback = std::move(callbacks_.front());
  callbacks_.pop_front();
  if (callback) callback(response);
}

void HttpClient::shutDown() {
  // Assigning an empty thread asks the worker to stop and joins it, so requests_ needs no lock
  // afterwards.
  worker_ = {};
  ++run_;
  requests_.clear();
  callbacks_.clear();
}

}  // namespace engine
