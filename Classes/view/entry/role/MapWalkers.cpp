/*
 * Keeps the figures on a shared map in step with the scene data. `build` must come first, because
 * `createOwn` and `enter` add figures to its planes and `showCursor` uses the cursor it makes. The
 * own figure and the visitors share one map by role id, where `leave` and `replayMove` look them
 * up. A tap stores its target in the scene, starts the walk and sets a flag, which `sendMove`
 * later turns into one report. The view functions follow the own figure's position and do nothing
 * while there is none.
 */
#include "Classes/view/entry/role/MapWalkers.h"

#include <algorithm>

#include "Classes/comm/requests/Scene.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/scene/Parallax.h"

namespace velmora {

const std::string& gestureCheatCode() { return CfgMgr::getInstance()->getGameOption("chatGestureCode"); }

namespace {

constexpr float kWalkSpeed = 300;
constexpr const char* kCursorFile = "home_npc/dianji/data.xml";
constexpr const char* kCursorMovement = "Dianji";

float halfWindow() { return engine::director().getWinSize().width * 0.5f; }

}  // namespace

void MapWalkers::build(engine::Node* figures, engine::Node* cursorPlane, int cursorZ, engine::Node* bubbles) {
  figures_ = figures;
  bubbles_ = bubbles;
  ownRoleId_ = player().getRoleID();
  cursor_ = Armature::create(kCursorFile, false);
  cursor_->setVisible(false);
  // One cursor serves every tap: it hides itself when its movement has played through, and
  // `showCursor` makes it visible again.
  cursor_->setMovementEventCallfunc([](Armature* cursor, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::Complete) cursor->setVisible(false);
  });
  cursorPlane->addChild(cursor_, cursorZ);
}

RolePlayer* MapWalkers::createOwn() {
  if (ownRole_) ownRole_->removeFromParent();
  ownRole_ = RolePlayer::create(true, static_cast<int>(account().getLeader()), kWalkSpeed);
  if (!ownRole_) {
    // The entry may still point to the figure removed above, so it must not outlive it.
    players_.erase(ownRoleId_);
    return nullptr;
  }
  ownRole_->setAvatarName(player().getRoleName());
  ownRole_->setPosition(sharedScene().getRolePos());
  ownRole_->setCallfuncRandom([this](int index) {
    // Without the first test, an unset code would equal a missing option, and every random gesture
    // would be sent.
    if (!gCheatCode.empty() && gCheatCode == gestureCheatCode()) sendAction(index);
  });
  ownRole_->setBubblePlane(bubbles_);
  figures_->addChild(ownRole_, depthAt(ownRole_->getPositionY()));
  ownRole_->load(true, 0);
  ownRole_->setTouchPlaySoundAction(true);
  players_[ownRoleId_] = ownRole_;
  return ownRole_;
}

void MapWalkers::enter(uint64_t roleId, float loadDelay) {
  const SceneInfo::PlayerData* data = sharedScene().getPlayerData(roleId);
  // A second figure for the same id would replace the first in `players_` and leave that one on
  // the map, out of reach of `leave`.
  if (!data || players_.contains(roleId)) return;
  RolePlayer* avatar = RolePlayer::create(false, static_cast<int>(data->race), kWalkSpeed);
  if (!avatar) return;
  avatar->setAvatarName(data->name);
  avatar->setPosition(data->position);
  avatar->setBubblePlane(bubbles_);
  figures_->addChild(avatar, depthAt(avatar->getPositionY()));
  avatar->load(true, loadDelay);
  players_[roleId] = avatar;
}

void MapWalkers::leave(uint64_t roleId) {
  if (roleId == ownRoleId_) return;  // the own character is no visitor, whatever the server says
  const auto found = players_.find(roleId);
  if (found == players_.end()) return;
  RoleBase* avatar = found->second;
  // The entry goes before the figure does, as removal from the parent may destroy it.
  players_.erase(found);
  avatar->stopAllActions();
  avatar->removeFromParent();
}

void MapWalkers::leaveAllButOwn() {
  std::erase_if(players_, [this](const auto& entry) {
    if (entry.first == ownRoleId_) return false;
    entry.second->stopAllActions();
    entry.second->removeFromParent();
    return true;
  });
}

void MapWalkers::replayMove() {
  const SceneInfo::MoveData* move = sharedScene().getMoveData(sharedScene().getLatestMoveId());
  if (!move) return;
  const auto found = players_.find(move->roleId);
  if (found == players_.end()) return;
  RoleBase* avatar = found->second;
  // A negative direction means a plain walk. Direction 2 plays as a gesture on a figure that
  // stands still, but a figure already walking heads for the given position instead.
  if (move->direction >= 0 && !avatar->isMoving()) {
    avatar->playAction(move->direction, false);
  } else {
    avatar->move(move->position);
  }
}

void MapWalkers::setRolePos(Vec2 point, bool moved) {
  sharedScene().setRolePos(point);
  moved_ = moved;
}

void MapWalkers::walkTo(Vec2 point) {
  setRolePos(point, true);
  moveRole(point);
  showCursor(point);
}

void MapWalkers::moveRole(Vec2 point) {
  if (ownRole_) ownRole_->move(point);
}

void MapWalkers::showCursor(Vec2 point) {
  cursor_->setPosition(point);
  cursor_->setVisible(true);
  cursor_->play(kCursorMovement);
}

void MapWalkers::sendMove(float seconds, float interval, bool force) {
  reportClock_ += seconds;
  // The clock runs on while the target stays put: with an interval of 2, a target set 5 seconds
  // after the last report goes out at the next call.
  const bool due = force || (reportClock_ >= interval && moved_);
  // Leaving here resets neither clock nor flag, so a report that is due waits until there is an
  // own figure.
  if (!due || !ownRole_) return;
  reportClock_ = 0;
  moved_ = false;
  const Vec2 at = sharedScene().getRolePos();
  requests::walkTo(ownRoleId_, at.x, at.y);
}

void MapWalkers::sendAction(int index) {
  const Vec2 at = sharedScene().getRolePos();
  requests::gesture(index, at.x, at.y);
}

void MapWalkers::moveMap(engine::Parallax* parallax, float scrollRange) const {
  if (!ownRole_ || !ownRole_->isMoving() || !parallax) return;
  const float half = halfWindow();
  const float x = ownRole_->getPositionX();
  if (half < x && x < half + scrollRange) parallax->setPositionX(half - x);
  fixedViewWin(parallax, scrollRange);
}

void MapWalkers::fixedViewWin(engine::Parallax* parallax, float scrollRange) const {
  if (!ownRole_ || !parallax) return;
  const float shift = halfWindow() - ownRole_->getPositionX();
  // With a window 1000 wide and a range of 600, a figure at 300 gives 200, held to 0; at 800 it
  // gives -300; at 1400 it gives -900, held to -600. The inner minimum keeps the lower bound from
  // exceeding 0, which `std::clamp` requires, when the range is negative.
  parallax->setPositionX(std::clamp(shift, std::min(-scrollRange, 0.f), 0.f));
}

}  // namespace velmora
