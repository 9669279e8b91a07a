/*
 * Holds the player on a black layer while a chapter's title shrinks into place, then hands control
 * back through the callback given to play. init refuses a chapter that has no table row or whose
 * title is already recorded. play starts one chain of actions that records the title, lets taps
 * through to onTouchEnded's work and finally ends the intro; a tap leaves by the same end.
 */
#include "Classes/view/story/chapter/ChapterIntro.h"

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "engine/core/Services.h"
#include "lumo/widget/Image.h"

namespace velmora {

bool ChapterIntro::init(uint32_t chapterId) {
  const AreaCfg* area = cfgRow<AreaCfg>(chapterId);
  if (!Layer::init() || !area || DialogueMgr::getInstance()->hasDoneDialogue(chapterId)) return false;
  chapterId_ = chapterId;
  setContentSize(engine::director().getWinSize());
  addChild(ShownShade::create(Color::kBlack));

  title_ = lumo::Image::create(IconStyle::resPicture(area->getTitle_piece()));
  title_->setPosition(centreOf(*this));
  title_->setScale(2.5f);
  title_->setVisible(false);
  addChild(title_);

  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = std::bind_front(&ChapterIntro::onTouchBegan, this);
  listener->onEnded = std::bind_front(&ChapterIntro::onTouchEnded, this);
  engine::eventDispatcher().addListener(listener, this);
  return true;
}

void ChapterIntro::play(std::function<void()> finish) {
  finish_ = std::move(finish);
  // The title shows from the intro's first frame, which is else the black shade alone.
  title_->setVisible(true);
  // Runs 0.4 seconds in, after 0.2 of shrinking and 0.2 of rest. An intro removed before that
  // leaves no record, so the title would play again.
  const auto settle = [this] {
    tapEnabled_ = true;
    DialogueMgr::getInstance()->completeVirtualDialogue(chapterId_);
  };
  title_->runAction(act::sequence(act::show(), act::sineOut(act::scaleTo(0.2f, 1)), act::delay(0.2f), act::call(settle),
                                  act::delay(2), act::call([this] { end(); })));
}

void ChapterIntro::onTouchEnded(engine::Touch*, engine::Event*) {
  if (!tapEnabled_) return;
  // Drops the two-second wait that may still be running, along with the end it leads to.
  title_->stopAllActions();
  end();
}

void ChapterIntro::end() {
  // The callback is taken out before it is called, so a second end does nothing. It may remove
  // this layer, so no member is touched after it.
  if (const auto finish = std::exchange(finish_, nullptr)) finish();
}

}  // namespace velmora
