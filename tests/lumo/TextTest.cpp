/*
 * Drives labels, counting labels and text fields built from markup strings, and compares what a
 * widget reports with what its inner engine label really shows. The label tests change text, font
 * or fit width and then read both sides. The field tests share a fixture whose fake keyboard
 * covers the lower 300 units, so focus, typing and the lift of the scene can be checked together.
 * Input state lives in one shared text input object, which the fixture must reset when it ends.
 */
#include "engine/text/Label.h"
#include "tests/lumo/LumoTest.h"

namespace lumo {
namespace {

using Labels = LumoTest;

TEST_F(Labels, FollowTheirTextInTheDimensionsNotRequested) {
  auto* label = show<Label>("<t:label text='one two three four' fontsize='20'/>");
  const Size line = label->getContentSize();
  // The markup break and the two characters backslash and n both become real line breaks in the
  // inner label, while getString gives back the text exactly as it was set.
  label->setString("one<br/>two\\nthree");
  EXPECT_EQ(label->getString(), "one<br/>two\\nthree");
  EXPECT_EQ(label->getInnerLabel()->getString(), "one\ntwo\nthree");
  EXPECT_LT(label->getWidth(), line.width / 2);

  // With the width alone requested, the text wraps at 100 and the height still follows it. More
  // than 1.5 line heights proves that there is a second line.
  label->setWidth(100);
  label->setString("one two three four");
  EXPECT_EQ(label->getWidth(), 100);
  EXPECT_GT(label->getHeight(), line.height * 1.5f);
  label->setDimensions(60, 10);
  label->setString("five six seven");
  EXPECT_EQ(label->getContentSize(), Size(60, 10));
}

TEST_F(Labels, KeepTheirLookAcrossFonts) {
  config().pushFontDef({"body", LabelType::Ttf, "hkyt.ttf", true});
  config().pushFontDef({"title", LabelType::Ttf, "hkktl.ttf", false});
  config().pushFontDef({"digits", LabelType::Bitmap, "num_red.fnt", false});
  auto* label = show<Label>("<t:label text='1\\n2' fontsize='30' textcolor='red' align='right' border='2'/>");
  // The registered names resolve to a file below font/, whereas "arial" has no definition and is
  // passed on as it stands.
  const std::pair<const char*, const char*> fonts[] = {
      {"title", "font/hkktl.ttf"}, {"arial", "arial"}, {"body", "font/hkyt.ttf"}};
  for (const auto& [name, file] : fonts) {
    label->setFontName(name);
    // The inner label is fetched again in each round, so nothing here depends on setFontName
    // keeping the same object.
    const engine::Label& inner = *label->getInnerLabel();
    EXPECT_EQ(inner.getFontName(), file);
    EXPECT_EQ(inner.getLineCount(), 2) << name;
    EXPECT_EQ(inner.getHorizontalAlignment(), engine::TextHAlign::Right) << name;
    EXPECT_EQ(inner.getTrueTypeConfig().outline, 2) << name;
    EXPECT_EQ(label->getFontSize(), 30) << name;
    EXPECT_EQ(label->getTextColor(), Color::kRed) << name;
  }
  label->setTextColor("00ff00");
  EXPECT_EQ(label->getTextColor(), Color::kGreen);

  label->setFontName("digits");
  EXPECT_EQ(label->getInnerLabel()->getKind(), engine::Label::Kind::Bitmap);
  EXPECT_GT(label->getWidth(), 0);
  // A single child shows that the TrueType label did not stay behind when the bitmap one took
  // over.
  EXPECT_EQ(label->getChildrenCount(), 1u);
}

TEST_F(Labels, AFittedTextShrinksToItsRoomThenWrapsThenEndsInAnEllipsis) {
  auto* label = show<Label>("<t:label size='300,56' align='center' fitwidth='200' minfontsize='16' fontsize='28'/>");
  // This reference is used to the end of the test, so setString and setFitWidth must go on using
  // the same inner label here.
  const engine::Label& inner = *label->getInnerLabel();
  label->setString("Mail");
  EXPECT_EQ(label->getFontSize(), 28) << "a short text keeps its size";
  EXPECT_EQ(inner.getLineCount(), 1);

  label->setString("Welcome to the harbour");
  EXPECT_LT(label->getFontSize(), 28);
  EXPECT_GE(label->getFontSize(), 16);
  EXPECT_EQ(inner.getLineCount(), 1);
  EXPECT_EQ(label->getContentSize(), Size(300, 56)) << "the label keeps its size";

  label->setString("Welcome back to the harbour town of the north");
  EXPECT_EQ(label->getFontSize(), 16);
  EXPECT_EQ(inner.getLineCount(), 2) << "at the smallest size the lines wrap within the room";
  EXPECT_EQ(inner.getString(), "Welcome back to the harbour town of the north");
  EXPECT_LE(inner.getDimensions().width, 200);
  // The room is 200 wide in a label of 300, so centring leaves (300 - 200) / 2 = 50 on its left.
  EXPECT_FLOAT_EQ(inner.getPosition().x, 50) << "the room is in the middle";

  const std::string tale(400, 'a');
  label->setString("A tale " + tale);
  EXPECT_TRUE(inner.getString().ends_with("\u2026"));
  EXPECT_LE(inner.getContentSize().height, 56);
  EXPECT_EQ(label->getString(), "A tale " + tale) << "the text as set is kept whole";

  // A fit width of 0 turns fitting off: the font returns to 28 and the text that was cut comes
  // back whole.
  label->setFitWidth(0, 16);
  EXPECT_EQ(label->getFontSize(), 28);
  EXPECT_EQ(inner.getString(), "A tale " + tale);
}

TEST_F(Labels, AnIntLabelCountsToExactlyItsTarget) {
  auto* label = show<IntLabel>("<t:intlabel text='0'/>");
  label->setNumber(100);
  stage.wait(0.5f);
  EXPECT_NEAR(label->getNumber(), 50, 3);
  // A new target in mid-count first finishes the old one: the number jumps from about 50 to 100
  // and counts on from there. The new target is no multiple of 128, the step between floats of
  // this size, so a count kept in single precision would miss it.
  label->setNumber(2'147'483'001);
  EXPECT_EQ(label->getNumber(), 100);
  stage.wait(1.1f);
  EXPECT_EQ(label->getString(), "2147483001");

  label->setDuration(0);
  label->setNumber(-7);
  stage.step();
  EXPECT_EQ(label->getString(), "-7");
}

/// Two fields, at y 120 and 400, and a keyboard that is 300 high.
class Fields : public LumoTest {
 protected:
  Fields() {
    // The keyboard reaches up to y 300, so it covers the low field at 120 and leaves the high one
    // at 400 free.
    input.setKeyboardSwitch([](bool) { return Rect(0, 0, 1136, 300); });
    show(R"(<t:box><t:textfield id="low" pos="100,120" size="200,40" fontsize="20" maxnum="6"/>
                   <t:textfield id="high" pos="100,400" size="200,40" fontsize="20"/></t:box>)");
    low = find<TextField>("low");
    high = find<TextField>("high");
  }
  // The text input outlives the fixture, so the switch is taken out again or later tests would
  // still get this keyboard.
  ~Fields() override { input.setKeyboardSwitch(nullptr); }

  engine::TextInput& input = engine::TextInput::getInstance();
  TextField* low;
  TextField* high;
};

// The limit of 6 counts characters, not bytes: the first text is 5 characters in 10 bytes. "xy"
// arrives in one piece and would make 7, so it is refused whole, and of "123" the 1 alone still
// fits.
TEST_F(Fields, TypingStopsAtTheLimit) {
  stage.tap(low);
  stage.type("ab一二é");
  input.insertText("xy");
  stage.type("123");
  EXPECT_EQ(low->getString(), "ab一二é1");

  // Returning true from the callback keeps the character. Of the five erasures the first two
  // remove 1 and é, and the other three all stop at 二.
  low->setCallfuncDeleteBackward([](std::string_view deleted) { return deleted == "二"; });
  stage.eraseTyped(5);
  EXPECT_EQ(low->getString(), "ab一二");
}

TEST_F(Fields, LongTextScrollsToKeepItsEndInView) {
  stage.tap(high);
  stage.type("a line that is far longer than the field is wide");
  const engine::Label& text = *input.getTarget();
  // The right end of the text stays at 185 inside the field of 200, so its beginning runs out on
  // the left.
  EXPECT_FLOAT_EQ(text.getPositionX() + text.getContentSize().width, 185);
}

TEST_F(Fields, TheSceneIsLiftedWhileAFieldWouldBeCovered) {
  stage.tap(low);
  // The lift is the part of the field's height that the keyboard hides: 300 - 120 = 180.
  EXPECT_EQ(stage.scene().getPositionY(), 180);
  stage.tap(high);
  stage.type("x");
  EXPECT_EQ(high->getString(), "x");
  EXPECT_FALSE(low->isAttached());
  EXPECT_EQ(stage.scene().getPositionY(), 0);

  stage.tap(low);
  stage.type("y");
  EXPECT_EQ(low->getString(), "y");
  EXPECT_EQ(stage.scene().getPositionY(), 180);
}

TEST_F(Fields, EveryWayOutClosesTheKeyboardAndLowersTheScene) {
  // The removal has to come last, because it takes the fields out of the scene and no later round
  // could tap them.
  const std::function<void()> ways[] = {[this] {
                                          stage.tap({900, 500});
                                        },
                                        [this] { stage.closeKeyboard(); }, TextField::detachIME,
                                        [this] { low->getParent()->removeFromParent(); }};
  // Removing the box would otherwise destroy the field, and the checks after it still read its
  // state.
  const engine::Handle keptAlive = low;
  for (const auto& leave : ways) {
    stage.tap(low);
    // Without an open keyboard at the start of a round, the checks below would pass without
    // proving anything.
    ASSERT_TRUE(input.isOpen());
    leave();
    EXPECT_FALSE(input.isOpen());
    EXPECT_FALSE(low->isAttached());
    EXPECT_EQ(stage.scene().getPositionY(), 0);
  }
}

TEST_F(Fields, ATapBesideAFieldReachesTheWidgetThere) {
  // One widget drawn beneath the fields and one above them, both clear of the fields.
  std::vector<std::string> tapped;
  const auto addBeside = [&](const std::string& name, float x, int z) {
    Widget* beside = Widget::create();
    beside->setContentSize({100, 40});
    beside->setPosition({x, 120});
    beside->setTouchEnabled(true);
    // The name is captured by value since the parameter is gone once addBeside returns. The list
    // is captured by reference and outlives the taps.
    beside->setTouchCallfunc([&tapped, name](Widget*, TouchType type) {
      if (type == TouchType::Click) tapped.push_back(name);
    });
    low->getParent()->addChild(beside, z);
    return beside;
  };
  Widget* beneath = addBeside("beneath", 400, -1);
  Widget* above = addBeside("above", 600, 1);
  // The second round starts with the keyboard open: its first tap must close the keyboard and
  // still click the widget it hits.
  for (const bool typing : {false, true}) {
    if (typing) stage.tap(low);
    stage.tap(beneath);
    stage.tap(above);
  }
  EXPECT_EQ(tapped, (std::vector<std::string>{"beneath", "above", "beneath", "above"}));
  EXPECT_FALSE(low->isAttached()) << "the tap beside it closed the keyboard";
}

}  // namespace
}  // namespace lumo
