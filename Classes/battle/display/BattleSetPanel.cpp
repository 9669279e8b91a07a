/*
 * Shows the two popups of a paused battle: one to resume, switch the sound or leave, and one that
 * asks before leaving. Each class keeps a static pointer to its panel, so that showing it again
 * reuses it, and the destructor gives the pointer up. Quitting in the first panel opens the
 * second, whose agreement hides it and calls quit on BattleMgr. Touches other than Click are
 * ignored.
 */
#include "Classes/battle/display/BattleSetPanel.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/app/Sound.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "lumo/widget/Widget.h"

namespace velmora {
namespace {

constexpr ViewPanel::Options kModal{.closeOutside = false, .effect = ViewPanel::Effect::None};

// Quitting is hidden in the tutorial and while auto fight is locked on; with no battle at all it
// stays on offer.
bool offersQuit() {
  const BattleMgr* battle = BattleMgr::getInstance();
  return !battle || (!battle->isAutoLocked() && battle->getBattleType() != EnumBattleType::Tutorial);
}

}  // namespace

// The pause panel.

void BattleSetPanel::showPanel() {
  // init() stores instance_, so the result of create() is not stored here.
  BattleSetPanel* panel = instance_ ? instance_ : create();
  if (panel) panel->show();
}

void BattleSetPanel::hidePanel() {
  if (instance_) instance_->hide();
}

BattleSetPanel::~BattleSetPanel() {
  // A panel that dies after a newer one has registered must not clear the newer pointer.
  if (instance_ == this) instance_ = nullptr;
}

bool BattleSetPanel::init() {
  if (!initWithLxml("battle/battle_set.xml", kModal)) return false;
  const bool music = BundleMgr::getInstance()->getAppConf().musicSwitch;
  setShown("boxSoundOff", !music);
  setShown("boxSoundOn", music);
  setShown("boxQuit", offersQuit());
  instance_ = this;
  return true;
}

void BattleSetPanel::handlerButton(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !button) return;
  const std::string& id = button->getId();
  Sound* sound = Sound::getInstance();
  if (id == "btnQuit") {
    // A running newbie guide blocks leaving: the tap raises a toast and opens no confirmation.
    if (NewbieMgr::getInstance()->isRunning()) {
      ToastView::Toast(Lang::get("view", "battle", "toast", "cannotexitinnewbie"), 1.0F);
    } else {
      BattleBack::showPanel();
    }
  } else if (id == "btnSoundOff") {
    // The ids name the state on show, so tapping btnSoundOff turns sound on and btnSoundOn turns
    // it off.
    BundleMgr::getInstance()->updateMusicSetting(true, true);
    setShown("boxSoundOff", false);
    setShown("boxSoundOn", true);
    sound->playMusic(CfgMgr::getInstance()->getSoundOptionBg("fighting"), true, 1.0F);
    sound->resumeAllEffects();
  } else if (id == "btnSoundOn") {
    BundleMgr::getInstance()->updateMusicSetting(false, false);
    setShown("boxSoundOff", true);
    setShown("boxSoundOn", false);
    sound->stopMusic(false);
    sound->stopAllEffects();
  } else if (id == "btnResume") {
    if (BattleMgr* battle = BattleMgr::getInstance()) battle->resume();
    sound->resumeAllEffects();
    hide();
  }
}

// The confirmation.

void BattleBack::showPanel() {
  if (!instance_) instance_ = create();
  if (instance_) instance_->show();
}

void BattleBack::hidePanel() {
  if (instance_) instance_->hide();
}

BattleBack::~BattleBack() {
  if (instance_ == this) instance_ = nullptr;
}

bool BattleBack::init() {
  if (!initWithLxml("battle/back_ok.xml", kModal)) return false;
  for (const char* id : {"btn_agree", "btn_disagree"}) {
    if (lumo::Widget* button = find(id)) {
      // These two buttons are wired by hand to handlerFunc, as this class does not override
      // handlerButton.
      button->setTouchEnabled(true);
      button->setTouchCallfunc([this](lumo::Widget* widget, lumo::TouchType phase) { handlerFunc(widget, phase); });
    }
  }
  return true;
}

void BattleBack::handlerFunc(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !button) return;
  const std::string& id = button->getId();
  if (id == "btn_disagree") {
    hide();
  } else if (id == "btn_agree") {
    hide();
    if (BattleMgr* battle = BattleMgr::getInstance()) battle->quit();
    Sound::getInstance()->stopAllEffects();
  }
}

}  // namespace velmora
