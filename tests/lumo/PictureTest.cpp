/*
 * Shows small layouts built from generated pictures and checks the size a widget reports, the
 * colours that reach a captured frame, and how image, repeat and timer widgets react to later
 * setter calls. The fixture writes its pictures before a test body runs, so layouts can name them
 * at once. Sizes are read straight after building, while pixel and timer checks first let the
 * stage render or run for a while. The last test loads a larger gallery layout, works a few of its
 * widgets and saves a shot.
 */
#include "engine/platform/Files.h"
#include "lumo/action/RadialBlurTo.h"
#include "tests/lumo/LumoTest.h"

namespace lumo {
namespace {

class Pictures : public LumoTest {
 protected:
  Pictures() {
    writePicture("green.png", 20, 10, Color::kGreen);
    engine::Bitmap halves(64, 64, Color::kRed);
    // Columns 32 to 63 of each row turn blue, so the picture changes from red to blue at x = 32.
    for (int y = 0; y < 64; ++y) std::fill_n(&halves.at(32, y), 32, Color::kBlue);
    halves.savePng(stage.home().write("image/halves.png", ""));
  }
};

// A width attribute replaces only that side of the picture's size. A row of n copies measures n
// pictures plus n - 1 gaps: 3 × 20 + 2 × 2 = 64 across, or 3 × 10 - 2 × 2 = 26 upwards. The count
// 65535 gives 110 because it is cut to ten copies, 10 × 20 - 9 × 10. A progress timer takes the
// picture's size even over its own size attribute.
TEST_F(Pictures, TakeTheirSizeFromWhatTheyShow) {
  stage.expectMissing("absent.png");
  const std::pair<std::string, Size> cases[] = {
      {"image src='green.png'", {20, 10}},
      {"image src='green.png' width='50'", {50, 10}},
      {"image src='green.png' rect='0,0,5,6'", {5, 6}},
      {"image src='absent.png' size='9,9' filter='blur'", {9, 9}},
      {"scaleimage src='green.png' width='300'", {300, 10}},
      {"progressimage src='green.png'", {20, 10}},
      {"repeatimage src='green.png' repeat='3' gap='2'", {64, 10}},
      {"repeatimage src='green.png' repeat='3' gap='-2' direction='v'", {20, 26}},
      {"repeatimage src='green.png' repeat='0' gap='2'", {0, 0}},
      {"repeatimage src='absent.png' repeat='2'", {0, 0}},
      {"repeatimage src='green.png' repeat='65535' gap='-10'", {110, 10}},
      {"progresstimer size='99,99' src='green.png'", {20, 10}},
      {"progresstimer src='absent.png' percent='50'", {0, 0}},
      {"shapecircle width='10'", {10, 0}},
  };
  for (const auto& [element, size] : cases) EXPECT_EQ(show("<t:" + element + "/>")->getContentSize(), size) << element;
  // show() leaves earlier roots on the scene, so this frame runs with the widgets of the whole
  // table, those with a missing picture included.
  stage.step();
}

TEST_F(Pictures, AreDrawnAsTheirAttributesSay) {
  // The content is 99 × 99 and the stencil 50 × 50, so x = 25 falls inside the stencil and x = 75
  // outside it. Inverting the clip therefore swaps the two colours.
  const std::string stencil =
      "<a:stencil><t:shaperect size='50,50'/></a:stencil><t:image src='green.png' size='99,99'/>";
  // Stretched to 100 wide, the picture is red at 25 and blue at 75. As a pattern it keeps its 64
  // pixels, so 75 lands on column 11 of the second copy, which is red. Gray turns pure red into
  // 0.299 × 255 = 76 and pure blue into 0.114 × 255 = 29. Written 'Gray', the filter is not
  // applied: yellow multiplies the plain colours, which leaves red as it is and turns blue black.
  const struct {
    std::string xml;
    Color at25, at75;  // along the line y = 25
  } cases[] = {
      {"<t:image src='halves.png' size='100,50'/>", Color::kRed, Color::kBlue},
      {"<t:image src='halves.png' size='100,50' repeattype='pattern'/>", Color::kRed, Color::kRed},
      {"<t:image src='halves.png' size='100,50' filter='gray'/>", {76, 76, 76}, {29, 29, 29}},
      {"<t:image src='halves.png' size='100,50' filter='Gray' color='yellow'/>", Color::kRed, Color::kBlack},
      {"<t:progressimage src='green.png' size='100,50' percent='50'/>", Color::kGreen, Color::kBlack},
      {"<t:progressimage src='green.png' size='100,50' percent='-5'/>", Color::kBlack, Color::kBlack},
      {"<t:shaperect size='50,50' opacity='128' bgcolor='white'/>", {128, 128, 128}, Color::kBlack},
      {"<t:shapecircle size='100,50' bgcolor='blue'/>", Color::kBlue, Color::kBlue},
      {"<t:clipview>" + stencil + "</t:clipview>", Color::kGreen, Color::kBlack},
      {"<t:clipview inverted='true'>" + stencil + "</t:clipview>", Color::kBlack, Color::kGreen},
  };
  for (const auto& [xml, at25, at75] : cases) {
    Widget* widget = show(xml);
    const engine::Bitmap frame = stage.capture();
    EXPECT_EQ(colorAt(frame, 25, 25), at25) << xml;
    EXPECT_EQ(colorAt(frame, 75, 25), at75) << xml;
    // Areas that a case leaves bare are expected to be black, so its widget must be gone before
    // the next capture.
    widget->removeFromParent();
  }
}

TEST_F(Pictures, BlursMixNeighbouringColours) {
  auto* image = show<Image>("<t:image src='halves.png' filter='blur' blurradius='8'/>");
  // Column 30 lies in the red half, two columns from the border, so the blur mixes in some blue
  // while red still prevails.
  const Color blurred = colorAt(stage.capture(), 30, 30);
  EXPECT_TRUE(blurred.b > 50 && blurred.r > blurred.b);

  image->setFilter(Image::FilterType::RadialBlur);
  // The target of 150 ends as 100, where the strength is capped. The wait of 0.3 s outlasts the
  // 0.2 s action.
  image->runAction(RadialBlurTo::create(0.2f, 150));
  stage.wait(0.3f);
  EXPECT_EQ(image->getRadialBlurStrength(), 100);
  // The picture's centre is (32, 32), and the line from (30, 30) to it stays in the red half, so
  // no blue is picked up.
  EXPECT_EQ(colorAt(stage.capture(), 30, 30), Color::kRed) << "it streaks towards the centre, not across it";
  EXPECT_THAT(stage.log().lines(engine::LogLevel::Error), testing::IsEmpty());
}

TEST_F(Pictures, AnImageIgnoresEmptyAndRepeatedSources) {
  writePicture("res/green.png", 7, 7);
  Image* image = Image::createWithFormat("%s.png", "green");
  image->setSource("");
  // Asking for the name already shown changes nothing, although this call looks in the res folder,
  // where the file is 7 × 7. The same call loads that file once another picture has been shown in
  // between.
  image->setResSource("green.png");
  EXPECT_EQ(image->getContentSize(), Size(20, 10));
  image->setSource("halves.png");
  image->setResSource("green.png");
  EXPECT_EQ(image->getContentSize(), Size(7, 7));
}

TEST_F(Pictures, ARowOfCopiesDrawsNoMoreThanItHasRoomFor) {
  RepeatImage* row = RepeatImage::create("green.png");
  // Both 65536 and 1 << 32 have zeros in their low 16 bits, so narrowing them to uint16_t before
  // applying the bound would give 0 copies.
  const std::pair<int64_t, uint16_t> cases[] = {
      {3, 3}, {-1, 0}, {65'535, RepeatImage::kMostCopies}, {65'536, RepeatImage::kMostCopies}, {int64_t{1} << 32, 10}};
  for (const auto& [count, drawn] : cases) {
    row->setRepeatCnt(count);
    EXPECT_EQ(row->getRepeatCnt(), drawn) << count;
  }
  // The count stands at 10 after the last case, so the new bound has to act on it at once, without
  // another setRepeatCnt().
  row->setMostCopies(5);
  EXPECT_EQ(row->getRepeatCnt(), 5) << "a lower bound lowers the count";
  row->setRepeatCnt(4);
  EXPECT_EQ(row->getRepeatCnt(), 4);
}

TEST_F(Pictures, AProgressTimerCarriesOutEachRequestOnce) {
  // From 20 to 80 the timer passes 50 at half time; without frompercent it starts at 0 and passes
  // 40. A frompercent without topercent leaves the value at 0.
  const struct {
    std::string attributes;
    float halfway, end;
  } cases[] = {{"percent='40'", 40, 40},
               {"frompercent='20' topercent='80' duration='1'", 50, 80},
               {"topercent='80' duration='1'", 40, 80},
               {"frompercent='20' duration='1'", 0, 0}};
  for (const auto& [attributes, halfway, end] : cases) {
    auto* timer = show<ProgressTimer>("<t:progresstimer src='green.png' " + attributes + "/>");
    stage.wait(0.5f);
    EXPECT_NEAR(timer->getPercentage(), halfway, 2) << attributes;
    stage.wait(0.6f);
    EXPECT_EQ(timer->getPercentage(), end) << attributes;
    // A colour change brings the percentage back to 0, and the request from the layout is not
    // carried out again.
    timer->setColor(Color::kRed);
    EXPECT_EQ(timer->getPercentage(), 0) << attributes;
  }
}

TEST_F(Pictures, TheGalleryShowsEveryElement) {
  engine::Files::getInstance().setSearchPaths({test::sourceFolder() / "tests/lumo", "assets/zh-cn/"});
  config().pushFontDef({"yuanti", LabelType::Ttf, "hkyt.ttf", true});
  config().pushFontDef({"art_power", LabelType::Bitmap, "num_power.fnt", false});
  LuNode* gallery = LuNode::create("gallery/gallery.xml");
  ASSERT_NE(gallery, nullptr);
  const WidgetReader& reader = *gallery->getUIReader();
  stage.scene().addChild(gallery);
  gallery->ignoreAnchorPointForPosition(true);

  Image* radial = reader.findImageByID("radial");
  radial->setFilter(Image::FilterType::RadialBlur);
  radial->setRadialBlurStrength(100);
  reader.findGridViewByID("grid")->scrollTo({0, 40});
  reader.findIntLabelByID("count")->setNumber(12480);
  // The tap selects the field that receives the typed text, so it has to come first.
  stage.tap(reader.findTextFieldByID("name"));
  stage.type("Aren");
  stage.wait(1.1f);
  stage.shot("widget_gallery");
  EXPECT_THAT(stage.log().lines(engine::LogLevel::Error), testing::IsEmpty());
}

}  // namespace
}  // namespace lumo
