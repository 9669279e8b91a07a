/*
 * Puts the hot pot game on screen: game_ decides what happens, and this panel draws it and hands
 * back time and taps. Start and skip first ask the server, and its reply leads to start() or
 * skip(). During play tick() shows what each step of the game brings, while a tapped food goes
 * through handlerClickFood. When time is over, or after a skip, a report is sent, and the reply to
 * it opens the result.
 */
#include "Classes/view/minigame/HotPotPanel.h"

#include <algorithm>
#include <utility>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/app/util/CommonUtil.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/HotPotInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/HotPotRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/minigame/HotPotResultPanel.h"
#include "Classes/view/minigame/HotpotFood.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/Event.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressImage.h"

namespace velmora {
namespace {

constexpr const char* kArmatureData = "animate/ui_effect/hotpot/data.xml";
constexpr const char* kParticleEffect = "ui_effect/hotpot/data.xml";
constexpr int kDecorativeFoods = 7;
/// The title rides on the frame's top edge and the close button on its corner.
constexpr Size kTitleAndCornerRoom{40, 60};
// The decorative foods take ids upwards from this one: seven of them use 1001 to 1007.
constexpr uint32_t kFirstDecorativeFood = 1001;
// The two values that a report can carry as its type.
constexpr uint32_t kPlayed = 2;
constexpr uint32_t kSkipped = 1;

std::string toastText(std::string_view key) { return Lang::get("view", "hotpot", "toast", key); }

// showWave gives this id to a food's row in the list, and showMeal finds the row again by it.
std::string foodRowId(uint32_t foodId) { return "food_item_" + std::to_string(foodId); }

/// The middle of a widget, in the coordinates of another.
Vec2 centreIn(const engine::Node& node, const engine::Node& space) {
  // The middle is taken in the widget's own coordinates, (40, 30) for one of 80 by 60, and goes
  // through world coordinates into the other space.
  const Size size = node.getContentSize();
  return space.convertToNodeSpace(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

/// The pop of a tip: grows in, holds, and goes up in smoke.
engine::Action* tipChain() {
  // The chain leaves the tip hidden, at scale 2 and faded out. Whoever runs it must first set the
  // scale and the opacity back, or the next pop would be invisible.
  return act::sequence(act::show(), act::backOut(act::scaleTo(0.1f, 1)), act::delay(0.3f),
                       act::spawn(act::fadeOut(0.1f), act::scaleTo(0.1f, 2)), act::hide());
}

}  // namespace

// Indexed by the place numbers that the game hands out, so there must be one entry for each of its
// places.
const std::array<Vec2, HotPotGame::kPlaces> HotPotPanel::kFoodPlaces = {
    Vec2{220, 257}, Vec2{139, 232}, Vec2{366, 220}, Vec2{148, 174}, Vec2{220, 127}, Vec2{109, 116},
    Vec2{427, 113}, Vec2{344, 87},  Vec2{222, -39}, Vec2{366, 30},  Vec2{221, -8}};

HotPotPanel::~HotPotPanel() {
  // At shutdown the loader may be gone before the last panels.
  if (ArmatureLoader* loader = ArmatureLoader::existing()) loader->unload(kArmatureData, true);
}

bool HotPotPanel::init() {
  if (!initPopup("hotpot/hotpot.xml", {.effect = Effect::None})) return false;
  fitToWindow(kTitleAndCornerRoom);
  ArmatureLoader::getInstance()->load(kArmatureData);
  listen();

  // The game has to exist before the next lines, as both updateProgress and fillInitFoods use it.
  game_.emplace(playSeed());
  updateProgress();
  fillInitFoods();
  // The clock is scheduled before the player presses start, so tick also meets a game that has not
  // begun.
  schedule(kClockKey, 0, [this](float seconds) { tick(seconds); });
  return true;
}

// Folds the two halves of the role id into 32 bits and mixes in the number of plays. Role 5 with
// no plays gives 5 ^ 2654435761 = 2654435764. The same role with the same count gets the same
// seed, and a new count changes it.
uint32_t HotPotPanel::playSeed() {
  const auto role = static_cast<uint64_t>(player().getRoleID());
  return static_cast<uint32_t>(role ^ (role >> 32)) ^ (hotPot().getTimes() + 1) * 2654435761u;
}

void HotPotPanel::onEnter() {
  ViewPanel::onEnter();
  guide::complete(guide::kHotPot, 2);
}

void HotPotPanel::onFocus() {
  Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg("hotpot"), true, 1.0f);
}

void HotPotPanel::onConnectStatusChange(bool connected) {
  // While this is set, tick returns at once, so no play time passes during a cut.
  paused_ = !connected;
  if (!connected) {
    CommonUtil::foreachPause(this);
  } else {
    hide();  // the play is given up without a report
  }
}

const HotpotCfg* HotPotPanel::testHotPot(uint16_t score) { return rules::hotPotWave(score); }

void HotPotPanel::updateProgress() {
  const float left = game_->getTimeLeft();
  setText("labelTime", rules::hotPotClock(left));
  // Without a play time there is nothing to measure against.
  const float percent = game_->getTotalTime() > 0 ? left / game_->getTotalTime() * 100 : 0;
  if (auto* bar = find<lumo::ProgressImage>("prgTime")) bar->setPercent(percent);
  if (lumo::Widget* marker = find("prgImg")) marker->setPercentPosition(std::clamp(percent, 5.f, 95.f), 50);
}

void HotPotPanel::fillInitFoods() {
  lumo::Widget* pot = find("foodContainer");
  if (!pot) return;
  pot->removeAllWidget();
  const std::vector<size_t> drawn = game_->layPlaces(kDecorativeFoods);
  // The foods from the last to the first, each at the place drawn for it.
  for (size_t k = drawn.size(); k-- > 0;) {
    HotpotFood* food = HotpotFood::create(kFirstDecorativeFood + static_cast<uint32_t>(k));
    if (!food) continue;
    const size_t place = drawn[k];
    food->setPosition(kFoodPlaces[place]);
    // These foods get neither a uid nor a tap callback, unlike those of showDrops, so they cannot
    // be eaten.
    pot->addWidget(food, static_cast<int>(place) + 1);
    food->shake();
    food->show();
  }
}

void HotPotPanel::handlerButton(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  const std::string& id = button->getId();
  if (id == "btnStart" || id == "btnSkip") {
    activityId_ = CommonUtil::getActivityId(static_cast<uint16_t>(ActivitySort::HotPot));
    // Kept for the reply, which does not say which button was pressed. It must be set before the
    // request goes out.
    skipChosen_ = id == "btnSkip";
    requests::startHotPot(activityId_);
  } else if (id == "btnClose" || id == "btnPrizePositive") {
    hide();
    ViewMgr::getInstance()->showSceneWithPanel(SceneType::Empty, PanelType::ActivityStory,
                                               Value(static_cast<int>(SceneType::Home)), Value());
  } else if (id == "btnHelp") {
    AlertView::Alert(562, 394, Lang::get("view", "hotpot", "alert", "rulerTitle"),
                     lumo::Image::create("hotpot/help.png"), -1, false);
  }
}

void HotPotPanel::listen() {
  onReply(eMessageActivity_HotPotReportStart_C, [this](CommData&) {
    // A second reply to a doubled click must not begin the play again.
    if (std::exchange(begun_, true)) return;
    skipChosen_ ? skip() : start();
  });
  onRefusal(eMessageActivity_HotPotReportStart_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    hide();
  });
  // The score shown is the game's own; the strength comes from the model.
  onReply(eMessageActivity_HotPotReport_C,
          [this](CommData&) { showResult(game_->getScore(), static_cast<int>(hotPot().getStrength())); });
  onRefusal(eMessageActivity_HotPotReport_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    // start() and skip() have hidden this button. After a refused report no result opens, so it
    // has to come back.
    setShown("btnClose", true);
  });
}

void HotPotPanel::start() {
  for (const char* button : {"btnClose", "btnSkip", "btnStart"}) setShown(button, false);
  auto* counter = find<lumo::Label>("labelCounter");
  // Clears away the decorative foods before the first wave, then brings in the clock and the list.
  const auto begin = [this] {
    if (lumo::Widget* pot = find("foodContainer")) pot->removeAllWidget();
    showWave(game_->begin());
    setShown("boxProgress", true);
    showLeftBox();
  };
  // Without the counter label there is no countdown, and the play begins at once.
  if (!counter) {
    begin();
    return;
  }
  // Puts the next figure in place at ten times its size, so that the scaleTo after it shrinks it
  // into view.
  const auto count = [counter](const char* text) {
    return act::call([counter, text] {
      counter->setText(text);
      counter->setScale(10);
    });
  };
  // Three figures, the first being the text the label already holds, with a second's hold after
  // the first two. The play begins after 0.2 + 1 + 0.2 + 1 + 0.2 = 2.6 seconds.
  counter->runAction(act::sequence(act::show(), act::scaleTo(0, 10), act::scaleTo(0.2f, 1), act::delay(1), count("2"),
                                   act::scaleTo(0.2f, 1), act::delay(1), count("1"), act::scaleTo(0.2f, 1), act::hide(),
                                   act::call(begin)));
}

void HotPotPanel::skip() {
  activityId_ = CommonUtil::getActivityId(static_cast<uint16_t>(ActivitySort::HotPot));
  for (const char* button : {"btnClose", "btnSkip", "btnStart"}) setShown(button, false);
  game_->skip(static_cast<uint16_t>(rules::hotPotSkipScore()));
  if (auto* skipping = find<Armature>("armSkip")) {
    skipping->setVisible(true);
    skipping->play("Skip", -1, -1);
    skipping->runAction(act::sequence(act::delay(1), act::fadeOut(0.2f)));
  }
  // A skip is reported with a score of 0; the number on the result comes from game_, which has
  // just been told the skip score.
  const auto report = [this] { sendReport(kSkipped, 0); };
  if (lumo::Widget* message = find("boxSkip")) {
    message->setOpacity(0);
    // The report goes out 2.2 seconds after the skip, once the message has faded in and been held
    // for a second. Without the message box it goes at once.
    message->runAction(act::sequence(act::delay(1), act::show(), act::fadeIn(0.2f), act::delay(1), act::call(report)));
  } else {
    report();
  }
}

void HotPotPanel::sendReport(uint32_t type, uint32_t score) { requests::reportHotPot(type, score, activityId_); }

// Carries one step of the game to the screen: sunk foods leave first, then the wave is shown, then
// the new foods are dropped in.
void HotPotPanel::tick(float seconds) {
  if (paused_) return;
  const HotPotGame::Step step = game_->advance(seconds);
  for (const uint32_t uid : step.sunk) {
    // A food that is no longer in the pot is not found, and that is fine.
    if (HotpotFood* food = findFoodByUid(uid)) food->removeFromParentAndCleanup(true);
  }
  if (step.wave) showWave(*step.wave);
  showDrops(step.dropped);
  // The last step is drawn as well, even if the clock has stopped by then.
  if (game_->isClockRunning() || step.over) updateProgress();
  if (step.over) handlerTimeOver();
}

void HotPotPanel::showWave(const HotPotGame::Wave& wave) {
  if (!wave.row) return;
  // The list, most eaten first.
  std::vector<std::pair<uint32_t, uint16_t>> counts(game_->getEaten().begin(), game_->getEaten().end());
  // A stable sort keeps foods with equal counts in the order of getEaten(): counts of 2, 5 and 2
  // put the second food first, then the first and the third.
  std::ranges::stable_sort(counts, std::greater{}, &std::pair<uint32_t, uint16_t>::second);
  if (lumo::Widget* list = find("boxFoods")) {
    list->removeAllWidget();
    for (const auto& [food, count] : counts) {
      if (FoodListItem* row = FoodListItem::create(food, count)) list->addWidget(row, foodRowId(food));
    }
  }
  // The list above is rebuilt for every wave that has a row, but the announcements are only for a
  // changed one.
  if (!wave.changed) return;
  for (size_t i = 0; i < wave.newFoods.size(); ++i) {
    const uint32_t food = wave.newFoods[i];
    // The tips share one widget, so they are spread out: with three new foods they come after 0, 1
    // and 2 steps, and the dialogue after 3.
    runAction(act::sequence(act::delay(static_cast<float>(i) * HotPotGame::kAnnounceStep),
                            act::call([this, food] { showAddFoodTip(food, 0); })));
  }
  // Held as a string of its own, because the action that shows it runs later.
  const std::string dialogue = wave.row->getDialogue();
  runAction(act::sequence(act::delay(static_cast<float>(wave.newFoods.size()) * HotPotGame::kAnnounceStep),
                          act::call([this, dialogue] { showDialogue(dialogue); })));
}

void HotPotPanel::showDrops(const std::vector<HotPotGame::Drop>& drops) {
  lumo::Widget* pot = find("foodContainer");
  if (!pot) return;
  for (const HotPotGame::Drop& drop : drops) {
    HotpotFood* food = HotpotFood::create(drop.food);
    if (!food) continue;
    // The uid links the widget to the game's own record: tick uses it to remove a sunk food, and
    // handlerClickFood to eat one.
    food->setUid(drop.uid);
    food->setPosition(kFoodPlaces[drop.place]);
    pot->addWidget(food, static_cast<int>(drop.place) + 1);
    food->shake();
    food->setCallfunc([this](HotpotFood* tapped) { handlerClickFood(tapped); });
    food->show();
  }
}

HotpotFood* HotPotPanel::findFoodByUid(uint32_t uid) const {
  lumo::Widget* pot = find("foodContainer");
  if (!pot) return nullptr;
  for (lumo::Widget* child : pot->getWidgetChildren()) {
    auto* food = dynamic_cast<HotpotFood*>(child);
    if (food && food->getUid() == uid) return food;
  }
  return nullptr;
}

// Asks the game whether the food may be eaten; if it says no, the food stays in the pot and
// nothing is shown.
void HotPotPanel::handlerClickFood(HotpotFood* food) {
  lumo::Widget* space = find("boxMain");
  if (!space || !food->getFoodCfg()) return;
  // Measured while the food is still in the pot, since its position is lost once it is removed.
  const Vec2 from = centreIn(*food, *space);
  const std::optional<HotPotGame::Meal> meal = game_->eat(food->getUid(), food->getFoodCfgId());
  if (!meal) return;
  // Must come before showWave, which throws away the list rows, while showMeal needs the food's
  // present row as a target.
  showMeal(*meal, from);
  food->setCallfunc(nullptr);
  food->removeFromParentAndCleanup(true);
  // A meal can bring on a wave, which is shown right away and not at the next tick.
  if (const std::optional<HotPotGame::Wave> wave = game_->takeWave()) showWave(*wave);
  updateProgress();
}

void HotPotPanel::showMeal(const HotPotGame::Meal& meal, Vec2 from) {
  lumo::Widget* space = find("boxMain");
  lumo::Widget* row = lumo::WidgetHelper::findWidgetByID(getUIReader()->getRootWidget(), foodRowId(meal.food));
  // A food without a row in the list gets a particle that stays where it was eaten.
  showParticle(from, row && space ? centreIn(*row, *space) : from);
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("fishingfood"), 1.0f, 0.0f);
  switch (meal.effect) {
    case HotPotGame::Effect::AddTime:
      showEffectTip(formatText(toastText("time_add"), meal.amount), Color::kGreen);
      break;
    // The amount is negative here and the text wants it positive: -3 is shown as 3.
    case HotPotGame::Effect::TakeTime:
      showEffectTip(formatText(toastText("time_dec"), -meal.amount), Color::kRed);
      break;
    case HotPotGame::Effect::LockTaps:
      showEffectTip(formatText(toastText("time_dsiabled"), meal.amount), Color::kRed);
      break;
    case HotPotGame::Effect::None: break;
  }
  // A food that gives no points, or takes some, shows no score tip.
  if (meal.points >= 1) showSocreTip(from, meal.points);
  if (auto* label = find<lumo::IntLabel>("labelScore")) label->setNumber(game_->getScore());
  if (auto* listed = dynamic_cast<FoodListItem*>(row)) listed->setCount(meal.eaten);
}

void HotPotPanel::handlerTimeOver() {
  if (lumo::Widget* banner = find("completeTip")) {
    banner->stopAllActions();
    banner->setScale(0.1f);
    banner->setVisible(true);
    banner->runAction(
        act::sequence(act::scaleTo(0.15f, 1.5f), act::backOut(act::scaleTo(0.05f, 1)), act::delay(2), act::hide()));
  }
  // Scheduled apart from the banner, so the report goes out even without one. At 2 seconds it
  // leaves shortly before the banner hides at 2.2.
  scheduleOnce(kTimeOverKey, 2.0f, [this](float) { sendReport(kPlayed, game_->getScore()); });
}

bool HotPotPanel::eatsAt(const engine::Touch& touch) const {
  lumo::Widget* pot = find("foodContainer");
  if (!pot) return false;
  // In the pot's own coordinates its area starts at the origin, so its content size is enough for
  // the test.
  const Vec2 local = pot->convertToNodeSpace(touch.getLocation());
  return Rect({}, pot->getContentSize()).containsPoint(local);
}

// Gives feedback only: a splash on the pot while the clock runs, or the "forbbiden" mark while
// taps are locked. Eating itself goes through the callback of the food.
bool HotPotPanel::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  ViewPanel::onTouchBegan(touch, event);
  if (game_->areTapsAllowed()) {
    auto* feedback = find<Armature>("animGetFood");
    lumo::Widget* space = find("boxMain");
    if (eatsAt(*touch) && game_->isClockRunning() && feedback && space) {
      feedback->setVisible(true);
      feedback->setPosition(space->convertToNodeSpace(touch->getLocation()));
      feedback->play("GetFood", -1, -1);
    }
  } else if (lumo::Widget* locked = find("forbbiden")) {
    // A position counts in the parent's coordinates, so the touch is converted to them where there
    // is a parent.
    locked->setPosition(locked->getParent() ? locked->getParent()->convertToNodeSpace(touch->getLocation())
                                            : touch->getLocation());
    locked->setOpacity(255);
    locked->setVisible(false);
    locked->setScale(1);
    // A quick second tap can cut the last run halfway, which is why scale, opacity and visibility
    // are reset and the old actions stopped.
    locked->stopAllActions();
    locked->runAction(act::sequence(act::show(), act::delay(0.1f),
                                    act::spawn(act::scaleTo(0.1f, 2), act::fadeOut(0.1f)), act::hide()));
  }
  return true;
}

void HotPotPanel::showResult(int score, int strength) {
  HotPotResultPanel::showResult(score, strength, guarded(this, [this] { hide(); }));
}

void HotPotPanel::showParticle(Vec2 from, Vec2 to) {
  lumo::Widget* space = find("boxMain");
  Armature* particle = Armature::create(kParticleEffect, false);
  if (!space || !particle) return;
  // The particle removes itself when its movement has played, as the panel keeps no hold on it.
  particle->setMovementEventCallfunc([](Armature* armature, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::Complete || type == engine::MovementEventType::LoopComplete) {
      armature->removeFromParentAndCleanup(true);
    }
  });
  particle->setPosition(from);
  space->addWidget(particle);
  particle->play("Particle", -1, -1);
  particle->runAction(act::moveTo(0.8f, to));
}

void HotPotPanel::showEffectTip(const std::string& text, Color color) {
  lumo::Widget* tip = find("effectTip");
  if (!tip) return;
  tip->setScale(0.1f);
  tip->setOpacity(255);
  setText("labelEffectTip", text);
  setTextColor("labelEffectTip", color);
  // A tip that comes while the last one is still popping replaces it and starts over.
  tip->stopAllActions();
  tip->runAction(tipChain());
}

void HotPotPanel::showSocreTip(Vec2 point, int points) {
  lumo::Widget* tip = find("scoreTip");
  if (!tip) return;
  // Set off by 50 on both axes: a food at (200, 100) gets its tip at (150, 150).
  tip->setPosition({point.x - 50, point.y + 50});
  tip->setScale(0.1f);
  tip->setOpacity(255);
  setText("labelScoreTip", formatText(toastText("score_add"), points));
  tip->stopAllActions();
  tip->runAction(tipChain());
}

void HotPotPanel::showDialogue(const std::string& text) {
  lumo::Widget* tip = find("dialogueTip");
  if (!tip) return;
  setText("labelDialogueTip", text);
  tip->stopAllActions();
  // The text is readable for a second between the fades. The tip ends faded out but not hidden,
  // and the fade-in brings it back next time.
  tip->runAction(act::sequence(act::show(), act::fadeIn(0.1f), act::delay(1), act::fadeOut(0.05f)));
}

void HotPotPanel::showAddFoodTip(uint32_t foodId, float delay) {
  lumo::Widget* tip = find("addFoodTip");
  const HotpotFoodCfg* food = cfgRow<HotpotFoodCfg>(static_cast<int>(foodId));
  if (!tip || !food) return;
  // The moves below are relative, so each tip must start from the same spot: from 900 it slides to
  // 800, then fades on its way to 750.
  tip->setPositionX(900);
  tip->setOpacity(255);
  setText("labelAddFoodTip", food->getName());
  setImage("imgAddFood", "hotpot/icon_" + std::to_string(foodId) + ".png");
  tip->stopAllActions();
  tip->runAction(act::sequence(act::delay(delay), act::show(), act::moveBy(0.3f, {-100, 0}),
                               act::spawn(act::moveBy(0.2f, {-50, 0}), act::fadeOut(0.2f))));
}

void HotPotPanel::showLeftBox() {
  lumo::Widget* box = find("boxLeft");
  if (!box) return;
  box->setOpacity(0);
  // Moved aside by 50 so that the moveBy brings it back to its place in the layout: a box at 20
  // starts from 70 and ends at 20.
  box->setPositionX(box->getPositionX() + 50);
  box->runAction(act::sequence(act::show(), act::spawn(act::moveBy(0.1f, {-50, 0}), act::fadeIn(0.1f))));
}

}  // namespace velmora
