/*
 * Shows what a star box holds and in which of three states it is: claimed, ready to claim or short
 * of stars. The button only sends the request; the server's reply brings the reward popup, the
 * sound and the closing. The panel also carries the second step of the star box guide, whose first
 * step ends when the box is tapped in the story scene.
 */
#include "Classes/view/story/chapter/ChapterRewardPanel.h"

#include "Classes/app/Sound.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/comm/requests/Level.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/reward/RewardViews.h"

namespace velmora {

bool ChapterRewardPanel::init(int stage) {
  const ChapterVO* chapter = story().getChapterVO();
  const AreaCfg* area = story().getAreaCfg();
  if (!chapter || !area || stage < 0 || stage >= rules::kStarStages) return false;
  if (!initPopup("story/chapterReward.xml")) return false;

  const rules::StarBox box = rules::starBox(*area, stage);
  // Kept in a member because the popup shown at the reply lists these prizes, not the reply's
  // data.
  prizes_ = box.rewards;
  showPrizes();

  claimed_ = rules::isStarBoxDrawn(chapter->getGotReward(), stage);
  const bool claimed = claimed_;
  // With 8 stars for a box that needs 10, the condition and the close button show. A claimed box
  // keeps the receive button in view but disabled.
  const bool shortOfStars = !claimed && chapter->getStars() < box.stars;
  setShown("img_received", claimed);
  setShown("box_get_condi", shortOfStars);
  setText("text_star_num", box.stars);
  setShown("btn_close_1", shortOfStars);
  setShown("btn_receive", !shortOfStars);
  setUsable("btn_receive", !claimed);

  onClick("btn_close_1", [this] { hide(); });
  // Taken when the panel opens, so the request names this chapter even if the story's current one
  // changes.
  const uint32_t chapterId = story().getChapterID();
  onClick("btn_receive", [chapterId, stage] { requests::drawChapterRewards(chapterId, static_cast<uint32_t>(stage)); });
  onReply(eMessageLevel_DrawRewards_C, [this](CommData&) {
    showRewardPopup(prizes_);
    Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("award"));
    onHideComplete();
    guide::complete(guide::kStarBox, 2);
  });
  onRefusal(eMessageLevel_DrawRewards_C, [](CommData&) {});  // the story scene beneath shows it
  return true;
}

void ChapterRewardPanel::showPrizes() {
  constexpr size_t kPrizesInView = 4;
  lumo::Widget* list = find("prize_list");
  if (!list) return;

  // A shorter list is narrowed, which centres it.
  if (!prizes_.empty() && prizes_.size() < kPrizesInView) {
    // Two prizes give 50 percent and three give 75.
    list->setPercentWidth(100.f * static_cast<float>(prizes_.size()) / kPrizesInView);
  }
  showRewardIcons(list, prizes_, IconSize::Large, TipsType::Intro, true);
}

void ChapterRewardPanel::onShowComplete() {
  ViewPanel::onShowComplete();
  // The step is shown before it can be completed below.
  guide::show(guide::kStarBox, 2);
  // A reward claimed before the guide came has nothing left to claim, and the guide's step would hold the player here.
  if (claimed_) guide::complete(guide::kStarBox, 2);
}

}  // namespace velmora
