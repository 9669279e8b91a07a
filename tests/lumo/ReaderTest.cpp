/*
 * Checks how layout text becomes widgets, from single attribute values through whole files to a
 * layer that binds its buttons. The suite names are aliases of one fixture, so they only group the
 * results, and each test gets a fixture of its own. Layouts go to the stage's home folder and are
 * parsed by a WidgetReader, while LXMLMgr keeps parsed files between reads until it is emptied,
 * which writeLayout() does. Fonts and the custom creator belong to LumoMgr's config, which is
 * destroyed at the end of a test so that nothing carries over.
 */
#include "engine/text/TrueTypeConfig.h"
#include "lumo/node/LuLayer.h"
#include "tests/lumo/LumoTest.h"

namespace lumo {
namespace {

using testing::ElementsAre;
using Grammar = LumoTest;
using Reader = LumoTest;
using Config = LumoTest;
using LayoutNode = LumoTest;

// A value is one number, or two joined by one sign, and a leading minus belongs to the number.
// "2*3*4" gives 8 because the left side "2*3" counts as 2, which is then multiplied by 4. There
// are no exponents: "1e-3" is 1 - 3 = -2. The window names stand for the stage's 1136 × 640 and
// ignore case.
TEST_F(Grammar, NumbersTakeOneOperation) {
  const std::pair<std::string, float> cases[] = {
      {" 12.5 ", 12.5f}, {"abc", 0},   {"-5", -5}, {"WinWidth / 2", 568}, {"winheight-100", 540}, {"-winwidth", -1136},
      {"2*3*4", 8},      {"1e-3", -2}, {"3+4", 7}, {"1+2*3", 3},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(ParamUtil::readFloat(text), number) << text;
  // Blanks inside the text are dropped before the digits are read, so "7 5" is 75, and a trailing
  // unit ends the number. A negative value read as unsigned becomes 0 and does not wrap.
  EXPECT_EQ(ParamUtil::readPercent("7 5 %"), 75);
  EXPECT_EQ(ParamUtil::readInt("-1 2px"), -12);
  EXPECT_EQ(ParamUtil::readUInt("-3"), 0u);
}

// A list with too few numbers gives an empty result, and surplus numbers are ignored. Window names
// are not understood here, so "winwidth" counts as 0. String lists are trimmed only at the two
// ends of the whole text, which is why the second piece keeps its leading blank.
TEST_F(Grammar, ListsNeedEnoughPlainNumbers) {
  EXPECT_EQ(ParamUtil::readRect("1,2,3"), Rect());
  EXPECT_EQ(ParamUtil::readRect("1, 2,3,4,5"), Rect(1, 2, 3, 4));
  EXPECT_EQ(ParamUtil::readVec2("winwidth,-0.5"), Vec2(0, -0.5f));
  EXPECT_EQ(ParamUtil::readSize("7"), Size());
  std::vector<std::string> pieces;
  ParamUtil::readStringList(" a, b ", &pieces);
  EXPECT_THAT(pieces, ElementsAre("a", " b"));
}

// The first character is skipped whatever it is, then pairs of hex digits are read, each up to its
// first bad digit: in "x1g0203" the pair "1g" is 1. The three-part reader ignores a fourth pair,
// which the four-part reader takes as alpha, 0x80 = 128. With "#00ff" the two readers differ: the
// first fills in the missing blue with 0, the second gives black. The short form "#fff" is black
// in both.
TEST_F(Grammar, Colours) {
  const struct {
    std::string text;
    Color threeParts, fourParts;
  } cases[] = {
      {"Grey", {166, 166, 166}, {166, 166, 166}},
      {"#FF8000", {255, 128, 0}, {255, 128, 0}},
      {"#ff000080", {255, 0, 0}, {255, 0, 0, 128}},
      {"#00ff", {0, 255, 0}, {0, 0, 0}},
      {"#fff", {0, 0, 0}, {0, 0, 0}},
      {"", {0, 0, 0}, {0, 0, 0}},
      {"x1g0203", {1, 2, 3}, {1, 2, 3}},
  };
  for (const auto& [text, threeParts, fourParts] : cases) {
    EXPECT_EQ(ParamUtil::readColor3B(text), threeParts) << text;
    EXPECT_EQ(ParamUtil::readColor4B(text), fourParts) << text;
  }
}

// Words outside the accepted set fall back to a fixed value without failing: "on" is false, "up"
// gives Bottom, "grid" gives Vertical and "both" gives Any.
TEST_F(Grammar, KeywordsIgnoreCaseAndHaveDefaults) {
  EXPECT_TRUE(ParamUtil::readBool(" Yes "));
  EXPECT_FALSE(ParamUtil::readBool("on"));
  EXPECT_EQ(ParamUtil::readTextHalign("Center"), engine::TextHAlign::Center);
  EXPECT_EQ(ParamUtil::readTextValign("up"), engine::TextVAlign::Bottom);
  EXPECT_EQ(ParamUtil::readLayoutType("H"), LayoutType::Horizontal);
  EXPECT_EQ(ParamUtil::readLayoutType("grid"), LayoutType::Vertical);
  EXPECT_EQ(ParamUtil::readScrollDirection("both"), ScrollDirection::Any);
}

TEST_F(Config, TheFirstFontOfANameWinsUntilTheManagerIsDestroyed) {
  EXPECT_EQ(config().getDefaultFontDef(), nullptr);
  EXPECT_TRUE(config().pushFontDef({"z", LabelType::Ttf, "z.ttf", true}));
  EXPECT_TRUE(config().pushFontDef({"b", LabelType::Ttf, "b.ttf", true}));
  // A name that is already taken is refused and the first definition stays, as the path font/b.ttf
  // below shows.
  EXPECT_FALSE(config().pushFontDef({"b", LabelType::Ttf, "other.ttf", false}));
  EXPECT_EQ(config().getDefaultFontDef()->name, "b");
  EXPECT_EQ(LumoMgr::getInstance()->getTTFConfigWithFontName("b").file, "font/b.ttf");
  EXPECT_EQ(LumoMgr::getInstance()->getTTFConfigWithFontName("none").file, "");

  // The next getInstance() builds a new manager with an empty config, so the font is gone and the
  // image folder set by the fixture no longer prefixes the path.
  LumoMgr::destroy();
  EXPECT_EQ(config().getFontDefWithName("b"), nullptr);
  EXPECT_EQ(LumoMgr::getInstance()->getImageFullPath("a.png"), "a.png");
}

// Element and attribute names ignore case, but id values do not. An unknown element is dropped
// together with its children, which is how "lost" disappears. An empty attribute does not
// overwrite an earlier one, so the id stays "twin", whereas x="1" X="2" counts as one attribute
// given twice and the later value wins. The spelling "postion" is a working attribute name that
// sets the position.
TEST_F(Reader, NormalisesNamesAndSkipsWhatItDoesNotKnow) {
  Widget* root = show(R"(<?xml version="1.0"?><!-- a note -->
    <T:Box ID="Root"> stray text
      <unknown><t:box id="lost"/></unknown>
      <t:box id="twin" id="" postion="3,4" nonsense="1"><t:hbox id="twin"/></t:box>
      <t:box id="twin" x="1" X="2"/>
    </T:Box>)");
  ASSERT_EQ(root->getWidgetChildren().size(), 2u);
  EXPECT_EQ(find("Root"), root);
  EXPECT_EQ(find("root"), nullptr);
  EXPECT_EQ(find("lost"), nullptr);
  EXPECT_EQ(find("twin")->getPosition(), Vec2(3, 4));
  EXPECT_EQ(find<HBox>("twin"), nullptr) << "only the first widget with the id is considered";
  EXPECT_EQ(root->getWidgetChildren()[1]->getPositionX(), 2);
}

// The creator receives the name in lower case, "badge" for Badge. The widget it returns then gets
// its id, size and placement from the attributes like a built-in one.
TEST_F(Reader, AsksTheCustomCreatorForOtherNames) {
  struct Creator : CustomWidgetCreator {
    Widget* createWidget(const std::string& name) override { return name == "badge" ? ShapeCircle::create() : nullptr; }
    std::vector<std::string> elementNames() const override { return {"badge"}; }
  };
  config().setCustomWidgetCreator(std::make_unique<Creator>());
  show(R"(<t:box><Badge id="new" size="10,10" left="5"/></t:box>)");
  EXPECT_EQ(find<ShapeCircle>("new")->getPosition(), Vec2(5, 0));
}

// Attributes on the include replace those of the included root before its children are placed: at
// width 80 the mark sits at 80 - 5 = 75, and at the file's own 50 it sits at 45. Children of an
// include are ignored. An include without a file, or with a missing one, adds nothing, so the
// height is 20 + 20 = 40.
TEST_F(Reader, AnIncludeOverridesTheAttributesOfItsRoot) {
  stage.expectMissing("absent.xml");
  writeLayout("row.xml", R"(<t:box id="row" size="50,20"><t:box id="mark" size="5,5" right="0"/></t:box>)");
  Widget* root = show(R"(<t:vbox>
      <t:include file="row.xml" id="wide" width="80"><t:box id="ignored"/></t:include>
      <t:include/><t:include file="absent.xml"/>
      <t:include file="row.xml" cache="no"/>
    </t:vbox>)");
  EXPECT_EQ(root->getContentSize(), Size(80, 40));
  EXPECT_EQ(WidgetHelper::findBoxByID(find("wide"), "mark")->getPositionX(), 75);
  EXPECT_EQ(WidgetHelper::findBoxByID(find("row"), "mark")->getPositionX(), 45);
  EXPECT_EQ(find("ignored"), nullptr);
}

TEST_F(Reader, KeepsALayoutReadWithTheCacheUntilTheCacheIsEmptied) {
  writeLayout("kept.xml", R"(<t:box size="10,10"/>)");
  const auto sizeRead = [](bool cache) {
    WidgetReader* reader = WidgetReader::create("");
    return reader->loadLXML("kept.xml", cache) ? reader->getRootWidget()->getContentSize() : Size();
  };
  EXPECT_EQ(sizeRead(true), Size(10, 10));
  // This writes the file directly because writeLayout() would also empty the cache that is being
  // tested.
  stage.home().write("lxml/kept.xml", R"(<t:box size="20,20"/>)");
  EXPECT_EQ(sizeRead(true), Size(10, 10));
  EXPECT_EQ(sizeRead(false), Size(20, 20));
  EXPECT_EQ(sizeRead(true), Size(10, 10)) << "a read without the cache replaced the kept layout";

  LXMLMgr::getInstance()->removeAllLXML();
  EXPECT_EQ(sizeRead(true), Size(20, 20));
}

// Whatever makes a load fail, the reader itself still exists, has no root and answers lookups with
// null, while LuNode::create() returns null. ping.xml and pong.xml include each other, so the loop
// shows only one file further on and must end in an error, not in endless recursion.
TEST_F(Reader, BadFilesFailTheLoad) {
  stage.expectMissing("absent.xml");
  writeLayout("broken.xml", "<t:box><t:label text=oops/></t:box>");
  writeLayout("comment.xml", "<!-- nothing -->");
  writeLayout("ping.xml", R"(<t:box><t:include file="pong.xml"/></t:box>)");
  writeLayout("pong.xml", R"(<t:box><t:include file="ping.xml"/></t:box>)");
  for (const char* name : {"absent.xml", "broken.xml", "comment.xml", "ping.xml"}) {
    const WidgetReader* reader = WidgetReader::create(name);
    EXPECT_EQ(reader->getRootWidget(), nullptr) << name;
    EXPECT_EQ(reader->findLabelByID("any"), nullptr) << name;
    EXPECT_EQ(LuNode::create(name), nullptr) << name;
  }
  EXPECT_TRUE(stage.log().contains("malformed layout lxml/broken.xml"));
  EXPECT_TRUE(stage.log().contains("lxml/ping.xml includes itself"));
}

// A state takes the first child that yields a widget: the unknown element is passed over, the 30 ×
// 20 box sets the button's size and the 1 × 1 box is left out. An empty state stays null.
TEST_F(Reader, StateWidgetsAreNotFoundById) {
  auto* button = show<Button>(R"(<t:button>
      <a:up><unknown/><t:box id="up" size="30,20"/><t:box size="1,1"/></a:up><a:down/>
    </t:button>)");
  EXPECT_EQ(button->getContentSize(), Size(30, 20));
  EXPECT_EQ(button->getDownState(), nullptr);
  EXPECT_EQ(find("up"), nullptr);
}

struct Screen : LuLayer {
  void handlerButton(Widget* button, TouchType type) override {
    if (type != TouchType::Click) return;
    // The layer may lose its last owner here, yet the next line still uses the button and a
    // member. Whoever calls the handler must keep both alive until it returns.
    if (button->getId() == "close") removeFromParent();
    clicked->push_back(button->getId());
  }
  // Owned by the test, which sets it before the first tap and keeps it longer than the layer.
  std::vector<std::string>* clicked = nullptr;
};

// Only flagged buttons without child widgets are bound, at any depth. "plain" lacks the flag,
// "parent" has a child and "box" is not a button, which leaves "nested" and "close".
TEST_F(LayoutNode, BindsFlaggedLeafButtonsAndSurvivesClosingItself) {
  writeLayout("screen.xml", R"(<t:hbox ignoreanchor="false">
      <t:button id="plain" size="50,50"/>
      <t:button id="parent" size="50,50" autotouchcallfunc="true"><t:box/></t:button>
      <t:box><t:button id="nested" size="50,50" autotouchcallfunc="true"/></t:box>
      <t:box id="box" size="50,50" touchenabled="true" autotouchcallfunc="true"/>
      <t:button id="close" size="50,50" autotouchcallfunc="true" cd="1"/>
    </t:hbox>)");
  std::vector<std::string> clicked;
  // The weak handle does not keep the layer alive, so once it has removed itself from the scene,
  // get() returning null shows that it was destroyed.
  const engine::WeakHandle screen(engine::makeWith<Screen>(&Screen::initWithLxml, "screen.xml"));
  screen->clicked = &clicked;
  stage.scene().addChild(screen);
  EXPECT_EQ(screen->getContentSize(), Size(250, 50));

  // The five items are 50 wide, so x = 25, 75, up to 225 hits the middle of each. "close" comes
  // last because it takes the layer away.
  for (int x = 25; x < 250; x += 50) stage.tap({x, 40});
  EXPECT_THAT(clicked, ElementsAre("nested", "close"));
  EXPECT_EQ(screen.get(), nullptr);
}

}  // namespace
}  // namespace lumo
