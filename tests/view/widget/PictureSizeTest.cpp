#include <png.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/base/util/Format.h"
#include "Classes/view/common/screen/PictureFade.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "lumo/widget/Image.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

constexpr int kHuge = 8000;
/// What a reader may take beside the file's bytes, for its threads and its records, under a sanitizer too; a decoded
/// picture of the huge size would take 250 MiB.
constexpr long kBookkeeping = 4 << 20;

/// A plain grey PNG of that size: every row is alike, so that even a huge one is a small file.
std::string greyPng(int width, int height) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(
        png, &bytes,
        [](png_structp written, png_bytep data, size_t length) {
          static_cast<std::string*>(png_get_io_ptr(written))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::vector<png_byte> row(width, 0x80);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return bytes;
}

/// One of the game's own JPEG pictures whose frame header names another size: the decoder takes it, and makes what
/// the scan does not reach grey.
std::string renamedJpeg(int width, int height) {
  std::string bytes = *engine::Files::getInstance().read("image/tower2/bg.jpg");
  // The encoder writes the frame header before any table that could hold these bytes.
  const size_t frame = bytes.find("\xff\xc0");
  EXPECT_NE(frame, std::string::npos);
  if (frame == std::string::npos) return bytes;
  const auto put = [&](size_t at, int value) {
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xff);
  };
  put(frame + 5, height);
  put(frame + 7, width);
  return bytes;
}

/// The most that the process has held at once since this was made, less what it held then, in kibibytes.
class PeakGrowth {
 public:
  PeakGrowth() {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is held now
    before_ = status("VmRSS");
  }
  long kib() const { return status("VmHWM") - before_; }

 private:
  static long status(const std::string& key) {
    std::ifstream lines("/proc/self/status");
    for (std::string word; lines >> word;) {
      if (word == key + ":") {
        long value = 0;
        lines >> value;
        return value;
      }
    }
    return -1;
  }

  long before_ = 0;
};

class PictureSizeTest : public WidgetTest {
 protected:
  /// Into the update folder, where a downloaded picture lies; answers the path that the game reads it by.
  std::string write(const std::string& name, const std::string& bytes) {
    game_.home().write("updateres/zh-cn/image/sized/" + name, bytes);
    return "image/sized/" + name;
  }

  /// An armature set whose one sheet is that file; answers the path of its configuration.
  std::string writeSet(const std::string& name, const std::string& sheet) {
    const auto file = [&](const char* file) { return "updateres/zh-cn/animate/" + name + "/" + file; };
    game_.home().write(file("sheet.png"), sheet);
    game_.home().write(file("sheet.plist"), formatText(R"(<plist><dict><key>frames</key><dict><key>%s</key>
      <dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict></dict></plist>)",
                                                       name));
    game_.home().write(file("bones.json"), formatText(R"({"name": "%s", "pictures": [], "bones": [{"name": "root"}],
      "movements": [{"name": "Idle", "frames": 30, "loop": true}]})",
                                                      name));
    game_.home().write(file("data.xml"), formatText(R"(<set><id>%s</id><format>rgba8888</format>
      <dataFile>bones.json</dataFile><plist type="list"><i>sheet.plist</i></plist>
      <png type="list"><i>sheet.png</i></png></set>)",
                                                    name));
    return "animate/" + name + "/data.xml";
  }

  static engine::TextureCache& textures() { return engine::director().getTextureCache(); }
};

// Whichever way a picture is read, it is judged by the size that its header names before a pixel of it is decoded: a
// small file that names a picture of 8000 x 8000 is refused, with its name in the log, shows as a missing picture
// does, is not kept by the texture cache, and the game holds no more memory for it than the file's size and a little.
TEST_F(PictureSizeTest, ASmallFileNamingAHugePictureIsRefusedBeforeItIsDecodedByEveryReader) {
  struct Reader {
    const char* way;
    /// Reads the file that lies at the path given, as the game reads it that way; answers the path whose refusal
    /// the log must tell, which the texture cache must not keep.
    std::function<std::string(const std::string& name, const std::string& bytes)> read;
    /// What comes before, which is not measured.
    std::function<void(const std::string& name)> prepare = [](const std::string&) {};
    /// Lets go of what the cache may keep of the file that was read before it changed.
    std::function<void(const std::string& name)> forget = [](const std::string&) {};
  };
  const std::string small = greyPng(40, 30);
  engine::Handle<engine::Sprite> drawnBefore;
  const Reader readers[] = {
      {"a sprite, at once",
       [&](const std::string& name, const std::string& bytes) {
         std::string path = write(name, bytes);
         EXPECT_EQ(engine::Sprite::create(path), nullptr);
         return path;
       }},
      {"an image widget",
       [&](const std::string& name, const std::string& bytes) {
         std::string path = write(name, bytes);
         lumo::Image* image = show(lumo::Image::create("sized/" + name));
         EXPECT_EQ(image->getSprite()->getTexture(), nullptr);
         EXPECT_EQ(image->getContentSize(), Size());
         return path;
       }},
      {"a load in the background",
       [&](const std::string& name, const std::string& bytes) {
         std::string path = write(name, bytes);
         bool answered = false;
         textures().loadAsync(path, [&](engine::Texture* texture) {
           answered = true;
           EXPECT_EQ(texture, nullptr);
         });
         textures().waitForLoads();
         game_.step();
         EXPECT_TRUE(answered);
         return path;
       }},
      {"an armature's sheet, at once",
       [&](const std::string& name, const std::string& bytes) {
         ArmatureLoader::getInstance()->load(writeSet(name, bytes));
         EXPECT_EQ(engine::director().getSpriteFrameCache().find(name), nullptr);
         return "animate/" + name + "/sheet.png";
       }},
      {"an armature's sheet, in the background",
       [&](const std::string& name, const std::string& bytes) {
         bool finished = false;
         ArmatureLoader::getInstance()->loadAsync(
             writeSet(name, bytes), 1, [&](float share) { finished = share >= 1; }, this);
         EXPECT_TRUE(game_.waitUntil([&] { return finished; }));
         EXPECT_EQ(engine::director().getSpriteFrameCache().find(name), nullptr);
         return "animate/" + name + "/sheet.png";
       }},
      {"a font's page",
       [&](const std::string& name, const std::string& bytes) {
         std::string page = write(name, bytes);
         const std::string font = write(name + ".fnt", formatText(R"(info face="sized" size=8
common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1
page id=0 file="%s"
chars count=1
char id=65 xoffset=0 yoffset=0 xadvance=8 x=0 y=0 width=8 height=8 page=0
)",
                                                                  name.c_str()));
         game_.scene().addChild(engine::Label::createBitmap(engine::Files::getInstance().resolve(font), "A"));
         game_.step();
         return page;
       }},
      {"a picture's fade",
       [&](const std::string& name, const std::string& bytes) {
         write(name + ".png", small);
         std::string fade = write(fadePathOf(name + ".png"), bytes);
         lumo::Image* image = show(lumo::Image::create("sized/" + name + ".png"));
         EXPECT_NE(image->getSprite()->getTexture(), nullptr);
         extendToShown(*image);
         game_.step();
         return fade;
       }},
      {"a picture read again for a new context",
       [&](const std::string& name, const std::string& bytes) {
         write(name, bytes);                 // an update came meanwhile
         drawnBefore->getTexture()->bind();  // as its next frame does, without reading that frame back
         return "image/sized/" + name;
       },
       [&](const std::string& name) {
         drawnBefore = engine::Sprite::create(write(name, small));
         game_.scene().addChild(drawnBefore);
         game_.capture();  // its pixels are on the GPU now, and gone from memory
         game_.scene().removeAllChildren();
         engine::director().setWindow(nullptr);
         game_.capture();
       },
       [&](const std::string& name) { textures().remove("image/sized/" + name); }},
  };

  const std::string files[] = {greyPng(kHuge, kHuge), renamedJpeg(kHuge, kHuge)};
  // What is measured is the reading alone: in a wide window the edge watch would draw frames of its own meanwhile,
  // and its window's buffers would be counted with it.
  game_.watchEdges(false);
  for (const Reader& reader : readers) {
    for (const std::string& file : files) {
      const bool png = &file == &files[0];
      const std::string name = "r" + std::to_string(&reader - readers) + (png ? "png" : "jpg");
      SCOPED_TRACE(std::string(reader.way) + (png ? ", a PNG" : ", a JPEG"));
      reader.prepare(name);
      game_.log().clear();
      const PeakGrowth growth;
      const std::string path = reader.read(name, file);
      const long kib = growth.kib();
      reader.forget(name);
      EXPECT_TRUE(game_.log().contains(name) && game_.log().contains("8000x8000")) << path;
      EXPECT_EQ(textures().find(path), nullptr);
      EXPECT_LT(kib * 1024, static_cast<long>(file.size()) + kBookkeeping) << file.size() << " bytes of file";
      game_.scene().removeAllChildren();
      game_.step();
    }
  }
}

}  // namespace
}  // namespace velmora
