#include "Classes/battle/display/BattleScene.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/app/util/CommonUtil.h"
#include "Classes/base/Actions.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/battle/BattleGuides.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/display/BattleSetPanel.h"
#include "Classes/battle/display/BattleStage.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/display/ResUtil.h"
#include "Classes/battle/display/effect/BattleCover.h"
#include "Classes/battle/display/effect/GroundDashAnim.h"
#include "Classes/battle/display/effect/PursueEffect.h"
#include "Classes/battle/display/hud/BattleLoading.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/BitmapFont.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

using engine::Vec2;

constexpr char kShakeKey[] = "BattleScene_Shake_Schedule";
/// Larger than the design, so that pan and zoom never show an edge; larger still where the window shows more.
constexpr engine::Size kOverlaySize{1500, 1200};
constexpr float kFarPictureTop = 450;
constexpr float kDarkOpacity = 150;
/// The last blow's flash: how white it starts, and how long it takes to clear.
constexpr int kFlashOpacity = 90;
constexpr float kFlashFade = 0.25F;
constexpr float kFieldJump = 60;
constexpr float kSkyJump = 100;
constexpr float kMusicVolume = 1.0F;

engine::Size fieldWindow() { return engine::director().getWinSize(); }

BattleMgr* fieldBattle() { return BattleMgr::getInstance(); }

/// The fonts of the numbers and the figures' sounds come in with the pictures, so that no frame of the fight has to
/// read them. The font pages are decoded on the loader thread, ahead of the armature sheets, and kept among the
/// textures kept lately, so that the next battle, which frees what nothing holds, finds them decoded.
void preloadFontsAndSounds(const BattleMgr* battle) {
  ResUtil::FileList fonts;
  ResUtil::getBattleFontFileList(fonts);
  for (const std::string& file : fonts) {
    const engine::BitmapFont* font = engine::BitmapFont::load(file);
    for (const std::string& page : font ? font->pages() : std::vector<std::string>()) {
      engine::director().getTextureCache().loadAsync(
          page, [](engine::Texture* texture) { engine::director().getTextureCache().keepRecent(texture); });
    }
  }
  if (!battle) return;
  std::vector<const RoledisplayCfg*> displays;
  for (const auto& [id, role] : battle->getDS()->getRoleDict()) displays.push_back(role->getDisplayCfg());
  ResUtil::FileList sounds;
  ResUtil::getRoleSoundList(displays, sounds);
  const std::string directory = lumo::LumoMgr::getInstance()->getSoundFullPath("");
  for (const std::string& sound : sounds) {
    if (engine::Files::getInstance().exists(directory + sound)) Sound::getInstance()->preloadEffect(sound);
  }
}

/// The pictures that the pursuit overlay shows of the roles, read now so that the first pursuit does not stall a frame.
void preloadPortraits(const BattleMgr& battle) {
  engine::TextureCache& textures = engine::director().getTextureCache();
  lumo::LumoMgr* widgets = lumo::LumoMgr::getInstance();
  textures.load(widgets->getImageFullPath("battle/skillprepare_border.png"));
  // One card a pursuer, each on a ground of its own.
  const size_t pursuers = std::max(battle.getDS()->getRoleFormation(BattleSide::Own).size(),
                                   battle.getDS()->getRoleFormation(BattleSide::Enemy).size());
  for (size_t card = 1; card <= std::min<size_t>(pursuers, kLastSlot); ++card) {
    textures.load(widgets->getImageFullPath("battle/pursue_effect_bg" + std::to_string(card) + ".png"));
  }
  for (const auto& [id, role] : battle.getDS()->getRoleDict()) {
    const RoledisplayCfg* display = BattleUtil::getDisplayCfg(role->getCID(), role->getType());
    if (display && !display->getSkill_avatar().empty())
      textures.load(widgets->getResFullPath(display->getSkill_avatar()));
  }
}

/// The guide steps that stand while a battle is fought; the battle's end moves them on.
void moveGuidesOn() {
  for (const auto& [guideId, step] : kBattleGuideSteps) {
    if (isGuideRunning(guideId)) NewbieMgr::getInstance()->completeAndNextNewbie(step, nullptr);
  }
}

void playBattleMusic() {
  Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg("fighting"), true, kMusicVolume);
}

engine::ColorLayer* overlay(engine::Color color) {
  engine::ColorLayer* layer = ShownShade::create(color.withAlpha(0), kOverlaySize);
  layer->setVisible(false);
  layer->ignoreAnchorPointForPosition(false);
  layer->setAnchorPoint({0.5F, 0.5F});
  layer->setPosition(fieldWindow().width / 2, fieldWindow().height / 2);
  return layer;
}

}  // namespace

BattleScene* BattleScene::create() { return engine::make<BattleScene>(); }

BattleScene::~BattleScene() {
  DialogueMgr* dialogues = DialogueMgr::existing();
  if (dialogues && dialogues->isDialogue()) dialogues->hide();
  // A battle started again from its result panel already has a scene of its own, which outlives this one.
  BattleMgr* manager = BattleMgr::getInstance();
  const auto* stage = manager ? dynamic_cast<const BattleStage*>(&manager->getPresenter()) : nullptr;
  if (!stage || stage->isShownOn(this)) BattleMgr::destroy();
}

bool BattleScene::init() {
  if (!ViewScene::init()) return false;
  Sound::getInstance()->stopMusic(false);
  // The loading screen shows from the scene's first frame; its files start loading a moment later.
  loading_ = BattleLoading::create();
  if (loading_) {
    loading_->ignoreAnchorPointForPosition(true);
    addChild(loading_);
  }
  return true;
}

void BattleScene::onExit() {
  ViewScene::onExit();
  removeAllChildren();
  ui_ = nullptr;
  loading_ = nullptr;
  // At the end of the app these have gone before the scene, and must not come back.
  if (NotifyMgr* notices = NotifyMgr::existing()) notices->resumeNotify();
  BattleSetPanel::hidePanel();
}

// Loading.

void BattleScene::loadResource(const std::vector<std::string>& files) {
  engine::director().getTextureCache().removeUnused();
  preloadFontsAndSounds(fieldBattle());
  if (!loading_) {
    loading_ = BattleLoading::create();
    if (!loading_) return;
    loading_->ignoreAnchorPointForPosition(true);
    addChild(loading_);
  }
  loading_->setCallfunc([this] { handlerLoadComplete(); });
  loading_->load(files);
  isLoading_ = true;
}

void BattleScene::handlerLoadComplete() {
  isLoading_ = false;
  BattleMgr* manager = fieldBattle();
  if (!manager) return;
  // The tutorial has nowhere to go back to: it goes on whatever the connection did meanwhile.
  if (lostConnection_ && manager->getBattleType() != EnumBattleType::Tutorial) {
    if (connected_) leaveWithoutResult(false);
    return;
  }
  if (loading_) removeChild(loading_);
  loading_ = nullptr;

  const engine::Size size = fieldWindow();
  stage_ = engine::Node::create();
  stage_->setContentSize(size);
  stage_->setAnchorPoint({0.5F, 0.5F});
  stage_->setPosition(size.width / 2, size.height / 2);
  addChild(stage_);
  drawBattle();

  const AreaZoneCfg* zone = manager->getZoneCfg();
  ui_ = BattleUI::create(manager->getBattleType(), static_cast<uint8_t>(manager->getWaveCount()),
                         zone ? static_cast<uint32_t>(zone->getZone_buffer()) : 0, zone && zone->getMonster_drop() > 0);
  if (!ui_) return;
  const int speed = manager->getCachedBattleSpeed();
  const bool autoFight = manager->getCachedFightAuto();
  ui_->setSpeed(speed);
  manager->setBattleSpeed(static_cast<uint8_t>(speed), true);
  ui_->setDebugMode(BattleMgr::getDebugMode());
  if (!manager->isAutoLocked()) {
    // The remembered choice belongs to story battles; a mode that starts on auto keeps it.
    ui_->setAutoFight(autoFight || manager->isAutoFight());
    manager->setAutoFight(autoFight || manager->isAutoFight());
  } else {
    ui_->setDefaultAutoFight();
  }
  ui_->ignoreAnchorPointForPosition(true);
  addChild(ui_);
  preloadPortraits(*manager);
  // Before the battle begins, which may open its first dialogue over what the focus shows.
  if (std::exchange(focusWaits_, false)) onFocus();
  manager->start();
  playBattleMusic();
}

void BattleScene::drawBattle() {
  const AreaZoneCfg* zone = fieldBattle() ? fieldBattle()->getZoneCfg() : nullptr;
  const std::string background = zone ? zone->getBackground() : std::string();

  fieldLayer_ = engine::Node::create();
  stage_->addChild(fieldLayer_);

  backImage_ = lumo::Image::create("res/" + background + "/2.png");
  backImage_->ignoreAnchorPointForPosition(false);
  backImage_->setAnchorPoint({0.5F, 1.0F});
  fieldLayer_->addChild(backImage_);
  // The sky goes on up and the ground on down, whatever the window shows beyond the design.
  extendToShown(*backImage_);

  frontImage_ = lumo::Image::create("res/" + background + "/1.png");
  frontImage_->ignoreAnchorPointForPosition(false);
  frontImage_->setAnchorPoint({0.5F, 0.5F});
  fieldLayer_->addChild(frontImage_);
  extendToShown(*frontImage_);

  darkLayer_ = overlay(engine::Color::kBlack);
  fieldLayer_->addChild(darkLayer_);
  flashLayer_ = overlay(engine::Color::kWhite);
  fieldLayer_->addChild(flashLayer_);

  groundDash_ = GroundDashAnim::create();
  fieldLayer_->addChild(groundDash_);

  pursueEffect_ = PursueEffect::create();
  addChild(pursueEffect_);
  placeField({}, fieldWindow());
}

BattleScene::FieldPose BattleScene::poseOf() const {
  FieldPose pose;
  const engine::Size size = stage_->getContentSize();
  pose.pan = stage_->getPosition() - Vec2{size.width / 2, size.height / 2};
  pose.jump = fieldLayer_->getPosition();
  pose.sky = backImage_->getPosition() - Vec2{size.width / 2, size.height / 2 + kFarPictureTop};
  pose.dash = groundDash_->getPosition();
  for (engine::Node* child : fieldLayer_->getChildren()) {
    if (auto* figure = dynamic_cast<BattleDO*>(child)) pose.figures.emplace_back(figure, figure->getPosition());
  }
  return pose;
}

void BattleScene::placeField(const FieldPose& pose, Size before) {
  const engine::Size size = fieldWindow();
  const Vec2 middle{size.width / 2, size.height / 2};
  stage_->setContentSize(size);
  stage_->setPosition(middle + pose.pan);
  fieldLayer_->setContentSize(size);
  fieldLayer_->setPosition(pose.jump);
  backImage_->setPosition(Vec2{middle.x, middle.y + kFarPictureTop} + pose.sky);
  frontImage_->setPosition(middle);
  darkLayer_->setPosition(middle);
  flashLayer_->setPosition(middle);
  pursueEffect_->setPosition(middle);
  // The homes of the line-up move all alike, and the dust with them.
  const Vec2 lineUp = BattleUtil::getOriginPosition(BattleSide::Own, 1, size) -
                      BattleUtil::getOriginPosition(BattleSide::Own, 1, before);
  groundDash_->setPosition(pose.dash + lineUp);
  for (const auto& [figure, stoodAt] : pose.figures) figure->followWindow(stoodAt);
  // A role in the air is drawn back to as a battle in this window draws it.
  if (zoom_ == floatZoom(before) && zoom_ != floatZoom(size)) {
    zoom_ = floatZoom(size);
    stage_->stopActionByTag(kScaleTag);
    stage_->setScale(zoom_);
  }
}

float BattleScene::floatZoom(Size window) {
  constexpr int kTallWindow = 768;
  return static_cast<int>(window.height) == kTallWindow ? 0.85F : 0.77F;
}

void BattleScene::putRoleIntoBattle(BattleRole* role) {
  BattleDO* figure = role ? role->getDO() : nullptr;
  if (!figure || !fieldLayer_) return;
  const bool bars = fieldBattle() && fieldBattle()->getBattleType() != EnumBattleType::WorldBoss;
  figure->load(role->getCID(), role->getType(), role->getSide(), role->getPosition(), bars);
  figure->setVisible(false);
  if (figure->getParent() != fieldLayer_) fieldLayer_->addChild(figure);
  figure->setLocalZOrder(BattleUtil::getOriginZorder(role->getPosition()));
  figure->setScene(this);
}

// The camera.

void BattleScene::shake(int type, float duration, float delay) {
  unschedule(kShakeKey);
  shakeElapsed_ = 0;
  schedule(kShakeKey, engine::Timing{.interval = 0, .delay = delay},
           [this, type, duration](float seconds) { shakeTick(type, duration, seconds); });
}

void BattleScene::shakeTick(int type, float duration, float seconds) {
  shakeElapsed_ = std::min(shakeElapsed_ + seconds, duration);
  if (shakeElapsed_ >= duration) {
    unschedule(kShakeKey);
    setPosition(0, 0);
    return;
  }
  static constexpr int kAmplitudes[] = {0, kShakeReach, 10, kShakeReach};
  int amplitude = type >= 1 && type <= 3 ? kAmplitudes[type] : 0;
  if (type == 3) {
    if (static_cast<int>(shakeElapsed_ * 60) % 3 != 0) return;
  } else if (type == 1 || type == 2) {
    amplitude = static_cast<int>(static_cast<float>(amplitude) * (1 - shakeElapsed_ / duration));
  }
  const int rx = lumo::MathUtil::random(-100, 100);
  const int ry = lumo::MathUtil::random(-100, 100);
  setPosition(static_cast<float>(amplitude * rx) / 100, static_cast<float>(amplitude * ry) / 100);
}

void BattleScene::darkIn(const RoleList& roles, float delay) {
  if (!fieldLayer_) return;
  for (engine::Node* child : fieldLayer_->getChildren()) {
    if (auto* figure = dynamic_cast<BattleDO*>(child)) figure->fadeIn(0.1F);
  }
  darkLayer_->setVisible(true);
  darkLayer_->setOpacity(0);
  darkLayer_->stopAllActions();
  darkLayer_->runAction(act::sequence(act::delay(delay), act::fadeTo(0.2F, kDarkOpacity), act::call([this, roles] {
                                        if (roles.empty()) return;
                                        for (engine::Node* child : fieldLayer_->getChildren()) {
                                          auto* figure = dynamic_cast<BattleDO*>(child);
                                          if (figure && std::ranges::find(roles, figure->getSoul()) == roles.end())
                                            figure->fadeOut(0.1F);
                                        }
                                      })));
}

void BattleScene::darkOut(float delay) {
  if (!darkLayer_) return;
  darkLayer_->stopAllActions();
  darkLayer_->runAction(act::sequence(act::delay(delay), act::fadeOut(0.2F), act::call([this] {
                                        for (engine::Node* child : fieldLayer_->getChildren()) {
                                          if (auto* figure = dynamic_cast<BattleDO*>(child)) figure->fadeIn(0.1F);
                                        }
                                      }),
                                      act::hide()));
}

void BattleScene::finalAttack() {
  if (!flashLayer_) return;
  darkLayer_->setVisible(false);
  flashLayer_->stopAllActions();
  // A glint that leaves the field in sight, not a white screen for the length of the slow motion.
  flashLayer_->runAction(
      act::sequence(act::show(), act::fadeTo(0, kFlashOpacity), act::fadeOut(kFlashFade), act::hide()));
}

void BattleScene::jumpUp() {
  if (!fieldLayer_) return;
  fieldLayer_->stopAllActions();
  backImage_->stopAllActions();
  fieldLayer_->runAction(act::backOut(act::moveBy(0.4F, {0, -kFieldJump})));
  backImage_->runAction(act::backOut(act::moveBy(0.4F, {0, kSkyJump})));
}

void BattleScene::jumpDown() {
  if (!fieldLayer_) return;
  fieldLayer_->stopAllActions();
  backImage_->stopAllActions();
  fieldLayer_->runAction(act::backOut(act::moveBy(0.4F, {0, kFieldJump})));
  backImage_->runAction(act::backOut(act::moveBy(0.4F, {0, -kSkyJump})));
}

void BattleScene::pursueStatusEffect(BattleRole* role, PursueStatus status) {
  BattleDO* figure = role ? role->getDO() : nullptr;
  if (!groundDash_ || !figure) return;
  groundDash_->setPosition(figure->getPosition());
  groundDash_->setLocalZOrder(figure->getLocalZOrder() + 1);
  if (status == PursueStatus::Falling) {
    groundDash_->play("Layground");
  } else if (status == PursueStatus::Repulse) {
    groundDash_->play("HitWall");
    shake(2, 1.0F, 0);
  }
}

void BattleScene::moveBattle(Vec2 offset, float delay) {
  if (!stage_) return;
  stage_->stopActionByTag(kMoveTag);
  engine::Action* move = act::sequence(act::delay(delay), act::backOut(act::moveBy(0.15F, offset)));
  move->setTag(kMoveTag);
  stage_->runAction(move);
}

void BattleScene::recoverMoveBattle(float delay) {
  if (!stage_) return;
  stage_->stopActionByTag(kMoveTag);
  const engine::Size size = fieldWindow();
  engine::Action* move =
      act::sequence(act::delay(delay), act::sineIn(act::moveTo(0.15F, {size.width / 2, size.height / 2})));
  move->setTag(kMoveTag);
  stage_->runAction(move);
}

void BattleScene::scaleBattle(float scale, float delay) {
  if (!stage_) return;
  zoom_ = scale;
  stage_->stopActionByTag(kScaleTag);
  engine::Action* zoom = act::sequence(act::delay(delay), act::backOut(act::scaleTo(scale < 1 ? 0.2F : 0.3F, scale)));
  zoom->setTag(kScaleTag);
  stage_->runAction(zoom);
}

void BattleScene::switchPursueEffect(bool on) {
  if (!pursueEffect_) return;
  if (on) {
    pursueEffect_->play();
  } else {
    pursueEffect_->stop();
  }
}

// Pausing, focus and the connection.

// The scene itself, then everything below it; an armature stops only its animation.
void BattleScene::pause() {
  ViewScene::pause();
  forEachChild([](engine::Node* child) { CommonUtil::foreachPause(child); });
}

void BattleScene::resume() {
  ViewScene::resume();
  forEachChild([](engine::Node* child) { CommonUtil::foreachResume(child); });
}

void BattleScene::onFocus() {
  // Until the field is up there is nothing for a guide's words to speak of: over the loading screen they would be
  // read, and gone, before the fight begins. The focus waits for the field.
  if (!ui_) {
    focusWaits_ = true;
    return;
  }
  moveGuidesOn();
}

void BattleScene::onWindowResized(Size before) {
  // The window's fit knows nothing of the camera and the fight: what they have done is noted first, and the field is
  // then laid out from the window, as a battle begun in it would be, with that kept.
  const std::optional<FieldPose> pose = stage_ ? std::optional(poseOf()) : std::nullopt;
  ViewScene::onWindowResized(before);
  if (pose) placeField(*pose, before);
  if (ui_) ui_->placeAvatarFrames();
}

void BattleScene::onBlur() {
  focusWaits_ = false;
  BattleMgr* manager = fieldBattle();
  DialogueMgr* dialogues = DialogueMgr::existing();
  if ((dialogues && dialogues->isDialogue()) || !ui_ || !manager || manager->isDecided() ||
      manager->getBattleType() == EnumBattleType::Tutorial) {
    return;
  }
  manager->pause(true);
  Sound::getInstance()->pauseAllEffects();
  BattleSetPanel::showPanel();
}

void BattleScene::onConnectStatusChange(bool connected) {
  connected_ = connected;
  if (!connected) {
    lostConnection_ = true;
    onBlur();
    return;
  }
  BattleMgr* manager = fieldBattle();
  if (!manager || manager->isResultShown() || isLoading_) return;
  if (manager->getBattleType() == EnumBattleType::Tutorial && fieldLayer_) {
    onFocus();
    return;
  }
  leaveWithoutResult(true);
}

void BattleScene::leaveWithoutResult(bool withActivity) {
  BattleMgr* manager = fieldBattle();
  if (!manager) return;
  NewbieMgr* guides = NewbieMgr::getInstance();
  if (guides->isRunning()) guides->reset(guides->getNewbieId());
  DialogueMgr* dialogues = DialogueMgr::existing();
  if (dialogues && dialogues->isDialogue()) dialogues->hide();
  const EnumBattleType type = manager->getBattleType();
  engine::Value value;
  if (withActivity && (type == EnumBattleType::Warrior || type == EnumBattleType::GoldBall)) {
    value = engine::Value(static_cast<int>(manager->getActivityId()));
  }
  manager->getPresenter().doQuit(type, EnumBattleResult::Quit, value);
}

}  // namespace velmora
