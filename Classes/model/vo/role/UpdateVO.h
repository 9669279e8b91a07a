/*
 * Carries the result of an update check: its kind, a resource version, a URL and a description.
 * The setters are independent, so setting the kind neither fills nor clears the texts.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/base/Object.h"

namespace velmora {

/// The answer of an update check.
class UpdateVO : public engine::Object {
 public:
  // Unknown is the state before a kind is set, apart from None, which is 0.
  enum class Type { Unknown = -1, None = 0, Resource = 1, Application = 2 };

  Type getUpdateType() const { return updateType_; }
  void setUpdateType(Type updateType) { updateType_ = updateType; }
  const std::string& getResVer() const { return resVer_; }
  void setResVer(std::string resVer) { resVer_ = std::move(resVer); }
  const std::string& getUrl() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& getDesc() const { return desc_; }
  void setDesc(std::string desc) { desc_ = std::move(desc); }

 private:
  Type updateType_ = Type::Unknown;
  std::string resVer_;
  std::string url_;
  std::string desc_;
};

}  // namespace velmora
