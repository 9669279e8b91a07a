/*
 * Checks text from line breaking up to finished pixels. The layout tests use a font of fixed
 * widths, so the expected positions can be worked out by hand; the label tests use real fonts and
 * a 640 by 320 stage, and judge content sizes, quad and draw call counts or whole captured
 * pictures. Several compare two captures of one stage, so that they need no stored image. The
 * glyph atlas, the director and the text input are reached through static calls and not through
 * the fixture, so tests that depend on their state release or reset it themselves.
 */
#include <gmock/gmock.h>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/text/EditableLabel.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextInput.h"
#include "engine/text/Utf8.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

/// Letters are 10 wide, CJK characters 20, and lines 20 high.
struct GridFont : FontMetrics {
  float advance(char32_t character) const override { return isFullWidth(character) ? 20 : 10; }
  // Without kerning a line's width is just the sum of its advances: "one two" is 7 * 10 = 70.
  float kerning(char32_t, char32_t) const override { return 0; }
  float lineHeight() const override { return 20; }
};

/// The text with a "|" for each line that it goes down.
std::u32string linesOf(const TextLayout& layout) {
  std::u32string lines;
  // Starts at the layout's full height, so the first letter adds no bar when its line begins at
  // the top. Empty lines show as extra bars: in "a\n\n b" the space stands 40 below the "a", which
  // gives two. Lines after the last letter would not show.
  float top = layout.height;
  for (const TextLayout::Letter& letter : layout.letters) {
    for (; top > letter.top; top -= 20) lines += U'|';
    lines += letter.character;
  }
  return lines;
}

TEST(TextLayoutTest, BreaksLines) {
  const struct {
    std::u32string text;
    // With 0 only line feeds break the text.
    float width;
    bool anywhere;
    std::u32string lines;
  } cases[] = {
      {U"one two three", 0, false, U"one two three"},
      {U"one two three", 70, false, U"one two|three"},
      {U"one   two", 50, false, U"one|two"},
      {U"one two three", 60, true, U"one tw|o thre|e"},
      {U"well-known", 70, false, U"well-|known"},
      {U"a unbreakable", 50, false, U"a|unbre|akabl|e"},
      {U"a\n\n b", 0, false, U"a|| b"},
      {U"你好世界。再见", 80, false, U"你好世|界。再见"},
      {U"获得gold奖励", 50, false, U"获得|gold|奖励"},
      {U"你好", 5, false, U"你|好"},
  };
  // Spaces at a break vanish, but those after a line feed stay. A hyphen stays on the upper line.
  // A word wider than the box starts on a line of its own and is then cut: at 50, five letters
  // fit. At 80 four CJK characters fit, but the full stop may not begin a line, so the character
  // before it goes down too. A box narrower than one character still takes one for each line, or
  // the layout could not end.
  for (const auto& [text, width, anywhere, lines] : cases) {
    EXPECT_EQ(linesOf(layOutText(text, GridFont(), 1, {.boxWidth = width, .breakAnywhere = anywhere})), lines);
  }
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
  // "abcd" is 40 wide, so it starts at 100 - 40 = 60, and "x" at 90. Two lines of 30 leave 40 of
  // the height, 20 above and 20 below, so the first line spans 80 to 50. Its letters, 20 high,
  // stand in the middle of it with their top at 75, and the next line's at 45.
  const TextLayout layout =
      layOutText(U"abcd\nx", GridFont(), 1, {100, 100, 30, TextHAlign::Right, TextVAlign::Center});
  EXPECT_EQ(Size(layout.width, layout.height), Size(100, 100));
  EXPECT_EQ(Vec2(layout.letters.front().x, layout.letters.front().top), Vec2(60, 75));
  EXPECT_EQ(Vec2(layout.letters.back().x, layout.letters.back().top), Vec2(90, 45));
}

TEST(Utf8Test, MalformedBytesNeverSwallowTheirNeighbours) {
  // The literal is split because a hex escape takes every hex digit that follows: "\xBDb" would
  // swallow the "b". The cut-off sequence E4 BD gives one replacement character for both bytes,
  // and the stray 80 and the final F0 give one each.
  EXPECT_EQ(utf8::decode("a\xE4\xBD"
                         "b\x80你\xF0"),
            U"a\uFFFDb\uFFFD你\uFFFD");
  // Counts characters in and bytes out: 1 + 2 + 3 bytes stand before the "b".
  EXPECT_EQ(utf8::offsetOf("aé你b", 3), 6u);
}

class LabelTest : public testing::Test {
 protected:
  // The zero anchor makes the position the label's lower left corner, which the pixel positions in
  // the tests rely on.
  Label* show(Label* label, Vec2 corner) {
    label->setAnchorPoint({});
    label->setPosition(corner);
    stage_.scene().addChild(label);
    return label;
  }

  // Only exact matches count, so edge pixels blended with the background are left out.
  static long count(const Bitmap& picture, Color color) { return std::count(picture.begin(), picture.end(), color); }

  test::Stage stage_{{640, 320}};
};

TEST_F(LabelTest, MeasuresAtOnceWithTheFontsOwnMetrics) {
  Label* label = Label::createSystem("any name", 20, "你好");
  EXPECT_EQ(label->getContentSize(), Size(40, 24));
  // The emoji adds no width, and the line feed at the end opens a second, empty line of 24.
  label->setString("你\U0001F600好\n");  // the face has no emoji
  EXPECT_EQ(label->getContentSize(), Size(40, 48));
  label->setFontSize(40);
  label->setDimensions(50, 0);
  // Each character is 40 wide, so two do not fit in 50: two lines and the empty one make three. A
  // line is 47 high here, not twice the 24 of size 20, so heights do not scale exactly with the
  // font size.
  EXPECT_EQ(label->getContentSize(), Size(50, 3 * 47));
  EXPECT_GT(Label::createSystem("", 20, "WWW")->getContentSize().width,
            2 * Label::createSystem("", 20, "iii")->getContentSize().width);
  EXPECT_EQ(Label::createSystem("", 20)->getContentSize(), Size());
}

// A text in a box larger than itself leaves the rest of the box bare: its letters stand where the alignment puts
// them, and a text of spaces has none.
TEST_F(LabelTest, TheLettersStandWhereTheBoxPutsThem) {
  Label* label = Label::createSystem("", 20, "你好");
  const Rect free = label->getLettersRect();
  EXPECT_EQ(free.origin.x, 0);
  EXPECT_EQ(free.size.width, 40);
  EXPECT_NEAR(free.getMidY(), 12, 1);
  label->setDimensions(200, 100);
  label->setHorizontalAlignment(TextHAlign::Center);
  label->setVerticalAlignment(TextVAlign::Center);
  const Rect boxed = label->getLettersRect();
  // (200 - 40) / 2 = 80.
  EXPECT_EQ(boxed.origin.x, 80);
  EXPECT_EQ(boxed.size, free.size);
  EXPECT_NEAR(boxed.getMidY(), 50, 1);
  label->setString("你 好\n好");
  EXPECT_EQ(label->getLettersRect().size.width, Label::createSystem("", 20, "你 好")->getContentSize().width)
      << "the widest line, its space and all";
  EXPECT_NEAR(label->getLettersRect().size.height, 2 * free.size.height, 2);
  label->setString("   ");
  EXPECT_EQ(label->getLettersRect(), Rect());
}

TEST_F(LabelTest, DrawsABitmapFontAndIgnoresWhatDoesNotFitIt) {
  Bitmap page(8, 8, Color::kRed);
  page.savePng(stage_.home() / "page.png");
  stage_.home().write("tiny.fnt",
                      "common lineHeight=10 base=8\r\npage id=0 file=\"page.png\"\r\n"
                      "char id=49 x=1 y=1 width=4 height=6 xoffset=1 yoffset=2 xadvance=7 page=0\r\n"
                      "kerning first=49 second=49 amount=-1\r\n");
  Label* label = show(Label::createBitmap("tiny.fnt", "11?"), {0, 310});
  label->setFontSize(50);
  label->setTextColor(Color::kBlue);
  label->enableOutline(Color::kGreen, 3);
  // The advances and the kerning give 7 - 1 + 7 = 13; the "?" has no glyph and adds nothing. The
  // height is the font's own line height, whatever size was set.
  EXPECT_EQ(label->getContentSize(), Size(13, 10));

  const Bitmap picture = stage_.capture();
  // Two glyphs of 4 by 6 pixels in the page's own red: neither the text colour nor the outline
  // touched them.
  EXPECT_EQ(count(picture, Color::kRed), 2 * 4 * 6);
  // The label's top meets the window's top, so picture rows count from the top of the line. The
  // second glyph starts at 7 - 1 + 1 = 7, two rows down.
  EXPECT_EQ(picture.at(7, 2), Color::kRed);
}

TEST_F(LabelTest, IsEmptyWhenItsFontCannotBeRead) {
  stage_.expectMissing("absent");
  stage_.home().write("junk.ttf", "no font");
  // The glyph refers to page 3, which the file never declares.
  stage_.home().write("junk.fnt", "common lineHeight=10\nchar id=65 xadvance=5 page=3");
  for (Label* label : {Label::createTrueType({"absent.ttf"}, "A"), Label::createTrueType({"junk.ttf"}, "A"),
                       Label::createBitmap("absent.fnt", "A"), Label::createBitmap("junk.fnt", "A")}) {
    EXPECT_EQ(show(label, {})->getContentSize(), Size());
    EXPECT_TRUE(stage_.log().contains(label->getFontName()));
  }
  // The empty labels are still in the scene, so a frame has to get through them as well.
  stage_.step();
}

TEST_F(LabelTest, AllSizesAndEffectsShareOneDrawCall) {
  const std::string text = "Dawnblade +7 AVATAR 1,562 黎明之刃";
  show(Label::createSystem("", 16, text), {16, 280});
  show(Label::createTrueType({"font/system.ttc", 22, 2}, text), {16, 240})->enableOutline(Color::kBlue, 2);
  show(Label::createSystem("", 26, text), {16, 190})->enableGlow(Color::kOrange);
  show(Label::createSystem("", 26, text), {16, 140})->enableShadow(Color::kGray, {2, -2}, 2);
  Label* tinted = show(Label::createSystem("", 32, text), {16, 80});
  tinted->setTextColor(Color::kYellow);
  // Text and node colours multiply: yellow times magenta leaves only red, which is counted below.
  tinted->setColor(Color::kMagenta);

  const Bitmap picture = stage_.shot("engine-text");
  EXPECT_EQ(Director::getInstance().getRenderer().getDrawCallCount(), 1u);
  EXPECT_GT(count(picture, Color::kBlue), 1000);
  EXPECT_GT(count(picture, Color::kRed), 1000);
}

TEST_F(LabelTest, AChangedTextDrawsOnlyItsOwnQuads) {
  Label* label = show(Label::createSystem("", 20, "1,562,000"), {16, 16});
  label->enableShadow(Color::kGray, {2, -2}, 0);
  label->enableOutline(Color::kBlue, 2);
  const Renderer& renderer = Director::getInstance().getRenderer();
  const auto quadsDrawn = [&] {
    stage_.step();
    return renderer.getQuadCount();
  };
  // Nine characters, each with a quad for its shadow, its outline and its face.
  EXPECT_EQ(quadsDrawn(), 3u * 9);
  label->setString("7");
  EXPECT_EQ(quadsDrawn(), 3u);
  label->disableEffects();
  label->setString("1,562");
  EXPECT_EQ(quadsDrawn(), 5u);
  EXPECT_EQ(count(stage_.capture(), Color::kBlue), 0);
}

TEST_F(LabelTest, ShowsWhateverPartOfItStandsInTheWindow) {
  // Moved by whole pixels across the left edge, upright, turned or mirrored, it shows the columns that stay inside as
  // it showed them in the middle, down to the last one.
  struct Pose {
    float rotation;
    float scaleX;
  };
  for (const Pose pose : {Pose{0, 1}, Pose{90, 1}, Pose{0, -1}, Pose{180, 1}}) {
    Label* label = show(Label::createSystem("", 24, "Wall|"), {320, 200});
    label->enableOutline(Color::kBlue, 2);
    label->enableShadow(Color::kGray, {3, -3}, 0);
    label->setRotation(pose.rotation);
    label->setScaleX(pose.scaleX);
    const Bitmap middle = stage_.capture();
    const Rect box = label->getBoundingBox();
    // The margins go past the box on both sides because the outline and the shadow reach beyond
    // it.
    for (int shift = static_cast<int>(box.getMinX()) - 4; shift < static_cast<int>(box.getMaxX()) + 8; shift += 3) {
      label->setPositionX(320 - static_cast<float>(shift));
      const Bitmap moved = stage_.capture();
      bool same = true;
      for (int y = 0; y < moved.getHeight() && same; ++y) {
        // Column x of the moved picture is column x + shift of the first one; columns that would
        // fall beyond its right edge have no counterpart and are not compared.
        for (int x = 0; x + shift < middle.getWidth() && same; ++x) same = moved.at(x, y) == middle.at(x + shift, y);
      }
      EXPECT_TRUE(same) << pose.rotation << " " << pose.scaleX << " moved by " << shift;
    }
    label->removeFromParent();
  }
}

TEST_F(LabelTest, StaysSharpWhenTheDesignSizeOrTheNodeIsScaled) {
  Label* label = show(Label::createSystem("", 48, "Hill 田"), {20, 20});
  const Bitmap unscaled = stage_.capture();
  const auto expectTheSamePicture = [&] {
    stage_.step(2);
    EXPECT_TRUE(std::ranges::equal(stage_.capture(), unscaled));
  };
  label->setFontSize(24);
  // Set by hand, since the line height of size 24 doubled need not equal that of size 48.
  label->setLineHeight(57 / 2.f);
  label->setScale(2);
  expectTheSamePicture();

  Director::getInstance().setDesignSize({320, 160});
  label->setScale(1);
  // The design size is half the window, so a unit is two pixels: 10.1 and 9.9 become 20.2 and
  // 19.8, and both must land on pixel 20, where the first picture had them.
  label->setPosition(10.1f, 9.9f);
  expectTheSamePicture();
}

TEST_F(LabelTest, KeepsItsGlyphsWhenOthersFillTheAtlas) {
  show(Label::createSystem("", 30, "Keep"), {20, 20});
  const Bitmap before = stage_.capture();
  Label* large = show(Label::createSystem("", 250, "天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏"), {0, 0});
  stage_.step();
  large->removeFromParent();
  // The first label was never changed, so it must find its glyphs again by itself after the large
  // ones crowded the atlas.
  EXPECT_TRUE(std::ranges::equal(stage_.capture(), before));
}

TEST_F(LabelTest, AFarLabelDrawsNoGlyphsUntilItComesIntoSight) {
  Label* shown = show(Label::createSystem("", 24, "Into sight"), {40, 60});
  shown->enableOutline(Color::kBlack, 2);
  shown->enableShadow(Color::kBlue, {3, -3}, 1);
  const Bitmap expected = stage_.capture();
  shown->removeFromParent();
  stage_.step();
  // Drops the page that the first picture filled; otherwise the checks for a null page below would
  // mean nothing.
  GlyphAtlas::release();

  // Just beyond each edge, where its outline and shadow would still not show.
  for (const Vec2 away : {Vec2(-250, 60), Vec2(750, 60), Vec2(40, -150), Vec2(40, 450)}) {
    Label* label = show(Label::createSystem("", 24, "Into sight"), away);
    label->enableOutline(Color::kBlack, 2);
    label->enableShadow(Color::kBlue, {3, -3}, 1);
    stage_.step();
    stage_.step();
    EXPECT_EQ(GlyphAtlas::acquire()->getPage(), nullptr) << away.x << ", " << away.y;
    label->setPosition(40, 60);
    EXPECT_TRUE(std::ranges::equal(stage_.capture(), expected)) << away.x << ", " << away.y;
    label->removeFromParent();
    GlyphAtlas::release();
  }
  // At the edge, a part of it shows.
  Label* edge = show(Label::createSystem("", 24, "Into sight"), {-100, 60});
  stage_.step();
  EXPECT_NE(GlyphAtlas::acquire()->getPage(), nullptr);
  edge->removeFromParent();
}

TEST_F(LabelTest, TheGlyphAtlasOutlivesItsLabelsUntilReleased) {
  Label* label = show(Label::createSystem("", 30, "Kept"), {20, 20});
  stage_.capture();
  // A weak pointer, so that the test itself does not keep the atlas alive.
  const std::weak_ptr<GlyphAtlas> atlas = GlyphAtlas::acquire();
  label->removeFromParent();
  stage_.step();
  EXPECT_FALSE(atlas.expired()) << "the next screen would draw its glyphs again";
  GlyphAtlas::release();
  EXPECT_TRUE(atlas.expired());
}

struct Listener : EditableLabelDelegate, KeyboardObserver {
  // Returning true refuses the change: "no" is never inserted, and the "a" cannot be deleted.
  bool onTextFieldInsertText(EditableLabel*, std::string_view text) override { return text == "no"; }
  bool onTextFieldDeleteBackward(EditableLabel*, std::string_view text) override { return text == "a"; }
  void keyboardWillShow(const KeyboardNotice& notice) override { heights.push_back(notice.end.getMaxY()); }
  void keyboardWillHide(const KeyboardNotice& notice) override { heights.push_back(notice.end.getMaxY()); }
  std::vector<float> heights;
};

TEST_F(LabelTest, TypingGoesToTheAttachedLabelAndMayBeRefused) {
  TextInput& input = TextInput::getInstance();
  // Gives the same rectangle for opening and closing, yet the notice of hiding must end at height
  // 0.
  input.setKeyboardSwitch([](bool) { return Rect(0, 0, 640, 120); });
  Listener listener;
  EditableLabel* label = EditableLabel::create("名字", "", 20);
  label->setDelegate(&listener);
  input.insertText("lost");
  // The placeholder's two characters, as nothing was attached to take the typed text.
  EXPECT_EQ(label->getContentSize().width, 40);

  label->attachKeyboard();
  for (const char* typed : {"a", "no", "你"}) input.insertText(typed);
  EXPECT_EQ(label->getString(), "a你");
  label->setMasked(true);
  // One bullet for each character, not for each of the four bytes.
  EXPECT_EQ(label->getContentSize(), Label::createSystem("", 20, "••")->getContentSize());
  input.deleteBackward();
  input.deleteBackward();
  // The first deletion took the whole CJK character and the second was refused, so "a" is left.
  // The line feed closes the keyboard, and what follows it is dropped.
  input.insertText("b\nlost");
  EXPECT_EQ(label->getString(), "ab");
  EXPECT_THAT(listener.heights, testing::ElementsAre(120, 0));

  // The label was never added to a scene, so once the pool lets go of it nothing owns it, and the
  // input must not stay open on a dead label.
  label->attachKeyboard();
  stage_.step();  // the pool lets go of the label
  EXPECT_FALSE(input.isOpen());
  // The input is one shared instance, so the switch would otherwise stay set for later tests.
  input.setKeyboardSwitch({});
}

}  // namespace
}  // namespace engine
