#include "Classes/view/entry/home/CharacterLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Classes/app/TaskMgr.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/MsgID.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/vo/social/ChatVO.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/entry/role/PlacedNames.h"
#include "Classes/view/entry/role/RoleNPC.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "engine/base/SafeList.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {

namespace {

constexpr int kCursorZ = 1;
constexpr int kCharactersZ = 2;
/// The figures' talk bubbles, over them all and their names.
constexpr int kBubblesZ = 3;
/// How many times a name may climb to keep clear of the others, and the room that it keeps above and below another
/// name and beside it.
constexpr int kNameTiers = 4;
constexpr float kNameSpacing = 2;
constexpr float kNameGap = 6;
/// How far at a time a name slides sideways off the own figure.
constexpr float kNameSlideStep = 8;
constexpr float kNpcSpeed = 100;
constexpr float kNpcLoadStep = 0.1f;
constexpr float kPlayerLoadStep = 0.1f;
/// The players come a little after the townspeople.
constexpr float kPlayersAfterNpcs = 0.6f;
constexpr float kReportInterval = 1;
/// Closer than this, the own character is already at the NPC; farther, it stops this far short of him, on the side
/// that it comes from.
constexpr float kNpcReach = 35;
constexpr float kNpcStandOff = 30;

/// Sorts by insertion what stands nearly in order, as this frame's figures do after the last frame's: that costs little
/// and allocates nothing. Further out of order than a full sort compares each item, a full sort takes over; `less`
/// orders every two items, so that no sort need be stable.
template <class T, class Less>
void sortNearlySorted(std::vector<T>& items, Less less) {
  size_t movesLeft = engine::movesBeforeFullSort(items.size());
  for (size_t index = 1; index < items.size(); ++index) {
    if (!less(items[index], items[index - 1])) continue;
    T item = std::move(items[index]);
    size_t place = index;
    do {
      items[place] = std::move(items[place - 1]);
      --place;
    } while (place > 0 && less(item, items[place - 1]));
    items[place] = std::move(item);
    if (index - place > movesLeft) {
      std::ranges::sort(items, less);
      return;
    }
    movesLeft -= index - place;
  }
}

}  // namespace

bool CharacterLayer::init(float mapWidth, engine::Parallax* parallax) {
  if (!Node::init()) return false;
  mapWidth_ = mapWidth;
  parallax_ = parallax;
  scrollLimit_ = mapWidth - engine::director().getWinSize().width;

  characters_ = Node::create();
  addChild(characters_, kCharactersZ);
  bubbles_ = Node::create();
  addChild(bubbles_, kBubblesZ);
  walkers_.build(characters_, this, kCursorZ, bubbles_);

  auto* listener = engine::TouchListener::create();
  listener->onBegan = [](engine::Touch*, engine::Event*) { return true; };
  listener->onEnded = std::bind_front(&CharacterLayer::onTouchEnded, this);
  engine::eventDispatcher().addListener(listener, this);

  schedule("map_update_pos", 0, [this](float seconds) {
    sendMove(seconds, kReportInterval);
    moveMap();
    spreadNames();
  });
  listen();
  return true;
}

void CharacterLayer::listen() {
  // Others' chat lines and movements, and the own leader changed elsewhere, which `onSocketData` shows; their
  // refusals are the senders'.
  for (const MsgID id : {eMessageRole_Chat_CS, eMessageScene_Movement_CS, eMessageScene_UnitEnter_S,
                         eMessageScene_UnitLeave_S, eMessageHero_SetLeader_S}) {
    onNotice(id);
  }
}

void CharacterLayer::loadAll(float delay) {
  loadUser(0);
  loadNPC(delay);
  loadPlayer(delay + kPlayersAfterNpcs);
}

void CharacterLayer::loadUser(float delay) {
  scheduleOnce("delay_load_user", delay, [this](float) { createRole(true); });
}

void CharacterLayer::loadNPC(float delay) {
  scheduleOnce("delay_load_npc", delay, [this](float) { createNPCs(); });
}

void CharacterLayer::loadPlayer(float delay) {
  scheduleOnce("delay_load_player", delay, [this](float) { createPlayers(); });
}

void CharacterLayer::createRole(bool centreView) {
  RolePlayer* own = walkers_.createOwn();
  if (!own) return;
  own->setCallfuncMoveEnd([this] { reachNPC(); });
  // A visit ends short of the NPC, where the own figure may stand over him: a tap on him is still his.
  own->setGivesWay([this](Vec2 worldPoint) {
    return std::ranges::any_of(npcs_, [worldPoint](const auto& entry) {
      const RoleNPC* npc = entry.second;
      return npc->isTouchEnabled() && Tappable::isAncestorsVisible(npc) && npc->hitTest(worldPoint);
    });
  });
  if (centreView) fixedViewWin();
}

void CharacterLayer::createNPCs() {
  npcs_.clear();
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  const auto& rows = cfgRows<NpcCfg>();
  for (size_t i = 0; i < rows.size(); ++i) {
    const NpcCfg* row = rows[i];
    const auto& hours = row->getTime();
    if (hours.size() < 2) continue;
    if (now < TimeUtil::getTimeByHMS(hours[0]) || now >= TimeUtil::getTimeByHMS(hours[1])) continue;

    RoleNPC* npc = RoleNPC::create(row->getId(), kNpcSpeed, static_cast<float>(i) * kNpcLoadStep);
    if (!npc) continue;
    npcs_.try_emplace(static_cast<uint64_t>(row->getId()), npc);
    npc->setPosition(row->getCoordinate());
    npc->setBubblePlane(bubbles_);
    characters_->addChild(npc, MapWalkers::depthAt(npc->getPositionY()));
    npc->runLoopAction();
    const int npcId = row->getId();
    npc->setTouchCallfunc([this, npcId](HomeRole*) {
      gotoNPC(npcId, Value(), [](int id, const Value&) {
        // A quest that sends the player to this NPC is carried on; otherwise the NPC opens his feature.
        if (TaskMgr::getInstance()->talkTo(static_cast<uint32_t>(id))) return;
        const NpcCfg* visited = cfgRow<NpcCfg>(id);
        auto* town = dynamic_cast<HomeScene*>(ViewMgr::getInstance()->getRunningScene());
        if (visited && visited->getOpenfun() >= 1 && town) town->openSystem(visited->getOpenfun());
      });
    });
  }
}

void CharacterLayer::createPlayers() {
  float delay = 0;
  for (const auto& [roleId, data] : sharedScene().getPlayerList()) {
    delay += kPlayerLoadStep;
    playerEnter(roleId, delay);
  }
}

void CharacterLayer::playerEnter(uint64_t roleId, float loadDelay) { walkers_.enter(roleId, loadDelay); }

void CharacterLayer::playerLeave(uint64_t roleId) { walkers_.leave(roleId); }

void CharacterLayer::gotoNPC(int npcId, const Value& value, Arrival callback) {
  // A visit that this one replaces must not leave its NPC standing still for good.
  if (targetNpcId_ != npcId) {
    if (const auto previous = npcs_.find(static_cast<uint64_t>(targetNpcId_)); previous != npcs_.end()) {
      previous->second->resumeMove();
    }
  }
  targetNpcId_ = npcId;
  arrivalValue_ = value;
  arrivalCallback_ = std::move(callback);

  const auto found = npcs_.find(static_cast<uint64_t>(npcId));
  RolePlayer* own = getOwnRole();
  if (found == npcs_.end() || !own) return;
  RoleNPC* npc = found->second;
  const Vec2 delta = npc->getPosition() - own->getPosition();
  if (delta.length() <= kNpcReach) {
    reachNPC();
    return;
  }
  npc->pauseMove();
  const Vec2 target = npc->getPosition() - delta.normalized() * kNpcStandOff;
  own->move(target);
  walkers_.setRolePos(target, true);
}

void CharacterLayer::reachNPC() {
  const Handle<Node> keepAlive(this);  // the feature that opens may replace the town
  if (const Arrival callback = arrivalCallback_) callback(targetNpcId_, Value(arrivalValue_));
  cleanNPCReached();
}

void CharacterLayer::cleanNPCReached() {
  if (const auto found = npcs_.find(static_cast<uint64_t>(targetNpcId_)); targetNpcId_ != 0 && found != npcs_.end()) {
    found->second->resumeMove();
  }
  arrivalCallback_ = nullptr;
  targetNpcId_ = 0;
  arrivalValue_ = Value();
}

void CharacterLayer::setRolePos(Vec2 position, bool moved) { walkers_.setRolePos(position, moved); }

void CharacterLayer::moveRole(Vec2 position) { walkers_.moveRole(position); }

HomeRole* CharacterLayer::figureOf(Node& child) {
  const std::type_info* kind = &typeid(child);
  const auto known = std::ranges::find(kinds_, kind, &Kind::kind);
  const bool figure = known != kinds_.end()
                          ? known->figure
                          : kinds_.emplace_back(Kind{kind, dynamic_cast<HomeRole*>(&child) != nullptr}).figure;
  return figure ? static_cast<HomeRole*>(&child) : nullptr;
}

void CharacterLayer::spreadNames() {
  if (!characters_) return;
  std::vector<Rect>& covers = coverBoxes_;
  covers.clear();
  if (covers_) covers_(covers);
  const engine::Transform toWorld = characters_->getNodeToWorldTransform();
  // Most figures stand far from every button: what cannot reach any, by the bounds of them all brought into the
  // figures' space with a point to spare, is not brought into the world to be compared with each.
  std::optional<Rect> nearCovers;
  if (!covers.empty()) {
    Rect all = covers.front();
    for (const Rect& cover : covers) all = all.unionWith(cover);
    constexpr float kSpare = 1;
    all = {all.getMinX() - kSpare, all.getMinY() - kSpare, all.size.width + 2 * kSpare, all.size.height + 2 * kSpare};
    const float determinant = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    if (determinant != 0 && std::isfinite(determinant)) nearCovers = toWorld.inverse().apply(all);
  }
  const auto covered = [&covers, &toWorld, &nearCovers](const Rect& box) {
    if (box.size.isEmpty() || covers.empty()) return false;
    if (nearCovers && !box.intersectsRect(*nearCovers)) return false;
    const Rect shown = toWorld.apply(box);
    return std::ranges::any_of(covers, [&shown](const Rect& cover) { return shown.intersectsRect(cover); });
  };
  // The name of a figure that stands in the window, if only in part, moves inside it near an edge, as far as the
  // window is wide. That of one wholly outside stays over its figure, out of sight with it.
  const Vec2 windowLeft = characters_->convertToNodeSpace(Vec2(0, 0));
  const Vec2 windowRight = characters_->convertToNodeSpace(Vec2(engine::Director::getInstance().getWinSize().width, 0));
  const float left = std::min(windowLeft.x, windowRight.x);
  const float right = std::max(windowLeft.x, windowRight.x);
  const auto inside = [left, right](const Rect& body, const Rect& name) {
    if (name.size.isEmpty()) return 0.f;
    if (body.getMaxX() <= left || body.getMinX() >= right) return 0.f;
    if (name.getMinX() < left) return left - name.getMinX();
    if (name.getMaxX() > right) return std::max(right - name.getMaxX(), left - name.getMinX());
    return 0.f;
  };
  // One look at each figure gathers all that placing its name needs, in the order of the children; the names are then
  // placed in the order of the ranks, which point into these.
  std::vector<Figure>& figures = figures_;
  std::vector<Rect>& homes = homes_;
  std::vector<uint64_t>& ranks = ranks_;
  figures.clear();
  homes.clear();
  ranks.clear();
  const HomeRole* own = getOwnRole();
  characters_->forEachChild([&](Node* child) {
    // After this frame's steps: the depth holds for its drawing.
    child->setLocalZOrder(MapWalkers::depthAt(child->getPositionY()));
    HomeRole* figure = figureOf(*child);
    if (!figure) return;
    const auto [body, name] = figure->getBoxes();
    // The own character is the one that the player walks; it stays in sight wherever it goes.
    const bool hidden = figure != own && (covered(body) || covered(name));
    figure->setVisible(!hidden);
    if (hidden) return;
    Rect home = name;
    const float shift = inside(body, home);
    home.origin.x += shift;
    ranks.push_back(nameRank(figure != own, figure->getPositionY(), figures.size()));
    figures.push_back({figure, shift, body.getMinX(), body.getMaxX()});
    homes.push_back(home);
  });
  // The own figure's name stays where it is; of the others, who stands lower stands nearer and keeps his. The ranks
  // are taken beforehand, one number each, so that the sort moves and compares those alone and visits no figure
  // again. The children stand by their height from the top down, as they were drawn: turned round, the figures are
  // nearly in order.
  std::ranges::reverse(ranks);
  sortNearlySorted(ranks, std::less<>());
  // Nor may another's name hide the own figure: one that would slides off it while it stays over its own figure, and
  // climbs above it where it cannot.
  const bool ownShown = own && own->isVisible();
  const Rect ownBody = ownShown ? own->getBoundingBox() : Rect();
  // In steps, as a name climbs in rows, so that it keeps its place on its figure while the two figures keep near
  // theirs.
  const auto inSteps = [](float distance, float step) { return std::ceil(distance / step - 1e-4f) * step; };
  const auto slideOffOwn = [&](const Rect& name, const Figure& figure) {
    const float toLeft = -inSteps(name.getMaxX() + kNameGap - ownBody.getMinX(), kNameSlideStep);
    const float toRight = inSteps(ownBody.getMaxX() + kNameGap - name.getMinX(), kNameSlideStep);
    for (const float by :
         std::abs(toLeft) <= std::abs(toRight) ? std::array{toLeft, toRight} : std::array{toRight, toLeft}) {
      const float middle = name.getMidX() + by;
      const bool overItsFigure = figure.left <= middle && middle <= figure.right;
      // The name of a figure in sight stays in the window.
      const bool inWindow =
          figure.right <= left || figure.left >= right || (name.getMinX() + by >= left && name.getMaxX() + by <= right);
      if (overItsFigure && inWindow) return std::optional<float>(by);
    }
    return std::optional<float>();
  };
  PlacedNames& taken = taken_;
  // The grid needs only where the names may lie, which their order leaves alone.
  taken.reset(homes, kNameTiers, kNameSpacing, kNameGap);
  for (const uint64_t rank : ranks) {
    const size_t index = nameRankIndex(rank);
    const Figure& placing = figures[index];
    HomeRole* figure = placing.role;
    Rect home = homes[index];
    if (home.size.isEmpty()) continue;
    float shift = placing.shift;
    const bool another = figure != own && ownShown;
    if (another && home.intersectsRect(ownBody)) {
      if (const std::optional<float> slide = slideOffOwn(home, placing)) {
        shift += *slide;
        home.origin.x += *slide;
      }
    }
    float lift = taken.liftClearOf(home);
    Rect placed = home;
    placed.origin.y += lift;
    if (another && placed.intersectsRect(ownBody)) {
      lift = inSteps(ownBody.getMaxY() + kNameSpacing - home.getMinY(), home.size.height + kNameSpacing);
      placed.origin.y = home.origin.y + lift;
      const float further = taken.liftClearOf(placed);
      lift += further;
      placed.origin.y += further;
    }
    if (figure != own && covered(placed)) {
      // Climbing clear of a neighbour took the name under a button: then the figure gives way.
      figure->setVisible(false);
      continue;
    }
    figure->liftName(lift);
    figure->shiftName(shift);
    // A name with no room clear of those nearer the front is left out of the picture until it has.
    figure->crowdOutName(!taken.add(placed));
  }
}

void CharacterLayer::followWindow() {
  scrollLimit_ = mapWidth_ - engine::director().getWinSize().width;
  fixedViewWin();
}

void CharacterLayer::moveMap() { walkers_.moveMap(parallax_, scrollLimit_); }

void CharacterLayer::fixedViewWin() { walkers_.fixedViewWin(parallax_, scrollLimit_); }

void CharacterLayer::showCursor(Vec2 position) { walkers_.showCursor(position); }

void CharacterLayer::sendMove(float seconds, float interval) { walkers_.sendMove(seconds, interval, false); }

void CharacterLayer::sendAction(int index) { walkers_.sendAction(index); }

void CharacterLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const Vec2 point = characters_->convertToNodeSpace(touch->getLocation());
  if (point.y <= 0 || point.y > kWalkableTop || point.x <= 0 || point.x >= mapWidth_ || !getOwnRole()) return;
  walkers_.walkTo(point);
  cleanNPCReached();
}

void CharacterLayer::onSocketData(CommData* data) {
  // A refusal arrives under the request's id, and carries nothing to show.
  if (data->getErrorCode() != 0) return;
  switch (data->getMsgId()) {
    case eMessageRole_Chat_CS: showChat(); break;
    case eMessageScene_Movement_CS: walkers_.replayMove(); break;
    case eMessageScene_UnitEnter_S: playerEnter(sharedScene().getLatestEnterId(), 0); break;
    case eMessageScene_UnitLeave_S: playerLeave(sharedScene().getLatestLeaveId()); break;
    case eMessageHero_SetLeader_S: createRole(false); break;
    default: break;
  }
}

void CharacterLayer::showChat() {
  const ChatVO* line = chat().getLatestMsg();
  if (!line) return;
  const auto& players = walkers_.getPlayers();
  if (const auto speaker = players.find(line->getSenderID()); speaker != players.end()) {
    speaker->second->talk(line->getBubbleContent());
  }
}

}  // namespace velmora
