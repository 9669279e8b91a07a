#include <gtest/gtest.h>
#include <jpeglib.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/XmlUtil.h"
#include "Classes/config/XmlMgr.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontFace.h"
#include "engine/text/Label.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/lxml/WidgetReader.h"
#include "tests/support/Game.h"
#include "tests/support/GrownFiles.h"
#include "tests/support/ZipFixture.h"

namespace velmora {
namespace {

/// What reading a file four times as big may cost beside reading the smaller: in step with it, that is four times,
/// and up to half as much again on a busy machine, for what no longer fits the caches; a search through the file for
/// each of its entries costs sixteen times, or more (a chain of 80,000 bones took 23 times what 20,000 took).
constexpr double kMostGrowth = 10;
/// How often a reading is taken at most before it counts.
constexpr int kRounds = 3;

/// The processor time that this thread spends on the work, the least of a few tries: the machine is shared, and
/// another program only ever makes a try slower.
double leastSeconds(const std::function<std::function<void()>(int)>& prepare) {
  double least = 1e9;
  for (int attempt = 0; attempt < 7; ++attempt) {
    const std::function<void()> read = prepare(attempt);
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    read();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    least = std::min(least, static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) * 1e-9);
  }
  return least;
}

/// A picture of noise as a JPEG, in one scan or in several.
std::string noiseJpeg(int width, int height, bool progressive) {
  jpeg_error_mgr errors{};
  jpeg_compress_struct compress{};
  compress.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compress);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&compress, &buffer, &size);
  compress.image_width = static_cast<JDIMENSION>(width);
  compress.image_height = static_cast<JDIMENSION>(height);
  compress.input_components = 3;
  compress.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compress);
  if (progressive) jpeg_simple_progression(&compress);
  jpeg_start_compress(&compress, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  // Noise, so that most of the file is its scans and half of it ends within them.
  uint32_t noise = 1;
  while (compress.next_scanline < compress.image_height) {
    for (JSAMPLE& sample : row) sample = static_cast<JSAMPLE>((noise = noise * 1103515245 + 12345) >> 24);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&compress, rows, 1);
  }
  jpeg_finish_compress(&compress);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&compress);
  std::free(buffer);
  return bytes;
}

class UpdateFilesTest : public testing::Test {
 protected:
  UpdateFilesTest() {
    game_.launchBare();
    // What is measured is the reading alone, with no edge watch drawing frames of its own meanwhile.
    game_.watchEdges(false);
    game_.atEnd([] {
      ArmatureLoader::destroy();
      ArmatureCache::destroy();
    });
  }

  /// Into the update folder, as a download puts it; answers the path that the game reads it by.
  std::string write(const std::string& path, const std::string& bytes) {
    game_.home().write("updateres/zh-cn/" + path, bytes);
    return path;
  }

  /// Tells the game that an update came: another file in the update folder.
  void changeTheUpdateFolder() { write("other/" + std::to_string(++changes_) + ".txt", "new"); }

  /// The log's lines of every kind that hold the text.
  size_t linesNaming(const std::string& text) {
    size_t count = 0;
    for (const auto level :
         {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error, engine::LogLevel::Missing}) {
      for (const std::string& line : game_.log().lines(level)) count += line.find(text) != std::string::npos;
    }
    return count;
  }

  /// An armature set of one small sheet whose bones are the text given; answers the path of its configuration.
  std::string writeSet(const std::string& name, const std::string& bones) {
    const std::string folder = "animate/" + name + "/";
    write(folder + "sheet.png", picturePng_);
    write(folder + "sheet.plist", test::grown::sheet(1));
    write(folder + "bones.json", bones);
    return write(folder + "data.xml", R"(<set><id>)" + name + R"(</id><format>rgba8888</format>
      <dataFile>bones.json</dataFile><plist type="list"><i>sheet.plist</i></plist>
      <png type="list"><i>sheet.png</i></png></set>)");
  }

  /// A PNG of that size, as the game writes one.
  std::string png(int width, int height) const {
    const std::string file = (game_.home().path() / "made.png").string();
    engine::Bitmap(width, height, engine::Color(90, 120, 150, 255)).savePng(file);
    return *engine::Files::getInstance().read(file);
  }

  static engine::TextureCache& textures() { return engine::director().getTextureCache(); }

  test::Game game_;
  int changes_ = 0;
  const std::string picturePng_ = png(8, 8);
};

// Every reader of a file that an update may bring takes time in step with what the file holds: a file four times as
// big costs about four times as much, where a search through the file for each of its entries, a joining of texts
// that copies them again and again or a reading of the whole file for each entry would cost some sixteen.
TEST_F(UpdateFilesTest, EachReaderTakesTimeInStepWithWhatItsFileHolds) {
  struct Reader {
    const char* what;
    int entries;
    /// Writes a file of that many entries, a new one for each attempt, and answers how the game reads it.
    std::function<std::function<void()>(int entries, const std::string& name)> prepare;
  };
  const Reader readers[] = {
      {"an armature", 20000,
       [&](int entries, const std::string& name) {
         engine::ArmatureLibrary::getInstance().clear();  // which keeps what it parsed
         const std::string path = write("animate/" + name + "/bones.json", test::grown::armature(entries));
         return std::function<void()>([path] { EXPECT_NE(engine::ArmatureLibrary::readFile(path), nullptr); });
       }},
      {"an armature of many bones and many empty movements", 4000,
       [&](int entries, const std::string& name) {
         engine::ArmatureLibrary::getInstance().clear();
         const std::string path =
             write("animate/" + name + "/bones.json", test::grown::armatureOfEmptyMovements(entries));
         return std::function<void()>([path] { EXPECT_NE(engine::ArmatureLibrary::readFile(path), nullptr); });
       }},
      {"a bitmap font", 20000,
       [&](int entries, const std::string& name) {
         const std::string path = write("font/" + name + ".fnt", test::grown::bitmapFont(entries));
         return std::function<void()>([path] { EXPECT_NE(engine::BitmapFont::load(path), nullptr); });
       }},
      {"a layout", 6000,
       [&](int entries, const std::string& name) {
         write("lxml/grown/" + name + ".xml", test::grown::layout(entries));
         return std::function<void()>([name] {
           const auto reader = engine::makeHandle<lumo::WidgetReader>();
           EXPECT_TRUE(reader->loadLXML("grown/" + name + ".xml", false));
         });
       }},
      {"a layout element of many attributes", 20000,
       [&](int entries, const std::string& name) {
         std::string element = "<t:label";
         for (int attribute = 0; attribute < entries; ++attribute) {
           element += " a" + std::to_string(attribute) + "=\"1\"";
         }
         write("lxml/grown/" + name + ".xml", element + " text=\"x\"/>");
         return std::function<void()>([name] {
           const auto reader = engine::makeHandle<lumo::WidgetReader>();
           EXPECT_TRUE(reader->loadLXML("grown/" + name + ".xml", false));
         });
       }},
      {"a table", 10000,
       [&](int entries, const std::string& name) {
         const std::string path = write("config/" + name + ".zip",
                                        test::makeZip({{std::string("Item.xml"), test::grown::itemTable(entries)}}));
         return std::function<void()>([path, entries] {
           XmlMgr tables;
           tables.parseArchive(path);
           EXPECT_EQ(tables.getItemCfgList().size(), static_cast<size_t>(entries));
         });
       }},
      {"the texts", 20000,
       [&](int entries, const std::string&) {
         write("lang/view.json", test::grown::texts(entries));
         return std::function<void()>([entries] {
           Lang::destroy();
           Lang::parse();
           EXPECT_EQ(Lang::get("view", "grown", "label", "k" + std::to_string(entries - 1)),
                     "Text number " + std::to_string(entries - 1));
         });
       }},
      {"a sprite sheet", 3000,
       [&](int entries, const std::string& name) {
         const std::string path = write("image/grown/" + name + ".plist", test::grown::sheet(entries));
         return std::function<void()>([this, path] {
           engine::Texture* texture = textures().load(write("image/grown/sheet.png", picturePng_));
           engine::director().getSpriteFrameCache().addFrames(engine::Files::getInstance().readPlist(path), texture);
           EXPECT_NE(engine::director().getSpriteFrameCache().find("frame0"), nullptr);
         });
       }},
      {"a picture", 1000,
       [&](int entries, const std::string& name) {
         const std::string path = write("image/grown/" + name + ".png", png(1024, entries));
         return std::function<void()>([path] { EXPECT_TRUE(engine::Bitmap::load(path)); });
       }},
  };

  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.what);
    const auto costOf = [&](int entries) {
      return leastSeconds([&](int attempt) {
        game_.step();  // which lets go of what the attempt before made
        return reader.prepare(entries, "n" + std::to_string(entries) + "a" + std::to_string(attempt));
      });
    };
    // A search through the file for each entry costs too much every time; a busy machine only now and then, so a
    // reading that grew too much is taken again before it counts.
    double small = 0;
    double big = 0;
    for (int round = 0; round < kRounds && (round == 0 || big >= small * kMostGrowth); ++round) {
      small = costOf(reader.entries);
      big = costOf(reader.entries * 4);
    }
    EXPECT_LT(big, small * kMostGrowth) << reader.entries << " entries: " << small << " s, four times as many: " << big
                                        << " s";
    game_.step();
  }
  Lang::destroy();
  Lang::parse();
}

// A text in a font that names twenty thousand pages reads only the pages of its letters: twenty one-letter texts
// read nothing of the pages that they do not show, and a page that is missing is told once for all of them.
TEST_F(UpdateFilesTest, ATextReadsOnlyThePagesOfItsLettersAndAMissingPageOnce) {
  constexpr int kPages = 20000;
  const std::string font = write("font/pages.fnt", test::grown::bitmapFont(kPages));
  write("font/page0.png", picturePng_);
  game_.expectMissing("font/page1.png");
  const std::string full = engine::Files::getInstance().resolve(font);
  const std::string first = "\u4e00";   // on the page that is there
  const std::string second = "\u4e01";  // on a missing one
  game_.log().clear();
  const size_t texturesBefore = textures().size();
  for (int text = 0; text < 20; ++text) {
    game_.scene().addChild(engine::Label::createBitmap(full, text % 2 == 0 ? first : second));
  }
  game_.step();
  EXPECT_EQ(linesNaming("font/page"), 1u);
  EXPECT_EQ(linesNaming("font/page1.png"), 1u);
  EXPECT_NE(textures().find("font/page0.png"), nullptr);
  EXPECT_EQ(textures().size(), texturesBefore + 1);
  game_.scene().removeAllChildren();
}

// A file that a reader cannot read, missing, damaged or cut short, is told once in the log and then costs nothing: it
// is not read again, and so not told again, until the update folder changes, when the next reader tries it afresh;
// writing the settings, which lie elsewhere, changes nothing.
TEST_F(UpdateFilesTest, AFileThatFailsIsToldOnceAndTriedAgainOnlyWhenTheUpdateFolderChanges) {
  const std::string wholePng = png(64, 64);
  const std::string baseline = noiseJpeg(128, 128, false);
  const std::string progressive = noiseJpeg(128, 128, true);
  // Whole, each is read.
  EXPECT_TRUE(engine::Bitmap::decode(baseline) && engine::Bitmap::decode(progressive));
  struct Reader {
    const char* what;
    /// What the log line names.
    std::string name;
    /// Puts the failing file in place, once.
    std::function<void()> prepare;
    /// Reads it as the game does, and fails the test on what it should not give.
    std::function<void()> read;
  };
  const auto sprite = [](const std::string& path) {
    return [path] { EXPECT_EQ(engine::Sprite::create(path), nullptr); };
  };
  const std::string set = "animate/bad/data.xml";
  const Reader readers[] = {
      {"a missing picture", "image/gone/a.png", [] {}, sprite("image/gone/a.png")},
      {"a PNG cut in half", "image/cut/a.png",
       [&] { write("image/cut/a.png", wholePng.substr(0, wholePng.size() / 2)); }, sprite("image/cut/a.png")},
      {"a JPEG cut in half", "image/cut/b.jpg",
       [&] { write("image/cut/b.jpg", baseline.substr(0, baseline.size() / 2)); }, sprite("image/cut/b.jpg")},
      {"a progressive JPEG cut in half", "image/cut/c.jpg",
       [&] { write("image/cut/c.jpg", progressive.substr(0, progressive.size() / 2)); }, sprite("image/cut/c.jpg")},
      {"a missing picture loaded in the background", "image/gone/b.png", [] {},
       [&] {
         bool answered = false;
         textures().loadAsync("image/gone/b.png", [&](engine::Texture* texture) {
           answered = true;
           EXPECT_EQ(texture, nullptr);
         });
         textures().waitForLoads();
         game_.step();
         EXPECT_TRUE(answered);
       }},
      {"an armature set whose configuration is missing", "animate/gone/data.xml", [] {},
       [] { ArmatureLoader::getInstance()->load("animate/gone/data.xml"); }},
      {"an armature whose bones are damaged", "animate/bad/bones.json", [&] { writeSet("bad", R"({"name": "bad")"); },
       [&] {
         ArmatureLoader::getInstance()->load(set);
         EXPECT_EQ(engine::ArmatureLibrary::getInstance().find("bad"), nullptr);
         ArmatureLoader::getInstance()->unload(set);
         ArmatureLoader::getInstance()->releaseKept();
       }},
      {"a damaged bitmap font", "font/bad.fnt", [&] { write("font/bad.fnt", "info face=\"bad\"\n"); },
       [&] { EXPECT_EQ(engine::BitmapFont::load("font/bad.fnt"), nullptr); }},
      {"a missing outline font", "font/gone.ttf", [] {},
       [] { EXPECT_EQ(engine::FontFace::load("font/gone.ttf"), nullptr); }},
      {"a missing map", "image/map/gone.xml", [] {},
       [] {
         engine::Value map;
         EXPECT_FALSE(XmlUtil::parse("image/map/gone.xml", map));
       }},
      {"a malformed layout", "lxml/bad/a.xml", [&] { write("lxml/bad/a.xml", "<t:box><t:image></t:box>"); },
       [] { EXPECT_EQ(lumo::WidgetReader::create("bad/a.xml")->getRootWidget(), nullptr); }},
      {"a missing layout", "lxml/gone/a.xml", [] {},
       [] { EXPECT_EQ(lumo::WidgetReader::create("gone/a.xml")->getRootWidget(), nullptr); }},
      {"a missing sound effect", "sound/gone.mp3", [] {},
       [] { EXPECT_FALSE(engine::Audio::getInstance().playEffect("sound/gone.mp3")); }},
      {"a damaged music track", "sound/bad.mp3", [&] { write("sound/bad.mp3", "RIFF nonsense"); },
       [] {
         engine::Audio::getInstance().playMusic("sound/bad.mp3", true);
         EXPECT_FALSE(engine::Audio::getInstance().isMusicPlaying());
       }},
      {"a missing shader", "shader/gone.fsh", [] {},
       [] { EXPECT_EQ(engine::Shader::createFromFiles("shader/gone.vsh", "shader/gone.fsh"), nullptr); }},
  };

  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.what);
    game_.expectMissing(reader.name);
    game_.expectMissing("shader/gone.vsh");
    reader.prepare();
    game_.log().clear();
    for (int read = 0; read < 3; ++read) {
      reader.read();
      // The settings lie outside the update folder: writing them changes nothing that a reader finds.
      engine::Settings::getInstance().setInt("updateFilesTest", read);
      EXPECT_TRUE(engine::Settings::getInstance().flush());
    }
    EXPECT_EQ(linesNaming(reader.name), 1u) << "after three reads, the settings written between them";
    changeTheUpdateFolder();
    reader.read();
    reader.read();
    EXPECT_EQ(linesNaming(reader.name), 2u) << "after an update and two more reads";
    game_.step();
  }
}

}  // namespace
}  // namespace velmora
