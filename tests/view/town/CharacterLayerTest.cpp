/*
 * Exercises the town scene on a bare game, with scene messages synced straight into the models in
 * place of a server. Two table tests pin plain calculations of the map planes and the strength
 * bar. The others share a fixture that fills the models first and then shows the home scene, so
 * that the character layer starts with its figures present. From there a test changes a model,
 * calls the layer or the HUD as a notice would, steps the game, and reads positions, drawing order
 * or labels back from the nodes.
 */
#include <gmock/gmock.h>

#include <random>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/MsgID.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/entry/home/AccountUpgradePanel.h"
#include "Classes/view/entry/home/CharacterLayer.h"
#include "Classes/view/entry/home/HomeMapLayer.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/entry/home/HomeUILayer.h"
#include "Classes/view/entry/role/RoleNPC.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Parallax.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/Label.h"
#include "scene.pb.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

TEST(TownPlanesTest, EveryPlaneReachesItsEdgeWithTheMiddleOne) {
  struct Case {
    float plane, middle, window, ratio;
  };
  // The ratio is (plane - window) / (middle - window), so a plane of 1500 moves 364 while the
  // middle one moves 1064. When the middle plane is no wider than the window the answer is 0,
  // which also keeps the division away from a zero or negative divisor.
  for (const Case& c : {Case{2200, 2200, 1136, 1}, Case{1136, 2200, 1136, 0}, Case{1500, 2200, 1136, 364.f / 1064},
                        Case{2600, 2200, 1136, 1464.f / 1064}, Case{1500, 1136, 1136, 0}, Case{1500, 900, 1136, 0}}) {
    EXPECT_FLOAT_EQ(HomeMapLayer::planeRatio(c.plane, c.middle, c.window), c.ratio) << c.plane << " " << c.middle;
  }
}

TEST(TownStrengthTest, TheBarIsTruncatedAndFull) {
  struct Case {
    uint32_t strength, limit;
    int percent;
  };
  // 2 of 150 is 1.33 and gives 1, while 1 of 150 gives 0. A limit of 0 gives 0 rather than a
  // division by zero, and 130 of 120 stops at 100. The last three cases need arithmetic wider than
  // 32 bits, since 100 times such a strength would overflow.
  for (const Case& c :
       {Case{130, 120, 100}, Case{0, 120, 0}, Case{1, 150, 0}, Case{2, 150, 1}, Case{60, 120, 50}, Case{5, 0, 0},
        Case{1u << 31, 1, 100}, Case{UINT32_MAX, UINT32_MAX, 100}, Case{UINT32_MAX - 1, UINT32_MAX, 99}}) {
    EXPECT_EQ(HomeUILayer::strengthPercent(c.strength, c.limit), c.percent) << c.strength << "/" << c.limit;
  }
}

/// The town without a server: the own role is the hero Aren, and two other players stand about.
class CharacterLayerTest : public testing::Test {
 protected:
  static constexpr uint64_t kSelf = 77;
  static constexpr uint64_t kNear = 501;
  static constexpr uint64_t kFar = 502;
  static constexpr int kInnkeeper = 3;  // stands still at (1250, 255)

  CharacterLayerTest() {
    game_.launchBare();
    player().setRoleID(kSelf);
    player().setRoleName("Aren");
    account().setLeader(10001);
    msg::scene::MessageEnterScene arrival;
    arrival.set_sceneid(1);
    arrival.set_resource(1);
    arrival.set_pos_x(1000);
    arrival.set_pos_y(150);
    sharedScene().sync(arrival);
    msg::scene::MessageUnitList present;
    // Both stand at the same x, one at y 100 and one at y 200, so that depth alone tells them
    // apart in the drawing order test.
    for (const auto& [id, y] : {std::pair{kNear, 100}, std::pair{kFar, 200}}) {
      auto& unit = *present.add_list();
      unit.set_roleid(id);
      unit.set_rolename("Walker");
      unit.mutable_avatar()->set_race(10002);
      unit.set_pos_x(900);
      unit.set_pos_y(y);
    }
    sharedScene().sync(present);
    // The scene comes last because no later call announces the two walkers: the layer has to find
    // them in the model.
    town_ = dynamic_cast<HomeScene*>(ViewMgr::getInstance()->showScene(SceneType::Home));
    game_.wait(2);
  }

  // This and the next helper dereference unchecked, so they need a map that has a character layer
  // and an own role already created.
  CharacterLayer& layer() { return *town_->getMapLayer()->getCharacterLayer(); }
  RolePlayer& self() { return *layer().getOwnRole(); }
  // Takes a point in the plane the characters stand on, and converts it so that the tap lands
  // there wherever the camera has scrolled.
  void tapTown(Vec2 point) { game_.tap(layer().getCharacterNode()->convertToWorldSpace(point)); }

  test::Game game_;
  HomeScene* town_ = nullptr;
};

TEST_F(CharacterLayerTest, OnlyTapsInTheWalkableBandWalk) {
  ASSERT_NE(layer().getOwnRole(), nullptr);
  // The upper edge of the band is inclusive: 280.5 is refused, and 280 itself starts a walk.
  tapTown({1300, 280.5f});
  game_.step();
  EXPECT_FALSE(self().isMoving());
  tapTown({1300, 280});
  game_.step();
  EXPECT_TRUE(self().isMoving());
  // The model holds the target as soon as the walk begins, while the figure is still on its way.
  EXPECT_EQ(sharedScene().getRolePos(), Vec2(1300, 280));
}

TEST_F(CharacterLayerTest, AVisitWalksUpToTheNpcUnlessItIsAtHand) {
  RoleNPC* innkeeper = layer().getNPCs().at(kInnkeeper);
  int arrivals = 0;
  // A callback with another NPC's id adds 100, so a wrong id cannot pass for a proper arrival.
  const auto count = [&arrivals](int npcId, const Value&) { arrivals += npcId == kInnkeeper ? 1 : 100; };

  self().setPosition(innkeeper->getPosition() - Vec2(35, 0));
  layer().gotoNPC(kInnkeeper, Value(), count);
  // No step has run since the call, so at 35 or less the callback has to come from within gotoNPC
  // itself.
  EXPECT_EQ(arrivals, 1) << "35 away is there already";
  EXPECT_FALSE(self().isMoving());

  self().setPosition(innkeeper->getPosition() - Vec2(36, 0));
  layer().gotoNPC(kInnkeeper, Value(), count);
  EXPECT_EQ(arrivals, 1) << "36 away takes a walk";
  game_.wait(0.5f);
  EXPECT_EQ(arrivals, 2);
  // Short of him on the side it came from.
  EXPECT_EQ(self().getPosition(), innkeeper->getPosition() - Vec2(30, 0));

  self().setPosition(innkeeper->getPosition() - Vec2(300, 0));
  layer().gotoNPC(kInnkeeper, Value(), count);
  // Two steps are enough to start the walk but not to cover 300, so this sees the NPC held still
  // while the visitor is under way. He is released once the visitor arrives.
  game_.step(2);
  EXPECT_TRUE(self().isMoving());
  EXPECT_TRUE(innkeeper->isPaused());
  game_.wait(1.5f);
  EXPECT_EQ(arrivals, 3);
  EXPECT_FALSE(innkeeper->isPaused());
}

TEST_F(CharacterLayerTest, LowerCharactersAreDrawnInFront) {
  game_.step();
  const auto& shown = layer().getPlayers();
  // The order is the negated y, -100 for the lower walker against -200 for the upper one, and the
  // greater value is drawn later, in front.
  EXPECT_GT(shown.at(kNear)->getLocalZOrder(), shown.at(kFar)->getLocalZOrder());
}

TEST_F(CharacterLayerTest, NamesOfFiguresThatStandTogetherStayClearOfEachOther) {
  const auto& shown = layer().getPlayers();
  RoleBase* front = shown.at(kNear);
  RoleBase* back = shown.at(kFar);
  const Rect alone = back->getNameBox();
  // With an empty name box the overlap checks below would say nothing about the placing of names.
  ASSERT_FALSE(alone.size.isEmpty());
  // 10 to the right and 4 higher puts this figure behind the other with their names overlapping,
  // so its name is the one that must give way.
  back->setPosition(front->getPosition() + Vec2(10, 4));
  game_.step(2);
  // Where the name is drawn, not where it would be at its usual height.
  auto drawn = [](RoleBase* figure) {
    // The label's box is in the figure's own space; the figure's transform brings it into the
    // plane's space, where getNameBox is measured too. Without a label the result is an empty box.
    for (Node* child : figure->getChildren()) {
      if (auto* label = dynamic_cast<lumo::Label*>(child))
        return figure->getNodeToParentTransform().apply(label->getBoundingBox());
    }
    return Rect();
  };
  EXPECT_FALSE(drawn(front).intersectsRect(drawn(back))) << "the name behind climbs over the one in front";
  EXPECT_GT(drawn(back).origin.y, drawn(front).origin.y) << "the name in front stays below";

  back->setPosition(front->getPosition() + Vec2(600, 100));
  game_.step(2);
  // With no lift left, the label must sit exactly at the figure's plain name box again.
  EXPECT_FLOAT_EQ(drawn(back).origin.y, back->getNameBox().origin.y) << "a name with room comes back down";
}

TEST_F(CharacterLayerTest, ACrowdThatWalksIsDrawnByDepthWithNamesClearOfTheButtonsTheOwnFigureAndEachOther) {
  // Forty walkers over the window and under the side buttons, and a node among them that is no figure.
  constexpr uint64_t kFirst = 600;
  constexpr uint64_t kCrowd = 40;
  // The fixed seed repeats the same crowd from run to run, though how the numbers are spread over
  // a range depends on the standard library.
  std::mt19937 random(11);
  const auto anywhere = [&random] {
    return Vec2(static_cast<float>(std::uniform_int_distribution(400, 1600)(random)),
                static_cast<float>(std::uniform_int_distribution(30, 270)(random)));
  };
  for (uint64_t id = kFirst; id < kFirst + kCrowd; ++id) {
    msg::scene::MessageUnitEnter enter;
    auto& unit = *enter.mutable_unit();
    unit.set_roleid(id);
    unit.set_rolename("Walker " + std::to_string(id));
    unit.mutable_avatar()->set_race(id % 2 ? 10002 : 20003);
    const Vec2 at = anywhere();
    unit.set_pos_x(static_cast<int>(at.x));
    unit.set_pos_y(static_cast<int>(at.y));
    // The model has to know the unit before the layer is told, because playerEnter is handed only
    // the id and not the message.
    sharedScene().sync(enter);
    layer().playerEnter(id, 0);
  }
  Node* plane = layer().getCharacterNode();
  // This child is no HomeRole, so sorting and name placing must cope with it. It stays at y 0 and
  // therefore at order 0, and the depth check below covers it as well.
  plane->addChild(Node::create());
  // Every feature open, so that both columns of buttons stand over the map.
  for (int feature = 1; feature < 200; ++feature) features().setViewFuncIsOpen(static_cast<ViewFunc>(feature), true);
  town_->getUILayer()->updateButton();
  // The checks below measure bodies and names, so they wait until each player reports that it is
  // loaded.
  ASSERT_TRUE(game_.waitUntil([this] {
    return std::ranges::all_of(layer().getPlayers(), [](const auto& player) { return player.second->isLoaded(); });
  }));
  const std::vector<Rect> buttons = town_->getUILayer()->sideButtonBoxes();
  ASSERT_FALSE(buttons.empty());
  const float windowWidth = engine::director().getWinSize().width;
  // An empty box counts as clear of the buttons, so a figure without a name is judged by its body
  // alone.
  const auto underAButton = [&buttons](const Rect& box) {
    return !box.size.isEmpty() &&
           std::ranges::any_of(buttons, [&box](const Rect& button) { return box.intersectsRect(button); });
  };
  // All of them talk: a bubble shows with its figure, and hides with it.
  for (const auto& [id, walker] : layer().getPlayers()) walker->talk("Well met");
  // A node's visible flag says nothing about its parents, so the whole chain upwards is checked: a
  // bubble flagged visible under a hidden figure does not show. Figures that are no RoleBase have
  // no bubble to show.
  const auto bubbleShows = [](const HomeRole& figure) {
    const auto* speaker = dynamic_cast<const RoleBase*>(&figure);
    if (!speaker || !speaker->getBubble()) return false;
    for (const Node* at = speaker->getBubble(); at; at = at->getParent()) {
      if (!at->isVisible()) return false;
    }
    return true;
  };
  // Over the own figure, and then four rows.
  constexpr float kHighestClimb = 300;
  // These tallies show at the end that the run really met each situation, since the checks in the
  // loop would also pass if it did not. They add up over frames: one walker hidden for ten frames
  // counts ten times.
  size_t hidden = 0;
  size_t climbed = 0;
  size_t crowdedOut = 0;
  for (int frame = 0; frame < 120; ++frame) {
    SCOPED_TRACE(frame);
    for (const auto& [id, walker] : layer().getPlayers()) {
      // Whoever has arrived gets a new random target, which keeps the crowd in motion through the
      // 120 frames. The own figure is left out, so the walkers pass around it.
      if (id != kSelf && !walker->isMoving()) walker->move(anywhere());
    }
    game_.step();
    // As drawn: lower figures in front, each at the depth of where it stands now.
    const auto& children = plane->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
      // The cast drops the fraction, so a figure at y 151.7 has order -151. Two figures may share
      // an order, hence the comparison of neighbours below allows equality.
      EXPECT_EQ(children[i]->getLocalZOrder(), -static_cast<int>(children[i]->getPositionY()));
      if (i > 0) {
        EXPECT_LE(children[i - 1]->getLocalZOrder(), children[i]->getLocalZOrder());
      }
    }
    const Rect ownBody = self().getWorldBoundingBox();
    struct Shown {
      const HomeRole* figure;
      Rect name;
    };
    std::vector<Shown> names;
    for (const Node* child : children) {
      const auto* figure = dynamic_cast<const HomeRole*>(child);
      if (!figure || figure == &self()) continue;
      const Rect body = figure->getWorldBoundingBox();
      // The name box starts at its usual place in plane space. It is kept in world space as the
      // home box, and the shift and lift are then added to get the place the name was moved to.
      Rect placed = figure->getNameBox();
      const Rect home = plane->getNodeToWorldTransform().apply(placed);
      placed.origin += Vec2(figure->getNameShift(), figure->getNameLift());
      const Rect name = plane->getNodeToWorldTransform().apply(placed);
      if (!figure->isVisible()) {
        // Its body or its name is under a button, or would be as high as its name may have had to climb, and as far
        // as it may have had to move into the window.
        ++hidden;
        // Widens the home box by one name width on each side and raises its top by the highest
        // climb. A name 60 wide at x 200 then covers 140 to 320.
        Rect climbs = home;
        climbs.origin.x -= home.size.width;
        climbs.size.width += 2 * home.size.width;
        climbs.size.height += kHighestClimb;
        EXPECT_TRUE(underAButton(body) || underAButton(climbs)) << "hidden for nothing";
        EXPECT_FALSE(bubbleShows(*figure)) << "a hidden figure's bubble";
        continue;
      }
      const auto* speaker = dynamic_cast<const RoleBase*>(figure);
      // A visible figure's bubble must show exactly while it talks, so a bubble that outlasts its
      // talk fails here too.
      EXPECT_EQ(bubbleShows(*figure), speaker && speaker->isTalking());
      EXPECT_FALSE(underAButton(body)) << "a figure under a button";
      if (name.size.isEmpty()) continue;
      const bool drawn = std::ranges::any_of(figure->getChildren(), [](const Node* part) {
        return dynamic_cast<const lumo::Label*>(part) != nullptr && part->isVisible();
      });
      // For a visible figure with a name, being crowded out is the only accepted reason for a
      // hidden label; the body stays on screen.
      EXPECT_EQ(drawn, !figure->isNameCrowdedOut());
      if (!drawn) {
        ++crowdedOut;
        continue;
      }
      // Where the label is drawn.
      for (const Node* part : figure->getChildren()) {
        // Takes the label from its figure through the plane to world space and compares it with
        // the box computed above, so that the reported shift and lift agree with what is drawn.
        // The tolerance absorbs rounding in the transforms.
        if (const auto* label = dynamic_cast<const lumo::Label*>(part)) {
          const Rect drawn =
              plane->getNodeToWorldTransform().apply(figure->getNodeToParentTransform().apply(label->getBoundingBox()));
          EXPECT_NEAR(drawn.getMinX(), name.getMinX(), 0.01f);
          EXPECT_NEAR(drawn.getMinY(), name.getMinY(), 0.01f);
          EXPECT_NEAR(drawn.size.width, name.size.width, 0.01f);
        }
      }
      EXPECT_FALSE(underAButton(name)) << "a name under a button";
      EXPECT_FALSE(name.intersectsRect(ownBody)) << "a name over the own figure";
      // Names are held within the window's sides only while some of the body is inside it; a
      // figure wholly outside may keep its name out there.
      if (body.getMaxX() > 0 && body.getMinX() < windowWidth) {
        EXPECT_GE(name.getMinX(), 0);
        EXPECT_LE(name.getMaxX(), windowWidth);
      }
      names.push_back({figure, name});
    }
    // No two names drawn meet, nor come nearer than the room that a name keeps above, below and beside it.
    for (size_t a = 0; a < names.size(); ++a) {
      for (size_t b = a + 1; b < names.size(); ++b) {
        constexpr float kSpacing = 2;
        constexpr float kGap = 6;
        const Rect& one = names[a].name;
        // Grows the name by the gap at the sides and the spacing above and below, then takes 0.02
        // off each edge so that names at exactly the allowed distance pass despite rounding. A
        // name from 100 to 160 claims 94.02 to 165.98, and a neighbour starting at 166 is
        // accepted.
        const Rect room(one.getMinX() - kGap + 0.02f, one.getMinY() - kSpacing + 0.02f,
                        one.size.width + 2 * kGap - 0.04f, one.size.height + 2 * kSpacing - 0.04f);
        EXPECT_FALSE(room.intersectsRect(names[b].name))
            << "two names meet at " << one.origin.x << "," << one.origin.y << " and " << names[b].name.origin.x << ","
            << names[b].name.origin.y;
      }
    }
    climbed += std::ranges::count_if(names, [](const Shown& shown) { return shown.figure->getNameLift() > 0; });
  }
  EXPECT_GT(hidden, 0u) << "the crowd walked under the buttons";
  EXPECT_GT(climbed, 0u) << "the crowd stood close enough for names to climb";
  EXPECT_GT(crowdedOut, 0u) << "and for some to find no room";
}

TEST_F(CharacterLayerTest, TheOwnCharacterStaysThroughLeavesAndALeaderChangeKeepsItsPlace) {
  // A leave notice for the own id must be ignored, while the same call removes any other player.
  layer().playerLeave(kSelf);
  layer().playerLeave(kNear);
  EXPECT_EQ(layer().getPlayers().count(kSelf), 1u);
  EXPECT_EQ(layer().getPlayers().count(kNear), 0u);

  engine::Parallax* camera = town_->getMapLayer()->getParallax();
  const float cameraX = camera->getPositionX();
  // The position is changed in the model only, so the figure made by createRole has to read its
  // place from there, and the camera must not jump along with it.
  sharedScene().setRolePos({1100, 120});
  account().setLeader(20003);
  layer().createRole(false);
  EXPECT_EQ(self().getPosition(), Vec2(1100, 120));
  EXPECT_EQ(camera->getPositionX(), cameraX);
  // The player map and the own role must name the same figure after the change; an entry still
  // pointing to the earlier one would go stale.
  EXPECT_EQ(layer().getPlayers().at(kSelf), &self());
}

TEST_F(CharacterLayerTest, TheHudRefreshLeavesTheFriendsDotAloneAndColoursAnOverfullStrength) {
  HomeUILayer& hud = *town_->getUILayer();
  auto* friendsButton = dynamic_cast<HomeBtn*>(hud.getButton("btn_friend"));
  auto* bagButton = dynamic_cast<HomeBtn*>(hud.getButton("btn_bag"));
  ASSERT_TRUE(friendsButton && bagButton);
  // Both dots are raised by hand, so the refresh shows which of them it works out anew: the bag's
  // is cleared, the friends' is left as it was.
  friendsButton->setTipsShow(true);
  bagButton->setTipsShow(true);
  hud.updateButton();
  EXPECT_TRUE(friendsButton->isTipsShown()) << "kept up by the friends' own notice";
  EXPECT_FALSE(bagButton->isTipsShown());

  player().setStrengthLimit(120);
  player().setStrength(130);
  hud.updateStrength();
  auto* strength = dynamic_cast<lumo::Label*>(hud.getButton("text_strength"));
  ASSERT_NE(strength, nullptr);
  // The number is shown uncapped, unlike the bar, which stops at 100 percent.
  EXPECT_EQ(strength->getString(), "130");
  EXPECT_EQ(strength->getTextColor(), Color(27, 236, 255, 255));
  EXPECT_EQ(dynamic_cast<lumo::Label*>(hud.getButton("text_strength_max"))->getString(), "/120");
  // Back under the limit the refresh must restore white, because the label keeps its colour
  // between updates.
  player().setStrength(100);
  hud.updateStrength();
  EXPECT_EQ(strength->getTextColor(), Color::kWhite);
}

TEST_F(CharacterLayerTest, AMoveIsMirroredOnlyFromANoticeThatWentThrough) {
  msg::scene::MessageMoveInScene walk;
  walk.set_roleid(kNear);
  walk.set_direction(-1);
  walk.set_pos_x(1300);
  walk.set_pos_y(100);
  // The sync only records the walk; the visitor sets off when the layer receives the movement
  // notice without an error code.
  sharedScene().sync(walk);
  RoleBase* visitor = layer().getPlayers().at(kNear);

  // A refusal of the own report comes back under the same id, and must not replay the last move seen.
  layer().onSocketData(CommData::create(eMessageScene_Movement_CS, msg::scene::eErrorcodeScene_InvalidScene));
  game_.step();
  EXPECT_FALSE(visitor->isMoving());
  layer().onSocketData(CommData::create(eMessageScene_Movement_CS));
  game_.step();
  EXPECT_TRUE(visitor->isMoving());
}

TEST_F(CharacterLayerTest, TheLevelUpRisesFromTheLevelBeforeAndItsStrengthFromNoLessThanNothing) {
  // The level before is the new level less one, and the strength before is the current one less
  // 30, stopping at 0: 64 gives 34 and 10 gives 0. Without that floor, 10 - 30 in unsigned
  // arithmetic would wrap to 4294967276.
  const struct {
    Value argument;
    uint32_t strength;
    const char* level;
    const char* strengthBefore;
  } cases[] = {
      {Value(ValueVector{Value(5), Value(7)}), 64, "6", "34"},  // only the new level is read
      {Value(), 40, "1", "10"},                                 // no levels: the first level-up
      {Value(ValueVector{Value(3), Value(4)}), 10, "3", "0"},   // the level's gift already spent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strength);
    player().setStrength(c.strength);
    ViewMgr::getInstance()->showPanel(PanelType::AccountUpgrade, c.argument);
    auto* panel = ViewMgr::getInstance()->getPanel<AccountUpgradePanel>(PanelType::AccountUpgrade);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->find<lumo::Label>("perv_lv")->getString(), c.level);
    EXPECT_EQ(panel->find<lumo::Label>("perv_strength")->getString(), c.strengthBefore);
    // The current strength is read only after this wait, when its label has to have reached the
    // final number.
    game_.wait(1.5f);
    EXPECT_EQ(panel->find<lumo::IntLabel>("cur_strength")->getString(), std::to_string(c.strength));
    // The panel is hidden and given time to go before the next case shows its own.
    panel->hide();
    game_.wait(0.5f);
  }
}

TEST_F(CharacterLayerTest, AHudThatLeavesTakesOnlyItsOwnListenersAlong) {
  HomeUILayer* next = HomeUILayer::create();
  // The second HUD is in place before the first one leaves, so both listen to the same notices for
  // a moment. Removing listeners by event name would silence the one that stays.
  town_->addChild(next);
  town_->getUILayer()->removeFromParent();
  auto* friendsButton = dynamic_cast<HomeBtn*>(next->getButton("btn_friend"));
  ASSERT_NE(friendsButton, nullptr);
  // The dot is raised by hand while the model has nothing to report, so only a HUD that hears the
  // notice and asks the model again will clear it.
  ASSERT_FALSE(friends().isRedTips());
  friendsButton->setTipsShow(true);
  engine::eventDispatcher().dispatchCustomEvent(NotifyMgr::NOTIFY_UPDATE_FRIEND_RED_TIPS);
  EXPECT_FALSE(friendsButton->isTipsShown()) << "the HUD that stays still hears the notice";
}

TEST_F(CharacterLayerTest, RowsThatTheTablesLackArePassedOver) {
  // A level beyond the table opens nothing, and the panel takes its short shape.
  ViewMgr::getInstance()->showPanel(PanelType::AccountUpgrade, Value(ValueVector{Value(80), Value(81)}));
  auto* panel = ViewMgr::getInstance()->getPanel<AccountUpgradePanel>(PanelType::AccountUpgrade);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->find("box_open")->isVisible());
  EXPECT_TRUE(panel->find("box_open_pos")->getWidgetChildren().empty());

  // A scene that the scene table lacks has no map to draw, and nobody to walk.
  msg::scene::MessageEnterScene elsewhere;
  elsewhere.set_sceneid(9);
  elsewhere.set_resource(99);
  sharedScene().sync(elsewhere);
  // Creation must still succeed for such a scene; only the character layer is absent, and callers
  // get null for it.
  HomeMapLayer* map = HomeMapLayer::create();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getCharacterLayer(), nullptr);
  // With no character layer the request is dropped and the callback must not run, not even at once
  // as it does for an NPC at hand.
  map->gotoNPC(kInnkeeper, Value(), [](int, const Value&) { ADD_FAILURE() << "no one arrives"; });
}

}  // namespace
}  // namespace velmora
