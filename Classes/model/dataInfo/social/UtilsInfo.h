#pragma once

#include <string>
#include <utility>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/social/BulletinVO.h"
#include "Classes/model/vo/social/GiftResource.h"
#include "engine/base/Containers.h"

namespace msg::utils {
class MessageExchangeGiftTicketResponse;
class MessageUtilsBulletin;
}  // namespace msg::utils

namespace velmora {

/// The bulletins that wait for the town's bulletin bar, and the rewards of the last gift ticket.
class UtilsInfo : public FeatureModel<UtilsInfo> {
 public:
  void parse(const msg::utils::MessageUtilsBulletin& notice);
  void parse(const msg::utils::MessageExchangeGiftTicketResponse& reply);

  /// Uses up one showing of the next bulletin: new ones before repeats, each by priority. Null when none is left.
  engine::Handle<BulletinVO> getNextMessage();
  /// The text of the next bulletin, or an empty one.
  std::string parseNowMessage();

  /// Shown at least once, with showings left.
  const engine::Vector<BulletinVO>& getBulletinRemanentList() const { return bulletinRemanentList_; }
  void setBulletinRemanentList(engine::Vector<BulletinVO> list) { bulletinRemanentList_ = std::move(list); }
  /// Not yet shown.
  const engine::Vector<BulletinVO>& getBulletinFristList() const { return bulletinFristList_; }
  void setBulletinFristList(engine::Vector<BulletinVO> list) { bulletinFristList_ = std::move(list); }
  const engine::Vector<GiftResource>& getGiftResourceList() const { return giftResourceList_; }
  void setGiftResourceList(engine::Vector<GiftResource> list) { giftResourceList_ = std::move(list); }

 private:
  engine::Vector<BulletinVO> bulletinRemanentList_;
  engine::Vector<BulletinVO> bulletinFristList_;
  engine::Vector<GiftResource> giftResourceList_;
};

inline UtilsInfo& bulletins() { return *DataMgr::getInstance()->getUtilsInfo(); }

}  // namespace velmora
