/*
 * Drives one hero's frame through the states Normal, Ready, Casting and Dead. load fills the
 * widgets from the role, and setStatus first clears what the former state left behind and then
 * sets up the new one. In Ready a touch is accepted; released inside, it runs exeFlip, whose
 * action sequence calls the callback, turns the picture and ends in Casting. status_ decides which
 * changes and touches are let through, while pressed_ bars a second tap until the flip is over.
 * Widgets are looked up by id at each use, and a missing one is skipped.
 */
#include "Classes/battle/display/hud/AvatarFrame.h"

#include <cmath>

#include "Classes/app/Sound.h"
#include "Classes/base/Actions.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"
#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/ProgressTimer.h"
#include "lumo/widget/RepeatImage.h"

namespace velmora {
namespace {

constexpr const char* kTintKey = "avatarframe_schedule";
constexpr const char* kNoMark = "hero_new/skill/none.png";
constexpr Color kDeadTint{130, 130, 130};
constexpr uint8_t kDeadOpacity = 180;
constexpr float kBarTween = 0.2f;

// Turns a fraction into 0..100: 0.35 gives 35, 1.25 gives 100. A maximum of 0 can make 0 / 0,
// which fails the comparison and comes out as 0.
float toPercent(float fraction) {
  if (!(fraction > 0)) return 0;  // also for not-a-number
  return fraction > 1 ? 100 : fraction * 100;
}

void playRelease() { Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("release"), 1.0f, 0); }

}  // namespace

bool AvatarFrame::init() {
  if (!initWithLxml("battle/roleframe.xml")) return false;
  status_ = Status::Normal;
  callfunc_ = nullptr;
  pressed_ = false;

  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
  listener->onEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
  listener->onCancelled = listener->onEnded;
  engine::eventDispatcher().addListener(listener, this);
  // Lets the grey and the opacity of a dead hero, set on the frame itself, reach its widgets.
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

void AvatarFrame::load(const BattleRole* role) {
  setId(role->getID());
  setCid(role->getCID());
  setQuality(static_cast<int>(role->getQuality()));
  if (auto* stars = getUIReader()->findRepeatImageByID("imgStar")) {
    stars->setRepeatCnt(role->getStar());
  }
  setLeftSkill(role->getCanCreatePursueStatus());
  setRightSkill(role->getCanAttackPursueStatus());
  setHpPercentage(static_cast<float>(role->getHp()) / static_cast<float>(role->getAttr()->getMaxHP()));
  // At first the bar shows the way to the spell; later refreshes show the way to the maximum. A role without a spell
  // has an empty bar.
  const int cost = role->getSpCost();
  // With 30 sp and a cost of 40 this is 0.75, so 75 on the bar; 50 sp give 1.25, cut to 100. The
  // check also keeps a cost of 0 from dividing.
  setSpPercentage(cost > 0 ? static_cast<float>(role->getSp()) / static_cast<float>(cost) : 0);
  setStatus(Status::Normal, true);
}

void AvatarFrame::setCid(uint32_t cid) {
  // A hero without a row shows neither picture.
  const RoleCfg* hero = cfgRow<RoleCfg>(static_cast<int>(cid));
  battleIcon_ = hero ? hero->getRole_battle_icon() : "";
  angerIcon_ = hero ? hero->getRole_anger_icon() : "";
  // A change of hero in the middle of a cast keeps showing the anger picture.
  showPicture(status_ == Status::Casting ? angerIcon_ : battleIcon_);
}

void AvatarFrame::showPicture(const std::string& picture) const {
  if (auto* avatar = getUIReader()->findImageByID("imgAvatar")) avatar->setResSource(picture);
}

void AvatarFrame::setQuality(int quality) {
  const char* colour = quality <= 1    ? "white"
                       : quality <= 3  ? "green"
                       : quality <= 6  ? "blue"
                       : quality <= 10 ? "purple"
                                       : "orange";
  if (auto* frame = getUIReader()->findImageByID("imgColor")) {
    frame->setSourceWithFormat("battle/roleframe_color_%s.png", colour);
  }
}

void AvatarFrame::setStar(uint16_t stars) {
  if (auto* row = getUIReader()->findRepeatImageByID("imgStar")) row->setRepeatCnt(stars);
}

void AvatarFrame::setLeftSkill(PursueStatus status) {
  auto* mark = getUIReader()->findImageByID("imgSkillLeft");
  if (!mark) return;
  const int kind = static_cast<int>(status);
  // Positive kinds have a picture of their own, such as make_2.png for 2; any other gets the
  // picture for no mark.
  if (kind > 0) {
    mark->setSourceWithFormat("hero_new/skill/make_%d.png", kind);
  } else {
    mark->setSource(kNoMark);
  }
}

void AvatarFrame::setRightSkill(PursueStatus status) {
  auto* mark = getUIReader()->findImageByID("imgSkillRight");
  if (!mark) return;
  const int kind = static_cast<int>(status);
  if (kind > 0) {
    mark->setSourceWithFormat("hero_new/skill/atk_%d.png", kind);
  } else {
    mark->setSource(kNoMark);
  }
}

void AvatarFrame::setHpPercentage(float fraction) {
  if (auto* bar = getUIReader()->findProgressTimerByID("progLeft")) bar->setPercentage(toPercent(fraction), kBarTween);
}

void AvatarFrame::setSpPercentage(float fraction) {
  if (auto* bar = getUIReader()->findProgressTimerByID("progRight")) bar->setPercentage(toPercent(fraction), kBarTween);
}

void AvatarFrame::setStatus(Status status, bool force) {
  // Stops a repeated Ready or Dead from starting its effect again, even when forced.
  if (status == status_) return;
  if (status_ == Status::Dead && !force) return;
  status_ = status;

  const lumo::WidgetReader* reader = getUIReader();
  auto* avatar = reader->findImageByID("imgAvatar");
  auto* effect = dynamic_cast<Armature*>(reader->findWidgetByID("animEffect"));
  showPicture(battleIcon_);
  if (avatar) {
    // A flip may be cut off halfway, with the picture at zero width and its last step still to set
    // Casting; stopping it and restoring the width keeps it from overriding the new state.
    avatar->stopAllActions();
    avatar->setScaleX(1.0f);
  }
  pressed_ = false;
  if (effect) {
    effect->stop();
    effect->setVisible(false);
  }
  // A frame forced out of Dead within 0.2 s must not turn grey afterwards.
  unschedule(kTintKey);

  switch (status) {
    case Status::Ready:
      if (effect) {
        effect->setVisible(true);
        effect->play("PreAngry");
      }
      break;
    case Status::Casting: showPicture(angerIcon_); break;
    case Status::Dead:
      setSpPercentage(0);
      setHpPercentage(0);
      if (effect) {
        effect->setVisible(true);
        effect->play("Die");
      }
      scheduleOnce(kTintKey, 0.2f, [this](float) {
        setColor(kDeadTint);
        setOpacity(kDeadOpacity);
      });
      break;
    case Status::Normal: break;
  }
}

void AvatarFrame::click() {
  exeFlip(false);
  playRelease();
}

void AvatarFrame::exeFlip(bool notify) {
  auto* avatar = getUIReader()->findImageByID("imgAvatar");
  if (!avatar) return;
  const auto turn = [](float seconds, float width) { return act::sineOut(act::scaleTo(seconds, width, 1)); };
  // Takes a pointer to the member, so the picture is read when the step runs: setCid during a flip
  // takes effect from the next swap on.
  const auto showing = [this](const std::string* picture) {
    return act::call([this, picture] { showPicture(*picture); });
  };
  const std::string* anger = &angerIcon_;
  const std::string* battle = &battleIcon_;
  // Each swap comes at width 0, where the change can't be seen. With five swaps the flip goes from
  // the battle picture to the anger one, which Casting shows too; the turns add up to 0.85 s.
  avatar->runAction(act::sequence(act::call([this, notify] {
                                    if (notify && callfunc_) callfunc_(this);
                                  }),
                                  // Five turns, each slower than the last.
                                  turn(0.03f, 0), showing(anger), turn(0.04f, 1), turn(0.05f, 0), showing(battle),
                                  turn(0.06f, 1), turn(0.07f, 0), showing(anger), turn(0.08f, 1), turn(0.10f, 0),
                                  showing(battle), turn(0.12f, 1), turn(0.14f, 0), showing(anger), turn(0.16f, 1),
                                  act::call([this] {
                                    // Not forced, so a hero who is dead stays so. pressed_ is
                                    // cleared separately because setStatus returns before doing so
                                    // when it refuses the change.
                                    setStatus(Status::Casting, false);
                                    pressed_ = false;
                                  })));
  if (auto* effect = dynamic_cast<Armature*>(getUIReader()->findWidgetByID("animEffect"))) {
    effect->setVisible(true);
    effect->play("Fliping");
  }
}

bool AvatarFrame::isInside(const engine::Touch* touch) const {
  return Rect({}, getContentSize()).containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool AvatarFrame::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (status_ != Status::Ready || pressed_ || !isInside(touch)) return false;
  // The status stays Ready during a tapped flip, so it is this flag that refuses another tap.
  pressed_ = true;
  return true;
}

void AvatarFrame::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (isInside(touch)) {
    // pressed_ stays set here and is released by the end of the flip; a finger lifted outside
    // frees it at once.
    exeFlip(true);
  } else {
    pressed_ = false;
  }
  playRelease();
}

}  // namespace velmora
