#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/comm/CountedSingleton.h"
#include "Classes/comm/http/HPackage.h"

namespace engine {
struct HttpResponse;
}

namespace velmora {

enum class HttpRequestType { Get, Post };

/// Who is told of a finished request. The engine runs no scripts, so the last kind reaches the delegate alone.
enum class HttpCallBackType { Delegate, Function, None, DelegateAndFunction, DelegateAndScript };

using HttpCallback = std::function<void(HPackage*)>;

class HttpDelegate {
 public:
  virtual void onHttpResponse(HPackage* package) = 0;
  /// The first request with `showLoading` has gone out, or the last one has finished.
  virtual void onHttpLoading(bool loading) = 0;
  virtual void onHttpRetry(const std::string& tag, unsigned attempts, unsigned retries) = 0;

 protected:
  ~HttpDelegate() = default;
};

/// The game's HTTP client, on top of the engine's: it repeats failed requests, decodes JSON on a thread of its own and
/// delivers results on the main thread. Only status 200 is a success. `destroy` drops what is outstanding, silently.
class Http : public CountedSingleton<Http> {
 public:
  struct Request {
    std::string url = {};
    std::string body = {};
    HttpRequestType type = HttpRequestType::Post;
    std::vector<std::string> headers = {};  ///< whole lines
    std::string tag = {};
    void* userData = nullptr;
    bool decodeJson = false;  ///< a body that is no JSON object or array is then a failure
    bool showLoading = false;
    unsigned retries = 0;
    HttpCallBackType callbackType = HttpCallBackType::Delegate;
    HttpCallback callback = {};
  };

  void setDelegate(HttpDelegate* delegate) { delegate_ = delegate; }

  void send(Request request);
  /// Sends a request whose result goes to `callback` alone.
  void send(Request request, HttpCallback callback);

  /// Whether a request has not been delivered yet.
  bool isBusy() const { return !transfers_.empty(); }
  /// Whether a body has arrived that the decoding thread has not finished with.
  bool isDecoding() const { return undecoded_ > 0; }
  /// Tells the delegate if the loading state has changed.
  void checkLoading();
  /// Delivers the finished requests.
  void update();

 private:
  struct Transfer;

  friend CountedSingleton;
  Http();
  ~Http() override;
  void shutDown();

  void submit(Transfer& transfer);
  void onResponseData(Transfer& transfer, const engine::HttpResponse& response);
  void decodeJsonLoop(const std::stop_token& stop);
  std::unique_ptr<Transfer> takeFinished();
  void executeCallBack(Transfer& transfer);

  HttpDelegate* delegate_ = nullptr;
  bool loading_ = false;
  std::vector<std::unique_ptr<Transfer>> transfers_;  ///< in the order of sending; the main thread's alone

  std::mutex mutex_;
  std::condition_variable_any workArrived_;
  std::deque<Transfer*> toDecode_;
  std::atomic<int> undecoded_ = 0;
  std::jthread decoder_;
};

}  // namespace velmora
