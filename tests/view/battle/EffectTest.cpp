/*
 * Plays the overlays and effects of a battle one at a time on a bare scene and checks what they
 * show at chosen moments. A test usually puts the node into the scene with place(), starts it,
 * lets the game clock run with game_.wait() and then reads positions, opacity, labels or children.
 * The waits within a test add up, so changing one shifts every later check against the effect's
 * own timing. Parts are found by type, name or picture path, through partsOf, cardsOf and picture.
 */
#include <algorithm>

#include "Classes/battle/display/effect/BeenAtkWithPursueAnim.h"
#include "Classes/battle/display/effect/DamageBubble.h"
#include "Classes/battle/display/effect/GroundDashAnim.h"
#include "Classes/battle/display/effect/PursueAtkAnim.h"
#include "Classes/battle/display/effect/PursueEffect.h"
#include "Classes/battle/display/effect/RoleBar.h"
#include "Classes/battle/display/effect/RoleBubble.h"
#include "Classes/battle/display/effect/SkillPrepare.h"
#include "Classes/battle/display/effect/SpellSkillBubble.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Progress.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressTimer.h"
#include "tests/view/battle/BattleViewTest.h"

namespace velmora {
namespace {

using Effects = BattleViewTest;

/// The parts of a damage number or an announcement: its pictures and labels, in the order of adding.
template <class Part>
std::vector<Part*> partsOf(const Node* holder) {
  // Looks at direct children only and keeps their order, so an index in the result follows the
  // order of adding among parts of that type.
  std::vector<Part*> parts;
  for (Node* child : holder->getChildren()) {
    if (auto* part = dynamic_cast<Part*>(child)) parts.push_back(part);
  }
  return parts;
}

TEST_F(Effects, ADamageNumberPutsTheCritMarkBeforeItself) {
  DamageBubble* bubble = place(DamageBubble::create(BattleSide::Own), Vec2{400, 300});
  bubble->bubble(250, false);
  bubble->bubble(-1200, true);
  // Each call adds one holder node, and the number's label and mark lie inside it.
  ASSERT_EQ(bubble->getChildrenCount(), 2u);
  const Node* plain = bubble->getChildren().at(0);
  const Node* crit = bubble->getChildren().at(1);

  const auto plainLabels = partsOf<lumo::Label>(plain);
  ASSERT_EQ(plainLabels.size(), 1u);
  EXPECT_EQ(plainLabels[0]->getString(), "250");
  EXPECT_EQ(plainLabels[0]->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(partsOf<lumo::Image>(plain).empty());

  const auto marks = partsOf<lumo::Image>(crit);
  const auto critLabels = partsOf<lumo::Label>(crit);
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_EQ(critLabels.size(), 1u);
  EXPECT_EQ(critLabels[0]->getString(), "-1200");
  const Size mark = marks[0]->getContentSize();
  // The number starts where the mark ends and is centred on the mark's height: with a mark 40 high
  // and a label 30 high it sits at y = 5.
  EXPECT_FLOAT_EQ(critLabels[0]->getPositionX(), mark.width);
  EXPECT_FLOAT_EQ(critLabels[0]->getPositionY(), (mark.height - critLabels[0]->getContentSize().height) * 0.5f);
  game_.wait(0.2f);
  game_.shot("battle/damage_numbers");
  game_.wait(0.4f);
  // About 0.6 s after they appeared, both numbers have removed themselves.
  EXPECT_EQ(bubble->getChildrenCount(), 0u);
}

TEST_F(Effects, DamageNumbersFlyAwayFromTheMiddleOfTheField) {
  for (const BattleSide side : {BattleSide::Own, BattleSide::Enemy}) {
    DamageBubble* bubble = place(DamageBubble::create(side), Vec2{500, 300});
    // The end points are spread over a range, so a dozen numbers are thrown to test its limits and
    // not just one spot.
    for (int i = 0; i < 12; ++i) bubble->bubble(10, false);
    game_.wait(0.48f);
    for (const Node* number : bubble->getChildren()) {
      const Vec2 end = number->getPosition();
      // Positions are relative to the bubble. The own side's numbers fly to the left, so x is
      // negated there: an x of -150 counts as 150 outward, just as +150 does for the enemy.
      const float outward = side == BattleSide::Enemy ? end.x : -end.x;
      // Nearly at the end, which lies 140 to 200 outward and 50 to 100 lower; the last of the fall is still to come.
      EXPECT_GE(outward, 120);
      EXPECT_LE(outward, 200);
      EXPECT_GE(end.y, -100);
      EXPECT_LT(end.y, 0);
    }
    bubble->removeFromParent();
  }
}

TEST_F(Effects, AnAnnouncementIsAPictureAndASignedNumberOnAStrip) {
  // The item is never added to the scene, so the handle is what holds on to it during the checks.
  const Handle<BubbleItem> dodge = BubbleItem::create(EnumBubbleType::Dodge, 0);
  const auto dodgePictures = partsOf<lumo::Image>(dodge->getContent());
  ASSERT_EQ(dodgePictures.size(), 1u);
  EXPECT_TRUE(partsOf<lumo::Label>(dodge->getContent()).empty());
  // The strip is the picture's width plus 5, cut to a whole number, and 50 high: a picture 87.6
  // wide gives 92.
  EXPECT_EQ(dodge->getContent()->getContentSize(),
            Size(static_cast<float>(static_cast<int>(dodgePictures[0]->getContentSize().width + 5)), 50));

  const struct {
    EnumBubbleType type;
    int value;
    const char* text;
  } cases[] = {
      {EnumBubbleType::Cure, 120, "+120"}, {EnumBubbleType::SpAdd, 30, "+30"}, {EnumBubbleType::Cure, -40, "-40"}};
  // A gain gets a plus sign of its own, while a loss shows just the minus of the number.
  for (const auto& c : cases) {
    const Handle<BubbleItem> item = BubbleItem::create(c.type, c.value);
    const auto labels = partsOf<lumo::Label>(item->getContent());
    ASSERT_EQ(labels.size(), 1u) << c.text;
    EXPECT_EQ(labels[0]->getString(), c.text);
    if (c.type == EnumBubbleType::Cure) {
      EXPECT_FLOAT_EQ(labels[0]->getPositionX(), 5);
    }
  }
}

TEST_F(Effects, AnnouncementsStackUpAndLeaveGaps) {
  RoleBubble* stack = place(RoleBubble::create(), Vec2{500, 250});
  stack->bubble(EnumBubbleType::Counter, 0);
  game_.wait(0.3f);
  stack->bubble(EnumBubbleType::Dodge, 0);
  game_.wait(0.3f);
  stack->bubble(EnumBubbleType::SpAdd, 25);
  game_.wait(0.2f);
  // Reads the heights in the order the stack keeps its items, oldest first.
  const auto heights = [stack] {
    std::vector<float> ys;
    for (const BubbleItem* item : stack->getItems()) ys.push_back(item->getPositionY());
    return ys;
  };
  // Each newcomer takes the place at 50 and pushes the older ones up by 50, so the first of three
  // stands at 150.
  EXPECT_EQ(heights(), (std::vector<float>{150, 100, 50}));
  game_.shot("battle/announcements");

  // The oldest leaves 1.33 s after it came; the others keep their places until the next one comes.
  game_.wait(0.6f);
  // By now 1.4 s have passed: the first, which came at 0 s, has gone, while those from 0.3 s and
  // 0.6 s are still shown.
  EXPECT_EQ(stack->getItems().size(), 2u);
  EXPECT_EQ(heights(), (std::vector<float>{100, 50}));
  // This form takes the path of a picture in place of a bubble type. Its arrival moves the two
  // others up again, so the gap at the top is filled.
  stack->bubble("status/word/6.png", 0);
  game_.wait(0.15f);
  EXPECT_EQ(heights(), (std::vector<float>{150, 100, 50}));
  game_.wait(2);
  EXPECT_TRUE(stack->getItems().empty());
  EXPECT_EQ(stack->getChildrenCount(), 0u);
}

TEST_F(Effects, ANewcomerStopsTheFadeOfAnOlderAnnouncement) {
  RoleBubble* stack = place(RoleBubble::create(), Vec2{500, 250});
  stack->bubble(EnumBubbleType::Counter, 0);
  // An announcement leaves after 1.33 s, so at 1.25 s it is already fading but still there.
  game_.wait(1.25f);
  const BubbleItem* older = stack->getItems().front();
  const uint8_t fading = older->getOpacity();
  EXPECT_LT(fading, 255);
  stack->bubble(EnumBubbleType::Dodge, 0);
  game_.wait(0.05f);
  // Checked at 1.30 s, before the item would have left, so the pointer still leads to a live node.
  // Without the newcomer the opacity would have dropped further.
  EXPECT_EQ(older->getOpacity(), fading);
}

TEST_F(Effects, OnlyTheSkillPointBarIsRed) {
  const struct {
    RoleBar::Type type;
    // The type given as a bare 0 must get the same green picture as Hp.
    const char* picture;
  } cases[] = {{RoleBar::Type{0}, "bar_green"}, {RoleBar::Type::Sp, "bar_red"}, {RoleBar::Type::Hp, "bar_green"}};
  for (const auto& c : cases) {
    RoleBar* bar = place(RoleBar::create(c.type));
    game_.step();
    const engine::Sprite* filling = bar->getBar()->getTimer()->getSprite();
    ASSERT_TRUE(filling && filling->getTexture());
    EXPECT_NE(filling->getTexture()->getPath().find(c.picture), std::string::npos) << c.picture;
    EXPECT_EQ(bar->getBar()->getPercentage(), 100);
    bar->setPercentage(0);
    // The bar gets a moment to run to its new value before it is read; the end of the change is
    // tested, not its course.
    game_.wait(0.15f);
    EXPECT_EQ(bar->getBar()->getPercentage(), 0);
    bar->removeFromParent();
  }
}

/// The cards that a pursuit overlay shows, from left to right.
std::vector<SkillPrepare*> cardsOf(const PursueAtkAnim& overlay) {
  // The container also holds other nodes, such as the banner, so only the cards are picked out.
  std::vector<SkillPrepare*> cards;
  for (Node* child : overlay.getContainer()->getChildren()) {
    if (auto* card = dynamic_cast<SkillPrepare*>(child)) cards.push_back(card);
  }
  return cards;
}

TEST_F(Effects, ThePursuersCardsStandSideBySideInTheMiddle) {
  const Size window = engine::director().getWinSize();
  // The more pursuers, the narrower the cards: 300 for one, 250 for three and 200 for five.
  const struct {
    std::vector<uint32_t> pursuers;
    float width;
  } cases[] = {{{10001}, 300}, {{10001, 10002, 10003}, 250}, {{10001, 10002, 10003, 10004, 10005}, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pursuers.size());
    PursueAtkAnim* overlay = place(PursueAtkAnim::create(), Vec2{0, 0});
    overlay->play(c.pursuers, EnumRoleType::Hero, 0);
    const float count = static_cast<float>(c.pursuers.size());
    // Card i has come in 0.4 + 0.2 i + 0.1 s after the start, and drifts 10 to the left in the next 0.8 s.
    game_.wait(0.45f);
    for (size_t i = 0; i < c.pursuers.size(); ++i) {
      // Every check falls 0.02 s after its card has come in: card 0 at 0.52 s, card 1 at 0.72 s,
      // card 2 at 0.92 s.
      game_.wait(i == 0 ? 0.07f : 0.2f);
      const auto cards = cardsOf(*overlay);
      ASSERT_EQ(cards.size(), c.pursuers.size());
      EXPECT_EQ(cards[i]->getWidth(), c.width);
      // The centre of card i when the whole row is centred. In a window 1000 wide, three cards of
      // 250 leave 125 on each side, so the centres lie at 250, 500 and 750.
      const float x = (static_cast<float>(i) + 0.5f) * c.width + (window.width - c.width * count) * 0.5f;
      // In 0.02 s the drift is only about a quarter of a unit; the offset and tolerance leave room
      // for the check falling some frames later.
      EXPECT_NEAR(cards[i]->getPositionX(), x - 1, 1.5f) << i;
    }
    if (c.pursuers.size() == 3) game_.shot("battle/pursuit");
    EXPECT_GT(overlay->getBackground()->getOpacity(), 150);
    // The last of five cards is in at 1.3 s and has drifted until 2.1 s. This check comes at about
    // 2.3 s, when it has to be gone.
    game_.wait(1);
    EXPECT_TRUE(cardsOf(*overlay).empty());
    overlay->removeFromParent();
  }
}

TEST_F(Effects, TheLightOverAPursuersCardLiesAtItsFeetAndLeavesTheFaceClear) {
  PursueAtkAnim* overlay = place(PursueAtkAnim::create(), Vec2{0, 0});
  overlay->play({kAren}, EnumRoleType::Hero, 0);
  game_.wait(0.6f);
  const auto cards = cardsOf(*overlay);
  ASSERT_EQ(cards.size(), 1u);
  const Node* clip = cards[0]->getChildren().at(0);
  Node* cover = clip->getChildByName("Cover");
  const lumo::Image* portrait = nullptr;
  // The portrait is told apart from the other images in the clip by its z order of 3.
  for (Node* child : clip->getChildren()) {
    if (auto* image = dynamic_cast<lumo::Image*>(child); image && child->getLocalZOrder() == 3) portrait = image;
  }
  ASSERT_TRUE(cover && portrait);

  // The upper half of the portrait, in the pixels of a capture, whose rows run from the top.
  const Rect face = portrait->getWorldBoundingBox();
  ASSERT_GT(face.size.height, 100);
  // A window of another shape than the design shows room beside it or above and below it.
  const engine::Bitmap first = game_.capture();
  const Vec2 topLeft = engine::director().worldToPixel({face.getMinX(), face.getMaxY()});
  // The vertical middle of the portrait, and so the lower edge of the area compared; the light may
  // cover what lies below it.
  const Vec2 middleRight = engine::director().worldToPixel({face.getMaxX(), face.getMidY()});
  // The area is cut to the captured picture, since at() must not be asked for pixels outside it: a
  // left edge at -12 becomes 0.
  const int left = std::max(0, static_cast<int>(topLeft.x));
  const int right = std::min(first.getWidth(), static_cast<int>(middleRight.x));
  const int top = std::max(0, static_cast<int>(topLeft.y));
  const int bottom = std::min(first.getHeight(), static_cast<int>(middleRight.y));

  // The card is seen at several moments of the light's loop, with and without it.
  for (int moment = 0; moment < 5; ++moment) {
    SCOPED_TRACE(moment);
    game_.wait(0.13f);
    cover->setVisible(true);
    const engine::Bitmap lit = game_.capture();
    // No time passes between the two captures, so the cover's visibility is the only thing changed
    // from one to the other. A wait here would let the card move and count as a difference.
    cover->setVisible(false);
    const engine::Bitmap plain = game_.capture();
    cover->setVisible(true);
    int changed = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) changed += lit.at(x, y) != plain.at(x, y) ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "pixels of the face that the light covers";
  }
  overlay->removeFromParent();
}

TEST_F(Effects, WithoutPursuersTheBannerAloneDimsTheField) {
  PursueAtkAnim* overlay = place(PursueAtkAnim::create(), Vec2{0, 0});
  // With nobody in the list no card is made. The last argument holds the start back by 0.2 s,
  // which is why the field is still undimmed at 0.1 s.
  overlay->play({}, EnumRoleType::Hero, 0.2f);
  game_.wait(0.1f);
  EXPECT_EQ(overlay->getBackground()->getOpacity(), 0);
  game_.wait(0.6f);
  EXPECT_EQ(overlay->getBackground()->getOpacity(), 200);
  EXPECT_EQ(overlay->getContainer()->getChildrenCount(), 1u);
  // The banner lasts 84 frames of 60 a second.
  game_.wait(1.4f);
  // 84 frames are 1.4 s, so with the delay the banner ends at 1.6 s. The check comes at 2.1 s.
  EXPECT_EQ(overlay->getContainer()->getChildrenCount(), 0u);
  EXPECT_EQ(overlay->getBackground()->getOpacity(), 0);
}

TEST_F(Effects, TheSpeedLinesStopCleanly) {
  PursueEffect* lines = place(PursueEffect::create());
  // The design's 1.2, or more where the window shows more.
  const Vec2 rest{lines->getScaleX(), lines->getScaleY()};
  EXPECT_GE(rest.x, 1.2f);
  EXPECT_GE(rest.y, 1.2f);
  lines->play();
  game_.wait(0.3f);
  EXPECT_TRUE(lines->isVisible());
  EXPECT_TRUE(lines->isScheduled("PursueEffect_schedule"));
  lines->stop();
  game_.wait(0.1f);
  EXPECT_FALSE(lines->isVisible());
  EXPECT_FLOAT_EQ(lines->getScaleX(), rest.x);
  EXPECT_FLOAT_EQ(lines->getScaleY(), rest.y);
  EXPECT_FALSE(lines->isScheduled("PursueEffect_schedule"));
  // A second start shows that stop() leaves the node ready for use and that the same schedule key
  // can be taken again.
  lines->play();
  game_.wait(0.1f);
  EXPECT_TRUE(lines->isVisible());
  EXPECT_TRUE(lines->isScheduled("PursueEffect_schedule"));
}

TEST_F(Effects, ASpellShowsItsNameOnlyWhenItHasOne) {
  SpellSkillBubble* name = place(SpellSkillBubble::create());
  // load() tells whether there is a name to show, and bubble() is called only after it has
  // returned true.
  EXPECT_FALSE(name->load(0));
  EXPECT_FALSE(name->load(1));  // the plain strike
  ASSERT_TRUE(name->load(10001));
  name->bubble();
  game_.wait(0.2f);
  EXPECT_TRUE(picture(name, "res/skill/name/10001"));
  game_.shot("battle/spell_name");
  game_.wait(0.6f);
  // After 0.8 s the picture is hidden, but the node stays in the scene and can still be asked.
  EXPECT_FALSE(name->getPicture()->isVisible());
}

TEST_F(Effects, ImpactsHideThemselvesWhenOver) {
  GroundDashAnim* impact = place(GroundDashAnim::create());
  BeenAtkWithPursueAnim* strike = place(BeenAtkWithPursueAnim::create());
  EXPECT_FALSE(impact->isVisible());
  impact->play("HitWall");
  strike->play();
  game_.wait(0.2f);
  EXPECT_TRUE(impact->isVisible());
  EXPECT_TRUE(strike->isVisible());
  // When over, the effects turn invisible and do not remove themselves, so both pointers can still
  // be read below.
  game_.wait(0.6f);
  EXPECT_FALSE(impact->isVisible());
  EXPECT_FALSE(strike->isVisible());
}

}  // namespace
}  // namespace velmora
