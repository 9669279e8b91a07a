#include "Classes/view/arena/ArenaMapLayer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/comm/requests/Arena.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/arena/ArenaAvatar.h"
#include "Classes/view/arena/PlayerInfoPanel.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr const char* kBackground = "arena_2/arena_bg.png";
constexpr const char* kCursor = "home_npc/dianji/data.xml";
constexpr const char* kCursorMovement = "Dianji";
/// The field keeps this much of the window clear of wandering, half on each side.
constexpr float kWalkMargin = 200;
constexpr float kWalkHeight = 345;
/// A tap walks the own figure only between the foot of the field and this height.
constexpr float kTapTop = 320;
constexpr Vec2 kOwnStart{0.5f, 200};  ///< x as a share of the field's width
/// Opponents stroll more slowly than the player walks.
constexpr float kWanderSpeed = 200;
/// Out of a hundred wanders, those that end with a gesture.
constexpr int kGestureChance = 10;
/// A figure's name and rank may climb one row of their own height, and this space, to keep clear of another's; higher
/// they would leave the figure.
constexpr float kHeaderSpacing = 2;
/// The part of a figure's height, from the top, that a header must not cover: the head and the shoulders.
constexpr float kFaceShare = 0.5f;

/// A figure more than this share of whose body a nearer one covers stands hidden behind it.
constexpr float kHiddenShare = 0.5f;

/// The head and shoulders of a figure, in its parent's space.
Rect faceOf(const ArenaAvatar& figure) {
  const Rect body = figure.getBoundingBox();
  const float face = body.size.height * kFaceShare;
  return {body.getMinX(), body.getMaxY() - face, body.size.width, face};
}

/// A spot in a strip is drawn in this many steps each way, whatever the strip's size, so that the same draw gives
/// the same place in a strip of another width.
constexpr int kSpotSteps = 1000;

float randomShare() { return static_cast<float>(lumo::MathUtil::random(0, kSpotSteps)) / kSpotSteps; }

}  // namespace

bool ArenaMapLayer::init() {
  if (!DataLayer::init()) return false;
  background_ = lumo::Image::create(kBackground);
  if (!background_) return false;
  background_->ignoreAnchorPointForPosition(false);
  background_->setAnchorPoint({0.5f, 0});
  addChild(background_);
  // The field stands on the design's foot; the window may show more of the ground below it and the sky above.
  extendToShown(*background_);
  bgSize_ = background_->getContentSize();
  placeField();

  roleLayer_ = Node::create();
  background_->addChild(roleLayer_);
  createRole();

  // The field hears every tap, also one that an opponent has claimed, since his figure does not swallow it.
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  listener->onBegan = [](engine::Touch*, engine::Event*) { return true; };
  listener->onEnded = [this](engine::Touch* touch, engine::Event*) { onTapEnded(touch); };
  engine::eventDispatcher().addListener(listener, this);

  onReply(eMessageArena_ArenaInfo_C, [this](CommData&) {
    createPlayers();
    if (ownAvatar_) ownAvatar_->setRank(arena().convertRank2GroupRank().groupRank);
  });
  // Back on line after a cut, the standing may have moved while the field stood still.
  onNotice(eMessageRole_RoleDetail_S, [](CommData&) { requests::getArenaInfo(); });
  // The promotion's rewards wait in the model for the scene to show them.
  onNotice(eMessageArena_DanRewards_S, [](CommData&) { arena().pushPanel(ArenaInfo::PanelType::DanReward); });
  return true;
}

void ArenaMapLayer::placeField() {
  const Size window = engine::director().getWinSize();
  background_->setPosition(window.width * 0.5f, 0);
  const float walkWidth = window.width - kWalkMargin;
  walkRect_ = Rect((bgSize_.width - walkWidth) * 0.5f, 0.f, walkWidth, kWalkHeight);
}

void ArenaMapLayer::followWindow() {
  placeField();
  for (ArenaAvatar* avatar : opponents_) {
    if (const std::optional<Vec2> at = getRunTarget(avatar->getRoleId())) avatar->setPosition(*at);
  }
}

void ArenaMapLayer::onEnter() {
  DataLayer::onEnter();
  // Without a connection nothing answers, and the scene's busy indicator would stay over the field.
  if (!requests::getArenaInfo()) IndicatorView::HideIndicator();
}

void ArenaMapLayer::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  roleLayer_->forEachChild(
      [](const Handle<Node>& child) { child->setLocalZOrder(-static_cast<int>(child->getPositionY())); });
  spreadHeaders();
  DataLayer::visit(renderer, parent);
}

void ArenaMapLayer::spreadHeaders() {
  std::vector<ArenaAvatar*> figures;
  roleLayer_->forEachChild([&figures](const Handle<Node>& child) {
    if (auto* figure = dynamic_cast<ArenaAvatar*>(child.get())) figures.push_back(figure);
  });
  // The player's own header first, which stays on his head that he may find himself; then the nearer before those
  // further back, who give way.
  std::ranges::stable_sort(figures, {}, [this](const ArenaAvatar* figure) {
    return std::pair(figure != ownAvatar_, figure->getPositionY());
  });
  const auto isHidden = [&figures](size_t index) {
    const Rect body = figures[index]->getBoundingBox();
    const float area = body.size.width * body.size.height;
    return std::ranges::any_of(figures, [&](const ArenaAvatar* nearer) {
      if (nearer->getPositionY() >= figures[index]->getPositionY()) return false;
      const Rect cover = nearer->getBoundingBox();
      const float width = std::min(body.getMaxX(), cover.getMaxX()) - std::max(body.getMinX(), cover.getMinX());
      const float height = std::min(body.getMaxY(), cover.getMaxY()) - std::max(body.getMinY(), cover.getMinY());
      return width > 0 && height > 0 && width * height > kHiddenShare * area;
    });
  };

  // What no one sees, the face of a figure hidden behind another, is no one's to keep clear of.
  std::vector<bool> hidden;
  std::vector<Rect> faces;
  hidden.reserve(figures.size());
  faces.reserve(figures.size());
  for (size_t index = 0; index < figures.size(); ++index) {
    hidden.push_back(isHidden(index));
    faces.push_back(hidden.back() ? Rect() : faceOf(*figures[index]));
  }

  std::vector<Rect> placed;
  placed.reserve(figures.size());
  for (size_t index = 0; index < figures.size(); ++index) {
    const Rect header = figures[index]->getHeaderBox();
    if (header.size.isEmpty()) continue;
    const auto isClear = [&](const Rect& at) {
      for (size_t other = 0; other < faces.size(); ++other) {
        if (other != index && !hidden[other] && at.intersectsRect(faces[other])) return false;
      }
      return std::ranges::none_of(placed, [&at](const Rect& taken) { return at.intersectsRect(taken); });
    };
    // A header that finds no clear place keeps its own, over its figure, rather than float away from it; so does
    // that of a figure hidden behind a nearer one, which shows just above the nearer one's, half covered by it.
    float lift = 0;
    const float row = header.size.height + kHeaderSpacing;
    if (figures[index] != ownAvatar_ && !hidden[index] && !isClear(header) &&
        isClear({header.origin + Vec2(0, row), header.size}))
      lift = row;
    figures[index]->liftHeader(lift);
    placed.push_back({header.origin + Vec2(0, lift), header.size});
  }
}

void ArenaMapLayer::createRole() {
  ownAvatar_ = ArenaAvatar::create(account().getLeader(), true);
  if (ownAvatar_) {
    ownAvatar_->setAvatarName(player().getRoleName());
    ownAvatar_->setPosition(bgSize_.width * kOwnStart.x, kOwnStart.y);
    ownAvatar_->setRoleId(player().getRoleID());
    roleLayer_->addChild(ownAvatar_);
    ownAvatar_->load(true);
  }
  cursor_ = Armature::create(kCursor);
  cursor_->setVisible(false);
  roleLayer_->addChild(cursor_);
}

void ArenaMapLayer::removePlayers() {
  for (ArenaAvatar* avatar : opponents_) {
    avatar->stopAllActions();
    avatar->removeFromParent();
  }
  opponents_.clear();
  wanderByRoleId_.clear();
}

void ArenaMapLayer::createPlayers() {
  // A later standing offers other opponents: the old figures would open popups for players that the model has no more.
  removePlayers();
  int slot = 0;
  for (const ArenaUserVO* opponent : arena().getOpponents()) {
    if (opponent->getLeaderId() == 0) continue;
    ArenaAvatar* avatar = ArenaAvatar::create(opponent->getLeaderId(), false);
    if (!avatar) continue;
    avatar->setAvatarName(opponent->getRoleName());
    avatar->setRank(arena().convertRank2GroupRank(opponent->getRank()).groupRank);
    avatar->setRoleId(opponent->getRoleId());
    avatar->setCallfunc([this](uint64_t roleId) { onPlayerClicked(roleId); });
    roleLayer_->addChild(avatar);
    avatar->load(false);
    opponents_.push_back(avatar);
    const Spot start{randomShare(), randomShare()};
    wanderByRoleId_[opponent->getRoleId()] = {.slot = slot, .from = start, .to = start};
    if (const std::optional<Vec2> at = getRunTarget(opponent->getRoleId())) avatar->setPosition(*at);
    runPlayers(avatar);
    ++slot;
  }
}

std::optional<Vec2> ArenaMapLayer::getRunTarget(uint64_t roleId) const {
  const auto wander = wanderByRoleId_.find(roleId);
  if (wander == wanderByRoleId_.end()) return std::nullopt;
  const Wander& way = wander->second;
  const std::optional<Vec2> from = pointOf(way, way.from);
  const std::optional<Vec2> to = pointOf(way, way.to);
  if (!from || !to) return std::nullopt;
  return *from + (*to - *from) * way.progress;
}

std::optional<Vec2> ArenaMapLayer::pointOf(const Wander& wander, Spot spot) const {
  const size_t strips = arena().getOpponents().size();  // those without a leader keep their empty strips
  if (strips == 0) return std::nullopt;
  // Between a tenth and nine tenths of the strip's width, and a quarter and three quarters of the field's height.
  const float cellWidth = walkRect_.size.width / static_cast<float>(strips);
  const float height = walkRect_.size.height;
  return Vec2{walkRect_.origin.x + (static_cast<float>(wander.slot) + 0.1f + 0.8f * spot.across) * cellWidth,
              walkRect_.origin.y + (0.25f + 0.5f * spot.up) * height};
}

void ArenaMapLayer::runPlayers(ArenaAvatar* avatar) {
  const auto wander = wanderByRoleId_.find(avatar->getRoleId());
  if (wander == wanderByRoleId_.end()) return;
  std::vector<engine::Action*> steps{act::delay(static_cast<float>(lumo::MathUtil::random(2, 10)))};
  const Spot target{randomShare(), randomShare()};
  const std::optional<Vec2> from = getRunTarget(avatar->getRoleId());
  const std::optional<Vec2> to = pointOf(wander->second, target);
  if (from && to) moveAction(steps, avatar, target, (*to - *from).length() / kWanderSpeed);
  steps.push_back(act::delay(static_cast<float>(lumo::MathUtil::random(2, 5))));
  if (lumo::MathUtil::random(1, 100) <= kGestureChance) {
    steps.push_back(act::call([avatar] { avatar->randomAction(); }));
    steps.push_back(act::delay(static_cast<float>(lumo::MathUtil::random(2, 5))));
  }
  steps.push_back(act::call([this, avatar] { runPlayers(avatar); }));
  avatar->runAction(act::sequence(steps));
}

void ArenaMapLayer::moveAction(std::vector<engine::Action*>& steps, ArenaAvatar* avatar, Spot target, float seconds) {
  const uint64_t roleId = avatar->getRoleId();
  steps.push_back(act::call([this, avatar, roleId, target] {
    const auto found = wanderByRoleId_.find(roleId);
    if (found == wanderByRoleId_.end()) return;
    Wander& wander = found->second;
    wander.from = wander.to;
    wander.to = target;
    wander.progress = 0;
    const std::optional<Vec2> to = pointOf(wander, target);
    avatar->setFlippedX(to && to->x < avatar->getPositionX());
    avatar->playAction(HomeRole::ActionType::Move, false);
  }));
  // The way is taken as a share of itself, so that a window that changes the strips halfway keeps him as far along.
  steps.push_back(act::tween(seconds, [this, avatar, roleId](float done) {
    const auto found = wanderByRoleId_.find(roleId);
    if (found == wanderByRoleId_.end()) return;
    found->second.progress = done;
    if (const std::optional<Vec2> at = getRunTarget(roleId)) avatar->setPosition(*at);
  }));
  steps.push_back(act::call([this, avatar, roleId] {
    const auto found = wanderByRoleId_.find(roleId);
    if (found == wanderByRoleId_.end()) return;
    found->second.from = found->second.to;
    found->second.progress = 1;
    avatar->playAction(HomeRole::ActionType::Standby, false);
  }));
}

void ArenaMapLayer::onTapEnded(engine::Touch* touch) {
  const Vec2 point = roleLayer_->convertToNodeSpace(touch->getLocation());
  if (point.y <= 0 || point.y > kTapTop) return;
  setCursorPosAndPlay(point);
  walkTo(point);
}

void ArenaMapLayer::moveRole(Vec2 point) { walkTo(point); }

void ArenaMapLayer::walkTo(Vec2 point) {
  if (!ownAvatar_) return;
  ownAvatar_->move(point, [this] {
    cursor_->stop();
    cursor_->setVisible(false);
  });
}

void ArenaMapLayer::setCursorPosAndPlay(Vec2 point) {
  cursor_->play(kCursorMovement, -1, -1);
  cursor_->setVisible(true);
  cursor_->setPosition(point);
}

void ArenaMapLayer::onPlayerClicked(uint64_t roleId) { ViewMgr::getInstance()->open<PlayerInfoPanel>(roleId); }

}  // namespace velmora
