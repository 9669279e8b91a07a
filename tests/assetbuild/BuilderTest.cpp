/*
 * Runs the asset builder on small source files in a temporary folder and inspects what it writes:
 * pictures, armatures, fonts, sounds, texts, layouts and the expansion package. A test writes
 * sources, calls build() or buildArt(), and then reads the returned messages, the summary or the
 * files in the tree. The tree and the manifest stay on disk between builds of one test, which is
 * what makes the incremental behaviour visible. Armature tests go further and load the result into
 * the engine on a Stage, where single pixels are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <sndfile.h>

#include <fstream>

#include "devkit/assetbuild/Steps.h"
#include "devkit/assetbuild/art/ArtReader.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/platform/Files.h"
#include "engine/platform/ZipReader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "tests/support/Stage.h"

namespace assetbuild {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Builder : public testing::Test {
 protected:
  void source(const std::string& name, std::string_view text) { folder_.write("sources/" + name, text); }
  std::string output(const std::string& path) const { return folder_ / ("tree/" + path); }

  /// Builds everything but the tables, and answers the faults.
  std::vector<std::string> build(std::string_view toolVersion = "1") {
    // A new Build forgets everything in memory, so what one run knows of the last comes from the
    // tree and the manifest on disk. The grammar must be set before the planning steps, which
    // check the layouts.
    build_.emplace(folder_ / "sources");
    build_->layouts = layouts_;
    planTexts(*build_);
    planArt(*build_);
    planCopies(*build_);
    summary_ = build_->output.write(folder_ / "tree", folder_ / "manifest", toolVersion);
    return build_->diagnostics.messages();
  }

  // Writes to the same file on each call, so a statement left out of the new text is gone from the
  // sources and its outputs should disappear.
  std::vector<std::string> buildArt(std::string_view text) {
    source("a/a.art", text);
    return build();
  }

  /// Registers a built armature with the engine, as the game's loader does.
  std::shared_ptr<const engine::ArmatureData> load(const std::string& directory) const {
    // The directory with its trailing slash is also the key under which the library holds the
    // armature.
    const std::string base = output("animate/" + directory + "/");
    engine::Director& director = engine::Director::getInstance();
    director.getSpriteFrameCache().addFrames(engine::Files::getInstance().readPlist(base + "sheet.plist"),
                                             director.getTextureCache().load(base + "sheet.png"));
    auto data = engine::ArmatureLibrary::readFile(base + "data.json");
    engine::ArmatureLibrary::getInstance().add(base, data);
    return data;
  }

  // The library is a single instance for the whole process, so armatures left in it would be found
  // by later tests.
  ~Builder() override { engine::ArmatureLibrary::getInstance().clear(); }

  test::TempFolder folder_;
  std::optional<Build> build_;
  std::optional<LayoutGrammar> layouts_;
  OutputTree::Summary summary_;
};

TEST_F(Builder, RemakesOnlyWhatChangedAndRemovesWhatIsGone) {
  source("a/lxml/a.xml", "<a/>");
  source("a/colors.art", "define look red");
  ASSERT_THAT(buildArt("one.png 8x8 rect $look\ndeep/two.png 8x8 rect\nthree.png 8x8 rect"), IsEmpty());
  // Nothing changed since the last build, so nothing may be made again.
  build();
  EXPECT_EQ(summary_.made, 0u);

  // one.png changes through the definition it uses and three.png is missing from the tree, which
  // makes two pictures and their two fades. The comment and the new order of the statements cause
  // no work, and the folder deep goes with its last picture.
  source("a/colors.art", "define look blue");
  fs::remove(output("image/three.png"));
  buildArt("# moved down\nthree.png 8x8 rect\none.png 8x8 rect $look");
  EXPECT_EQ(summary_.made, 4u);  // each picture with its fade
  EXPECT_FALSE(fs::exists(output("image/deep")));
  EXPECT_EQ(readFile(output("lxml/a.xml")), "<a/>");

  // Another tool version makes the whole manifest stale, so no output is kept.
  build("2");
  EXPECT_EQ(summary_.kept, 0u);
}

TEST_F(Builder, AFaultIsReportedOnEveryRunAndCostsNoOtherOutput) {
  buildArt("one.png 8x8 rect\ntwo.png 8x8 rect");
  // Both statements are faulty and both are reported, in the second run as well, so an unchanged
  // fault is not taken for finished work. The file that two.png got from the earlier good build
  // stays.
  for (int run = 0; run < 2; ++run) EXPECT_EQ(buildArt("one.png 8x8 rect shiny\ntwo.png 8 rect").size(), 2u);
  EXPECT_TRUE(fs::exists(output("image/two.png")));
}

TEST_F(Builder, FaultsNameTheirFileAndLine) {
  struct Case {
    std::string file, text, message;
  };
  // Each text puts its fault on the second line, often by a leading line break, because the check
  // below expects ":2:". A duplicate is reported at the second statement and names the first, and
  // an endless definition is reported where it is used. At half speed, six frames last as long as
  // twelve, which breaks the limit for AngryRelease.
  const Case cases[] = {
      {"a.art", "\nx.png 8x8 pannel", "no style 'pannel'"},
      {"a.art", "\nx.png 8x8 panel raduis=3", "does not take 'raduis'"},
      {"a.art", "\nx.png 8x8 panel border=#12", "not a colour"},
      {"a.art", "\nx.png 0x8 rect", "cannot be 0x8"},
      {"a.art", "\nx.png 8x8 text \"open", "quote"},
      {"a.art", "\nx{1..2.png 8x8 rect", "not closed"},
      {"a.art", "\n../x.png 8x8 rect", "inside the tree"},
      {"a.art", "x.png 8x8 rect\nx.png 9x9 rect", "a.art:1"},
      {"a.art", "define a $a\nx.png 8x8 $a", "without end"},
      {"a.art", "puppet a/x town\npuppet b/x town", "has the name x"},
      {"a.art", "armature x\n  move Attack 20 loop glow", "must not loop"},
      {"a.art", "armature x\n  move Attack 20 events=atk@20", "a few frames before its end"},
      {"a.art", "armature x\n  move Spell_attack_flip 20 events=atk@5/atk1@18", "a few frames before its end"},
      {"a.art", "armature x\n  move HitWall 20 loop", "must not loop"},
      {"a.art", "armature x\n  move AngryRelease 6 speed=0.5", "at most 0.1 s"},
      {"a.art", "armature x\n  move M 6 events=late@7", "outside its frames"},
      {"a.art", "armature x\n  move M 6 pop part=lid", "no part 'lid'"},
      {"a.art", "\nsound x.aiff click", "ends in"},
      {"a.text", "[veiw.a]\nb = c", "no text table"},
      {"a.text", "[view.a]\nno equals sign", "expected"},
      {"lxml/a.xml", "<a>\n<b c='1' c='2'/></a>", "malformed XML"},
  };
  for (const auto& [file, text, message] : cases) {
    // The cases use different file names, so a faulty file left from the last case would add its
    // own message and break the match on exactly one.
    fs::remove_all(folder_ / "sources");
    source("f/" + file, text);
    EXPECT_THAT(build(), ElementsAre(AllOf(HasSubstr(file + ":2: error: "), HasSubstr(message)))) << text;
  }
}

TEST_F(Builder, LayoutsUseOnlyTheElementsAndAttributesThatTheWidgetsTake) {
  // One line per element: its name, then the attributes it takes. Without a grammar, as in most
  // tests here, layouts_ stays empty.
  layouts_ = readLayoutGrammar("t:box id width\nt:include cache file id\nbadge id text\n");
  // b.xml does not exist among the sources, and the include is still accepted because id is an
  // attribute of its own.
  source("f/lxml/good.xml",
         "<t:box id='a' Width='2'>\n<a:up><Badge text='x'/></a:up>\n<t:include file='b.xml' id='c'/></t:box>");
  // Lies outside an lxml folder, so the grammar does not apply to it.
  source("f/animate/any.xml", "<skeleton bones='3'/>");
  EXPECT_THAT(build(), IsEmpty()) << "names in any case, widget-valued attributes, and XML that is no layout";

  const std::pair<std::string, std::string> cases[] = {
      {"<t:box>\n<t:bx/></t:box>", "lxml/a.xml:2: error: unknown layout element <t:bx>"},
      {"<t:box>\n<a:up>\n<Badg/></a:up></t:box>", "lxml/a.xml:3: error: unknown layout element <Badg>"},
      {"<t:box>\n<Badge id='b'\n  txet='x'/></t:box>", "lxml/a.xml:3: error: <Badge> takes no attribute \"txet\""},
      {"<t:box>\n<t:include file='b.xml' text='x'/></t:box>", "lxml/a.xml:2: error: <t:include> takes no attribute"},
  };
  for (const auto& [text, message] : cases) {
    fs::remove_all(folder_ / "sources");
    source("f/lxml/a.xml", text);
    EXPECT_THAT(build(), ElementsAre(HasSubstr(message))) << text;
  }
}

TEST_F(Builder, AnIncludeTakesWhatTheRootOfItsLayoutTakes) {
  layouts_ = readLayoutGrammar("t:box id\nt:include cache file id\nt:label id text\n");
  source("ui/lxml/ui/title.xml", "<t:label text='x'/>");
  source("f/lxml/a.xml",
         "<t:box>\n<t:include file='ui/title.xml' id='t' text='Mail'/>\n<t:include file='b.xml' text='Mail'/></t:box>");
  source("f/lxml/b.xml", "<t:box id='b'/>");
  EXPECT_THAT(build(), ElementsAre(HasSubstr("f/lxml/a.xml:3: error: <t:include> takes no attribute \"text\"")));
}

TEST_F(Builder, ALayoutThatDrawsTheCloseButtonItselfIsWarnedOf) {
  layouts_ = readLayoutGrammar("t:box id\nt:include cache file id\nimgbtn id src\nt:image src\n");
  source("ui/lxml/ui/close.xml", "<imgbtn id='btn_close' src='ui/close.png'/>");
  source("f/lxml/kit.xml", "<t:box>\n<t:include file='ui/close.xml'/></t:box>");
  // The image with ui/closed.png must not match, so the whole path counts and not its beginning.
  // The shared close.xml draws the same picture without a warning.
  source("f/lxml/own.xml",
         "<t:box>\n<imgbtn id='btn_close'\n  src='ui/close.png'/>\n<t:image src='ui/closed.png'/></t:box>");
  EXPECT_THAT(build(), ElementsAre(AllOf(HasSubstr("f/lxml/own.xml:3: warning: draws its own ui/close.png"),
                                         HasSubstr("include ui/close.xml"))));
  EXPECT_FALSE(build_->diagnostics.failed());
  EXPECT_TRUE(fs::exists(output("lxml/own.xml"))) << "a warning costs no output";
}

TEST_F(Builder, MergesTextsAndRefusesContradictions) {
  // The first equals sign ends the key, later ones belong to the text. A written \n becomes a line
  // break, quotes around a whole text keep its outer blanks, and [] appends to a list.
  source("a/a.text", "[view.bag]\nlabel.sell = Sell = \"%d\"\\n# now\ndays[] = Mon\ndays[] = \" 火 \"");
  // Repeating a key with the same text is no contradiction, and this section joins the label group
  // begun in a.text.
  source("b/b.text", "[view.bag.label]\nbuy = Buy\nbuy = Buy");
  ASSERT_THAT(build(), IsEmpty());
  Json::Value view;
  std::ifstream(output("lang/view.json")) >> view;
  EXPECT_EQ(view["bag"]["label"]["sell"], "Sell = \"%d\"\n# now");
  EXPECT_EQ(view["bag"]["label"]["buy"], "Buy");
  EXPECT_EQ(view["bag"]["days"][1], " 火 ");

  // Three contradictions: another text for buy, a key below buy, which is itself a text, and a
  // text for label, which is already a group.
  source("c/c.text", "[view.bag.label]\nbuy = Purchase\nbuy.more = More\n[view.bag]\nlabel = Bag");
  EXPECT_THAT(build(), ElementsAre(HasSubstr("b.text:2"), HasSubstr("below a text"), HasSubstr("is a group")));
}

TEST_F(Builder, ExpandsListsAndDefinitions) {
  // The first list varies slowest, and 09..10 keeps its leading zero. {x,} moves with the second
  // list here, and {1:...} is tied to the first, so a gets "p, q" and b gets r. $look$2 takes the
  // second list's value, so 09 leads to look09 and red. A definition may follow its use, and an
  // indented line continues the statement.
  source("a/a.art", R"({a,b}{09..10}.png {x,} {1:"p, q",r} $look$2  # a comment
  + #fff
define look{09..10} {red,blue})");
  Diagnostics diagnostics;
  std::vector<std::string> lines;
  for (const Statement& line : readArt(Sources(folder_ / "sources").remaining(), diagnostics)) {
    lines.push_back(line.recipe());
  }
  EXPECT_THAT(lines, ElementsAre("a09.png x \"p, q\" red + #fff\n", "a10.png \"p, q\" blue + #fff\n",
                                 "b09.png x r red + #fff\n", "b10.png r blue + #fff\n"));
}

TEST_F(Builder, LayersStackFromTheLowerLeft) {
  // x and y give a layer's centre, counted from the lower left, while Bitmap::at counts rows from
  // the top. The red layer is 32 wide around x=16, so it covers 0 to 32, and the blue one at y=4
  // appears in row 28.
  ASSERT_THAT(buildArt("a.{png,jpg} 64x32 rect #ff0000 w=50% x=25% + rect #0000ff80 size=8 x=60 y=4\n"
                       "  + rect #00ff00 h=8 y=28 clip + rect size=8 x=4 y=4 cut"),
              IsEmpty());
  const engine::Bitmap picture = engine::Bitmap::load(output("image/a.png")).value();
  EXPECT_EQ(picture.at(16, 16), Color::kRed);
  EXPECT_EQ(picture.at(60, 28), Color(0, 0, 255, 128));
  // The green strip is clipped to what is already drawn, so it shows over the red at x=16 but
  // leaves x=48 empty. The last layer cuts a hole in the lower left corner.
  EXPECT_EQ(picture.at(16, 2), Color::kGreen);
  EXPECT_EQ(picture.at(48, 2).a, 0);
  EXPECT_EQ(picture.at(4, 28).a, 0);
  // JPEG is lossy, so the red is compared with a margin.
  EXPECT_GT(engine::Bitmap::load(output("image/a.jpg")).value().at(16, 16).r, 240);
}

TEST_F(Builder, OpenWaterGoesOnToItsFootWithoutAShore) {
  // As a backdrop, the sea's foot meets the window's foot, where a line of surf would stand out.
  ASSERT_THAT(buildArt("a.png 200x100 hills sea seed=4"), IsEmpty());
  const engine::Bitmap picture = engine::Bitmap::load(output("image/a.png")).value();
  int surf = 0;
  // Looks at the bottom twelve rows, where a strong red part marks the near-white of surf against
  // the water.
  for (int y = 88; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) surf += picture.at(x, y).r > 220 ? 1 : 0;
  }
  EXPECT_EQ(surf, 0);
}

TEST_F(Builder, FightersHaveEveryBattleMovementWithTheirHits) {
  const test::Stage stage;
  ASSERT_THAT(buildArt("puppet role/7 name=seven fighter hits=2/5/0 weapon=spear juggles"), IsEmpty());
  const auto data = load("role/7");
  ASSERT_TRUE(data);
  // The name comes from name=seven, not from the last part of the path role/7.
  EXPECT_EQ(data->name, "seven");
  EXPECT_EQ(data->movements.size(), 25u);
  // The first two numbers of 2/5/0 set the hits of Attack and Spell_attack, and Pursue_attack has
  // a single one. The last event must leave at least three frames before the end.
  for (const auto& [name, hits] : {std::pair("Attack", 2), {"Spell_attack", 5}, {"Pursue_attack", 1}}) {
    const engine::MovementData& attack = *data->findMovement(name);
    EXPECT_FALSE(attack.loop);
    EXPECT_EQ(std::ranges::count(attack.events, "atk", &engine::FrameEvent::name), hits);
    EXPECT_GE(attack.frames - attack.events.back().frame, 3);
  }
}

TEST_F(Builder, TheEngineShowsWhatWasKeyed) {
  test::Stage stage({900, 300});
  ASSERT_THAT(buildArt(R"(
puppet knight fighter red armor hat=helm shield weapon=sword cape=blue
armature fx
  move Once 30 burst + ring + pop "Hit"
  move Ever 60 loop rays + aura + orbit + outline
armature flag
  part cloth 60x20 at=0,50 pivot=0,0 rect #00ff00 w=20 x=50
  move Turn{Left,Right} 30
    key cloth 0
    key cloth 30 rotate=90
font digits 40 chars="019 ")"),
              IsEmpty());
  float x = 0;
  const auto show = [&](const char* name, const char* movement, int frame) {
    // A failed ASSERT leaves just this lambda, so the test goes on with the next figure.
    ASSERT_TRUE(load(name));
    engine::Armature* armature = engine::Armature::create(name);
    armature->setPosition(x += 150, 100);
    armature->getAnimation()->play(movement);
    // Pausing on a given frame keeps the picture independent of how much time passes before the
    // shot.
    armature->getAnimation()->gotoAndPause(frame);
    stage.scene().addChild(armature);
  };
  show("flag", "TurnRight", 30);
  show("knight", "Attack", 14);
  show("fx", "Once", 12);
  show("fx", "Ever", 20);
  engine::Label* number = engine::Label::createBitmap(output("font/digits.fnt"), "190 9");
  ASSERT_TRUE(number);
  number->setPosition(800, 100);
  stage.scene().addChild(number);

  const engine::Bitmap frame = stage.shot("assetbuild/armatures");
  // The flag stands at 150,100 and its cloth hangs from a pivot 50 higher. Turned by 90 degrees,
  // the green end, 40 to 60 along the cloth, points down to height 100, which is row 200 of 300.
  // Row 170 is 20 along, in the transparent part that trimming removes.
  EXPECT_EQ(frame.at(160, 200), Color::kGreen) << "trimming must keep the pivot";
  EXPECT_EQ(frame.at(160, 170), Color::kBlack);
  EXPECT_NE(frame.at(318, 160), Color::kBlack) << "the knight's body";
  // Five characters, the blank included, at about 24 each.
  EXPECT_NEAR(number->getContentSize().width, 120, 15);
}

TEST_F(Builder, SoundsAreAudibleAndMusicFillsItsBars) {
  ASSERT_THAT(buildArt("sound a.{mp3,ogg,wav} hit\nmusic b.wav battle tempo=240"), IsEmpty());
  for (const std::string name : {"a.mp3", "a.ogg", "a.wav", "b.wav"}) {
    // libsndfile wants the info cleared before it opens a file for reading.
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open(output("sound/" + name).c_str(), SFM_READ, &info),
                                                              sf_close);
    ASSERT_TRUE(sound) << name;
    std::vector<float> samples(info.frames);
    sf_read_float(sound.get(), samples.data(), info.frames);
    // The peak must be well above silence and below full scale, where the sound would clip.
    EXPECT_THAT(std::ranges::max(samples), AllOf(testing::Gt(0.2), testing::Lt(1))) << name;
    // At 240 beats a minute, 8 seconds hold 32 beats.
    EXPECT_NEAR(static_cast<double>(info.frames) / info.samplerate, name == "b.wav" ? 8 : 0.16, 0.1) << name;
  }
}

TEST_F(Builder, TheExpansionHoldsAllThatIsNotPackaged) {
  ASSERT_THAT(buildArt("{splash,town}.png 8x8 rect\npackaged image/splash.png lang/*"), IsEmpty());
  const fs::path target = folder_ / "expansion";
  writeExpansion(*build_, folder_ / "tree", target);
  // A picture's fade goes where the picture goes, which the pattern need not say.
  EXPECT_TRUE(fs::exists(target / "packaged/zh-cn/image/splash.png"));
  EXPECT_TRUE(fs::exists(target / "packaged/zh-cn/image/splash.png.fade"));
  EXPECT_FALSE(fs::exists(target / "packaged/zh-cn/image/town.png"));
  const auto archive = engine::ZipReader::openFile(target / "main.obb");
  ASSERT_EQ(archive->getEntryCount(), 2u);
  EXPECT_EQ(archive->getEntryName(0), "assets/zh-cn/image/town.png");
  EXPECT_EQ(archive->read(0), readFile(output("image/town.png")));
  EXPECT_EQ(archive->getEntryName(1), "assets/zh-cn/image/town.png.fade");

  // Setting the archive's time back an hour makes a rewrite visible, however coarse the file times
  // are. With unchanged content the second call must leave the file alone.
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(target / "main.obb", longAgo);
  writeExpansion(*build_, folder_ / "tree", target);
  EXPECT_EQ(fs::last_write_time(target / "main.obb"), longAgo);
}

}  // namespace
}  // namespace assetbuild
