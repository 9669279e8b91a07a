#include "Classes/view/minigame/HotPotPanel.h"

#include <algorithm>
#include <random>
#include <utility>

#include "Classes/app/Lang.h"
#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/app/util/CommonUtil.h"
#include "Classes/app/util/Format.h"
#include "Classes/app/util/Guarded.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/HotPotInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/rules/HotPotRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/minigame/HotPotResultPanel.h"
#include "Classes/view/minigame/HotpotFood.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/Event.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressImage.h"

namespace velmora {
namespace {

namespace act = engine::act;

constexpr const char* kArmatureData = "animate/ui_effect/hotpot/data.xml";
constexpr const char* kParticleEffect = "ui_effect/hotpot/data.xml";
constexpr int kDecorativeFoods = 7;
constexpr uint32_t kFirstDecorativeFood = 1001;
constexpr uint32_t kPlayed = 2;
constexpr uint32_t kSkipped = 1;
constexpr uint32_t kLowestUid = 10000;
constexpr uint32_t kHighestUid = 9999999;

enum class FoodEffect { AddTime = 1, TakeTime = 2, LockTaps = 3 };

std::string toastText(std::string_view key) { return Lang::get("view", "hotpot", "toast", key); }

int randomPlace() { return lumo::MathUtil::random(0, static_cast<int>(HotPotPanel::kFoodPlaces.size()) - 1); }

std::string foodRowId(uint32_t foodId) { return "food_item_" + std::to_string(foodId); }

/// The middle of a widget, in the coordinates of another.
Vec2 centreIn(const engine::Node& node, const engine::Node& space) {
  const Size size = node.getContentSize();
  return space.convertToNodeSpace(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

/// The pop of a tip: grows in, holds, and goes up in smoke.
engine::Action* tipChain() {
  return act::sequence(act::show(), act::backOut(act::scaleTo(0.1f, 1)), act::delay(0.3f),
                       act::spawn(act::fadeOut(0.1f), act::scaleTo(0.1f, 2)), act::hide());
}

}  // namespace

const std::array<Vec2, 11> HotPotPanel::kFoodPlaces = {Vec2{220, 257}, Vec2{139, 232}, Vec2{366, 220}, Vec2{148, 174},
                                                       Vec2{220, 127}, Vec2{109, 116}, Vec2{427, 113}, Vec2{344, 87},
                                                       Vec2{222, -39}, Vec2{366, 30},  Vec2{221, -8}};

HotPotPanel::~HotPotPanel() {
  // At shutdown the loader may be gone before the last panels.
  if (ArmatureLoader* loader = ArmatureLoader::existing()) loader->unload(kArmatureData, true);
}

bool HotPotPanel::init() {
  if (!initWithLxml("hotpot/hotpot.xml", Options{})) return false;
  ArmatureLoader::getInstance()->load(kArmatureData);
  if (lumo::Widget* root = getUIReader()->getRootWidget()) setContentSize(root->getContentSize());
  listen();

  score_ = 0;
  tapsAllowed_ = true;
  clockRunning_ = false;
  elapsed_ = 0;
  timeLeft_ = totalTime_ = rules::hotPotPlaySeconds();
  updateProgress();
  fillInitFoods();
  return true;
}

void HotPotPanel::onEnter() {
  ViewPanel::onEnter();
  SocketComm::getInstance()->registerObserver(this);
  guide::complete(guide::kHotPot, 2);
}

void HotPotPanel::onExit() {
  ViewPanel::onExit();
  if (SocketComm* socket = SocketComm::existing()) socket->removeObserver(this);
}

void HotPotPanel::onFocus() {
  Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg("hotpot"), true, 1.0f);
}

void HotPotPanel::onConnectStatusChange(bool connected) {
  paused_ = !connected;
  if (!connected) {
    CommonUtil::foreachPause(this);
  } else {
    hide();  // the play is given up without a report
  }
}

void HotPotPanel::updateProgress() {
  timeLeft_ = std::max(timeLeft_, 0.f);
  setText("labelTime", rules::hotPotClock(timeLeft_));
  // Without a play time there is nothing to measure against.
  const float percent = totalTime_ > 0 ? timeLeft_ / totalTime_ * 100 : 0;
  if (auto* bar = find<lumo::ProgressImage>("prgTime")) bar->setPercent(percent);
  if (lumo::Widget* marker = find("prgImg")) marker->setPercentPosition(std::clamp(percent, 5.f, 95.f), 50);
}

void HotPotPanel::fillInitFoods() {
  lumo::Widget* pot = find("foodContainer");
  if (!pot) return;
  pot->removeAllWidget();
  std::vector<int> drawn;
  while (drawn.size() < kDecorativeFoods) {
    int place = randomPlace();
    while (std::ranges::find(drawn, place) != drawn.end()) place = randomPlace();
    drawn.push_back(place);
  }
  // The foods from the last to the first, each at the place drawn for it.
  for (int k = kDecorativeFoods - 1; k >= 0; --k) {
    HotpotFood* food = HotpotFood::create(kFirstDecorativeFood + static_cast<uint32_t>(k));
    if (!food) continue;
    const int place = drawn[static_cast<size_t>(k)];
    food->setPosition(kFoodPlaces[static_cast<size_t>(place)]);
    pot->addWidget(food, place + 1);
    food->shake();
    food->show();
  }
}

void HotPotPanel::handlerButton(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  const std::string& id = button->getId();
  if (id == "btnStart" || id == "btnSkip") {
    activityId_ = CommonUtil::getActivityId(static_cast<uint16_t>(ActivitySort::HotPot));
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
  onReply(eMessageActivity_HotPotReport_C,
          [this](CommData&) { showResult(score_, static_cast<int>(hotPot().getStrength())); });
  onRefusal(eMessageActivity_HotPotReport_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    setShown("btnClose", true);
  });
}

void HotPotPanel::start() {
  for (const char* button : {"btnClose", "btnSkip", "btnStart"}) setShown(button, false);
  auto* counter = find<lumo::Label>("labelCounter");
  const auto begin = [this] {
    if (lumo::Widget* pot = find("foodContainer")) pot->removeAllWidget();
    freshHotPot();
    setShown("boxProgress", true);
    showLeftBox();
    tapsAllowed_ = true;
  };
  if (!counter) {
    begin();
    return;
  }
  const auto count = [counter](const char* text) {
    return act::call([counter, text] {
      counter->setText(text);
      counter->setScale(10);
    });
  };
  counter->runAction(act::sequence(act::show(), act::scaleTo(0, 10), act::scaleTo(0.2f, 1), act::delay(1), count("2"),
                                   act::scaleTo(0.2f, 1), act::delay(1), count("1"), act::scaleTo(0.2f, 1), act::hide(),
                                   act::call(begin)));
}

void HotPotPanel::skip() {
  activityId_ = CommonUtil::getActivityId(static_cast<uint16_t>(ActivitySort::HotPot));
  for (const char* button : {"btnClose", "btnSkip", "btnStart"}) setShown(button, false);
  score_ = static_cast<uint16_t>(rules::hotPotSkipScore());
  if (auto* skipping = find<Armature>("armSkip")) {
    skipping->setVisible(true);
    skipping->play("Skip", -1, -1);
    skipping->runAction(act::sequence(act::delay(1), act::fadeOut(0.2f)));
  }
  const auto report = [this] { sendReport(kSkipped, 0); };
  if (lumo::Widget* message = find("boxSkip")) {
    message->setOpacity(0);
    message->runAction(act::sequence(act::delay(1), act::show(), act::fadeIn(0.2f), act::delay(1), act::call(report)));
  } else {
    report();
  }
}

void HotPotPanel::sendReport(uint32_t type, uint32_t score) { requests::reportHotPot(type, score, activityId_); }

void HotPotPanel::freshHotPot() {
  clockRunning_ = false;
  unschedule(kFreshKey);
  pool_.clear();
  places_.clear();

  const HotpotCfg* previous = wave_;
  wave_ = rules::hotPotWave(score_);
  if (!wave_) return;

  std::vector<uint32_t> newFoods;
  for (const std::vector<int>& entry : wave_->getPack()) {
    if (entry.empty() || entry.front() <= 0) continue;
    const auto id = static_cast<uint32_t>(entry.front());
    if (!eaten_.contains(id) && std::ranges::find(newFoods, id) == newFoods.end()) newFoods.push_back(id);
    for (int i = 0; i < entry.back(); ++i) {
      pool_.push_back(id);
      eaten_.try_emplace(id, 0);
    }
  }
  static std::mt19937 shuffler{std::random_device{}()};
  std::ranges::shuffle(pool_, shuffler);

  // The list, most eaten first.
  std::vector<std::pair<uint32_t, uint16_t>> counts(eaten_.begin(), eaten_.end());
  std::ranges::stable_sort(counts, std::greater{}, &std::pair<uint32_t, uint16_t>::second);
  if (lumo::Widget* list = find("boxFoods")) {
    list->removeAllWidget();
    for (const auto& [food, count] : counts) {
      if (FoodListItem* row = FoodListItem::create(food, count)) list->addWidget(row, foodRowId(food));
    }
  }

  if (wave_ == previous) {
    resumeDrops();
    return;
  }
  const auto announced = static_cast<float>(newFoods.size());
  for (size_t i = 0; i < newFoods.size(); ++i) {
    const uint32_t food = newFoods[i];
    runAction(act::sequence(act::delay(static_cast<float>(i) * kAnnounceStep),
                            act::call([this, food] { showAddFoodTip(food, 0); })));
  }
  const std::string dialogue = wave_->getDialogue();
  runAction(act::sequence(act::delay(announced * kAnnounceStep),
                          act::call([this, dialogue] { showDialogue(dialogue); }), act::delay(0.5f),
                          act::call([this] { resumeDrops(); })));
}

void HotPotPanel::resumeDrops() {
  if (!wave_) return;
  const float interval = static_cast<float>(wave_->getSpace_time()) / 1000;
  schedule(kFreshKey, {.interval = interval, .delay = interval}, [this](float delta) { handlerFresh(delta); });
  clockRunning_ = true;
  createFoodRandom();
}

void HotPotPanel::handlerFresh(float /*delta*/) {
  if (timeLeft_ <= 0) {
    handlerTimeOver();
    return;
  }
  if (!wave_) return;
  const std::vector<int>& num = wave_->getNum();
  if (num.empty() || pool_.size() < static_cast<size_t>(std::max(num.back(), 0))) {
    freshHotPot();
    return;
  }
  createFoodRandom();
}

void HotPotPanel::createFoodRandom() {
  lumo::Widget* pot = find("foodContainer");
  if (!wave_ || !pot || wave_->getNum().empty()) return;
  const std::vector<int>& num = wave_->getNum();
  // No more than the free places and the pool can give, or the draw below would never end.
  const size_t free = kFoodPlaces.size() - places_.size();
  const size_t wanted = static_cast<uint16_t>(lumo::MathUtil::random(num.front(), num.back()));
  const size_t count = std::min({wanted, free, pool_.size()});

  std::vector<int> drawn;
  while (drawn.size() < count) {
    const int place = randomPlace();
    if (!places_.contains(static_cast<uint32_t>(place)) && std::ranges::find(drawn, place) == drawn.end()) {
      drawn.push_back(place);
    }
  }
  const float lifetime = static_cast<float>(wave_->getLimit_time()) / 1000;
  for (const int place : drawn) {
    const uint32_t id = pool_.back();
    pool_.pop_back();
    HotpotFood* food = HotpotFood::create(id);
    if (!food) continue;
    uint32_t uid = 0;
    do {
      uid = static_cast<uint32_t>(lumo::MathUtil::random(kLowestUid, kHighestUid));
    } while (expiry_.contains(uid));
    food->setUid(uid);
    food->setPosition(kFoodPlaces[static_cast<size_t>(place)]);
    pot->addWidget(food, place + 1);
    food->shake();
    food->setCallfunc([this](HotpotFood* tapped) { handlerClickFood(tapped); });
    food->show();
    expiry_[uid] = elapsed_ + lifetime;
    places_[static_cast<uint32_t>(place)] = uid;
  }
}

void HotPotPanel::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  ViewPanel::visit(renderer, parent);
  if (paused_) return;

  if (!expiry_.empty()) {
    std::vector<uint32_t> gone;
    for (const auto& [uid, until] : expiry_) {
      if (until <= elapsed_) gone.push_back(uid);
    }
    for (auto uid = gone.rbegin(); uid != gone.rend(); ++uid) {
      removeFoodFromTimeDict(*uid);
      const auto place = std::ranges::find(places_, *uid, &std::pair<const uint32_t, uint32_t>::second);
      if (place != places_.end()) places_.erase(place);
      if (HotpotFood* food = findFoodByUid(*uid)) food->removeFromParentAndCleanup(true);
    }
  }

  const float delta = engine::director().getDeltaTime();
  elapsed_ += delta;
  if (clockRunning_) {
    timeLeft_ -= delta;
    updateProgress();
    if (timeLeft_ <= 0) handlerTimeOver();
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

void HotPotPanel::handlerClickFood(HotpotFood* food) {
  if (!tapsAllowed_ || !clockRunning_) return;
  const HotpotFoodCfg* cfg = food->getFoodCfg();
  lumo::Widget* space = find("boxMain");
  if (!cfg || !space) return;
  const uint32_t foodId = food->getFoodCfgId();
  const Vec2 from = centreIn(*food, *space);
  lumo::Widget* row = lumo::WidgetHelper::findWidgetByID(getUIReader()->getRootWidget(), foodRowId(foodId));
  showParticle(from, row ? centreIn(*row, *space) : from);
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("fishingfood"), 1.0f, 0.0f);

  const std::vector<int>& effect = cfg->getSpecial_effect();
  if (!effect.empty()) {
    const int amount = effect.back();
    switch (static_cast<FoodEffect>(effect.front())) {
      case FoodEffect::AddTime:
        timeLeft_ += static_cast<float>(amount);
        showEffectTip(formatText(toastText("time_add"), amount), Color::kGreen);
        break;
      case FoodEffect::TakeTime:
        timeLeft_ -= static_cast<float>(amount);
        showEffectTip(formatText(toastText("time_dec"), -amount), Color::kRed);
        break;
      case FoodEffect::LockTaps:
        unschedule(kDisableKey);
        scheduleOnce(kDisableKey, static_cast<float>(amount), [this](float) { tapsAllowed_ = true; });
        tapsAllowed_ = false;
        showEffectTip(formatText(toastText("time_dsiabled"), amount), Color::kRed);
        break;
      default: break;
    }
  }
  if (cfg->getScore() >= 1) showSocreTip(from, cfg->getScore());

  const uint16_t eaten = ++eaten_[foodId];
  score_ = static_cast<uint16_t>(score_ + cfg->getScore());
  if (auto* label = find<lumo::IntLabel>("labelScore")) label->setNumber(score_);
  if (lumo::Widget* list = find("boxFoods")) {
    if (auto* listed = dynamic_cast<FoodListItem*>(lumo::WidgetHelper::findWidgetByID(list, foodRowId(foodId)))) {
      listed->setCount(eaten);
    }
  }

  // The food leaves its place now; its lifetime runs out on its own later.
  const uint32_t uid = food->getUid();
  const auto place = std::ranges::find(places_, uid, &std::pair<const uint32_t, uint32_t>::second);
  if (place != places_.end()) places_.erase(place);
  food->setCallfunc(nullptr);
  food->removeFromParentAndCleanup(true);

  if (rules::hotPotWave(score_) != wave_) freshHotPot();
  updateProgress();
}

void HotPotPanel::handlerTimeOver() {
  clockRunning_ = false;
  unschedule(kFreshKey);
  if (lumo::Widget* banner = find("completeTip")) {
    banner->stopAllActions();
    banner->setScale(0.1f);
    banner->setVisible(true);
    banner->runAction(
        act::sequence(act::scaleTo(0.15f, 1.5f), act::backOut(act::scaleTo(0.05f, 1)), act::delay(2), act::hide()));
  }
  scheduleOnce(kTimeOverKey, 2.0f, [this](float) { sendReport(kPlayed, score_); });
}

bool HotPotPanel::eatsAt(const engine::Touch& touch) const {
  lumo::Widget* pot = find("foodContainer");
  if (!pot) return false;
  const Vec2 local = pot->convertToNodeSpace(touch.getLocation());
  return Rect({}, pot->getContentSize()).containsPoint(local);
}

bool HotPotPanel::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  ViewPanel::onTouchBegan(touch, event);
  if (tapsAllowed_) {
    auto* feedback = find<Armature>("animGetFood");
    lumo::Widget* space = find("boxMain");
    if (eatsAt(*touch) && clockRunning_ && feedback && space) {
      feedback->setVisible(true);
      feedback->setPosition(space->convertToNodeSpace(touch->getLocation()));
      feedback->play("GetFood", -1, -1);
    }
  } else if (lumo::Widget* locked = find("forbbiden")) {
    locked->setPosition(locked->getParent() ? locked->getParent()->convertToNodeSpace(touch->getLocation())
                                            : touch->getLocation());
    locked->setOpacity(255);
    locked->setVisible(false);
    locked->setScale(1);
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
  tip->stopAllActions();
  tip->runAction(tipChain());
}

void HotPotPanel::showSocreTip(Vec2 point, int points) {
  lumo::Widget* tip = find("scoreTip");
  if (!tip) return;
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
  tip->runAction(act::sequence(act::show(), act::fadeIn(0.1f), act::delay(1), act::fadeOut(0.05f)));
}

void HotPotPanel::showAddFoodTip(uint32_t foodId, float delay) {
  lumo::Widget* tip = find("addFoodTip");
  const HotpotFoodCfg* food = cfgRow<HotpotFoodCfg>(static_cast<int>(foodId));
  if (!tip || !food) return;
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
  box->setPositionX(box->getPositionX() + 50);
  box->runAction(act::sequence(act::show(), act::spawn(act::moveBy(0.1f, {-50, 0}), act::fadeIn(0.1f))));
}

}  // namespace velmora
