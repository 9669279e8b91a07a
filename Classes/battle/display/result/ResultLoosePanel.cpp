/*
 * Puts up the defeat panel and sends the player on from it. showResult sets the type, the replay
 * flag and the value only after the panel is created, so init works from the open features alone,
 * while onShowComplete and the buttons use the rest. Clicks arrive in handlerButton, which leaves
 * through ResultUtil or, for a story replay, through ViewMgr.
 */
#include "Classes/battle/display/result/ResultLoosePanel.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/battle/display/result/ResultUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "lumo/widget/Widget.h"

namespace velmora {
namespace {

bool isGuideInProgress() { return NewbieMgr::getInstance()->isRunning(); }

/// Fades the widget in after a while, once shown.
void fadeInAfter(lumo::Widget* widget, float delay, float seconds) {
  if (widget) widget->runAction(act::sequence(act::delay(delay), act::fadeIn(seconds)));
}

}  // namespace

void ResultLoosePanel::showResult(EnumBattleType type, bool showReplay, const Value& value) {
  ResultLoosePanel* panel = create();
  // Without a panel there is no button to leave by, so the battle is quit at once.
  if (!panel) return ResultUtil::doQuit(type, EnumBattleResult::Lose, value);
  panel->setType(type);
  panel->setShowReplay(showReplay);
  panel->setData(value);
  ViewMgr::getInstance()->showPanel(panel);
}

bool ResultLoosePanel::init() {
  if (!initWithLxml("battle/result_loose.xml", {.maskOpacity = 220})) return false;
  const bool recruit = features().getViewFuncIsOpen(ViewFunc::Gacha);
  const bool upgrade = features().getViewFuncIsOpen(ViewFunc::Hero);
  const bool forge = features().getViewFuncIsOpen(ViewFunc::EquipUpgrade);
  setShown("btnRecruit", recruit);
  setShown("btnUpgrade", upgrade);
  setShown("btnForge", forge);
  setShown("imgAdviceWell", recruit || upgrade || forge);  // an empty well looks broken
  return true;
}

void ResultLoosePanel::onShowComplete() {
  ViewPanel::onShowComplete();
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("lose"), 1.0f, 0);

  if (auto* banner = find("imgLoose")) {
    // Raised by 50 here and lowered by 50 in the action, so the banner ends where it was: from 400
    // to 450 and back.
    banner->setPositionY(banner->getPositionY() + 50);
    banner->runAction(act::sequence(act::delay(0.1f), act::spawn(act::fadeIn(0.07f), act::moveBy(0.1f, {0, -50}))));
  }
  fadeInAfter(find("boxAdvice"), 0.3f, 0.1f);

  std::vector<lumo::Widget*> buttons{find("btnQuit")};
  // Keep these types in step with replay(), which does nothing for others.
  const bool replayable = type_ == EnumBattleType::Story || type_ == EnumBattleType::Tower;
  if (showReplay_ && replayable) buttons.push_back(find("btnReplay"));
  for (lumo::Widget* button : buttons) {
    if (!button) continue;
    // fadeInAfter runs just a delay and a fade, so a hidden button has to be made visible first.
    button->setVisible(true);
    fadeInAfter(button, 0.4f, 0.1f);
  }
}

void ResultLoosePanel::handlerButton(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  Sound::getInstance()->stopAllEffects();
  const std::string& id = widget->getId();
  // Comes before the guide check, so the player can leave during a guide, while the other buttons
  // then do no more than stop the sounds.
  if (id == "btnQuit") return ResultUtil::doQuit(type_, EnumBattleResult::Lose, data_);
  if (isGuideInProgress()) return;

  if (id == "btnRecruit") {
    ResultUtil::showOverEmptyScene(PanelType::Gacha);
  } else if (id == "btnUpgrade") {
    ResultUtil::showOverEmptyScene(PanelType::Hero);
  } else if (id == "btnForge") {
    ResultUtil::showOverEmptyScene(PanelType::Equip);
  } else if (id == "btnReplay") {
    replay();
  }
}

// Opens a screen rather than starting a battle. For a story battle data_, the zone, goes in the
// last argument, which is the panel's; the scene itself gets an empty value.
void ResultLoosePanel::replay() const {
  if (type_ == EnumBattleType::Tower) {
    ResultUtil::showOverEmptyScene(PanelType::Tower);
  } else if (type_ == EnumBattleType::Story) {
    ViewMgr::getInstance()->showSceneWithPanel(SceneType::Story, PanelType::Level, {}, data_);
  }
}

}  // namespace velmora
