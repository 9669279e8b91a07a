/*
 * Builds and runs the walkable boss hall. Entering a scene of the hall type triggers build(),
 * which makes the boss and the own character, starts the per-frame step and asks for the boss's
 * state. Later scene notices add, remove and move the other figures through the shared walkers
 * object, which owns the walking logic. Each frame reports the walk, tests the boss line, scrolls
 * the map and updates the arrow. A battle start is held by one flag, which a refusal from the
 * server clears again.
 */
#include "Classes/view/worldboss/WorldBossMapLayer.h"

#include <algorithm>
#include <string>

#include "Classes/app/Sound.h"
#include "Classes/base/util/XmlUtil.h"
#include "Classes/battle/modes/BossBattleMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/screen/MapPictures.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/entry/role/PlacedNames.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/worldboss/WorldBossLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Parallax.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

/// How many times a name may climb to keep clear of a nearer figure's, and the room that it keeps above and below
/// another name and beside it.
constexpr int kNameRows = 3;
constexpr float kNameSpacing = 2;
constexpr float kNameGap = 6;
constexpr const char* kMapPictureRoot = "res/";
/// The type of the scene rows that are halls of a boss.
constexpr int kBossHall = 2;
constexpr const char* kGoFile = "ui_effect/go/data.xml";
constexpr const char* kGoMovement = "Go";
constexpr const char* kBossMovement = "Battle_standby";
constexpr const char* kMusic = "worldboss";  // of the background music options

enum PlaneZ { kBackgroundZ = 20, kRoleZ = 25, kTopZ = 30 };
constexpr float kGoY = 285;
// The largest 32-bit int, so no sibling in the top layer can be ordered above the arrow.
constexpr int kGoZ = 2147483647;
/// The arrow keeps this far from the right edge, and shows while more than this share of a window lies ahead.
constexpr float kGoInset = 145;
constexpr float kGoAhead = 0.4f;
constexpr float kReportInterval = 1;
constexpr float kOthersLoadDelay = 1;
/// The boss counts as standing this much lower when the figures are ordered.
constexpr float kBossDepth = 30;

int selectedActivity() { return activities().getActivityID(); }

}  // namespace

bool WorldBossMapLayer::init() {
  if (!Layer::init()) return false;
  onNotice(eMessageScene_EnterScene_S, [this](CommData&) {
    const SceneCfg* scene = cfgRow<SceneCfg>(static_cast<int>(sharedScene().getSceneResId()));
    if (!scene || scene->getType() != kBossHall) return;
    worldBoss().setPrevScene(WorldBossInfo::PrevScene::Other);
    build();
  });
  // Unit notices that come before build() are dropped, because the figures have no hall to stand
  // in yet. Nothing is lost by it, as build() goes through the whole player list itself.
  onNotice(eMessageScene_UnitList_S, [this](CommData&) {
    if (built_) createPlayers();
  });
  onNotice(eMessageScene_UnitEnter_S, [this](CommData&) {
    if (built_) playerEnter(sharedScene().getLatestEnterId());
  });
  onNotice(eMessageScene_UnitLeave_S, [this](CommData&) {
    if (built_) playerLeave(sharedScene().getLatestLeaveId());
  });
  onNotice(eMessageScene_Movement_CS, [this](CommData&) {
    if (built_) walkers_.replayMove();
  });
  onNotice(eMessageHero_SetLeader_S, [this](CommData&) {
    if (built_) createRole(false);
  });
  // The battle manager shows why; the player walks on, and the next frame beyond the line asks again.
  onRefusal(eMessageBattle_AttackBoss_C, [this](CommData&) {
    battleStarted_ = false;
    if (container_) container_->setUIBackBtnEnable(true);
  });
  // Back from a battle in the hall, its map is the one still held: it shows from the first frame, not once the hall's
  // news has come again.
  const SceneCfg* held = cfgRow<SceneCfg>(static_cast<int>(sharedScene().getSceneResId()));
  // Only the map is made here. The boss, the roles and the touch listener wait for build(), which
  // sees that parallax_ is set and does not make a second map.
  if (held && held->getType() == kBossHall) createMap();
  return true;
}

float WorldBossMapLayer::windowWidth() const { return engine::director().getWinSize().width; }

// Runs on every entry into a hall, also a repeated one after a reconnect. The part under built_
// happens once, since a second pass would double the boss and the listener, while the players, the
// step and the boss info are renewed each time. The map must come first, because the boss goes
// into its role layer.
void WorldBossMapLayer::build() {
  if (!built_) {
    if (!parallax_) createMap();
    createBoss();
    createRole(true);
    Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg(kMusic), true, 1.0f);
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    engine::eventDispatcher().addListener(listener, this);
  }
  createPlayers();
  schedule("map_update_pos", 0, [this](float seconds) { step(seconds); });
  requests::getBossInfo(static_cast<uint32_t>(selectedActivity()));
  built_ = true;
}

void WorldBossMapLayer::createMap() {
  const SceneCfg* scene = cfgRow<SceneCfg>(static_cast<int>(sharedScene().getSceneResId()));
  const std::string mapId = scene ? scene->getMapid() : std::string();
  // Pictures lie next to the map file: "a/b/hall.xml" gives the directory "res/a/b/", and an id
  // without a slash gives "res/".
  const size_t slash = mapId.rfind('/');
  const std::string directory =
      kMapPictureRoot + (slash == std::string::npos ? std::string() : mapId.substr(0, slash + 1));
  Value map;
  XmlUtil::parse(lumo::LumoMgr::getInstance()->getImageFullPath(kMapPictureRoot + mapId), map);

  parallax_ = engine::Parallax::create();
  addChild(parallax_);
  background_ = Node::create();
  float width = 0;
  // A map that cannot be read leaves the width at 0 and the background empty, but the layers below
  // are still made, so later code can rely on them.
  if (map.getType() == Value::Type::Map) {
    const Value& pictures = engine::valueAt(map.asValueMap(), "img");
    if (pictures.getType() == Value::Type::Vector) {
      width = addMapRow(*background_, directory, pictures.asValueVector(), 0, kReachUp | kReachDown);
    }
  }
  mapWidth_ = width;
  // How far the view can scroll: a map of 2000 in a window of 960 gives 1040. It is negative when
  // the map is narrower than the window.
  scrollRange_ = width - windowWidth();
  roleLayer_ = Node::create();
  topLayer_ = Node::create();
  // With a ratio of 1 all three planes scroll together, so an x on the map is the same x in each
  // of them.
  parallax_->addPlane(background_, kBackgroundZ, {1, 1});
  parallax_->addPlane(roleLayer_, kRoleZ, {1, 1});
  parallax_->addPlane(topLayer_, kTopZ, {1, 1});
  walkers_.build(roleLayer_, background_, 0);

  goArrow_ = Armature::create(kGoFile, false);
  goArrow_->setVisible(false);
  goArrow_->setPositionY(kGoY);
  topLayer_->addChild(goArrow_, kGoZ);
}

void WorldBossMapLayer::createBoss() {
  const auto* show = cfgRow<BossBossshowCfg>(selectedActivity());
  const auto* display = show ? cfgRow<RoledisplayCfg>(show->getBossdisplay()) : nullptr;
  // Without a display row there is no boss figure and boss_ stays null, which visit() checks for.
  if (!display) return;
  boss_ = Armature::create(display->getBattle_avatar(), false);
  boss_->play(kBossMovement);
  boss_->setPosition(static_cast<float>(rules::elementOr(show->getBosspos(), 0)),
                     static_cast<float>(rules::elementOr(show->getBosspos(), 1)));
  roleLayer_->addChild(boss_);
}

void WorldBossMapLayer::createRole(bool fixView) {
  // Entering the hall passes true and sets the view on the character at once. A change of leader
  // passes false and leaves the view where it is.
  if (walkers_.createOwn() && fixView) fixedViewWin();
}

void WorldBossMapLayer::createPlayers() {
  // The others are cleared first, so a repeated unit list does not leave behind figures that are
  // no longer in it.
  walkers_.leaveAllButOwn();
  for (const auto& [roleId, data] : sharedScene().getPlayerList()) playerEnter(roleId);
}

void WorldBossMapLayer::playerEnter(uint64_t roleId) { walkers_.enter(roleId, kOthersLoadDelay); }

void WorldBossMapLayer::playerLeave(uint64_t roleId) { walkers_.leave(roleId); }

void WorldBossMapLayer::sendAction(int index) { walkers_.sendAction(index); }

void WorldBossMapLayer::moveRole(Vec2 point) { walkers_.moveRole(point); }

void WorldBossMapLayer::setRolePos(Vec2 point, bool moved) { walkers_.setRolePos(point, moved); }

void WorldBossMapLayer::showCursor(Vec2 point) { walkers_.showCursor(point); }

void WorldBossMapLayer::onTouchEnded(engine::Touch* touch) {
  if (!roleLayer_ || !getOwnRole()) return;
  const Vec2 point = roleLayer_->convertToNodeSpace(touch->getLocation());
  // The point is in map coordinates. The right bound is the scroll range plus the window, which is
  // the map's width again: 1040 + 960 = 2000. Points on the edges are refused, except for the top
  // one at kWalkableTop.
  if (point.y <= 0 || point.y > kWalkableTop || point.x <= 0 || point.x >= scrollRange_ + windowWidth()) return;
  if (worldBoss().isReviveCD()) return;
  walkers_.walkTo(point);
}

void WorldBossMapLayer::step(float seconds) {
  // The arrow is placed from the map's shift, so checkGoEffect() has to follow moveMap(), or it
  // would lag one frame behind the view.
  sendMove(seconds, kReportInterval, false);
  checkCollisionWithBoss();
  moveMap();
  checkGoEffect();
}

void WorldBossMapLayer::sendMove(float seconds, float interval, bool force) {
  walkers_.sendMove(seconds, interval, force);
}

void WorldBossMapLayer::moveMap() { walkers_.moveMap(parallax_, scrollRange_); }

void WorldBossMapLayer::fixedViewWin() { walkers_.fixedViewWin(parallax_, scrollRange_); }

void WorldBossMapLayer::followWindow() {
  if (!parallax_) return;
  scrollRange_ = mapWidth_ - windowWidth();
  if (getOwnRole()) {
    fixedViewWin();
  } else {
    // The inner min keeps the lower bound from passing the upper one, which std::clamp requires. A
    // map of 800 in a window of 960 has the range -160, so both bounds become 0 and the map stays
    // at the left.
    parallax_->setPositionX(std::clamp(parallax_->getPositionX(), std::min(-scrollRange_, 0.f), 0.f));
  }
  checkGoEffect();
}

void WorldBossMapLayer::checkGoEffect() {
  if (!goArrow_ || !parallax_) return;
  const float shift = parallax_->getPositionX();
  // The shift is 0 at the left end and grows negative to the right. With a window of 1000 and a
  // range of 1000, the arrow shows while 400 - shift < 1000, so until the view has scrolled 600.
  if (kGoAhead * windowWidth() - shift < scrollRange_) {
    // The movement is started only when the arrow appears; starting it on every frame would hold
    // it at its beginning.
    if (!goArrow_->isVisible()) {
      goArrow_->setVisible(true);
      goArrow_->play(kGoMovement);
    }
    // The top layer scrolls with the map, so the shift is taken off again: at -200 the arrow
    // stands at 1000 + 200 - 145 = 1055 on the map, which is 855 in the window.
    goArrow_->setPositionX(windowWidth() - shift - kGoInset);
  } else if (goArrow_->isVisible()) {
    goArrow_->setVisible(false);
  }
}

void WorldBossMapLayer::checkCollisionWithBoss() {
  const RolePlayer* own = getOwnRole();
  // Only a moving character can trigger the battle, so one that stands beyond the line after a
  // refusal does not ask again until it walks.
  if (!own || !own->isMoving() || battleStarted_) return;
  const int id = selectedActivity();
  const auto* show = cfgRow<BossBossshowCfg>(id);
  const auto* activity = cfgRow<ActivityCfg>(id);
  if (!show || !activity || own->getPositionX() < static_cast<float>(show->getBossline())) return;
  // The forced report goes out before the attack, without waiting for the one-second interval.
  sendMove(0, 0, true);
  // Held until the attack is answered or refused; one that cannot go out is tried again on the next frame.
  battleStarted_ = !battleAllowed_ ||
                   BossBattleMgr::getInstance()->startBattle(
                       static_cast<uint32_t>(id), static_cast<uint32_t>(rules::elementOr(activity->getZone(), 0)));
  // The back button is locked for as long as the flag is held. After stopRole() the flag is set
  // without calling startBattle(), so the button is locked then too.
  if (container_) container_->setUIBackBtnEnable(!battleStarted_);
}

void WorldBossMapLayer::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  if (boss_) {
    // A smaller y gives a higher order: a figure at 120 gets -120 and is drawn over one at 200
    // with -200. A boss at 150 counts as 120 after the next step's offset is seen as 30 lower, so
    // it must be compared by its own order.
    for (const auto& [roleId, figure] : getPlayers()) figure->setLocalZOrder(-static_cast<int>(figure->getPositionY()));
    boss_->setLocalZOrder(-static_cast<int>(boss_->getPositionY() + kBossDepth));
  }
  std::vector<HomeRole*> figures;
  for (const auto& [roleId, figure] : getPlayers()) figures.push_back(figure);
  // Names are spread on every draw, as the figures may have moved since the last one. A name that
  // finds no clear place within the allowed rows is marked as crowded out.
  spreadNames(std::move(figures), kNameRows, kNameSpacing, kNameGap, getOwnRole(), &HomeRole::getNameBox,
              [](HomeRole& figure, float lift, bool clear) {
                figure.liftName(lift);
                figure.crowdOutName(!clear);
              });
  Layer::visit(renderer, parent);
}

}  // namespace velmora
