/*
 * Drives the running town as a player would, with taps on buttons, figures and the map, and checks
 * what the screen, the figures and the test server then hold. Each test starts its own session and
 * then alternates between an action, some stepped time and a check, because walks, panels and talk
 * bubbles need frames to come about. The fixture's helpers look the town up anew at each call, and
 * the tests of two players add a bot whose inbox shows what the server passed on. The layout tests
 * compare boxes in window coordinates after a frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/entry/home/AccountUpgradePanel.h"
#include "Classes/view/entry/home/Bulletin.h"
#include "Classes/view/entry/home/CharacterLayer.h"
#include "Classes/view/entry/home/HomeMapLayer.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/entry/home/HomeUILayer.h"
#include "Classes/view/entry/role/RoleNPC.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "engine/core/Services.h"
#include "engine/scene/Parallax.h"
#include "engine/text/Label.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/Label.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"
#include "utils.pb.h"

namespace velmora {
namespace {

namespace scene = msg::scene;

// Both are keys of the map that getNPCs returns, and the numbers that getTargetNpcId reports
// during a visit; the tests read 0 there as no visit.
constexpr int kCaptain = 4;    // stands for the rankings
constexpr int kInnkeeper = 3;  // stands for the recruiting hall

class TownJourney : public testing::Test, protected test::Journey {
 protected:
  // Call it only while the town is the running scene. The expectation records a failure but does
  // not return, and the line after it uses the result of the cast.
  CharacterLayer& characters() {
    auto* town = dynamic_cast<HomeScene*>(views().getRunningScene());
    EXPECT_NE(town, nullptr);
    return *town->getMapLayer()->getCharacterLayer();
  }
  // Gives null for a role that has no figure in the town, so the tests can poll it both for an
  // arrival and for a departure. The player's own figure is found here too, by its role id.
  RoleBase* avatarOf(uint64_t roleId) {
    const auto& shown = characters().getPlayers();
    const auto found = shown.find(roleId);
    return found == shown.end() ? nullptr : found->second;
  }
  // The lookup throws for an id that the town lacks, so a wrong constant ends the test at once.
  RoleNPC* npc(int id) { return characters().getNPCs().at(static_cast<uint64_t>(id)); }
  /// Taps the map at a point of the town.
  void tapTown(Vec2 point) { Stage::tap(characters().getCharacterNode()->convertToWorldSpace(point)); }

  /// The figures drawn after the bubble whose body or name lies over it. The nodes are walked as the last frame drew
  /// them: each before its children, and these in the order that its sorting left them.
  std::vector<std::string> drawnOver(const lumo::Box& bubble) {
    const Rect box = worldBox(bubble);
    std::vector<std::string> over;
    // Turns true when the walk reaches the bubble. Figures met before that are painted under it
    // and don't count. Were the bubble or one of its parents hidden, the flag would stay false and
    // the list would come back empty, so callers first make sure that the speaker talks.
    bool after = false;
    const std::function<void(const Node&)> walk = [&](const Node& node) {
      if (!node.isVisible()) return;
      if (&node == &bubble) {
        after = true;
        return;
      }
      const auto* figure = dynamic_cast<const HomeRole*>(&node);
      // A figure met too early falls through to the loop over its children, so a bubble that hangs
      // inside a figure is still found. A figure met afterwards is judged as a whole and not
      // entered.
      if (figure && after) {
        const std::string who = figure->getAnimationPath() + " at " + std::to_string(figure->getPositionX());
        // The name's box is in the figure's own coordinates, so two opposite corners are converted
        // to bring it into the window's, where the bubble's box is. A width of 0 means that there
        // is no name to cover.
        const Rect name = figure->nameShownBox();
        const engine::Vec2 low = figure->convertToWorldSpace(name.origin);
        const engine::Vec2 high = figure->convertToWorldSpace({name.getMaxX(), name.getMaxY()});
        if (meets(box, figure->getWorldBoundingBox(), 0)) over.push_back("the figure " + who);
        if (name.size.width > 0 && meets(box, {low, engine::Size{high.x - low.x, high.y - low.y}}, 0)) {
          over.push_back("the name of " + who);
        }
        return;
      }
      for (const auto& child : node.getChildren()) walk(*child);
    };
    walk(*views().getRunningScene());
    return over;
  }

  // Returns the first reported move of that role in the bot's inbox, or nothing. It reads only
  // what the inbox holds at the moment, so poll the bot first.
  static std::optional<scene::MessageMoveInScene> moveOf(const test::Bot& bot, uint64_t roleId) {
    for (const test::Bot::Frame& frame : bot.inbox) {
      scene::MessageMoveInScene move;
      // The id is compared before parsing because the bytes of another message may parse as a move
      // without an error. The partial parse also accepts a message that lacks required fields.
      if (frame.id == eMessageScene_Movement_CS && move.ParsePartialFromString(frame.body) && move.roleid() == roleId) {
        return move;
      }
    }
    return std::nullopt;
  }
};

// Follows a visitor's whole stay from both sides: the bot's inbox tells what the server sent to
// Bob, and the figure in the town tells what the client made of Bob's messages.
TEST_F(TownJourney, TwoPlayersSeeEachOtherEnterWalkAndLeave) {
  server().createRole("bob", "Bob");
  enterAs();
  wait(2);
  shot("town/home");
  const uint64_t self = player().getRoleID();
  EXPECT_FALSE(characters().getNPCs().empty());
  // The player's own figure is in this map as well, so only a count above 1 proves that others are
  // there.
  EXPECT_GT(characters().getPlayers().size(), 1u) << "the town's strollers";

  // Held by a pointer so that the test can destroy the bot while the town runs on; that is how Bob
  // leaves at the end.
  auto bob = std::make_unique<test::Bot>(server());
  const uint64_t bobId = bob->enterAs("bob");
  const auto present = bob->got<scene::MessageUnitList>();
  EXPECT_TRUE(std::ranges::any_of(present.list(), [self](const auto& unit) { return unit.roleid() == self; }));
  ASSERT_TRUE(waitUntil([&] { return avatarOf(bobId) != nullptr; }));
  RoleBase* visitor = avatarOf(bobId);
  wait(0.5f);
  EXPECT_TRUE(visitor->isLoaded());

  // The veteran walks, and Bob hears where to, once.
  tapTown({1200, 200});
  wait(1.5f);
  bob->poll();
  const auto walk = moveOf(*bob, self);
  ASSERT_TRUE(walk.has_value());
  EXPECT_EQ(walk->pos_x(), 1200);
  EXPECT_EQ(walk->pos_y(), 200);
  wait(2);
  // The same search must now find nothing, which counts on this poll not keeping the frames of the
  // one before.
  bob->poll();
  EXPECT_FALSE(moveOf(*bob, self).has_value()) << "a character at rest is not reported again";

  scene::MessageMoveInScene step;
  step.set_direction(-1);
  step.set_pos_x(900);
  step.set_pos_y(100);
  EXPECT_EQ(bob->send(step), 0u);
  // The start is awaited before the end. A figure that has not set off yet also counts as not
  // moving, so the second wait alone could pass before the walk began.
  EXPECT_TRUE(waitUntil([&] { return visitor->isMoving(); }, 1));
  EXPECT_TRUE(waitUntil([&] { return !visitor->isMoving(); }, 5));
  EXPECT_EQ(visitor->getPosition(), Vec2(900, 100));

  msg::role::MessageRoleChat line;
  line.set_channel(msg::role::MessageRoleChat::eChatChannel_World);
  // The sender's id decides whose figure speaks. The server pushes the line itself, so Bob's bot
  // sends nothing here.
  line.set_senderid(bobId);
  line.set_sendername("Bob");
  line.set_content(
      "Anyone for the tower?"
      "\x01");  // a plain line
  server().push(line);
  EXPECT_TRUE(waitUntil([&] { return visitor->isTalking(); }, 1)) << "a line in any channel shows over its speaker";
  wait(0.6f);
  shot("town/visitor");

  // This message carries a direction and no position. The one above came with -1 and a point, and
  // made the figure walk; here 3 picks entry 3 of the figure's movement list, which must be
  // playing a tenth of a second later.
  scene::MessageMoveInScene gesture;
  gesture.set_direction(3);
  EXPECT_EQ(bob->send(gesture), 0u);
  wait(0.1f);
  EXPECT_EQ(visitor->getCurrentAction(), visitor->getMovementList().at(3));

  bob.reset();
  EXPECT_TRUE(waitUntil([&] { return avatarOf(bobId) == nullptr; }));
  EXPECT_NE(avatarOf(self), nullptr);
}

// The second button is tapped while the walk to the captain is still going on. The target must
// change at once, which is why no time passes between that tap and the checks after it.
TEST_F(TownJourney, AHudButtonWalksToItsNpcAndASecondTapWins) {
  enterAs();
  wait(2);
  RolePlayer* self = characters().getOwnRole();
  ASSERT_NE(self, nullptr);

  tap("btn_rank");
  wait(0.4f);
  EXPECT_TRUE(self->isMoving());
  EXPECT_EQ(characters().getTargetNpcId(), kCaptain);
  EXPECT_TRUE(npc(kCaptain)->isPaused());

  tap("btn_recruit");
  EXPECT_EQ(characters().getTargetNpcId(), kInnkeeper);
  EXPECT_FALSE(npc(kCaptain)->isPaused()) << "the first NPC goes back to its business";
  ASSERT_TRUE(waitForPanel(PanelType::Gacha, 5));
  // With a tolerance of 5, any distance from 25 to 35 passes.
  EXPECT_NEAR(self->getPosition().distance(npc(kInnkeeper)->getPosition()), 30.f, 5.f) << "30 short of him";
  EXPECT_FALSE(npc(kInnkeeper)->isPaused());
  // Arriving ends the visit: the target is cleared and the innkeeper is released, as the captain
  // was when the visit to him was dropped.
  EXPECT_EQ(characters().getTargetNpcId(), 0);

  // The own figure, standing so close, leaves him his touch: a tap on him opens his feature again, at once.
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Gacha); }, 2)) << describe();
  settle();
  Stage::tap(npc(kInnkeeper));
  EXPECT_TRUE(waitForPanel(PanelType::Gacha, 1)) << describe();
  // The panel came without a walk, since the figure was already within reach.
  EXPECT_FALSE(self->isMoving());
}

TEST_F(TownJourney, AFeatureWithoutAnNpcOpensAtOnce) {
  enterAs();
  wait(2);
  tap("btn_bag");
  // The limit of 0.2 seconds is the point of the test: it leaves no time to walk up to anybody
  // first.
  EXPECT_TRUE(waitForPanel(PanelType::Bag, 0.2f));
  EXPECT_FALSE(characters().getOwnRole()->isMoving());
}

TEST_F(TownJourney, ATapOnTheMapAbandonsAVisit) {
  enterAs();
  wait(2);
  tap("btn_recruit");
  // Long enough for the visit to begin and short enough that it has not arrived, so the next tap
  // interrupts a walk.
  wait(0.2f);
  tapTown({1600, 100});
  EXPECT_EQ(characters().getTargetNpcId(), 0);
  EXPECT_FALSE(npc(kInnkeeper)->isPaused());
  wait(4);
  EXPECT_FALSE(isOpen(PanelType::Gacha));
  // The map scrolls under the finger while the character walks.
  EXPECT_NEAR(characters().getOwnRole()->getPositionX(), 1600, 12);
  // Only the horizontal position gets a tolerance; the height must be exactly the one tapped.
  EXPECT_EQ(characters().getOwnRole()->getPositionY(), 100);
}

// The same tap on the captain has two outcomes. While the quest is open it starts his talk and the
// rankings stay shut; once the quest is done it opens the rankings.
TEST_F(TownJourney, WalkingUpToTheCaptainDoesTheQuestThatSendsThereAndThenHeOpensTheRankings) {
  server().createRole(kVeteran);
  // The save is changed after the role is created and before the player enters, so the session
  // starts from the edited state. remove moves the ids to keep to the front, and erase then cuts
  // off the rest; with the id absent, nothing changes.
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    auto& seen = *saved.mutable_guidance()->mutable_seen_dialogues();
    seen.erase(std::remove(seen.begin(), seen.end(), 40200u), seen.end());  // the captain's words to a newcomer
  });
  enterAs();
  wait(2);
  open(PanelType::Task);
  waitForAnswers();
  // Without the quest in the list the captain would have no reason to talk, so the test stops here
  // rather than fail later for an unclear cause.
  ASSERT_TRUE(quests().findTask(1051)) << "Talk to Captain Hale";
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Task); }, 2));

  // He stands at the town's far end. No quest is carried on by the HUD's button, which stands for the rankings.
  tapTown({1600, 150});
  wait(6);
  Stage::tap(npc(kCaptain));
  ASSERT_TRUE(waitForText("So you are the new commander", 8)) << describe();
  EXPECT_FALSE(isOpen(PanelType::Rank));
  // The quest is looked up afresh at each poll and tested for null first, so one that is missing
  // from the list reads as not complete yet.
  EXPECT_TRUE(waitUntil([] { return quests().findTask(1051) && quests().findTask(1051)->isComplete(); }, 2))
      << "the server counted the talk";
  // Exactly one request: a single visit must not report the talk twice.
  EXPECT_EQ(server().countRequests(eMessageScene_TalkNPC_C), 1);

  shot("town/captain");
  // Taps the middle of the window to get past the words, a second apiece. The loop ends as soon as
  // they are gone and gives up after five taps.
  for (int line = 0; line < 5 && showsText("So you are the new commander"); ++line) {
    Stage::tap(Vec2{engine::director().getWinSize().width / 2, engine::director().getWinSize().height / 2});
    wait(1);
  }
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Home) << "the player came to talk, and stays";
  tapTown({1600, 150});  // out from in front of him
  wait(4);
  Stage::tap(npc(kCaptain));
  EXPECT_TRUE(waitForPanel(PanelType::Rank, 8))
      << "with the quest done he is the rankings' keeper again; " << describe();
}

TEST_F(TownJourney, EveryTalkBubbleKeepsItsWordsOffItsBorderAndClearOfItsSpeakersName) {
  server().createRole("bob", "Bob");
  enterAs();
  wait(2);
  auto bob = std::make_unique<test::Bot>(server());
  const uint64_t bobId = bob->enterAs("bob");
  ASSERT_TRUE(waitUntil([&] { return avatarOf(bobId) != nullptr && avatarOf(bobId)->isLoaded(); }));

  // Where the words of a bubble stand against its border and against its speaker's name, as it shows.
  const auto expectClear = [this](const RoleBase& speaker, const std::string& words) {
    const lumo::Box* bubble = speaker.getBubble();
    // A failed assertion leaves only this lambda, so the loops below go on with the next line of
    // talk.
    ASSERT_TRUE(bubble && speaker.isTalking()) << words;
    const engine::Rect box = worldBox(*bubble);
    // The picture's body begins 13 in from its left edge, past the tail.
    const engine::Rect body{box.getMinX() + 13, box.getMinY(), box.size.width - 13, box.size.height};
    // The letters themselves are measured, not the label's box, which need not fit them closely.
    const engine::Label* inner = speaker.getBubbleLabel()->getInnerLabel();
    ASSERT_TRUE(inner);
    const engine::Rect inLabel = inner->getLettersRect();
    const engine::Vec2 first = inner->convertToWorldSpace(inLabel.origin);
    const engine::Vec2 last = inner->convertToWorldSpace({inLabel.getMaxX(), inLabel.getMaxY()});
    // Built from the smaller coordinate and the absolute difference, so the box is right whichever
    // corner comes out lower. Corners at heights 120 and 100 give a bottom of 100 and a height of
    // 20.
    const engine::Rect letters{std::min(first.x, last.x), std::min(first.y, last.y), std::abs(last.x - first.x),
                               std::abs(last.y - first.y)};
    // With a bubble whose left edge is at 100, the body begins at 113 and the first letter may
    // stand at 121 or further right.
    constexpr float kMargin = 8;
    EXPECT_GE(letters.getMinX() - body.getMinX(), kMargin) << words;
    EXPECT_GE(body.getMaxX() - letters.getMaxX(), kMargin) << words;
    EXPECT_GE(letters.getMinY() - body.getMinY(), kMargin) << words;
    EXPECT_GE(body.getMaxY() - letters.getMaxY(), kMargin) << words;
    const engine::Rect name = speaker.nameShownBox();
    // A name without width would make the overlap check below pass without testing anything.
    ASSERT_GT(name.size.width, 0) << words;
    const engine::Vec2 low = speaker.convertToWorldSpace(name.origin);
    const engine::Vec2 high = speaker.convertToWorldSpace({name.getMaxX(), name.getMaxY()});
    EXPECT_FALSE(meets(box, {low, engine::Size{high.x - low.x, high.y - low.y}}, 0))
        << words << ": the bubble lies over its speaker's name";
    // Its tail at the speaker's head, right of his name, wherever he has walked and the map has scrolled.
    const engine::Size& figure = speaker.getContentSize();
    // The larger of two places wins. For a figure 100 wide whose name ends at 90, 80 loses to 96,
    // so the tail stands 6 past the name; for a name that ends at 60, it stands at 80. The
    // bubble's lower left corner must lie within half a point of it.
    const engine::Vec2 tail =
        speaker.convertToWorldSpace({std::max(figure.width - 20, name.getMaxX() + 6), figure.height - 60});
    EXPECT_LE(tail.distance(box.origin), 0.5f) << words << ": the bubble has left its speaker";
    // Above every other figure and name, whoever stands in front.
    for (const std::string& over : drawnOver(*bubble)) ADD_FAILURE() << words << ": " << over << " hides the bubble";
  };

  // Every townsperson's every line.
  for (const auto& [id, person] : characters().getNPCs()) {
    for (const RoleNPC::TalkData& line : person->getTalkList()) {
      person->talk(line.text);
      // Gives the bubble time to appear before it is measured.
      wait(0.6f);
      expectClear(*person, line.text);
      wait(6);
    }
  }
  // Another player's chat, short and long, as the town shows it over its speaker; and the player's own.
  for (const std::string words :
       {"Hi", "Anyone for the tower? Two places left, level forty and up, be quick about it"}) {
    msg::role::MessageRoleChat line;
    line.set_channel(msg::role::MessageRoleChat::eChatChannel_World);
    line.set_senderid(bobId);
    line.set_sendername("Bob");
    line.set_content(words + "\x01");  // a plain line
    server().push(line);
    ASSERT_TRUE(waitUntil([&] { return avatarOf(bobId)->isTalking(); }, 1));
    wait(0.6f);
    expectClear(*avatarOf(bobId), words);
    // Two chats need this gap. Were the first still showing, isTalking would be true at once and
    // the wait above would prove nothing about the second.
    wait(6);
  }
  RoleBase* self = avatarOf(player().getRoleID());
  ASSERT_TRUE(self);
  self->talk("I know the name of every champion.");
  wait(0.6f);
  expectClear(*self, "the player's own");
  shot("town/bubble");
  // It goes with him as he walks off and the map scrolls after him.
  const engine::Parallax& map = *dynamic_cast<HomeScene*>(views().getRunningScene())->getMapLayer()->getParallax();
  // Kept by value before the walk, to prove afterwards that the map moved; otherwise the last
  // check would only repeat the one made at rest.
  const float scrolled = map.getPositionX();
  tapTown({self->getPositionX() - 400, 60});
  wait(1);
  // Both must still hold after a second, or the bubble would not be measured in motion.
  ASSERT_TRUE(self->isMoving() && self->isTalking());
  EXPECT_NE(map.getPositionX(), scrolled) << "the map did not scroll";
  expectClear(*self, "the player's own, walking");
}

// Moves the map by hand instead of walking, so that each scroll position is met in order and the
// own figure is not sent anywhere.
TEST_F(TownJourney, AtEveryScrollNoFigureOrNameLiesUnderTheSideButtonsOrOnAnotherNameOrTheOwnFigure) {
  enterAs();
  wait(3);
  auto* town = dynamic_cast<HomeScene*>(views().getRunningScene());
  // Taken once, before the loop, as the buttons belong to the screen's layer and not to the map
  // that scrolls. The minimum count keeps an empty list from passing the checks.
  const std::vector<Rect> buttons = town->getUILayer()->sideButtonBoxes();
  ASSERT_GE(buttons.size(), 6u);
  HomeMapLayer& map = *town->getMapLayer();
  const Node& plane = *characters().getCharacterNode();
  std::set<int> seen;
  // The map's position is the negative of the scroll. A range of 40 would be checked at 0, 15 and
  // 30.
  for (float scroll = 0; scroll <= map.getScrollRange(); scroll += 15) {
    map.getParallax()->setPositionX(-scroll);
    // The frame must run between the move and the measuring, so that the boxes read below belong
    // to this scroll.
    step();
    std::vector<std::pair<std::string, Rect>> names;
    for (const Node* child : plane.getChildren()) {
      const auto* figure = dynamic_cast<const HomeRole*>(child);
      if (!figure || !figure->isVisible() || figure == characters().getOwnRole()) continue;
      // This is the name's resting place in the coordinates of the plane, to which the current
      // lift and shift are added before it is turned into window coordinates. A name at (300, 200)
      // with shift 12 and lift 18 is drawn at (312, 218).
      Rect name = figure->getNameBox();
      name.origin.y += figure->getNameLift();
      name.origin.x += figure->getNameShift();
      const Rect shownName = plane.getNodeToWorldTransform().apply(name);
      const Rect body = figure->getWorldBoundingBox();
      if (!name.size.isEmpty()) {
        EXPECT_FALSE(shownName.intersectsRect(characters().getOwnRole()->getWorldBoundingBox()))
            << "a name over the own figure at scroll " << scroll;
        // A figure that stands in the window, if only in part, shows its name whole.
        if (body.getMaxX() > 0 && body.getMinX() < engine::director().getWinSize().width) {
          EXPECT_GE(shownName.getMinX(), 0) << "a name cut at the left at scroll " << scroll;
          EXPECT_LE(shownName.getMaxX(), engine::director().getWinSize().width) << "at scroll " << scroll;
        }
      }
      for (const Rect& button : buttons) {
        EXPECT_FALSE(body.intersectsRect(button)) << "a figure under a button at scroll " << scroll;
        if (!name.size.isEmpty()) {
          EXPECT_FALSE(shownName.intersectsRect(button)) << "a name at scroll " << scroll;
        }
      }
      // Notes which NPCs were among the visible figures, so that the check after the loop fails if
      // one was hidden throughout and so never measured.
      for (const auto& [id, npc] : characters().getNPCs()) {
        if (npc == figure) seen.insert(static_cast<int>(id));
      }
      if (!name.size.isEmpty()) names.emplace_back(std::to_string(names.size()), shownName);
    }
    // Starting the inner loop at a + 1 takes each pair once and never sets a name against itself.
    for (size_t a = 0; a < names.size(); ++a) {
      for (size_t b = a + 1; b < names.size(); ++b) {
        EXPECT_FALSE(names[a].second.intersectsRect(names[b].second)) << "two names at scroll " << scroll;
      }
    }
  }
  for (const int id : {1, 2, 3, kCaptain}) EXPECT_TRUE(seen.contains(id)) << "NPC " << id << " shows somewhere";
  map.getParallax()->setPositionX(-0.4f * map.getScrollRange());
  step();
  shot("town/scrolled");
}

TEST_F(TownJourney, WhereWalkersMeetNoNameComesNearAnotherOrLiesOnTheOwnFigureAndEachStaysOverItsOwn) {
  enterAs();
  wait(3);
  const Node& plane = *characters().getCharacterNode();
  const float windowWidth = engine::director().getWinSize().width;
  struct Drawn {
    const HomeRole* figure;
    std::string text;
    Rect name;
  };
  // These count names displaced in a frame, not separate events. They must end above 0, or the
  // walk brought no crowding and the other checks proved little.
  size_t slid = 0;
  size_t climbed = 0;
  bool pictured = false;
  // A minute and a half of the town's life, the own figure walking up to each of the others in turn, to stand just
  // before or behind it, a little to one side.
  for (int frame = 0; frame < 60 * 90; ++frame) {
    // A new goal every 90 frames makes 60 turns in all, whether or not the figure has reached the
    // last one.
    if (frame % 90 == 0) {
      std::vector<const HomeRole*> others;
      for (const Node* child : plane.getChildren()) {
        const auto* figure = dynamic_cast<const HomeRole*>(child);
        if (figure && figure != characters().getOwnRole()) others.push_back(figure);
      }
      ASSERT_FALSE(others.empty());
      const int turn = frame / 90;
      // The list is gone through in a circle. The offset from this figure varies with the turn:
      // turn 7 gives 2 * 20 - 40 = 0 sideways and -8 - 12 = -20 in height, turn 4 gives 40 and
      // -20.
      const HomeRole* next = others[static_cast<size_t>(turn) % others.size()];
      // Below its feet, so that the tap walks rather than visits.
      const Vec2 spot =
          next->getPosition() + Vec2(static_cast<float>(turn % 5) * 20 - 40, -8 - static_cast<float>(turn % 3) * 12);
      // The height is held at least 5 inside the strip where the figure can walk.
      const Vec2 at = plane.convertToWorldSpace({spot.x, std::clamp(spot.y, 5.f, CharacterLayer::kWalkableTop - 5)});
      // Where a figure stands low, behind the buttons along the bottom of the window, they would take the tap.
      const auto takes = [at](const lumo::Widget* widget) {
        return widget->isVisible() && widget->isTouchEnabled() && widget->hitTest(at);
      };
      // If a widget would take the tap, none is made, and the own figure keeps to its former goal
      // for this turn.
      if (std::ranges::none_of(findEvery<lumo::Widget>(), takes)) Stage::tap(at);
    }
    step();
    std::vector<Drawn> drawn;
    for (const Node* child : plane.getChildren()) {
      const auto* figure = dynamic_cast<const HomeRole*>(child);
      if (!figure || !figure->isVisible()) continue;
      // The labels are read from the figure's own children as they stand after the frame, so what
      // is checked is what is drawn, not what the placing reports. Hidden and empty ones take no
      // room.
      for (const Node* part : figure->getChildren()) {
        const auto* label = dynamic_cast<const lumo::Label*>(part);
        if (label && label->isVisible() && !label->getString().empty()) {
          drawn.push_back({figure, label->getString(), label->getWorldBoundingBox()});
        }
      }
    }
    const Rect ownBody = characters().getOwnRole()->getWorldBoundingBox();
    bool slidInSight = false;
    for (size_t a = 0; a < drawn.size(); ++a) {
      const Drawn& one = drawn[a];
      // Two points above and below another name, six beside it.
      const Rect room(one.name.getMinX() - 5.98f, one.name.getMinY() - 1.98f, one.name.size.width + 11.96f,
                      one.name.size.height + 3.96f);
      // The margins fall just short of 6 and 2, so names at exactly that distance pass. A name
      // from 100 to 160 claims 94.02 to 165.98, and one that begins at 166 is clear of it.
      for (size_t b = a + 1; b < drawn.size(); ++b) {
        EXPECT_FALSE(room.intersectsRect(drawn[b].name))
            << "frame " << frame << ": " << one.text << " and " << drawn[b].text << " meet";
      }
      // The player's own name takes part in the comparison above, but it may lie on his own body,
      // so the rest is for the others.
      if (one.figure == characters().getOwnRole()) continue;
      EXPECT_FALSE(one.name.intersectsRect(ownBody)) << "frame " << frame << ": " << one.text << " on the own figure";
      const Rect body = one.figure->getWorldBoundingBox();
      // Only for a figure wholly inside the window. At the edge a name may be pushed inwards to
      // stay whole, and its middle can then leave the body.
      if (body.getMinX() >= 0 && body.getMaxX() <= windowWidth) {
        EXPECT_GE(one.name.getMidX(), body.getMinX()) << "frame " << frame << ": " << one.text << " off its figure";
        EXPECT_LE(one.name.getMidX(), body.getMaxX()) << "frame " << frame << ": " << one.text << " off its figure";
        slidInSight = slidInSight || one.figure->getNameShift() != 0;
      }
      slid += one.figure->getNameShift() != 0 ? 1 : 0;
      climbed += one.figure->getNameLift() > 0 ? 1 : 0;
    }
    // Takes one picture in the whole run, at the first frame where a shifted name and the own
    // figure are both fully in view.
    if (slidInSight && !pictured && ownBody.getMinX() > 0 && ownBody.getMaxX() < windowWidth) {
      shot("town/walkers_meet");
      pictured = true;
    }
  }
  EXPECT_GT(slid, 0u) << "a name slid off the own figure";
  EXPECT_GT(climbed, 0u) << "a name climbed over another";
  EXPECT_TRUE(pictured);
}

TEST_F(TownJourney, TheGuardAndTheAdventuresLeadToTheirScreens) {
  enterAs();
  wait(2);
  tap("btn_guard");
  ASSERT_TRUE(waitForPanel(PanelType::Guard, 6));
  waitForAnswers();
  tap("btn_back");
  settle();
  tap("btn_entrust");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 6));
  waitForAnswers();
  wait(0.5f);
  shot("town/adventures");
  // A lower bound, so further cards don't break the test.
  EXPECT_GE(findEvery<ActivityStoryCell>().size(), 4u);  // every card of the adventures leads to its screen
}

TEST_F(TownJourney, ALevelGainedShowsTheLevelUpPanelAndTheFeaturesItOpens) {
  server().createRole("cleo", "Cleo");
  enterAs("cleo");
  wait(1);
  shot("town/newcomer");
  // With the left side free of buttons, a figure wholly out of the window keeps its name over itself rather than at
  // the window's edge.
  for (const Node* child : characters().getCharacterNode()->getChildren()) {
    const auto* figure = dynamic_cast<const HomeRole*>(child);
    if (!figure || !figure->isVisible()) continue;
    const Rect body = figure->getWorldBoundingBox();
    // The opposite of being in the window even in part; a body that just touches the edge counts
    // as outside.
    if (body.getMaxX() <= 0 || body.getMinX() >= engine::director().getWinSize().width) {
      EXPECT_EQ(figure->getNameShift(), 0) << "a name away from its figure at " << body.getMinX();
    }
  }
  // A newcomer's town offers only what is open at level 1; the rest appears as the levels open it.
  const auto shownButtons = [this] {
    // Collects the ids of the buttons in sight into a set, so a comparison ignores their order and
    // fails for a missing button as well as for one too many.
    std::set<std::string> ids;
    for (const HomeButtonData& row : gBtnData) {
      if (shows(row.widgetId)) ids.insert(row.widgetId);
    }
    return ids;
  };
  const std::set<std::string> atLevel1{"btn_activity", "btn_task", "btn_explore", "btn_role",
                                       "btn_team",     "btn_bag",  "btn_recruit", "btn_mail"};
  EXPECT_EQ(shownButtons(), atLevel1);
  const test::SavedPlayer before = server().player("cleo");
  const auto& properties = before.properties();
  const auto exp = properties.find(static_cast<uint32_t>(PropertyTypeEnum::Exp));
  // The grant is added to what the player has, so only the difference is given, with a missing
  // entry counted as 0. If level 5 took 400 in total and the player had 150, it would be 250.
  const auto toLevel5 =
      static_cast<uint32_t>(cfgRow<ExpLvCfg>(5)->getExp_total()) - (exp == properties.end() ? 0 : exp->second);
  server().grant("cleo", {{CommonResourceType::Property, static_cast<uint32_t>(PropertyTypeEnum::Exp), toLevel5}});
  ASSERT_TRUE(waitUntil([this] { return isOpen(PanelType::AccountUpgrade); }, 3));
  auto* panel = views().getPanel<AccountUpgradePanel>(PanelType::AccountUpgrade);
  EXPECT_EQ(panel->getNewLevel(), 5);
  // The old level shown is the one just below the new, although this grant carried the newcomer
  // over several levels at once.
  EXPECT_EQ(text("perv_lv"), "4");
  // The newcomer's strength was full: the levels brought only what the new limit adds.
  EXPECT_EQ(text("perv_strength"), "80");
  // Until each value rises, the new one reads as the old one.
  for (const char* value : {"lv", "strength", "strength_limit", "hero_lv_limit"}) {
    EXPECT_EQ(text(std::string("cur_") + value), text(std::string("perv_") + value)) << value;
  }
  views().getPanel(PanelType::AccountUpgrade)->hide();
  EXPECT_TRUE(isOpen(PanelType::AccountUpgrade)) << "it cannot close while it appears";
  // Lets the panel finish appearing; only then does it show the new level, and only then can it be
  // closed.
  wait(2);
  EXPECT_EQ(text("cur_lv"), "5");
  // Level 5 opens the rankings and friends, whose town buttons appear with it, and the gear's upgrade inside the forge.
  const auto opened = find("box_open_pos")->getWidgetChildren();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_TRUE(findText("Upgrade Gear", opened[0]));
  EXPECT_TRUE(findText("Rankings", opened[1]));
  EXPECT_TRUE(findText("Friends", opened[2]));
  EXPECT_EQ(text("text_level"), "5");
  std::set<std::string> atLevel5 = atLevel1;
  // Four buttons are new although the panel lists three features. The forge and the shop belong to
  // level 3, which the grant passed over, and the gear's upgrade has no button in the town.
  atLevel5.insert({"btn_forging", "btn_shop", "btn_rank", "btn_friend"});
  EXPECT_EQ(shownButtons(), atLevel5);
  shot("town/levelup");

  Stage::tap(find("cur_lv"));
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::AccountUpgrade); }, 1)) << "a tap inside closes it too";
}

// No player enters here: the features come from the configuration alone, and the panel is built
// directly, without a level being gained.
TEST_F(TownJourney, TheLevelUpNamesTheFeaturesThatItOpensEachInItsOwnPlace) {
  launchBare();
  // Goes through each configured level, so a feature that the panel would announce although its
  // button opens earlier is caught by its id.
  for (const ExpLvCfg* level : cfgRows<ExpLvCfg>()) {
    for (const int id : AccountUpgradePanel::newFeatures(level->getLv())) {
      EXPECT_FALSE(HomeUILayer::opensBeforeItsLevel(static_cast<ViewFunc>(id))) << id;
    }
  }
  EXPECT_EQ(AccountUpgradePanel::newFeatures(3), (std::vector<int>{8, 12})) << "the forge and the shop";
  EXPECT_EQ(AccountUpgradePanel::newFeatures(8), (std::vector<int>{13, 19})) << "the arena and the adventures";

  // Two long names side by side.
  auto* panel = AccountUpgradePanel::create(5);
  ASSERT_NE(panel, nullptr);
  panel->creteOpenFunToolFunc(9);
  panel->creteOpenFunToolFunc(10);
  const auto row = panel->find("box_open_pos")->getWidgetChildren();
  ASSERT_EQ(row.size(), 5u);  // the three of level 5, and the two
  for (const lumo::Widget* place : row) {
    // A name no wider than its place leaves its neighbour's room free, which is what the two long
    // names put to the test.
    for (const engine::Node* child : place->getChildren()) {
      if (const auto* name = dynamic_cast<const lumo::Label*>(child)) {
        EXPECT_LE(name->getWidth(), place->getWidth());
      }
    }
  }
}

TEST_F(TownJourney, BulletinsPassInTurnAndTheStripThenHides) {
  enterAs();
  Bulletin* strip = dynamic_cast<HomeScene*>(views().getRunningScene())->getUILayer()->getBulletin();
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->isVisible()) << "nothing to announce";

  // An empty message goes first, to show that it does not block the queue: the notice pushed after
  // it must still appear.
  msg::utils::MessageUtilsBulletin empty;
  empty.set_priority(1);
  empty.set_cycletimes(1);
  empty.set_showinchat(false);
  empty.set_message("");
  server().push(empty);
  // Starts as a copy, so what is not set again below, such as staying out of the chat, carries
  // over.
  msg::utils::MessageUtilsBulletin notice = empty;
  notice.set_priority(2);
  notice.set_cycletimes(2);
  notice.set_message("The tower opens its gates at noon!");
  server().push(notice);
  ASSERT_TRUE(waitUntil([strip] { return strip->isVisible(); }, 1))
      << "an empty bulletin ends a round, and the next one begins another";
  wait(3);
  shot("town/bulletin");
  // The limit leaves time for both passes of the notice. The strip must then be hidden and also
  // report that it plays nothing.
  EXPECT_TRUE(waitUntil([strip] { return !strip->isVisible(); }, 30));
  EXPECT_FALSE(strip->isPlaying());
}

}  // namespace
}  // namespace velmora
