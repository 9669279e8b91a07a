/*
 * Draws and runs the controls laid over a battle: hero frames, round and wave banners, combo, boss
 * bar, treasure counter, speed and auto fight. create() loads the layout through init() and then
 * adds the buff icon; the frames follow in initAvatarFrames(). Taps go to BattleMgr, while calls
 * from the battle side update what is shown. Speed is not stored as a number here but read back
 * from the visible control. Banners and counters are timed action sequences, and a new one stops
 * its forerunner so that they do not pile up.
 */
#include "Classes/battle/display/BattleUI.h"

#include <algorithm>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/effect/PursueAtkAnim.h"
#include "Classes/battle/display/hud/BattleProgress.h"
#include "Classes/battle/display/hud/BuffIcon.h"
#include "Classes/battle/display/hud/DropBox.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/Slide.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"
#include "engine/platform/Settings.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kFrameSpacing = 145;
constexpr float kFrameRow = 65;
constexpr float kFrameScale = 0.8F;
// The chapter name and wave banners sit this far above the middle of the window.
constexpr float kBannerLift = 100;
// Tapping through the speed buttons reaches this speed only in debug mode.
constexpr int kDebugSpeed = 4;
// Both keys are endings: userKey() puts the user id in front, so accounts on one device keep
// separate flags.
constexpr char kSpeedUpOpenKey[] = "_cacheSpeedUpOpen";
constexpr char kAutoFightOpenKey[] = "_cacheAutoFightOpen";

engine::Size hudWindow() { return engine::director().getWinSize(); }

BattleMgr* hudBattle() { return BattleMgr::getInstance(); }

uint32_t playerLevel() { return player().getLv(); }

uint32_t unlockLevel(const char* option) {
  return static_cast<uint32_t>(CfgMgr::getInstance()->getGameOptionInt(option));
}

/// The first VIP row that opens triple speed, or null.
const VipCfg* tripleSpeedRow() {
  return cfgRowIf<VipCfg>([](const VipCfg& row) { return row.getTriplebattle() > 0; });
}

std::string userKey(const char* suffix) {
  const LoginVO* login = account().getLoginVO();
  return (login ? login->getUserId() : std::string()) + suffix;
}

void toastLevel(const char* text, const char* option) {
  ToastView::Toast(formatText(Lang::get("view", "battle", "toast", text), unlockLevel(option)), 1.0F);
}

}  // namespace

BattleUI* BattleUI::create(EnumBattleType type, uint8_t waveCount, uint32_t buffId, bool hasDrop) {
  // The cast picks the three-argument init by its exact signature, so that makeWith receives one
  // definite member pointer.
  BattleUI* hud = engine::makeWith<BattleUI>(
      static_cast<bool (BattleUI::*)(EnumBattleType, uint8_t, bool)>(&BattleUI::init), type, waveCount, hasDrop);
  // The buff comes after init because its icon goes into boxBuff, which exists once the layout is
  // loaded.
  if (hud) hud->setBuffcfgId(buffId);
  return hud;
}

bool BattleUI::init(EnumBattleType type, uint8_t waveCount, bool hasDrop) {
  if (!initWithLxml("battle/battle_ui.xml")) return false;
  battleType_ = type;
  waveCount_ = waveCount;
  const engine::Size size = hudWindow();
  // A battle of one wave gets no progress bar. progress_ then stays null, which is why later uses
  // test it.
  if (waveCount_ > 1) {
    progress_ = BattleProgress::create(waveCount_);
    progress_->setPosition(size.width / 2, size.height - 25);
    addChild(progress_);
  }
  skillPrepareAnim_ = PursueAtkAnim::create();
  addChild(skillPrepareAnim_, 100);
  if (hasDrop) {
    dropBox_ = DropBox::create();
    if (lumo::Widget* holder = find("boxDropBox")) holder->addChild(dropBox_);
    setShown("boxDrop", true);
  }
  // The world boss battle cannot be paused from here, and it alone shows the boss bar and the
  // damage total.
  setUsable("btnPause", type != EnumBattleType::WorldBoss);
  setShown("boxBossBar", type == EnumBattleType::WorldBoss);
  setShown("boxTotalDamage", type == EnumBattleType::WorldBoss);
  for (const char* id : {"boxChapterBg", "labelChapterName"}) {
    if (lumo::Widget* widget = find(id)) widget->setPositionY(size.height / 2 + kBannerLift);
  }
  if (type == EnumBattleType::Tutorial) {
    for (const char* id : {"boxRound", "btnPause", "boxSpeed"}) setShown(id, false);
  }
  // Debug mode can only be set after create(), so here the player's level alone decides about the
  // locks.
  setShown("boxSpeedLock", !canSpeedUp());
  setShown("imgManualLock", !canAutoFight());
  return true;
}

void BattleUI::setBuffcfgId(uint32_t buffId) {
  // Zero means no buff. Once an icon exists, further calls are ignored and the first one stays.
  if (buffId == 0 || buffIcon_) return;
  buffIcon_ = BuffIcon::create(buffId);
  if (!buffIcon_) return;
  buffIcon_->ignoreAnchorPointForPosition(true);
  if (lumo::Widget* box = find("boxBuff")) box->addChild(buffIcon_);
}

// The heroes' frames.

void BattleUI::initAvatarFrames(const RoleList& roles) {
  lumo::Widget* box = find("boxAvatarFrame");
  for (BattleRole* role : roles) {
    AvatarFrame* frame = AvatarFrame::create();
    if (!frame) continue;
    frame->setCallfunc([this](AvatarFrame* tapped) { handlerAvatarFrame(tapped); });
    frame->load(role);
    frame->setScale(kFrameScale);
    if (box) box->addChild(frame);
    avatarFrames_.push_back(frame);
  }
  // Placed after the loop because the start of the row depends on how many frames there are.
  placeAvatarFrames();
}

void BattleUI::placeAvatarFrames() {
  // One row in the middle of the window.
  const float x0 = (hudWindow().width - kFrameSpacing * static_cast<float>(avatarFrames_.size())) / 2;
  for (size_t i = 0; i < avatarFrames_.size(); ++i) {
    // The half step centres each frame in its slot. In a window 960 wide, three frames take 435,
    // so x0 is 262.5 and the frames stand at 335, 480 and 625.
    avatarFrames_[i]->setPosition(x0 + kFrameSpacing * (static_cast<float>(i) + 0.5F), kFrameRow);
  }
}

void BattleUI::handlerAvatarFrame(AvatarFrame* tapped) {
  for (AvatarFrame* frame : avatarFrames_) {
    if (frame == tapped) {
      if (BattleMgr* manager = hudBattle()) manager->callbackSpellAtk(frame->getId());
      // The tapped frame is drawn above its neighbours, and the same loop puts the one tapped
      // before back down.
      frame->setLocalZOrder(10);
    } else {
      frame->setLocalZOrder(1);
    }
  }
}

AvatarFrame* BattleUI::findAvatarFrameById(uint32_t roleId) const {
  const auto found =
      std::ranges::find_if(avatarFrames_, [roleId](AvatarFrame* frame) { return frame->getId() == roleId; });
  return found == avatarFrames_.end() ? nullptr : *found;
}

void BattleUI::updateAvatarFrameStatus(uint32_t roleId, AvatarFrame::Status status) {
  if (AvatarFrame* frame = findAvatarFrameById(roleId)) frame->setStatus(status, false);
}

void BattleUI::updateAvatarFrame(uint32_t roleId, float hpFraction, float spFraction) {
  if (AvatarFrame* frame = findAvatarFrameById(roleId)) {
    frame->setHpPercentage(hpFraction);
    frame->setSpPercentage(spFraction);
  }
}

// Counters and banners.

void BattleUI::combo(uint16_t count) {
  auto* label = find<lumo::Label>("labelCombo");
  lumo::Widget* box = find("boxCombo");
  if (!label || !box) return;
  float wait = 0;
  if (box->isVisible()) {
    // While the box is still up, this drops the former pop together with its pending hideCombo(),
    // so the new count gets its full time on show.
    label->stopAllActions();
  } else {
    showCombo();
    // A box that was hidden first fades in for 0.1 seconds, and the number waits for it.
    wait = 0.1F;
  }
  label->setScale(0.5F);
  // The number changes after the wait, swells from 0.5 to 1.4, settles at 1 and holds for a
  // second. A first hit thus hides after 0.1 + 0.1 + 0.03 + 1.0 = 1.23 seconds, a later one after
  // 1.13.
  label->runAction(act::sequence(act::delay(wait), act::fadeIn(0),
                                 act::call([label, count] { label->setString(std::to_string(count)); }),
                                 act::sineOut(act::scaleTo(0.1F, 1.4F)), act::sineIn(act::scaleTo(0.03F, 1.0F)),
                                 act::delay(1.0F), act::call([this] { hideCombo(); })));
}

void BattleUI::showCombo() {
  lumo::Widget* box = find("boxCombo");
  if (!box) return;
  // Made transparent before it is made visible, so that it does not flash at full strength before
  // the fade.
  box->setOpacity(0);
  box->setVisible(true);
  // A fade-out still running would end by hiding the box again, so it is stopped first.
  box->stopAllActions();
  box->runAction(act::fadeIn(0.1F));
}

void BattleUI::hideCombo() {
  lumo::Widget* box = find("boxCombo");
  if (!box) return;
  box->setVisible(true);
  box->stopAllActions();
  box->runAction(act::sequence(act::fadeOut(0.1F), act::hide()));
}

void BattleUI::updateRound(uint16_t waveRound, uint16_t battleRound, uint16_t roundLimit) {
  // Wave round 0 is the time before the fighting and shows a text; otherwise round 3 of 20 reads
  // "3/20". The buff icon below follows battleRound instead, not the round of the wave.
  const std::string text = waveRound == 0 ? Lang::get("view", "battle", "label", "preBattle")
                                          : std::to_string(waveRound) + "/" + std::to_string(roundLimit);
  setText("labelRound", text);
  if (buffIcon_) buffIcon_->setRound(battleRound);
}

void BattleUI::showBuffIcon() {
  if (buffIcon_) buffIcon_->play();
}

void BattleUI::slideAcross(lumo::Widget* banner, float hold) {
  const engine::Size size = hudWindow();
  const float width = banner->getContentSize().width;
  banner->setVisible(false);
  // Waits just beyond the right edge. With a window of 960 and a banner of 200 it starts at 1060,
  // comes in to 505, drifts to 455 during the hold and leaves to -100, its mirror place on the
  // left.
  banner->setPosition(size.width + width / 2, size.height / 2 + kBannerLift);
  // This clears everything running on the banner, so callers must add their own actions after
  // slideAcross(), not before.
  banner->stopAllActions();
  // Each leg goes where the window is as it begins, so that a banner under way in a resized window crosses that one.
  const auto across = [](float x, float ofWidth) {
    return [x, ofWidth] { return engine::Vec2{hudWindow().width * ofWidth + x, hudWindow().height / 2 + kBannerLift}; };
  };
  banner->runAction(act::sequence(act::delay(0.1F), act::show(),
                                  act::sineOut(act::moveToLatest(0.11F, across(25, 0.5F))), act::moveBy(hold, {-50, 0}),
                                  act::sineOut(act::moveToLatest(0.11F, across(-width / 2, 0))), act::hide()));
}

void BattleUI::showName(const std::string& zoneName) {
  setShown("boxChapter", true);
  auto* label = find<lumo::Label>("labelChapterName");
  lumo::Widget* band = find("imgChapterBg");
  if (band) {
    band->setOpacity(0);
    band->stopAllActions();
    band->runAction(act::sequence(act::show(), act::fadeIn(0.1F), act::delay(0.52F), act::fadeOut(0.1F), act::hide()));
  }
  if (label) {
    label->setString(zoneName);
    slideAcross(label, 0.3F);
    // Started after slideAcross(), which would have stopped it. The delay is the length of that
    // slide, 0.62 seconds, and its 0.3 is the hold passed above, so the two must change together.
    label->runAction(
        act::sequence(act::delay(0.1F + 0.11F + 0.3F + 0.11F), act::call([this] { playAutoFightOpen(); })));
  }
  if (progress_) progress_->progressTo(0);
}

void BattleUI::nextWave(int waveIndex, bool boss) {
  setShown("labelChapterName", false);
  setShown("boxChapter", true);
  if (lumo::Widget* band = find("imgChapterBg")) {
    band->setOpacity(0);
    band->stopAllActions();
    // The band outlasts the banner by 0.1 seconds: 0.72 against 0.62 for a plain wave, 1.12
    // against 1.02 for a boss.
    band->runAction(act::sequence(act::show(), act::fadeIn(0.1F), act::delay(boss ? 0.92F : 0.52F), act::fadeOut(0.1F),
                                  act::hide()));
  }
  if (auto* wave = find<lumo::Image>("imgWave")) {
    // The index counts from zero and the pictures from one, so index 1 shows start_wave_2.png. A
    // boss wave has one picture whatever its index.
    wave->setSource(boss ? std::string("battle/start_wave_boss.png")
                         : "battle/start_wave_" + std::to_string(waveIndex + 1) + ".png");
    slideAcross(wave, boss ? 0.7F : 0.3F);
  }
  if (progress_) progress_->progressTo(waveIndex);
}

void BattleUI::playAutoFightOpen() {
  const bool speedUp = canSpeedUp();
  const bool autoFight = canAutoFight();
  if (!speedUp && !autoFight) return;
  engine::Settings& settings = engine::Settings::getInstance();
  const std::string speedKey = userKey(kSpeedUpOpenKey);
  const std::string autoKey = userKey(kAutoFightOpenKey);
  const bool speedShown = settings.getBool(speedKey, false);
  const bool autoShown = settings.getBool(autoKey, false);
  // Each unlocking is celebrated once per account. With both flags set there is nothing left to
  // play.
  if (speedShown && autoShown) return;
  // Set again because the level or debug mode may have changed since init() set the locks.
  setShown("boxSpeedLock", !speedUp);
  setShown("imgManualLock", !autoFight);
  if (!speedShown && speedUp) {
    if (auto* unlock = find<Armature>("animSpeedUpOpen")) {
      unlock->setVisible(true);
      unlock->play("Open1", -1, -1);
    }
    settings.setBool(speedKey, true);
  }
  if (!autoShown && autoFight) {
    if (auto* unlock = find<Armature>("animAutoFightOpen")) {
      unlock->setVisible(true);
      unlock->play("Open2", -1, -1);
    }
    settings.setBool(autoKey, true);
  }
  settings.flush();
}

void BattleUI::skillPrepare(const RoleList& roles, EnumRoleType type, float delay) {
  std::vector<uint32_t> cids;
  for (const BattleRole* role : roles) cids.push_back(role->getCID());
  skillPrepare(cids, type, delay);
}

void BattleUI::skillPrepare(const std::vector<uint32_t>& cids, EnumRoleType type, float delay) {
  if (skillPrepareAnim_) skillPrepareAnim_->play(cids, type, delay);
}

// The world boss.

void BattleUI::setBossName(const std::string& name) { setText("labelBossName", name); }

void BattleUI::setBossPercentage(float fraction) {
  // The fraction is cut, not rounded, and kept within 0 to 100: 0.999 gives 99 and 1.2 gives 100.
  // Bar and text use the same whole number, so they agree.
  const int percent = std::clamp(static_cast<int>(fraction * 100), 0, 100);
  if (lumo::Widget* fill = find("imgBossHp")) fill->setPercentWidth(static_cast<float>(percent));
  setText("labelBossProgress", std::to_string(percent) + "%");
}

void BattleUI::setBossDamage(int64_t damage) {
  totalBossDamage_ = damage;  // what is added later adds to this
  auto* label = find<lumo::IntLabel>("labelTotalDamage");
  if (!label) return;
  label->setNumber(static_cast<int>(damage));
  // Size and actions are reset before each pulse, so a quick run of hits does not start from a
  // half-grown label.
  label->setScale(1);
  label->stopAllActions();
  label->runAction(act::sequence(act::scaleTo(0.1F, 2), act::scaleTo(0.1F, 1)));
}

void BattleUI::addBossDamage(int64_t damage) {
  totalBossDamage_ += damage;
  // This passes the new sum, not the increase: with 500 so far, adding 120 sets the total to 620,
  // and storing it again changes nothing.
  setBossDamage(totalBossDamage_);
}

void BattleUI::dropTreasureBox(engine::Vec2 from) {
  // The box exists only if create() was told that the battle has drops.
  if (!dropBox_) return;
  auto* target = find<Armature>("animTreasureEffect");
  if (!target) return;
  const engine::Vec2 world = target->convertToWorldSpace({0, 0});
  // The effect is looked up again when the box lands, so no widget pointer is kept through the
  // flight.
  dropBox_->dropdown(from, world, [this] {
    if (auto* effect = find<Armature>("animTreasureEffect")) {
      effect->setVisible(true);
      effect->play("Anim1", -1, -1);
    }
    setText("labelTreasure", "1");
  });
}

// Speed and auto fight.

bool BattleUI::canSpeedUp() const { return debugMode_ || playerLevel() >= unlockLevel("fastbattle"); }

bool BattleUI::canAutoFight() const { return debugMode_ || playerLevel() >= unlockLevel("autobattle"); }

int BattleUI::getPropalMaxSpeed() const {
  // The order of the checks matters: debug mode overrides level and VIP, and too low a level
  // overrides VIP.
  if (debugMode_) return kDebugSpeed;
  if (playerLevel() < unlockLevel("fastbattle")) return 1;
  const VipCfg* row = tripleSpeedRow();
  if (!row) return 3;
  // If the row asks for VIP 5, a VIP 5 player gets 3 and a VIP 4 player 2. Without such a row
  // everyone past the level gets 3.
  return player().getVipLv() >= static_cast<uint32_t>(row->getLevel()) ? 3 : 2;
}

void BattleUI::showSpeed(int speed) {
  // At most one of the four shows. A speed outside 1 to 4 would hide them all, which is why
  // setSpeed() checks the range.
  setShown("boxSpeed1", speed == 1);
  setShown("btnSpeed2", speed == 2);
  setShown("btnSpeed3", speed == 3);
  setShown("btnSpeed4", speed == 4);
}

int BattleUI::getShownSpeed() const {
  // Only 2 to 4 are looked for; when none of them is visible the speed counts as 1.
  for (int speed = 2; speed <= 4; ++speed) {
    const lumo::Widget* button = findOptional("btnSpeed" + std::to_string(speed));
    if (button && button->isVisible()) return speed;
  }
  return 1;
}

void BattleUI::setSpeed(int speed) {
  // This changes the control alone. changeSpeed() also tells the battle.
  if (speed >= 1 && speed <= 4) showSpeed(speed);
}

void BattleUI::changeSpeed(int speed) {
  if (BattleMgr* manager = hudBattle()) manager->setBattleSpeed(static_cast<uint8_t>(speed), true);
  showSpeed(speed);
}

void BattleUI::setAutoFight(bool on) {
  // Once setDefaultAutoFight() has locked auto fight, later requests are ignored.
  if (autoLocked_) return;
  autoFight_ = on;
  setShown("boxManual", !on);
  setShown("btnAuto", on);
}

void BattleUI::setDefaultAutoFight() {
  // The fields are set directly, since setAutoFight() returns early under the lock. Nothing in
  // this class lifts the lock again.
  autoLocked_ = true;
  autoFight_ = true;
  setShown("boxManual", false);
  setShown("btnAuto", true);
  setUsable("btnAuto", false);
}

void BattleUI::handlerButton(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !button) return;
  BattleMgr* manager = hudBattle();
  const std::string& id = button->getId();
  if (id == "btnPause") {
    if (ViewScene* scene = ViewMgr::getInstance()->getRunningScene()) scene->onBlur();
  } else if (id == "btnSpeed1") {
    if (!canSpeedUp()) return toastLevel("speed2Toast", "fastbattle");
    changeSpeed(2);
  } else if (id == "btnSpeed2") {
    const VipCfg* row = tripleSpeedRow();
    // With no row the needed VIP level is 0, so everyone may go on to 3. Taps run 1, 2, 3, 1;
    // below the VIP level 1, 2, 1; in debug mode 1, 2, 3, 4, 1.
    const uint32_t needed = row ? static_cast<uint32_t>(row->getLevel()) : 0;
    changeSpeed(debugMode_ || player().getVipLv() >= needed ? 3 : 1);
  } else if (id == "btnSpeed3") {
    changeSpeed(debugMode_ ? kDebugSpeed : 1);
  } else if (id == "btnSpeed4") {
    changeSpeed(1);
  } else if (id == "btnManual") {
    if (!canAutoFight()) return toastLevel("autoFightToast1", "autobattle");
    if (manager) manager->setAutoFight(true);
    // Turning auto fight on also raises the speed to the highest the player may use. Turning it
    // off leaves the speed as it is.
    const int speed = getPropalMaxSpeed();
    setSpeed(speed);
    if (manager) manager->setBattleSpeed(static_cast<uint8_t>(speed), true);
    autoFight_ = true;
    setShown("boxManual", false);
    setShown("btnAuto", true);
  } else if (id == "btnAuto") {
    if (manager) manager->setAutoFight(false);
    autoFight_ = false;
    setShown("boxManual", true);
    setShown("btnAuto", false);
  }
}

// The end.

void BattleUI::filmEndEffect(const std::function<void()>& done) {
  setShown("filmMask", true);
  // The halves close from the edges of what the window shows, half its height each: a window taller than the design
  // shows room above and below it, beyond which they wait, out of sight, until they come in.
  if (lumo::Widget* upper = find("shapeMaskUp")) {
    upper->setPositionY(upper->getPositionY() + roomAbove());
    // Begins half the window's height plus the room above away from its resting place: a height of
    // 1000 with room of 80 gives 580. The end offset is zero.
    const Offset from = [](Vec2) { return Vec2{0, hudWindow().height / 2 + roomAbove()}; };
    upper->runAction(slide(0.3F, from, fixedOffset({})));
  }
  lumo::Widget* lower = find("shapeMaskDown");
  // The callback hangs on the lower half's sequence, 0.4 seconds in all. If that half is missing
  // it is called at once, so the end of the battle does not wait for it.
  if (!lower) {
    if (done) done();
    return;
  }
  lower->setPositionY(lower->getPositionY() - roomBelow());
  const Offset from = [](Vec2) { return Vec2{0, -(hudWindow().height / 2 + roomBelow())}; };
  lower->runAction(act::sequence(slide(0.3F, from, fixedOffset({})), act::delay(0.1F), act::call([done] {
                                   if (done) done();
                                 })));
}

void BattleUI::battleEnd() {
  setUsable("btnPause", false);
  setShown("boxSpeed", false);
  // Frames marked Ready go back to Normal, the status that BattleStage::isSpellReady() reports as
  // not ready.
  for (AvatarFrame* frame : avatarFrames_) frame->setStatus(AvatarFrame::Status::Normal, false);
}

}  // namespace velmora
