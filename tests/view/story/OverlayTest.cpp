#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/XmlMgr.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/button/ImgBtn.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/GuidePlacement.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "Classes/view/story/guide/NewbieRuler.h"
#include "engine/core/Services.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "tests/support/Game.h"
#include "tests/support/LogCapture.h"

namespace velmora {
namespace {

/// A plain scene with two buttons that count their clicks.
class Overlays : public testing::Test {
 protected:
  static constexpr Vec2 kTarget{700, 300};
  static constexpr Vec2 kElsewhere{900, 100};

  Overlays() {
    game.launchBare();
    game.views().getRunningScene()->addChild(lumo::Image::create("ui/backdrop.jpg"));
    addButton(kTarget, onTarget);
    addButton(kElsewhere, elsewhere);
  }

  void addButton(Vec2 position, int& clicks) {
    auto* button = ImgBtn::create("ui/help.png");
    if (&clicks == &onTarget) button->setId("btn_target");
    button->ignoreAnchorPointForPosition(false);
    button->setPosition(position);
    bindClick(button, [this, &clicks] {
      ++clicks;
      if (&clicks == &onTarget && targetToasts) ToastView::Toast("Not yet.");
    });
    game.views().getRunningScene()->addChild(button);
  }

  static void addGuide(const std::string& rows) {
    CfgMgr::getInstance()->getXmlMgr()->parseTable("Newbie.xml", "<t>" + rows + "</t>");
  }

  test::Game game;
  int onTarget = 0;
  int elsewhere = 0;
  /// Whether the target answers with a toast only, as a button does that refuses.
  bool targetToasts = false;
};

TEST(GuidePlacement, TheRulerReadsWhatTheOverlayWouldPointAt) {
  const Size window{1136, 640};
  const std::vector<Vec2> readings{{12, 600},   {100, 40},   {-468, 40}, {1036, 40}, {1036, 280},
                                   {1036, 600}, {-468, 600}, {100, 600}, {100, 280}};
  for (int origin = 0; origin < std::ssize(readings); ++origin) {
    EXPECT_EQ(guide::fromWindow({100, 600}, guide::Origin{origin}, window), readings[origin]) << origin;
    EXPECT_EQ(guide::toWindow(readings[origin], guide::Origin{origin}, window), Vec2(100, 600)) << origin;
  }
}

TEST(GuidePlacement, TheTextGoesWhereThereIsRoom) {
  const struct {
    Vec2 focus;
    float windowWidth;
    Vec2 box;
    float angle;
  } cases[] = {
      {{50, 600}, 1136, {110, 520}, 45},
      {{568, 100}, 1136, {508, 197}, -135},
      {{450, 400}, 900, {4, 340}, 135},
      {{450, 100}, 900, {390, 197}, -135},
  };
  for (const auto& c : cases) {
    const guide::Callout callout = guide::placeCallout(c.focus, {300, 120}, {c.windowWidth, 640});
    EXPECT_EQ(callout.boxPosition, c.box);
    EXPECT_EQ(callout.arrowAngle, c.angle);
  }
}

TEST(GuidePlacement, WhatStandsBesideTheTextMovesOnlyAsFarAsTheWindowAsks) {
  // The guide's figure, 104 x 136, on a 1136 x 640 window.
  const struct {
    Vec2 corner;
    Vec2 move;
  } cases[] = {
      {{642, 300}, {0, 0}},      // where it fits it stays
      {{642, 510}, {0, -6}},     // beside a box at the top, as tall as the window leaves
      {{642, -6}, {0, 6}},       // and at the bottom
      {{-10, 300}, {10, 0}},     // at the left
      {{1040, 300}, {-8, 0}},    // at the right
      {{1040, 520}, {-8, -16}},  // in a corner, on both axes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guide::intoWindow({c.corner, {104, 136}}, {1136, 640}), c.move) << c.corner.x << ", " << c.corner.y;
  }
  // One taller than the window keeps its foot in it.
  EXPECT_EQ(guide::intoWindow({{10, -20}, {104, 700}}, {1136, 640}), Vec2(0, 20));
}

TEST_F(Overlays, ATapFinishesARowAndTheNextOneDismissesIt) {
  constexpr uint32_t kShakingChain = 5010501;
  int calledWith = 0;
  DialogueMgr::getInstance()->showDialogue(
      kShakingChain, 7, [&](int arg) { calledWith = arg; }, 0, false, false);
  game.wait(0.2f);
  const DialogueLayer* layer = game.findEvery<DialogueLayer>().at(0);
  const Vec2 middle{layer->getContentSize().width / 2, layer->getContentSize().height / 2};
  EXPECT_TRUE(layer->isPlaying());

  game.tap(kTarget);
  EXPECT_EQ(layer->getPosition(), middle);
  EXPECT_TRUE(game.showsText("The Hollow King"));
  game.shot("story/dialogue_right");

  game.tap(kTarget);
  game.wait(0.5f);
  EXPECT_NE(layer->getDialogueLabel()->getText().find("fell.\nI only"), std::string::npos);
  game.shot("story/dialogue");

  game.tap(kTarget);
  EXPECT_EQ(calledWith, 7);
  EXPECT_FALSE(DialogueMgr::getInstance()->isDialogue());
  EXPECT_EQ(onTarget, 0);
}

TEST_F(Overlays, TheDialogueKeepsWithinWhatAResizedWindowShows) {
  const auto inside = [](const Rect& box) {
    const Rect shown = engine::director().getVisibleRect();

    return box.getMinX() >= shown.getMinX() - 0.5f && box.getMaxX() <= shown.getMaxX() + 0.5f &&
           box.getMinY() >= shown.getMinY() - 0.5f && box.getMaxY() <= shown.getMaxY() + 0.5f;
  };
  constexpr uint32_t kShakingChain = 5010501;
  const Size design = engine::director().getWinSize();
  // Too tall a window shows the whole design with room above and below.
  engine::director().setFrameSize({design.width * 0.6f, design.height * 1.2f});
  DialogueMgr::getInstance()->showDialogue(kShakingChain, 0, nullptr, 0, false, false);
  game.wait(0.5f);
  const DialogueLayer* layer = game.findEvery<DialogueLayer>().at(0);
  ASSERT_GT(engine::director().getVisibleRect().size.height, design.height + 1);
  EXPECT_TRUE(inside(layer->getDialogueLabel()->getWorldBoundingBox()));
  EXPECT_TRUE(inside(layer->getRoleNameBg()->getWorldBoundingBox()));
  game.shot("story/dialogue_tall");

  // Resized into a wide window between two rows: now the room is at the sides.
  engine::director().setFrameSize({design.width * 1.5f, design.height});
  game.tap({design.width / 2, design.height / 2});
  game.tap({design.width / 2, design.height / 2});
  game.wait(0.5f);
  ASSERT_GT(engine::director().getVisibleRect().size.width, design.width + 1);
  EXPECT_TRUE(inside(layer->getDialogueLabel()->getWorldBoundingBox()));
  EXPECT_TRUE(inside(layer->getRoleNameBg()->getWorldBoundingBox()));
}

TEST_F(Overlays, ARowShownAtOneSizeStandsAfterAResizeAsOneLoadedAtTheNew) {
  CfgMgr::getInstance()->getXmlMgr()->parseTable(
      "Dialogue.xml", "<t><r id='1' name='Orrin' position='2' dialogue='The first shard fell into the woods.'/></t>");
  const auto boxes = [this] {
    const DialogueLayer* layer = game.findEvery<DialogueLayer>().at(0);
    return std::pair{layer->getDialogueLabel()->getWorldBoundingBox(), layer->getRoleNameBg()->getWorldBoundingBox()};
  };
  const auto show = [this] {
    DialogueMgr::getInstance()->showDialogue(1, 0, nullptr, 0, false, false);
    game.wait(0.5f);
  };
  const auto dismiss = [this] {
    game.tap(kTarget);
    ASSERT_FALSE(DialogueMgr::getInstance()->isDialogue());
  };
  struct Case {
    Size shownAt, followedAt;
  };
  for (const Case c : {Case{{1301, 517}, {960, 640}}, Case{{1301, 517}, {1400, 600}}, Case{{640, 960}, {1136, 640}},
                       Case{{1136, 640}, {500, 900}}}) {
    game.resize(c.followedAt);
    show();
    const auto loadedThere = boxes();
    dismiss();

    game.resize(c.shownAt);
    show();
    game.resize(c.followedAt);
    game.step();
    const auto followed = boxes();
    const Rect shown = engine::director().getVisibleRect();
    const std::string sizes =
        formatText("%gx%g then %gx%g", c.shownAt.width, c.shownAt.height, c.followedAt.width, c.followedAt.height);
    EXPECT_EQ(followed.first, loadedThere.first) << sizes;
    EXPECT_EQ(followed.second, loadedThere.second) << sizes;
    EXPECT_GE(followed.first.getMinX(), shown.getMinX()) << sizes;
    EXPECT_LE(followed.second.getMaxX(), shown.getMaxX()) << sizes;
    dismiss();
  }
}

TEST(DialogueLayer, ABackdropIsShrunkOnlyAsFarAsItStillCoversTheWindow) {
  const struct {
    Size picture;
    float scale;
  } cases[] = {
      // Wider than the window, so its height decides.
      {{2048, 1024}, 0.625f},
      // Narrower, and not wider than the window.
      {{1024, 2048}, 1},
      {{1136, 1280}, 1},
      // Of the window's shape.
      {{2272, 1280}, 0.5f},
      // Never enlarged.
      {{600, 400}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(DialogueLayer::coveringScale(c.picture, {1136, 640}), c.scale)
        << c.picture.width << "x" << c.picture.height;
  }
}

TEST_F(Overlays, OnlyPositionOnePutsTheSpeakerOnTheLeft) {
  CfgMgr::getInstance()->getXmlMgr()->parseTable("Dialogue.xml",
                                                 "<t><r id='1' name='Aren' position='0' dialogue='One' next='2'/>"
                                                 "<r id='2' name='Aren' position='1' dialogue='Two' next='3'/>"
                                                 "<r id='3' name='Aren' position='2' dialogue='Three'/></t>");
  DialogueMgr::getInstance()->showDialogue(1, 0, nullptr, 0, false, false);
  const float width = engine::director().getWinSize().width;
  for (const float x : {width - 177, 177.f, width - 177}) {
    game.wait(0.3f);
    const DialogueLayer* layer = game.findEvery<DialogueLayer>().at(0);
    EXPECT_FLOAT_EQ(layer->getRoleNameBg()->getParent()->getPositionX(), x);
    game.tap(kTarget);
  }
  EXPECT_FALSE(DialogueMgr::getInstance()->isDialogue());
}

TEST_F(Overlays, TheMaskDecidesWhichTouchesReachTheGame) {
  const struct {
    int mask, onTarget, elsewhere;
    bool completes;
  } cases[] = {{0, 1, 1, false}, {1, 1, 0, false}, {2, 0, 0, true}, {3, 1, 0, false}, {4, 0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    const int id = 900 + c.mask;
    addGuide("<r id='" + std::to_string(id) + "' mask='" + std::to_string(c.mask) +
             "' position='[700,300]' position_type='7' text='Tap the button in the ring to see what it does.'/>");
    onTarget = elsewhere = 0;
    bool completed = false;
    NewbieMgr::getInstance()->init();
    NewbieMgr::getInstance()->showNewbie(id, [&](int) { completed = true; });
    game.wait(0.7f);
    if (c.mask == 1) game.shot("story/guide");

    game.tap(kElsewhere);
    EXPECT_FALSE(completed);
    game.tap(kTarget);
    EXPECT_EQ(onTarget, c.onTarget);
    EXPECT_EQ(elsewhere, c.elsewhere);
    EXPECT_EQ(completed, c.completes);
    NewbieMgr::getInstance()->hideNewbie();
  }
}

// Why a tap on a control beside the hole does nothing is said beside the step's words, not over them, where the step's
// text stands across the middle of the window: at every shape, from 4:3 to the widest phones.
TEST_F(Overlays, WhyATapBesideTheHoleDoesNothingStandsClearOfTheStepsWords) {
  for (const Size pixels : {Size{960, 640}, Size{1136, 640}, Size{1024, 768}, Size{1366, 1024}, Size{2400, 1080}}) {
    SCOPED_TRACE(testing::PrintToString(pixels.width) + "x" + testing::PrintToString(pixels.height));
    game.resize(pixels);
    game.wait(0.1f);
    // Beside a button at the height where passing messages rest, the text goes level with it; another button stands
    // low on the left. The window's fit moves what was laid out before, so both are laid out at this size.
    const Size window = engine::director().getWinSize();
    const Vec2 point{std::round(window.width / 2 + 250), std::round(window.height * 0.618f)};
    const Vec2 beside{100, 100};
    addButton(point, onTarget);
    addButton(beside, elsewhere);
    addGuide(
        formatText("<r id='920' mask='1' position='[%d,%d]' position_type='7' text='Tap the button in the ring.'/>",
                   static_cast<int>(point.x), static_cast<int>(point.y)));
    NewbieMgr::getInstance()->init();
    NewbieMgr::getInstance()->showNewbie(920, [](int) {});
    game.wait(0.7f);
    const lumo::Widget* words = game.find("boxDialogue");
    ASSERT_TRUE(words && game.isShown(words));
    engine::Rect shown = test::Game::worldBox(*words);
    for (const engine::Node* part : words->getChildren()) {
      if (part->isVisible()) shown = shown.unionWith(test::Game::worldBox(*part));
    }
    const unsigned before = ToastView::lastShown().count;
    game.tap(beside);
    game.wait(0.3f);
    ASSERT_EQ(ToastView::lastShown().count, before + 1);
    const auto toasts = game.findEvery<ToastView>();
    ASSERT_EQ(toasts.size(), 1u);
    const engine::Rect toast = test::Game::worldBox(*toasts.front());
    EXPECT_FALSE(toast.intersectsRect(shown)) << "toast at " << toast.getMinY() << ".." << toast.getMaxY()
                                              << ", the step's words at " << shown.getMinY() << ".." << shown.getMaxY();
    EXPECT_TRUE(engine::director().getVisibleRect().containsPoint({toast.getMidX(), toast.getMidY()}));
    NewbieMgr::getInstance()->hideNewbie();
    game.wait(2);
  }
}

TEST_F(Overlays, TheTextMovesOffWhatComesIntoTheScreenAfterTheStep) {
  // A step that holds the touches, and those that ask for nothing, as the one that a battle shows as it loads: beside
  // a point, or where no point is given.
  const std::string rows[] = {
      "<r id='910' mask='1' position='[700,300]' position_type='7' text='Tap the button in the ring.'/>",
      "<r id='910' mask='0' position='[700,300]' position_type='7' text='Watch your heroes fight.'/>",
      "<r id='910' mask='0' text='Watch your heroes fight.'/>",
  };
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    addGuide(row);
    NewbieMgr::getInstance()->init();
    NewbieMgr::getInstance()->showNewbie(910, [](int) {});
    game.wait(0.7f);
    const lumo::Widget* box = game.find("boxDialogue");
    ASSERT_NE(box, nullptr);
    // A line that the screen's server sends a moment later, or a hint of the battle's loading, lands where the text
    // stands.
    const Rect first = box->getWorldBoundingBox();
    auto* late = lumo::Label::create("A line that came late", 20);
    late->ignoreAnchorPointForPosition(false);
    late->setPosition({first.getMidX(), first.getMidY()});
    game.views().getRunningScene()->addChild(late);
    game.wait(0.5f);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->getWorldBoundingBox().intersectsRect(late->getWorldBoundingBox()));
    NewbieMgr::getInstance()->hideNewbie();
    late->removeFromParent();
  }
}

TEST(GuidePlacement, TheTextKeepsClearOfWhatTheStepPointsAtAndWhatStandsBesideIt) {
  const Size window{1136, 640};
  const Size box{330, 124};
  const auto coverage = [&](Vec2 corner, const Rect& rect) {
    const Rect area(corner, {box.width + 86, box.height});
    return area.intersectsRect(rect);
  };
  // A card of a row, the next card beside it: the text goes above the row.
  const Rect card({52, 85}, {203, 400});
  const Rect next({258, 85}, {203, 400});
  const Rect hole({115.5, 317.5}, {75, 75});
  const guide::Callout overCards = guide::placeCalloutClear({153, 355}, box, window, {card, hole, next});
  EXPECT_FALSE(coverage(overCards.boxPosition, card));
  EXPECT_FALSE(coverage(overCards.boxPosition, next));
  // An OK low on the screen below the figures that it closes: the text goes beside it.
  const Rect ok({494, 81}, {148, 58});
  const Rect okHole({530.5, 72.5}, {75, 75});
  const Rect figures({113, 146}, {910, 292});
  const guide::Callout besideOk = guide::placeCalloutClear({568, 110}, box, window, {ok, okHole, figures});
  EXPECT_FALSE(coverage(besideOk.boxPosition, ok));
  EXPECT_LT(besideOk.boxPosition.y + box.height, figures.getMinY() + 30);
  // A button in the top row of a list that fills the screen above a free strip: nothing beside the button is clear,
  // so the text goes down to the strip rather than over the rows.
  std::vector<Rect> rows;
  for (float y = 150; y < 620; y += 80) rows.emplace_back(Vec2{100, y}, Size{936, 76});
  const Rect claim({860, 560}, {80, 40});
  const Rect claimHole({862.5, 542.5}, {75, 75});
  const guide::Callout belowRows = guide::placeCalloutClear({900, 580}, box, window, {claim, claimHole}, rows);
  for (const Rect& row : rows) EXPECT_FALSE(coverage(belowRows.boxPosition, row)) << row.origin.y;
  // With nothing in the way the text stays where it always went.
  EXPECT_EQ(guide::placeCalloutClear({568, 100}, {300, 120}, window, {}).boxPosition, Vec2(508, 197));
}

// Where every place of the text covers something, it covers a word only where each place does, and then the fewest,
// however much more else it covers: a whole half of the window filled by a button, or by one long word rather than
// two narrow ones.
TEST(GuidePlacement, TheTextCoversAsFewWordsAsAnyPlaceDoes) {
  const Size window{1136, 640};
  const Size box{330, 124};
  const Vec2 focus{568, 320};
  const std::vector<Rect> pointedAt{Rect({530, 282}, {76, 76}), Rect({530.5, 282.5}, {75, 75})};
  const Rect leftHalf({0, 0}, {530, 640});
  const auto covers = [&](Vec2 corner, const Rect& rect) {
    return Rect(corner - Vec2{0, 6}, {box.width + 86, box.height + 12}).intersectsRect(rect);
  };
  // Every place right of what the step points at covers both.
  const std::vector<Rect> narrow{Rect({730, 0}, {8, 640}), Rect({930, 0}, {8, 640})};

  const Vec2 besideTheButton =
      guide::placeCalloutClear(focus, box, window, pointedAt, {leftHalf}, {}, narrow).boxPosition;
  EXPECT_TRUE(covers(besideTheButton, leftHalf));
  for (const Rect& word : narrow) EXPECT_FALSE(covers(besideTheButton, word));

  const Vec2 overTheLongWord =
      guide::placeCalloutClear(focus, box, window, pointedAt, {}, {}, {leftHalf, narrow[0], narrow[1]}).boxPosition;
  EXPECT_TRUE(covers(overTheLongWord, leftHalf));
  for (const Rect& word : narrow) EXPECT_FALSE(covers(overTheLongWord, word));
  for (const Rect& rect : pointedAt) EXPECT_FALSE(covers(overTheLongWord, rect));
}

// The ring of a picture 150 wide round buttons as the town and the hero's page show them at 1136 x 640: it keeps its
// line in the window and off the button's words, and the focus within it, and leaves the words beside it outside;
// in the open it stays round, where it was.
TEST(GuidePlacement, TheRingStaysWholeInTheWindowAndOffItsButtonsWords) {
  const Size window{1136, 640};
  constexpr float kPicture = 150;
  const struct {
    const char* what;
    Vec2 focus;
    std::vector<Rect> words;
    std::vector<Rect> near;
    Rect hole;  // held within the ring as far as the window leaves room, when given
  } cases[] = {
      {"a back button at the top edge", {55, 609}, {}, {}, Rect({17.5, 571.5}, {75, 75})},
      {"a town's button in the lower right corner, its name beneath", {1080, 50}, {Rect({1022, 0}, {100, 22})}, {}},
      {"a town's button at the left edge", {52, 374}, {Rect({0, 330}, {104, 22})}, {}},
      {"a wide button, its words through its middle", {590, 80}, {Rect({535, 65}, {110, 30})}, {}},
      {"Add a Star, the count of the fragments that it spends just above it",
       {798, 64},
       {Rect({738, 48.5}, {120, 31})},
       {Rect({664, 113}, {270, 24}), Rect({664, 141}, {140, 23})}},
      {"a button in the open", {568, 320}, {}, {}},
  };
  for (const auto& [what, focus, words, near, hole] : cases) {
    SCOPED_TRACE(what);
    const guide::Ring ring = guide::placeRing(focus, kPicture, window, words, near, hole);
    EXPECT_LT(guide::reachBeyondRing(ring, kPicture, guide::heldPart(hole, window, words)), 1)
        << "the ring goes round what it points at, squeezed by the edge rather than moved off it";
    for (const Rect& text : near) {
      const Vec2 outer = guide::ringRadii(ring, kPicture, guide::kRingBreathOut);
      const Vec2 nearest{std::clamp(ring.centre.x, text.getMinX(), text.getMaxX()),
                         std::clamp(ring.centre.y, text.getMinY(), text.getMaxY())};
      EXPECT_GT(std::pow((nearest.x - ring.centre.x) / outer.x, 2) + std::pow((nearest.y - ring.centre.y) / outer.y, 2),
                1)
          << "the ring reaches the words beside it at " << text.origin.y;
    }
    const Vec2 outer = guide::ringRadii(ring, kPicture, guide::kRingBreathOut);
    EXPECT_GE(ring.centre.x - outer.x, 0);
    EXPECT_LE(ring.centre.x + outer.x, window.width);
    EXPECT_GE(ring.centre.y - outer.y, 0);
    EXPECT_LE(ring.centre.y + outer.y, window.height);
    for (const Rect& text : words) EXPECT_FALSE(guide::ringCrosses(ring, kPicture, text));
    const Vec2 inner = guide::ringRadii(ring, kPicture, guide::kRingBreathIn);
    EXPECT_LE(std::pow((focus.x - ring.centre.x) / inner.x, 2) + std::pow((focus.y - ring.centre.y) / inner.y, 2), 1);
    if (words.empty() && hole.size.width <= 0) {
      EXPECT_EQ(ring.centre, focus);
      EXPECT_EQ(ring.scale, Vec2(1, 1));
    }
  }
}

// A word beside the ring at every side, where the arrow stands as its tip reaches just over the ring's line: the
// arrow covers one of them rather than stand deeper within the ring over what the step points at; but it goes deeper
// to keep off the words of what the ring goes round, and off the window's edge.
TEST(GuidePlacement, TheArrowCoversAWordOnlyWhereEverySideDoesAndStaysOffWhatItPointsAt) {
  const Size window{1136, 640};
  const Size arrow{70, 50};
  const Vec2 radii{53, 53};
  constexpr float kSides[] = {0, 45, 90, 135, 180, -135, -90, -45};
  // A small word at each side where the arrow would stand, its tip just over the ring's line: `along` from the
  // middle of the arrow as it breathes far.
  const auto wordsAround = [&](Vec2 focus, float along) {
    std::vector<Rect> words;
    for (const float angle : kSides) {
      const float radians = -angle * std::numbers::pi_v<float> / 180;
      const float from = guide::arrowDistance(radii, angle, arrow.width, true, guide::kArrowInsets[0]) + along;
      words.emplace_back(focus + Vec2{std::cos(radians), std::sin(radians)} * from - Vec2{3, 3}, Size{6, 6});
    }
    return words;
  };
  // Its middle, and its tail, which an arrow standing deeper leaves.
  constexpr float kMiddle = -7;
  const float tail = arrow.width / 2 - 8;
  const Vec2 open{568, 320};
  const Rect hole(open - Vec2{37.5, 37.5}, Size{75, 75});
  const Vec2 nowhere{-1e6f, -1e6f};
  const struct {
    const char* what;
    Vec2 focus;
    std::vector<Rect> words;
    std::vector<Rect> own;
    bool deeper;
  } cases[] = {
      {"the screen's words on every side", open, wordsAround(open, kMiddle), {}, false},
      {"its own words on every side", open, {}, wordsAround(open, tail), true},
      {"nothing around it", open, {}, {}, false},
  };
  for (const auto& [what, focus, words, own, deeper] : cases) {
    SCOPED_TRACE(what);
    float inset = 0;
    const float angle = guide::pointArrow(focus, arrow, window, 135, nowhere, {}, {}, hole, own, radii, &inset, words);
    EXPECT_EQ(inset > guide::kArrowInsets[0], deeper) << inset;
    if (words.empty() && own.empty()) {
      EXPECT_EQ(angle, 135) << "the side it was given, when that is clear";
    }
  }
}

// The claim of a quest, as the quests' screen shows it at 1136 x 640: the text keeps clear of the quest's own
// title, line and progress, which it speaks of, and may lie over the rows below it sooner.
TEST(GuidePlacement, TheTextKeepsClearOfWhatTheCardOfItsWidgetShows) {
  const Size window{1136, 640};
  const Size box{330, 124};
  const Rect claim({850, 468}, {150, 54});
  const Rect hole({887.5, 457.5}, {75, 75});
  const std::vector<Rect> ownCard{
      {{320, 510}, {100, 22}}, {{320, 488}, {240, 18}}, {{970, 510}, {30, 22}}, {{320, 452}, {200, 24}}};
  std::vector<Rect> otherRows;
  for (float y = 334; y > 0; y -= 110) otherRows.emplace_back(Vec2{290, y}, Size{730, 108});
  otherRows.emplace_back(Vec2{100, 520}, Size{180, 40});  // the tabs
  otherRows.emplace_back(Vec2{20, 590}, Size{80, 40});    // the back button
  const guide::Callout callout = guide::placeCalloutClear({925, 495}, box, window, {claim, hole}, otherRows, ownCard);
  const Rect area(callout.boxPosition, {box.width + 110, box.height});
  // An edge may graze a word's box: what matters is that the word stays readable.
  const auto liesOver = [&area](const Rect& rect) {
    constexpr float kGraze = 8;
    return std::min(area.getMaxX(), rect.getMaxX()) - std::max(area.getMinX(), rect.getMinX()) > kGraze &&
           std::min(area.getMaxY(), rect.getMaxY()) - std::max(area.getMinY(), rect.getMinY()) > kGraze;
  };
  for (const Rect& shown : ownCard) EXPECT_FALSE(liesOver(shown)) << shown.origin.x << ", " << shown.origin.y;
  EXPECT_FALSE(liesOver(claim));
  // Without what the card shows, the text went beside the claim, over the quest's own line.
  const guide::Callout blind = guide::placeCalloutClear({925, 495}, box, window, {claim, hole}, otherRows);
  const Rect blindArea(blind.boxPosition, {box.width + 110, box.height});
  EXPECT_TRUE(std::ranges::any_of(ownCard, [&](const Rect& shown) { return blindArea.intersectsRect(shown); }));
}

// A step that points at nothing still leaves what the screen beneath shows in sight: the text stays in the middle
// unless it lies over some of it, and then goes to the nearest place that does not.
TEST(GuidePlacement, TextThatPointsAtNothingGoesAsideOfWhatIsReadBeneath) {
  const Size window{960, 640};
  const Size box{330, 124};
  const Vec2 middle{(window.width - box.width) / 2, (window.height - box.height) / 2};
  EXPECT_EQ(guide::placeAside(middle, box, window, {{{20, 20}, {60, 60}}}), middle);
  // The rows of a panel in the middle, from 200 to 440 high.
  std::vector<Rect> rows;
  for (float y = 200; y < 440; y += 40) rows.emplace_back(Vec2{250, y}, Size{460, 32});
  const Vec2 aside = guide::placeAside(middle, box, window, rows);
  const Rect area(aside, {box.width + 110, box.height});
  for (const Rect& row : rows) {
    const bool overlaps = area.getMinX() < row.getMaxX() && row.getMinX() < area.getMaxX() &&
                          area.getMinY() < row.getMaxY() && row.getMinY() < area.getMaxY();
    EXPECT_FALSE(overlaps) << row.origin.y;
  }
  EXPECT_LT(std::abs(aside.y - middle.y), 200) << "near the middle: just below or above the rows";
}

TEST_F(Overlays, AStepThatCannotBeDoneGivesWayAndTheGuideEnds) {
  const struct {
    const char* what;
    Vec2 hole;
    bool focusOnTarget, hideTarget;
    int taps;  // on the hole, a second apart
    bool toasts;
    float holdsFor;
    const char* reason;
  } cases[] = {
      {"a hole on the button, untouched", kTarget, false, false, 0, false, 0, nullptr},
      {"a hole on empty ground", {300, 500}, false, false, 0, false, 1, "nothing beneath its hole takes a touch"},
      {"a button that has gone", kTarget, true, true, 0, false, 1, "the widget it means does not show"},
      {"a button that does not lead on", kTarget, true, false, 1, false, 5, "a touch on its hole led nowhere"},
      // A toast while no request waits is one of the game's own checks saying no.
      {"a button that only toasts", kTarget, true, false, 1, true, 0.1f,
       "what its hole asked for was refused: Not yet."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    addGuide(
        formatText("<r id='900' next='901' trigger_type='[[1,1]]' mask='1' position='[%d,%d]' "
                   "position_type='7' "
                   "text='Tap it.'/><r id='901'/>",
                   static_cast<int>(c.hole.x), static_cast<int>(c.hole.y)));
    test::LogCapture log;
    NewbieMgr* guide = NewbieMgr::getInstance();
    guide->skipTo(900, NewbieMgr::kStarted);
    lumo::Widget* target = game.findAll("btn_target").at(0);
    guide->nextNewbie(1, c.focusOnTarget ? target : nullptr);
    game.wait(0.2f);
    if (c.hideTarget) target->setVisible(false);
    targetToasts = c.toasts;
    float waited = 0;
    for (int tap = 0; tap < c.taps; ++tap) {
      game.tap(c.hole);
      if (tap + 1 == c.taps) break;
      game.wait(1);
      waited += 1;
    }

    const float holds = c.holdsFor > 0 ? c.holdsFor : 8;
    if (holds > 0.5f) {
      game.wait(holds - 0.4f - waited);
      EXPECT_TRUE(guide->isRunning());
      EXPECT_FALSE(game.findEvery<NewbieLayer>().empty());
    }
    game.wait(0.6f);
    EXPECT_EQ(guide->isRunning(), c.reason == nullptr);
    EXPECT_EQ(game.findEvery<NewbieLayer>().empty(), c.reason != nullptr);
    if (c.reason) {
      EXPECT_TRUE(log.contains(std::string("guide 900 gives way at step 1 (row 900): ") + c.reason));
    }
    // Once it has given way, touches reach the game again.
    const int clicks = std::exchange(elsewhere, 0);
    game.tap(kElsewhere);
    EXPECT_EQ(elsewhere, c.reason ? 1 : 0) << clicks;
    target->setVisible(true);
    guide->hideNewbie();
  }
}

TEST_F(Overlays, BetweenStepsOnlyABlockingRowKeepsTouchesAway) {
  addGuide(
      "<r id='900' next='901' mask='2' auto_next='1' text='One'/><r id='901' next='902' mask='2' type='1' "
      "text='Two'/><r id='902' next='903' mask='2' text='Three'/><r id='903'/>");
  NewbieMgr* guide = NewbieMgr::getInstance();
  guide->skipTo(900, NewbieMgr::kStarted);
  guide->nextNewbie(1);
  game.tap(kElsewhere);
  EXPECT_TRUE(game.showsText("Two"));

  game.tap(kElsewhere);
  game.tap(kElsewhere);
  EXPECT_FALSE(game.showsText("Two"));
  EXPECT_EQ(elsewhere, 0);

  guide->nextNewbie();
  game.tap(kElsewhere);
  game.tap(kElsewhere);
  EXPECT_EQ(elsewhere, 1);
}

TEST_F(Overlays, TheRulerFollowsTheFingerAndDoesNotReviveItsManager) {
  NewbieMgr::getInstance()->showRuler();
  game.wait(0.3f);
  game.tap(kTarget);
  EXPECT_TRUE(game.showsText("[7] 700, 300"));
  EXPECT_EQ(onTarget, 1);
  game.shot("story/ruler");

  Handle<NewbieRuler> ruler = game.findEvery<NewbieRuler>().at(0);
  NewbieMgr::destroy();
  ruler = nullptr;
  game.step();
  EXPECT_EQ(NewbieMgr::existing(), nullptr);
}

}  // namespace
}  // namespace velmora
