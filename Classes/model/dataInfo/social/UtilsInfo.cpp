/*
 * Queues bulletins for display and keeps the rewards of the latest gift ticket. A bulletin starts
 * in the list of unshown ones and, if it has showings left after the first, moves to the repeat
 * list until they are used up.
 */
#include "Classes/model/dataInfo/social/UtilsInfo.h"

#include <algorithm>

#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/VOLists.h"
#include "utils.pb.h"

namespace velmora {

void UtilsInfo::parse(const msg::utils::MessageUtilsBulletin& notice) {
  chat().addNotice(notice.showinchat(), notice.message());
  BulletinVO& bulletin = appendNew(bulletinFristList_);
  bulletin.setPriority(notice.priority());
  bulletin.setCycletimes(notice.cycletimes());
  bulletin.setShowInChat(notice.showinchat());
  bulletin.setMessage(notice.message());
}

void UtilsInfo::parse(const msg::utils::MessageExchangeGiftTicketResponse& reply) {
  giftResourceList_.clear();
  for (const PrizeRes& prize : InfoUtil::proResources(reply.gifts())) {
    GiftResource& gift = appendNew(giftResourceList_);
    gift.setType(prize.type);
    gift.setObject(prize.object);
    gift.setCount(prize.count);
  }
}

// With cycletimes 3, the first call takes the bulletin from the unshown list and stores it for
// repeats with 2, the second leaves it there with 1, and the third removes it. A count of 0 or 1
// gives one showing.
engine::Handle<BulletinVO> UtilsInfo::getNextMessage() {
  const bool isRepeat = bulletinFristList_.empty();
  auto& waiting = isRepeat ? bulletinRemanentList_ : bulletinFristList_;
  if (waiting.empty()) return nullptr;

  // The lowest priority number wins, and among equals the one that stands first in the list.
  const auto first = std::ranges::min_element(waiting, {}, &BulletinVO::getPriority);
  // The handle keeps the bulletin alive after the list drops it below.
  engine::Handle<BulletinVO> bulletin = *first;
  const bool showsAgain = static_cast<int>(bulletin->getCycletimes()) > 1;
  if (!isRepeat || !showsAgain) waiting.erase(first);
  if (showsAgain) {
    bulletin->setCycletimes(bulletin->getCycletimes() - 1);
    if (!isRepeat) bulletinRemanentList_.push_back(bulletin);
  }
  return bulletin;
}

std::string UtilsInfo::parseNowMessage() {
  const engine::Handle<BulletinVO> bulletin = getNextMessage();
  return bulletin ? bulletin->getMessage() : std::string();
}

}  // namespace velmora
