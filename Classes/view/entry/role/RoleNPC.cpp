/*
 * Sets up a figure from its row of the NPC table, then runs its strolls and answers taps. `init`
 * must have found the row before the other methods run, as `load` and `runLoopAction` read `row_`
 * unchecked. A stroll is one sequence of actions whose last step builds the next, so `move` or
 * `stop`, which end all actions, also end the strolling until `runLoopAction` is called again.
 */
#include "Classes/view/entry/role/RoleNPC.h"

#include <cstdlib>

#include "Classes/app/Sound.h"
#include "Classes/base/Actions.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/util/MathUtil.h"

namespace velmora {
namespace {

constexpr Color kNameColor{250, 225, 36, 255};
/// Type 1 keeps to its place; the others stroll.
constexpr int kStandingType = 1;
/// A voice name shorter than this is no file.
constexpr size_t kShortestSound = 5;

int wholeSeconds(int from, int to) { return lumo::MathUtil::random(from, to); }

}  // namespace

RoleNPC* RoleNPC::create(int npcId, float speed, float loadDelay) {
  RoleNPC* npc = engine::make<RoleNPC>(npcId, speed);
  if (npc) npc->load(true, loadDelay);
  return npc;
}

bool RoleNPC::init(int npcId, float speed) {
  row_ = cfgRow<NpcCfg>(npcId);
  if (!row_ || !RoleBase::init(speed, row_->getHeight(), row_->getWidth())) return false;
  setAvatarName(row_->getName(), kNameColor);
  // The first entry of a dialogue is its text and the second its sound; with one entry the sound
  // stays empty, and `onClick` plays none.
  for (const auto* dialogue : {&row_->getDialogue1(), &row_->getDialogue2(), &row_->getDialogue3()}) {
    if (dialogue->empty()) continue;
    talkList_.push_back({dialogue->front(), dialogue->size() > 1 ? (*dialogue)[1] : std::string()});
  }
  setTouchEnabled(true, true);
  return true;
}

bool RoleNPC::load(bool async, float delay) {
  return HomeRole::load(lumo::LumoMgr::getInstance()->getAnimFullPath(row_->getModel()), async, delay);
}

void RoleNPC::runLoopAction() {
  if (row_->getType() == kStandingType) return;
  const Vec2 home = row_->getCoordinate();
  const Vec2 range = row_->getRelative_coordinate();
  // A range of (100, -40) gives an offset from 0 to 100 across and from -40 to 0 down.
  const Vec2 offset(static_cast<float>(randLength(static_cast<int>(range.x))),
                    static_cast<float>(randLength(static_cast<int>(range.y))));
  const float seconds = timeToWalk(offset);

  std::vector<engine::Action*> steps{act::delay(static_cast<float>(wholeSeconds(2, 5)))};
  // Both legs are relative moves by opposite offsets, so the figure ends where it began; `home`
  // only decides which way it faces.
  addMoveAction(steps, home + offset, act::moveBy(seconds, offset));
  steps.push_back(act::delay(static_cast<float>(wholeSeconds(2, 8))));
  addMoveAction(steps, home, act::moveBy(seconds, -offset));
  steps.push_back(act::call([this] { runLoopAction(); }));
  runAction(act::sequence(steps));
}

void RoleNPC::addMoveAction(std::vector<engine::Action*>& steps, Vec2 target, engine::Action* move) {
  // The facing is worked out when the step runs, from where the figure stands by then, not when
  // the sequence is built.
  steps.push_back(act::call([this, target] {
    setFlippedX(target.x < getPositionX());
    playAction(kMove, true);
  }));
  steps.push_back(move);
  steps.push_back(act::call([this] { playAction(kStandby, false); }));
}

int RoleNPC::randLength(int n) {
  const int length = lumo::MathUtil::random(0, std::abs(n));
  return n < 0 ? -length : length;
}

void RoleNPC::onClick() {
  HomeRole::onClick();
  // The empty list must be ruled out before the remainder below divides by its size.
  if (talkList_.empty() || isTalking()) return;
  const TalkData& line = talkList_[static_cast<size_t>(lrand48()) % talkList_.size()];
  if (!line.text.empty()) talk(line.text);
  if (line.sound.size() >= kShortestSound) Sound::getInstance()->playEffect(line.sound, 1.0f, 0.0f);
}

}  // namespace velmora
