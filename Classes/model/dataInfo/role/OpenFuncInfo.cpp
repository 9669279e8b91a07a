/*
 * Records which features the server reports as open and answers whether a feature is open or stays
 * visible while closed. Both message handlers store through setViewFuncIsOpen(), whose emplace
 * keeps the first value, so a repeated id changes nothing.
 */
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"

#include <cstdint>
#include <utility>

#include "Classes/base/NotifyMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "engine/base/Value.h"
#include "role.pb.h"

namespace velmora {

bool OpenFuncInfo::init() {
  setViewFuncIsOpen(ViewFunc::OPActivity, true);
  return true;
}

void OpenFuncInfo::proProtocolOpenFuncInfo(const msg::role::MessageGetOpenSystemResponse& reply) {
  for (const uint32_t id : reply.systemid()) setViewFuncIsOpen(static_cast<ViewFunc>(id), true);
}

void OpenFuncInfo::proProtocolOpenFuncNotify(const msg::role::MessageNotifyOpenSystem& notice) {
  engine::ValueVector opened;
  for (const uint32_t id : notice.systemid()) {
    setViewFuncIsOpen(static_cast<ViewFunc>(id), true);
    opened.emplace_back(id);
  }
  // The list holds the ids of the notice, not only the newly opened ones, so a repeated notice
  // queues the notification again.
  NotifyMgr::getInstance()->pushNotify({NotifyMgr::Type::OpenFunc, std::move(opened)});
}

bool OpenFuncInfo::getViewFuncIsOpen(ViewFunc feature) const {
  // A feature without an entry reads as closed.
  const bool* open = rules::entryAt(features_, feature);
  return open && *open;
}

bool OpenFuncInfo::isViewFuncNeedShowWhenNotOpen(ViewFunc feature, std::string* clickText) const {
  const auto* row = cfgRow<OpenfunCfg>(static_cast<int>(feature));
  if (!row) return false;
  if (clickText) *clickText = row->getClickword();
  return row->getUnused() != 0;
}

}  // namespace velmora
