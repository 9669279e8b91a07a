#include "Classes/view/common/screen/PictureFade.h"

#include <string>

#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/TextureCache.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/Image.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

using PictureFadeTest = WidgetTest;

const ShownBands* bandsOf(const engine::Node& picture) {
  for (const Handle<engine::Node>& child : picture.getChildren()) {
    if (const auto* bands = dynamic_cast<const ShownBands*>(child.get())) return bands;
  }
  return nullptr;
}

// The fade that a picture's bands fade into is built beside its file, texel for texel the one that the game would
// make from the picture as it reads it, a JPEG's changed texels too, and it comes with the picture: the bands have it
// before any frame has drawn them, so that no frame that shows them waits for it.
TEST_F(PictureFadeTest, APicturesFadeIsBuiltBesideItAndComesWithIt) {
  const char* const pictures[] = {"ui/backdrop.jpg", "res/battlefield/meadow/1.png", "res/map/town/near.png",
                                  "arena_2/arena_bg.png"};
  for (const std::string picture : pictures) {
    SCOPED_TRACE(picture);
    const std::string path =
        engine::Files::getInstance().resolve(lumo::LumoMgr::getInstance()->getImageFullPath(picture));
    const std::optional<engine::Bitmap> texels = engine::Bitmap::load(path);
    ASSERT_TRUE(texels);
    const PictureFade made = makeFade(std::span(texels->begin(), texels->end()), texels->getWidth(), 0, 0,
                                      texels->getWidth(), texels->getHeight());
    const std::optional<engine::Bitmap> built = engine::Bitmap::load(fadePathOf(path));
    ASSERT_TRUE(built);
    ASSERT_EQ(built->getWidth(), made.width);
    ASSERT_EQ(built->getHeight(), made.height);
    int differing = 0;
    for (int y = 0; y < made.height; ++y) {
      for (int x = 0; x < made.width; ++x) differing += built->at(x, y) != made.texels[y * made.width + x];
    }
    EXPECT_EQ(differing, 0);

    auto* image = lumo::Image::create(picture);
    ASSERT_NE(image, nullptr);
    extendToShown(*image);
    const ShownBands* bands = bandsOf(*image);
    ASSERT_NE(bands, nullptr);
    EXPECT_NE(bands->getFade(), nullptr);
    EXPECT_EQ(bands->getFade(), engine::director().getTextureCache().find(fadePathOf(path)));
  }
}

}  // namespace
}  // namespace velmora
