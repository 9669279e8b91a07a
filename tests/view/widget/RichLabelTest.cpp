/*
 * Checks rich text in two stages: `decodeMarkup` cuts a string into tag records, and `RichLabel`
 * lays such text out as labels and pictures on lines. The markup tests turn the records into a
 * compact string through `describe` and compare that, while the label tests measure children and
 * sizes. `plainText` goes ahead of the decoder and prepares foreign text so that it comes out as
 * words.
 */
#include "Classes/view/common/widget/rich/RichLabel.h"

#include "Classes/view/common/QualityColors.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

using testing::ElementsAre;

/// "font(color=red,text=B) br()"
std::string describe(const std::vector<TagInfo>& records) {
  // A font record with nothing but a text is written as "[text]", so an empty run between two tags
  // appears as "[]". Any further attribute, such as plain=1, brings the long form.
  std::string text;
  for (const TagInfo& record : records) {
    std::string attrs;
    for (const auto& [key, value] : record.attrs) {
      if (!attrs.empty()) attrs += ',';
      attrs.append(key).append(1, '=').append(value);
    }
    const bool isPlainRun = record.tagName == "font" && record.attrs.size() == 1 && record.find("text");
    text += isPlainRun ? '[' + *record.find("text") + ']' : record.tagName + '(' + attrs + ')';
  }
  return text;
}

TEST(RichMarkupTest, CutsTextIntoRecords) {
  // Some rules the table pins down: of a repeated attribute the first value counts; a <br/> inside
  // a font splits it into two records with the same attributes, whereas a newline cuts the string
  // first and leaves both halves of the tag as text; fonts do not nest, so an inner one adds its
  // attributes to the outer and stays in its text.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"A<font color='red'>B</font>C<br/>D", "[A]font(color=red,text=B)[C]br()[D]"},
      {"a<BR/>b[br/]c\nd<Br/>e<br />", "[a]br()[b]br()[c]br()[d<Br/>e<br />]"},
      {"<img src='a.png'/><img src='a.png' />", "[]img(src=a.png)[]img(src=a.png)[]"},
      {"<FONT COLOR = \"Red\" color='blue' font='A b' k='x=y'>t</xyz>", "[]font(color=Red,font=Ab,k=y,text=t)[]"},
      {"<font size='9'>a<br/>b</font>", "[]font(size=9,text=a)br()font(size=9,text=b)[]"},
      {"<font size='9'>a\nb</font>", "[<font size='9'>a]br()[b</font>]"},
      {"<font size='9'/>", "[]font(size=9)[]"},
      {"<font a='1'>x<font b='2'>y</font>z</font>", "[]font(a=1,b=2,text=x<font b='2'>y)[z</font>]"},
      {"<font>a</font><hr id='1'/><img src=a/><img src='a", "[<font>a</font><hr id='1'/><img src=a/><img src='a]"},
      {"a<!|!>b<img src='c'/>d", "[a<!|!>b]img(src=c)[d]"},
  };
  for (const auto& [markup, records] : cases) EXPECT_EQ(describe(Helper::decodeMarkup(markup)), records) << markup;
}

TEST(RichMarkupTest, ShowsAnotherPlayersTextAsItStands) {
  // An opening bracket gets a record of its own, which leaves the rest of the tag without a start.
  // A newline becomes a space, so the text cannot add lines.
  const std::pair<const char*, const char*> cases[] = {
      {"<font size='60'>x</font>", "[]font(plain=1,text=<)[font size='60'>x]font(plain=1,text=<)[/font>]"},
      {"a[br/]b\nc", "[a]font(plain=1,text=[)[br/]b c]"},
      {"plain", "[plain]"},
  };
  for (const auto& [text, records] : cases) {
    EXPECT_EQ(describe(Helper::decodeMarkup(Helper::plainText(text))), records) << text;
  }
  // In colour, the words are read as nothing but words.
  EXPECT_EQ(describe(Helper::decodeMarkup(Helper::plainText("Bo size='60' <b", "#00ff00"))),
            "[]font(color=#00ff00,text=Bo size)[]font(color=#00ff00,text==)[]font(color=#00ff00,text='60' )[]"
            "font(color=#00ff00,text=<)[]font(color=#00ff00,text=b)[]");
}

TEST(RichMarkupTest, ReadsTextOfAnyLength) {
  // Long enough that a parser recursing once per character could exhaust the stack.
  const std::string longText(200'000, 'x');
  const std::vector<TagInfo> records =
      Helper::decodeMarkup(longText + "<font k='" + longText + "'>" + longText + "</font>");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(*records[0].find("text"), longText);
  EXPECT_EQ(*records[1].find("text"), longText);
}

class RichLabelTest : public WidgetTest {
 protected:
  RichLabel* showText(const std::string& text, Attributes attributes = {}) {
    attributes.emplace_back("text", text);
    return show(RichLabel::create(), attributes);
  }
};

TEST_F(RichLabelTest, WrapsBetweenCharactersAndAlignsEachLine) {
  // At size 20 a CJK character is 20 wide and a line 24 high; the coin is 40 by 40.
  RichLabel* label =
      showText("一二<font color='#ff0000'>三四五六七</font><img src='ui/coin.png'/><img src='ui/coin.png'/>",
               {{"width", "100"}, {"vgap", "4"}, {"align", "right"}});
  // Five characters fill the first line. The second takes 40 of text and one coin, 80 in all;
  // another coin would make 120, so it drops to a third line.
  EXPECT_THAT(texts(label), ElementsAre("一二", "三四五", "六七"));
  EXPECT_EQ(label->getContentSize(), Size(100, 24 + 4 + 40 + 4 + 40));

  const engine::Vector<Node> nodes = label->getChildren();
  EXPECT_EQ(dynamic_cast<engine::Label&>(*nodes[2]).getTextColor(), Color::kRed);
  // Right alignment leaves 100 - 80 = 20 at the left. The line's bottom is at 40 + 4 = 44, and
  // centring 24 within 40 adds 8.
  EXPECT_EQ(nodes[2]->getBoundingBox(), Rect(20, 52, 40, 24));  // centred against the coin
  EXPECT_EQ(nodes[4]->getBoundingBox(), Rect(60, 0, 40, 40));

  label->setText("");
  EXPECT_EQ(label->getContentSize(), Size(100, 0));
  // Two lines of 24: the second break in a row adds no empty line. Without a set width the label
  // is as wide as its longest line.
  EXPECT_EQ(showText("一<br/><br/>二三")->getContentSize(), Size(40, 48));
}

TEST_F(RichLabelTest, KeepsWordsTogetherOnlyWhenAsked) {
  RichLabel* label = showText("0000 0000 000000000000 0", {{"width", "90"}});
  EXPECT_EQ(texts(label).front(), "0000 000");
  label->setWordWrap(true);
  // Nine characters do not fit, so the second word moves down whole. The word of twelve is longer
  // than any line and is cut after eight; its last four share a line with the next word.
  EXPECT_THAT(texts(label), ElementsAre("0000", "0000", "00000000", "0000 0"));
}

TEST_F(RichLabelTest, PlacesOneCharacterWhereNoneFits) {
  // Each line takes at least one character even if it is too wide, or the layout would never get
  // past it.
  EXPECT_THAT(texts(showText("一二三", {{"width", "5"}})), ElementsAre("一", "二", "三"));
}

TEST_F(RichLabelTest, ShowsNoPictureFromOutsideTheImageDirectory) {
  const std::string absolute = test::assetFolder() / "zh-cn/image/ui/coin.png";
  game_.expectMissing("absent.png");
  // The first two name a picture that does exist, so they are turned down for their path and not
  // because the file is absent.
  for (const std::string& source : {absolute, std::string("../image/ui/coin.png"), std::string("absent.png")}) {
    EXPECT_EQ(showText("<img src='" + source + "'/>")->getChildrenCount(), 0u) << source;
  }
}

TEST_F(RichLabelTest, NamesHeroesAndItemsInTheirQualitysColour) {
  RichLabel* label = showText(
      "<hero id='5' cid='10001' quality='7'/><item cid='1001'/><item cid='987654'/>"
      "<hero type='image' cid='10001'/><other id='1'>hidden</other>");
  EXPECT_THAT(texts(label), ElementsAre("Aren", "Herbal Tea"));
  const std::vector<engine::Label*> names = game_.findEvery<engine::Label>(label);
  EXPECT_EQ(names[0]->getTextColor(), getColorWithHeroQuality(HeroQualityEnum::Purple));
  EXPECT_EQ(names[1]->getTextColor(), Color::kWhite);
  // The unknown item, the hero of type image and the unknown tag take up no width either.
  EXPECT_EQ(label->getWidth(), names[0]->getContentSize().width + names[1]->getContentSize().width);
}

}  // namespace
}  // namespace velmora
