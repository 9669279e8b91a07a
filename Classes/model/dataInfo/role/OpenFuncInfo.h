#pragma once

#include <map>
#include <string>

#include "Classes/base/ViewFunc.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"

namespace msg::role {
class MessageGetOpenSystemResponse;
class MessageNotifyOpenSystem;
}  // namespace msg::role

namespace velmora {

/// Which features the server has opened for the player.
class OpenFuncInfo : public FeatureModel<OpenFuncInfo> {
 public:
  /// Opens the operation activities, which need no word from the server.
  bool init();

  void proProtocolOpenFuncInfo(const msg::role::MessageGetOpenSystemResponse& reply);
  /// Also queues the notification of the new features.
  void proProtocolOpenFuncNotify(const msg::role::MessageNotifyOpenSystem& notice);

  /// Only the first word on a feature counts.
  void setViewFuncIsOpen(ViewFunc feature, bool open) { features_.emplace(feature, open); }
  bool getViewFuncIsOpen(ViewFunc feature) const;
  /// Whether the feature stays visible while closed; `clickText` takes what a click on it then says.
  bool isViewFuncNeedShowWhenNotOpen(ViewFunc feature, std::string* clickText = nullptr) const;

 private:
  std::map<ViewFunc, bool> features_;
};

inline OpenFuncInfo& features() { return *DataMgr::getInstance()->getOpenFuncInfo(); }

}  // namespace velmora
