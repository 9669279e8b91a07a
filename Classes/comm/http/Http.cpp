#include "Classes/comm/http/Http.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/JsonUtil.h"
#include "Classes/comm/Scheduling.h"
#include "engine/platform/HttpClient.h"

namespace velmora {
namespace {

constexpr float kTickInterval = 0.01f;
constexpr size_t kUsualTransfers = 30;
constexpr int kStatusOk = 200;

}  // namespace

/// A request on its way. From the arrival of a JSON body until `done`, the result is the decoding thread's alone.
struct Http::Transfer {
  Request request;
  unsigned attempts = 0;

  std::string responseData;
  engine::Value decodedData;
  bool isSuccess = false;
  bool isRefused = false;
  std::atomic<bool> done = false;
};

Http::Http() : decoder_([this](const std::stop_token& stop) { decodeJsonLoop(stop); }) {
  transfers_.reserve(kUsualTransfers);
  mainScheduler().schedule(this, "Http::update", kTickInterval, [this](float) { update(); });
}

Http::~Http() = default;

void Http::shutDown() {
  decoder_.request_stop();
  decoder_.join();
  mainScheduler().unscheduleAll(this);
  delegate_ = nullptr;
  transfers_.clear();
}

void Http::send(Request request, HttpCallback callback) {
  request.callbackType = HttpCallBackType::Function;
  request.callback = std::move(callback);
  send(std::move(request));
}

void Http::send(Request request) {
  Transfer& transfer = *transfers_.emplace_back(std::make_unique<Transfer>());
  transfer.request = std::move(request);
  submit(transfer);
  checkLoading();
}

void Http::submit(Transfer& transfer) {
  using Method = engine::HttpRequest::Method;
  const Request& request = transfer.request;
  const auto onResponse = [this, &transfer](const engine::HttpResponse& response) {
    if (!isRetired()) onResponseData(transfer, response);
  };
  engine::HttpClient::getInstance().send({.method = request.type == HttpRequestType::Get ? Method::Get : Method::Post,
                                          .url = request.url,
                                          .body = request.body,
                                          .headers = request.headers,
                                          .tag = request.tag},
                                         guarded(this, onResponse));
}

void Http::onResponseData(Transfer& transfer, const engine::HttpResponse& response) {
  const bool ok = response.status == kStatusOk;
  if (!ok && transfer.attempts < transfer.request.retries) {
    ++transfer.attempts;
    submit(transfer);
    if (delegate_) delegate_->onHttpRetry(response.tag, transfer.attempts, transfer.request.retries);
    return;
  }

  transfer.responseData = response.body;
  transfer.isRefused = response.refused;
  if (!ok || !transfer.request.decodeJson) {
    transfer.isSuccess = ok;
    transfer.done = true;
    return;
  }
  const std::lock_guard lock(mutex_);
  ++undecoded_;
  toDecode_.push_back(&transfer);
  workArrived_.notify_one();
}

void Http::decodeJsonLoop(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (workArrived_.wait(lock, stop, [this] { return !toDecode_.empty(); })) {
    Transfer& transfer = *toDecode_.front();
    toDecode_.pop_front();
    lock.unlock();

    const std::string_view text = transfer.responseData.c_str();  // up to the first zero byte
    transfer.isSuccess = JsonUtil::decode(text, &transfer.decodedData) && !transfer.decodedData.isNull();
    transfer.done = true;
    --undecoded_;
    lock.lock();
  }
}

void Http::update() {
  const engine::Handle<Http> self(this);
  while (const std::unique_ptr<Transfer> transfer = takeFinished()) executeCallBack(*transfer);
  checkLoading();
}

std::unique_ptr<Http::Transfer> Http::takeFinished() {
  const auto finished = std::ranges::find_if(transfers_, [](const auto& transfer) { return transfer->done.load(); });
  if (finished == transfers_.end()) return nullptr;

  std::unique_ptr<Transfer> transfer = std::move(*finished);
  transfers_.erase(finished);
  return transfer;
}

void Http::executeCallBack(Transfer& transfer) {
  const Request& request = transfer.request;
  auto* package = engine::makePooled<HPackage>();
  package->setTag(request.tag);
  package->setIsSuccess(transfer.isSuccess);
  package->setIsRefused(transfer.isRefused);
  package->setResponseData(std::move(transfer.responseData));
  package->setDecodedData(std::move(transfer.decodedData));
  package->setUserData(request.userData);

  using enum HttpCallBackType;
  const HttpCallBackType kind = request.callbackType;
  if (delegate_ && kind != Function && kind != None) delegate_->onHttpResponse(package);
  if (request.callback && (kind == Function || kind == DelegateAndFunction)) request.callback(package);
}

void Http::checkLoading() {
  const bool loading = std::ranges::any_of(
      transfers_, [](const auto& transfer) { return transfer->request.showLoading && !transfer->done; });
  if (std::exchange(loading_, loading) != loading && delegate_) delegate_->onHttpLoading(loading);
}

}  // namespace velmora
