/*
 * Builds and runs the victory panels of the duel modes. Each showResult picks a panel class for
 * showAs, which creates it, hands it the battle type and value, and shows it; the classes differ
 * in layout, rewards and name, and share the rest through initWith. Once the panel is up,
 * onShowComplete plays the entrance and offerQuit brings in the quit button. Type and value are
 * kept until that button is clicked, because doQuit needs both.
 */
#include "Classes/battle/display/result/ResultWinRobPanel.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/battle/display/result/ResultUtil.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "lumo/action/SizeTo.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

/// How long the quit button waits for the level-up panel to open over this one.
constexpr float kLevelUpWait = 2.4f;

void addProperty(lumo::ListView& list, PropertyTypeEnum type, int amount) {
  PropIcon* icon = PropIcon::create(IconSize::Medium);
  icon->setTouchEnabled(true);
  icon->setPropType(type);
  icon->setNum(amount);
  icon->setTipsType(TipsType::Intro);
  list.addWidget(icon);
}

}  // namespace

template <class Panel>
void ResultWinRobPanel::showAs(EnumBattleType type, const Value& value, bool withName) {
  Panel* panel = Panel::create();
  // Without a panel there would be no quit button to leave by, so the battle is quit at once as a
  // win.
  if (!panel) return ResultUtil::doQuit(type, EnumBattleResult::Win, value);
  panel->setType(type);
  panel->setData(value);
  if (withName) panel->fillEnenmyName(value.asString());
  ViewMgr::getInstance()->showPanel(panel);
}

void ResultWinRobPanel::showResult(EnumBattleType type, const Value& value) {
  showAs<ResultWinRobPanel>(type, value, true);
}
void ResultWinChallengePanel::showResult(EnumBattleType type, const Value& value) {
  showAs<ResultWinChallengePanel>(type, value, false);
}
void ResultWinRevengePanel::showResult(EnumBattleType type, const Value& value) {
  showAs<ResultWinRevengePanel>(type, value, true);
}
void ResultWinTowerRobPanel::showResult(EnumBattleType type, const Value& value) {
  showAs<ResultWinTowerRobPanel>(type, value, true);
}

bool ResultWinRobPanel::init() { return initWith("battle/result_win_rob.xml", true); }
bool ResultWinChallengePanel::init() { return initWith("battle/result_win_challenge.xml", true); }
bool ResultWinRevengePanel::init() { return initWith("battle/result_win_revenge.xml", true); }
bool ResultWinTowerRobPanel::init() { return initWith("battle/result_win_towerrob.xml", false); }

bool ResultWinRobPanel::initWith(const std::string& layout, bool withRewards) {
  if (!initWithLxml(layout, {.maskOpacity = 220})) return false;
  // fillItems is virtual, so a subclass that overrides it changes the rewards filled in here too.
  if (withRewards) fillItems();
  return true;
}

void ResultWinRobPanel::fillEnenmyName(const std::string& name) { setText("labelName", name); }

void ResultWinRobPanel::fillItems() {
  auto* list = getUIReader()->findListViewByID("lvItems");
  if (!list) return;
  const BattleInfo::Result& result = lastBattle().getBattleResult();
  ResultUtil::addItemIcons(*list, result.items);
  // Coins and hero exp get an icon only when they are not zero: 500 coins and no hero exp add one
  // icon here. The other properties have no such test and appear even with an amount of 0.
  if (result.gameCoin != 0) addProperty(*list, PropertyTypeEnum::GameCoin, static_cast<int>(result.gameCoin));
  if (result.heroExp != 0) addProperty(*list, PropertyTypeEnum::HeroExp, static_cast<int>(result.heroExp));
  for (const auto& [property, amount] : result.otherProperties) {
    addProperty(*list, static_cast<PropertyTypeEnum>(property), static_cast<int>(amount));
  }
}

void ResultWinRobPanel::onShowComplete() {
  ViewPanel::onShowComplete();
  if (auto* block = find("imgBlock"); block && block->getParent()) {
    // The block starts after 0.1 s and grows to its parent's size in 0.08 s, so it is in place at
    // 0.18 s, before the rewards begin to fade in at 0.25 s.
    block->runAction(act::sequence(
        act::delay(0.1f),
        act::spawn(act::fadeIn(0.05f),
                   act::easeIn(lumo::SizeTo::create(0.08f, block->getParent()->getContentSize()), 0.5f))));
  }
  if (auto* rewards = find("boxPrizeItem")) {
    rewards->runAction(
        act::sequence(act::delay(0.25f), act::fadeIn(0.1f), act::call([this] { setShown("animGlow", true); })));
  }
  offerQuit();
}

void ResultWinRobPanel::offerQuit() {
  auto* quit = find("btnQuit");
  if (!quit) return;
  // A level-up that is due opens over this panel first, and the way out waits for it.
  const bool levelUp = NotifyMgr::getInstance()->hasNotify(NotifyMgr::Type::LevelUp);
  quit->setEnabled(!levelUp);
  // Without a level-up the button shows after 0.4 s and works at once. With one it shows disabled
  // at 0.4 s and waits 2.4 - 0.4 = 2 s more, so it is enabled, and the level-up plays, 2.4 s after
  // the start.
  quit->runAction(act::sequence(act::delay(0.4f), act::show(), levelUp ? act::delay(kLevelUpWait - 0.4f) : nullptr,
                                levelUp ? act::call([quit] {
                                  quit->setEnabled(true);
                                  NotifyMgr::getInstance()->playNotify(NotifyMgr::Type::LevelUp);
                                })
                                        : nullptr));
}

void ResultWinRobPanel::handlerButton(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || widget->getId() != "btnQuit") return;
  Sound::getInstance()->stopAllEffects();
  ResultUtil::doQuit(type_, EnumBattleResult::Win, data_);
}

}  // namespace velmora
