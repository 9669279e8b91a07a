/*
 * Draws the current floor of the dice board from the model and walks the player's figure over it.
 * The map layer rebuilds its tiles and event marks from the slot list and keeps the rectangle of
 * the tile centres for whoever places the board. The walker turns a target cell into a track of
 * neighbouring cells and covers it leg by leg, reporting through a callback once the last leg
 * ends. Its current cell starts at 0, so it has to be placed without a walk before its first walk.
 */
#include "Classes/view/minigame/rich/RichMapLayer.h"

#include <algorithm>
#include <string>

#include "Classes/base/Actions.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/minigame/rich/RichEvents.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr int kMarkAboveTile = 1000;
constexpr float kPopInterval = 0.03f;
constexpr float kPopTime = 0.2f;
constexpr Vec2 kPopRise{0, 20};
constexpr float kLegTime = 0.3f;
/// The figure of the walker, and its speed, which the walker does not use: it moves the figure itself.
constexpr int kWalkerFigure = 10001;
constexpr float kWalkerSpeed = 300;
constexpr const char* kEventArmature = "ui_effect/rich_event/data.xml";

lumo::Image* pictureAt(const std::string& name, Vec2 at) {
  lumo::Image* image = lumo::Image::create(name);
  image->ignoreAnchorPointForPosition(false);
  image->setAnchorPoint({0.5f, 0.5f});
  image->setPosition(at);
  return image;
}

/// Hidden at first, it drops into place after its turn.
void popIn(engine::Node& node, size_t turn) {
  // The rise and its reverse cancel out, so the node ends where it was placed. Turn 10 appears
  // after 0.3 seconds and then moves for 0.4.
  node.setVisible(false);
  engine::Action* rise = act::moveBy(kPopTime, kPopRise);
  node.runAction(act::sequence(act::delay(static_cast<float>(turn) * kPopInterval), act::show(),
                               act::backOut(act::sequence(rise, rise->reverse()))));
}

}  // namespace

bool RichMapLayer::init() {
  if (!Layer::init()) return false;
  setContentSize(RichInfo::getMapMaxSize());
  return true;
}

void RichMapLayer::loadMap() {
  removeAllChildren();
  const RichInfo& board = diceBoard();
  const uint32_t current = board.getSlotPath();
  bool first = true;
  float left = 0, right = 0, bottom = 0, top = 0;
  const auto& slots = board.getSlotList();
  for (size_t i = 0; i < slots.size(); ++i) {
    const RichInfo::Slot& slot = slots[i];
    const Vec2 at = RichInfo::getPositionWithTileIdx(slot.tileIndex);
    // The first tile sets all four bounds; starting them from 0 would stretch the rectangle to the
    // origin. A floor without slots leaves them all 0.
    left = first ? at.x : std::min(left, at.x);
    right = first ? at.x : std::max(right, at.x);
    bottom = first ? at.y : std::min(bottom, at.y);
    top = first ? at.y : std::max(top, at.y);
    first = false;

    const int depth = RichInfo::getDepthWithTileIdx(slot.tileIndex);
    lumo::Image* tile = pictureAt("res/" + slot.cellIcon, at);
    addChild(tile, depth);
    const bool ahead = i >= current;  // the cells after the walker's, whose ids are their places plus one
    if (ahead) popIn(*tile, i - current);

    const FindEventCfg* event = slot.eventCfg;
    if (!event || event->getIcon().empty() || slot.executed) continue;
    auto* mark = engine::Node::create();
    mark->setPosition(at);
    // The gateway shows its armature alone.
    if (event->getEventtype() != kGatewayKind) mark->addChild(pictureAt("res/" + event->getIcon(), {}));
    if (!event->getAction().empty()) {
      Armature* glow = Armature::create(kEventArmature, false);
      glow->play(event->getAction());
      mark->addChild(glow);
    }
    // The tag is how cleanEvent finds the mark again. The added depth keeps marks over
    // neighbouring tiles as well as their own.
    addChild(mark, depth + kMarkAboveTile, static_cast<int>(slot.slotId));
    if (ahead) popIn(*mark, i - current);
  }
  mapRect_ = engine::Rect(left, bottom, right - left, top - bottom);
  if (const auto done = loadComplete_) done();
}

void RichMapLayer::cleanEvent(uint32_t slotId) {
  const RichInfo::Slot* slot = diceBoard().getSlotData(slotId);
  // The model's flag has to be set before this call, or the mark stays. A later loadMap reads the
  // same flag and builds no mark for the slot.
  if (!slot || !slot->executed) return;
  if (engine::Node* mark = getChildByTag(static_cast<int>(slotId))) mark->setVisible(false);
}

bool RichPlayer::init() {
  if (!Node::init()) return false;
  figure_ = RolePlayer::create(false, kWalkerFigure, kWalkerSpeed);
  if (figure_) {
    addChild(figure_);
    figure_->load(false);
  }
  return true;
}

// Counts on an unwrapped line and folds each number back into 1 to `cells`. Forwards from 9 to 2
// of 10 cells, the end becomes 12 and the track is 9, 10, 1, 2; backwards from 2 to 9, the end
// becomes -1 and the track is 2, 1, 10, 9.
std::deque<uint32_t> RichPlayer::trackBetween(uint32_t from, uint32_t to, int step, uint32_t cells) {
  std::deque<uint32_t> track;
  if (cells == 0) return track;
  const auto n = static_cast<int64_t>(cells);
  auto k = static_cast<int64_t>(from);
  auto end = static_cast<int64_t>(to);
  const int64_t direction = step >= 0 ? 1 : -1;
  if (direction > 0 && k > end) end += n;
  if (direction < 0 && k < end) end -= n;
  for (;; k += direction) {
    track.push_back(static_cast<uint32_t>(((k - 1) % n + n) % n + 1));
    if (k == end) break;
  }
  return track;
}

void RichPlayer::placeOn(uint32_t slotId) { setPosition(diceBoard().getPositionWithTileID(slotId)); }

void RichPlayer::gotoTarget(uint32_t slotId, int step, bool walk) {
  if (slotId == current_ || walking_) {
    if (!walk) {
      // The same id can lie elsewhere on another floor, so the figure is placed again even if its
      // cell has not changed.
      placeOn(current_);
    } else if (!walking_) {
      if (const auto done = walkComplete_) done();  // a copy: the callback may set another
    }
    return;
  }
  if (!walk) {
    current_ = slotId;
    placeOn(current_);
    return;
  }
  path_ = trackBetween(current_, slotId, step, static_cast<uint32_t>(diceBoard().getFloorTileTotalNum()));
  // A floor without tiles gives an empty track. The walk still reports its end, since the turn
  // waits for it.
  if (path_.size() < 2) {
    current_ = slotId;
    placeOn(current_);
    if (const auto done = walkComplete_) done();
    return;
  }
  walking_ = true;
  if (figure_) figure_->playAction(HomeRole::ActionType::Move, false);
  gotoNextTarget();
}

void RichPlayer::gotoNextTarget() {
  const RichInfo& board = diceBoard();
  const Vec2 from = board.getPositionWithTileID(path_.front());
  // The front is the cell being left and the next one the target, so at least two cells are needed
  // here.
  path_.pop_front();
  const Vec2 to = board.getPositionWithTileID(path_.front());
  if (figure_) {
    figure_->setFlippedX(to.x < from.x);
    figure_->playAction(HomeRole::ActionType::Move, false);
  }
  runAction(act::sequence(act::moveTo(kLegTime, to), act::call([this] { stepDone(); })));
}

void RichPlayer::stepDone() {
  if (path_.size() >= 2) return gotoNextTarget();
  walking_ = false;
  // The one cell left is the goal. Until now `current_` still named the cell where the walk began.
  current_ = path_.empty() ? current_ : path_.front();
  path_.clear();
  if (figure_) figure_->playAction(HomeRole::ActionType::Standby, false);
  if (const auto done = walkComplete_) done();
}

}  // namespace velmora
