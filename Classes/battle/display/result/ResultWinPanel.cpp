/*
 * Presents a victory in timed steps: the banner drops, the stars fly in and jolt the panel, the
 * three prize boxes rise, and the quit button appears last. init fills in the heroes from the
 * battle and the items from the last battle's result, before showResult sets type, stars and
 * value. onShowComplete then starts the steps, whose timing depends on the star count. Exp and
 * gold are filled in only when their boxes have arrived, through the callbacks given to enterBox.
 */
#include "Classes/battle/display/result/ResultWinPanel.h"

#include <array>

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/result/ResultAvatarFrame.h"
#include "Classes/battle/display/result/ResultUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

// Names the shake's timer, so that shake() can stop a running one before it starts another.
constexpr const char* kShakeKey = "result_win_panel_schedule_shake";
/// How far the panel may stray on each frame of a shake.
constexpr std::array<int, 8> kShakeAmplitudes = {4, 4, 3, 3, 2, 2, 1, 1};
/// The spacing of the heroes' frames.
constexpr float kFrameSpacing = 100;
/// The boxes rise this far as they come in.
constexpr float kRise = 50;

}  // namespace

void ResultWinPanel::showResult(EnumBattleType type, int stars, const Value& value) {
  ResultWinPanel* panel = create();
  if (!panel) return ResultUtil::doQuit(type, EnumBattleResult::Win, value);
  panel->setType(type);
  panel->setStar(stars);
  panel->setData(value);
  ViewMgr::getInstance()->showPanel(panel);
}

bool ResultWinPanel::init() {
  if (!initWithLxml("battle/result_win.xml", {.maskOpacity = 220})) return false;
  for (const char* id : {"boxPrizeAttr", "boxRoles", "boxPrizeItem"}) {
    // Lowered here and raised by the same kRise in enterBox: a box at 200 waits at 150 and ends at
    // 200.
    if (auto* box = find(id)) box->setPositionY(box->getPositionY() - kRise);
  }
  fillRows();
  fillItems();
  return true;
}

// The battle and its data must still exist when the panel is made, or the row stays empty. The
// frames keep no pointer to the roles, as load takes out what it needs.
void ResultWinPanel::fillRows() {
  auto* box = find("boxRoles");
  const BattleMgr* battle = BattleMgr::getInstance();
  if (!box || !battle || !battle->getDS()) return;
  RoleList roles;
  battle->getDS()->getRoles(BattleSide::Own, roles);

  // In a box 600 wide, four heroes give a start of 100 and centres at 150, 250, 350 and 450; seven
  // give -50 and centres from 0 to 600. The 100 in the formula must equal kFrameSpacing, or the
  // row is off centre.
  const Size size = box->getContentSize();
  // Negative when the row is wider than the box, which keeps it centred.
  const float start = static_cast<float>(static_cast<int>(size.width) - 100 * static_cast<int>(roles.size())) / 2;
  for (size_t i = 0; i < roles.size(); ++i) {
    ResultAvatarFrame* frame = ResultAvatarFrame::create();
    if (!frame) continue;
    frame->load(roles[i]);
    frame->setPosition(start + kFrameSpacing * (static_cast<float>(i) + 0.5f), size.height / 2);
    box->addChild(frame);
  }
}

void ResultWinPanel::fillItems() {
  auto* list = getUIReader()->findListViewByID("lvItems");
  if (!list) return;
  ResultUtil::addItemIcons(*list, lastBattle().getBattleResult().items);
}

void ResultWinPanel::onShowComplete() {
  ViewPanel::onShowComplete();
  playEffect();
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("win"), 1.0f, 0);
}

// The callback runs when the rise is over, 0.15 s after the delay. If the box is missing, the
// callback is not run either.
void ResultWinPanel::enterBox(const char* id, float delay, std::function<void()> then) {
  auto* box = find(id);
  if (!box) return;
  box->runAction(act::sequence(act::delay(delay), act::show(),
                               act::spawn(act::fadeIn(0.1f), act::moveBy(0.15f, {0, kRise})),
                               then ? act::call(std::move(then)) : nullptr));
}

void ResultWinPanel::playEffect() {
  // The seconds until the first box enters, which leave the stars time to land: 0.3 before the
  // first star and 0.25 for each. Three stars give 1.05, and the third flies from 0.8 to 0.95. The
  // boxes then enter at 1.05, 1.2 and 1.35, and the quit button at 1.5.
  const float m = static_cast<float>(star_) * 0.25f + 0.3f;

  if (auto* banner = find("imgWin")) {
    banner->setPositionY(banner->getPositionY() + kRise);
    banner->runAction(act::sequence(act::delay(0.1f), act::spawn(act::fadeIn(0.07f), act::moveBy(0.1f, {0, -kRise})),
                                    act::call([this] { setShown("animGlow", true); })));
  }
  if (auto* stars = find("boxStars")) {
    stars->runAction(act::sequence(act::delay(0.3f), act::show(), act::fadeIn(0.1f)));
  }
  runAction(act::sequence(act::delay(0.3f), act::call([this] { showStar(star_); })));

  enterBox("boxPrizeAttr", m, [this] { playExpAndGoldAnim(); });
  enterBox("boxRoles", m + 0.15f, [this] { playRowsExpAnim(); });
  enterBox("boxPrizeItem", m + 0.3f, nullptr);

  if (auto* quit = find("btnQuit")) {
    // During a guide the button cannot be pressed until it has faded in, 1.6 s after the start
    // with three stars. Otherwise it is enabled from the beginning.
    quit->setEnabled(!NewbieMgr::getInstance()->isRunning());
    quit->runAction(act::sequence(act::delay(m + 0.45f), act::show(), act::fadeIn(0.1f), act::call([quit] {
                                    quit->setEnabled(true);
                                    NotifyMgr::getInstance()->playNotify(NotifyMgr::Type::LevelUp);
                                  })));
  }
}

void ResultWinPanel::showStar(int count) {
  const auto* slots = find("boxStars");
  if (!slots) return;
  slots_.clear();
  for (int k = 1; k <= 3; ++k) {
    const auto* slot = findOptional(lumo::StringUtil::format("imgStar%d", k));
    // The conversion takes positions relative to boxStars, so the slots must be its direct
    // children. A missing slot still gets an entry, so that index k - 1 stays that of star k.
    slots_.push_back(slot ? slots->convertToWorldSpace(slot->getPosition()) : Vec2{});
  }

  for (int k = 1; k <= count && k <= static_cast<int>(slots_.size()); ++k) {
    auto* star = findOptional(lumo::StringUtil::format("star%d", k));
    if (!star) continue;
    // moveTo works in the space of the star's own parent, which may differ from boxStars, hence
    // the detour through world space.
    const Vec2 landing = star->getParent() ? star->getParent()->convertToNodeSpace(slots_[static_cast<size_t>(k - 1)])
                                           : slots_[static_cast<size_t>(k - 1)];
    star->runAction(
        act::sequence(act::delay(static_cast<float>(k - 1) * 0.25f), act::show(),
                      act::spawn(act::backOut(act::scaleTo(0.15f, 1)), act::sineOut(act::moveTo(0.15f, landing))),
                      act::call([this] { shake(); })));
  }
}

void ResultWinPanel::shake() {
  // A star can land while the previous shake still runs; starting over gives it full strength. A
  // shake takes nine calls, eight jolts and one to settle: at 30 frames a second that is 0.3 s,
  // longer than the 0.25 s between stars.
  unschedule(kShakeKey);
  shakeCount_ = 0;
  schedule(kShakeKey, 0, [this](float) {
    // About the panel's place as it is at each jolt: a window resized meanwhile has put the panel in its own middle.
    const Vec2 centre = placeInWindow();
    const int j = shakeCount_++;
    if (j >= static_cast<int>(kShakeAmplitudes.size())) {
      unschedule(kShakeKey);
      setPosition(centre);
      return;
    }
    const int a = kShakeAmplitudes[static_cast<size_t>(j)];
    const int dx = lumo::MathUtil::random(-a, a);
    const int dy = lumo::MathUtil::random(-a, a);
    // Measured from the centre and not from the last jolt, so the offsets do not add up: the first
    // strays by at most 4 each way, the last by 1.
    setPosition(centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy));
  });
}

void ResultWinPanel::playExpAndGoldAnim() {
  const BattleInfo::Result& result = lastBattle().getBattleResult();
  // The cast gives null for a missing label and for a widget of another kind, and both are
  // skipped.
  if (auto* exp = dynamic_cast<lumo::IntLabel*>(findOptional("labelExp"))) exp->setNumber(static_cast<int>(result.exp));
  if (auto* gold = dynamic_cast<lumo::IntLabel*>(findOptional("labelGold"))) {
    gold->setNumber(static_cast<int>(result.gameCoin));
  }
}

void ResultWinPanel::playRowsExpAnim() {
  auto* box = find("boxRoles");
  if (!box) return;
  const int gain = static_cast<int>(lastBattle().getBattleResult().heroExp);
  std::vector<engine::Action*> steps;
  float wait = 0;
  for (engine::Node* child : box->getChildren()) {
    // Other children of the box are passed over and add no wait. The frames all get the same gain,
    // and the first four start at 0, 0.1, 0.3 and 0.6 s.
    auto* frame = dynamic_cast<ResultAvatarFrame*>(child);
    if (!frame) continue;
    // The waits add up: the frame with index k starts after 0.05 k (k + 1) seconds.
    steps.push_back(act::delay(wait));
    steps.push_back(act::call([frame, gain] { frame->addExp(gain); }));
    wait += 0.1f;
  }
  if (!steps.empty()) box->runAction(act::sequence(steps));
}

void ResultWinPanel::handlerButton(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || widget->getId() != "btnQuit") return;
  Sound::getInstance()->stopAllEffects();
  // The Win result matters here: doQuit sets the world boss flags by it.
  ResultUtil::doQuit(type_, EnumBattleResult::Win, data_);
}

}  // namespace velmora
