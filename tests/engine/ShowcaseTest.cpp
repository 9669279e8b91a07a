/*
 * Draws nested clips, a nine-slice panel with outlined text, sprites with shaders of their own and
 * an animated puppet into one scene of 640 x 350, then checks the picture by single pixels and by
 * counts over areas. The helpers place the parts and the test names points in them, so a part that
 * moves takes its points with it. Points count from the lower left corner with y upwards. The
 * puppet has no exact pixels to compare, so two pictures taken 0.15 seconds apart show that it is
 * there and moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/platform/Files.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Drawing.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/RectClip.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StencilClip.h"
#include "engine/text/Label.h"
#include "tests/engine/Pixels.h"
#include "tests/support/Stage.h"

// One scene with everything that the engine draws, checked by pixels and saved as a picture to look at.
namespace engine {
namespace {

using test::looksLike;
using test::pixelAt;
using test::put;

constexpr Color kNight = Color::fromRgb(0x3a2f6b);
constexpr Color kWell = Color::fromRgb(0x1a1535);
constexpr Color kGold = Color::fromRgb(0xc9a24b);
constexpr Color kSky = Color::fromRgb(0x6db4ff);
constexpr Color kCoral = Color::fromRgb(0xf0604a);
constexpr Color kCream = Color::fromRgb(0xfff6e0);

Drawing* dot(Vec2 center, float radius) {
  Drawing* drawing = Drawing::create();
  drawing->drawDot(center, radius, Color::kWhite);
  return drawing;
}

/// A disc cut flat at its top by a scissor; in it a diamond, and in that a round hole.
void addClips(Node& scene) {
  // The scissor spans y from 150 to 320 in the scene, and the disc would reach 350. Hence row 319
  // is the last one drawn and row 320 shows the night behind.
  RectClip* scissor = put(scene, RectClip::create({-100, -100, 200, 170}), {130, 250});
  StencilClip* disc = put(*scissor, StencilClip::create(dot({}, 100)), {});
  // The layers are larger than the disc, 240 against 200 across, so the edges in the picture come
  // from the clips and not from the layers.
  put(*disc, ColorLayer::create(kSky, {240, 240}), {-120, -120});

  Drawing* outline = Drawing::create();
  // The side corners lie 130 from the centre, beyond the disc's radius of 100. At (240, 250) the
  // diamond alone would let coral through, so that point tests that an inner clip stays within the
  // outer one.
  const Vec2 corners[] = {{0, -90}, {130, 0}, {0, 90}, {-130, 0}};
  outline->drawPolygon(corners, Color::kWhite);
  StencilClip* diamond = put(*disc, StencilClip::create(outline), {});
  StencilClip* hole = put(*diamond, StencilClip::create(dot({}, 30)), {});
  // Inverted, the clip draws outside its dot: the coral leaves out a circle of radius 30, through
  // which the sky layer shows.
  hole->setInverted(true);
  put(*hole, ColorLayer::create(kCoral, {240, 240}), {-120, -120});
  // This comes after the nested clips on purpose. At (70, 193) the stripe is inside the disc but
  // outside the diamond, so it shows there only if the disc's own clip is in force again.
  put(*disc, ColorLayer::create(kCream, {240, 6}), {-120, -60});
}

/// A 30-pixel frame with a border of 4 and corner studs of 8, stretched to 330 x 170.
NineSlice* addPanel(Node& scene) {
  Bitmap frame(30, 30, kGold);
  // Counts pixels from the nearer edge, 0 at the rim on both sides: 0 and 29 give 0, 3 and 26 give
  // 3.
  const auto fromEdge = [](int at) { return std::min(at, 29 - at); };
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      if (fromEdge(x) >= 4 && fromEdge(y) >= 4) frame.at(x, y) = kWell;
      // Must follow the fill of the well, since the two overlap: pixel (5, 5) meets both
      // conditions and has to end as a stud. Row 0 is the top of the bitmap, so the cream studs
      // are the upper ones.
      if (fromEdge(x) < 8 && fromEdge(y) < 8) frame.at(x, y) = y < 8 ? kCream : kCoral;
    }
  }
  NineSlice* panel = put(scene, NineSlice::create(), {445, 235});
  panel->setTexture(Texture::create(frame));
  // Centred at (445, 235), the panel spans x from 280 to 610 and y from 150 to 320. Its corners
  // must keep their size: (287, 312) is the innermost pixel of the upper left stud, and (288, 311)
  // is already the well.
  panel->setContentSize({330, 170});
  return panel;
}

Label* addText(Node& panel, const std::string& text, float y) {
  Label* label = put(panel, Label::createTrueType({"font/system.ttc", 44}, text), {165, y});
  label->setTextColor(kCream);
  label->enableOutline(kCoral, 3);
  return label;
}

/// Three sprites of one texture and one program, each with its own uniform.
void addShadedTiles(Node& scene) {
  constexpr const char* kGray = R"(
    uniform sampler2D u_texture;
    uniform float u_amount;
    varying vec2 v_texCoord;
    varying vec4 v_color;
    void main() {
      vec4 color = texture2D(u_texture, v_texCoord) * v_color;
      gl_FragColor = vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(1.0 / 3.0))), u_amount), color.a);
    })";
  Texture* texture = Texture::create({64, 64, {240, 60, 0}});
  for (int index = 0; index < 3; ++index) {
    Shader* shader = Shader::createFromText(Shader::kStandardVertexText, kGray);
    // The amounts are 0, 0.5 and 1. The mean of 240, 60 and 0 is 100, so the tiles come out as the
    // plain colour, halfway to gray at (170, 80, 50), and (100, 100, 100). Had the sprites shared
    // one value, at least two of them would miss their colour.
    shader->setUniform("u_amount", index / 2.f);
    put(scene, Sprite::createWithTexture(texture), {62 + 68 * index, 70})->setShader(shader);
  }
}

Armature* addPuppet(Node& scene) {
  const std::string folder = "animate/hero/10001/";
  Director& director = Director::getInstance();
  director.getSpriteFrameCache().addFrames(Files::getInstance().readPlist(folder + "sheet.plist"),
                                           director.getTextureCache().load(folder + "sheet.png"));
  // The sheet's frames and the armature data go in before Armature::create() asks for the puppet
  // by name.
  EXPECT_TRUE(ArmatureLibrary::getInstance().addFile(folder + "data.json"));
  return put(scene, Armature::create("hero10001"), {445, 12});
}

// Takes one sample per pixel step from the area's lower left corner; the far edges are left out,
// so an area of 120 x 148 gives 17760 samples.
int countIn(const Rect& area, auto matches) {
  int count = 0;
  for (float y = area.getMinY(); y < area.getMaxY(); ++y) {
    for (float x = area.getMinX(); x < area.getMaxX(); ++x) count += matches(Vec2(x, y));
  }
  return count;
}

TEST(Showcase, DrawsEverythingInOneScene) {
  test::Stage stage({640, 350});
  // The library is a singleton that outlives this stage, so what addPuppet() loads into it has to
  // be cleared by the test.
  stage.atEnd([] { ArmatureLibrary::getInstance().clear(); });
  Scene& scene = stage.scene();
  scene.addChild(ColorLayer::create(kNight));
  addClips(scene);
  NineSlice* panel = addPanel(scene);
  const Label* texts[] = {addText(*panel, "VelMoRa", 118), addText(*panel, "勇者の冒险", 54)};
  addShadedTiles(scene);
  addPuppet(scene)->getAnimation()->play("Move");
  stage.step();
  const Bitmap earlier = stage.capture();
  stage.wait(0.15f);
  const Bitmap picture = stage.shot("engine/showcase");

  test::expectPixels(picture, {{"disc", {70, 300}, kSky},
                               {"outside the disc", {40, 165}, kNight},
                               {"diamond", {190, 250}, kCoral},
                               {"diamond outside the disc", {240, 250}, kNight},
                               {"diamond at the scissor", {130, 319}, kCoral},
                               {"diamond beyond the scissor", {130, 320}, kNight},
                               {"hole", {130, 250}, kSky},
                               {"stripe after the inner clips", {70, 193}, kCream},
                               {"stripe outside the disc", {40, 193}, kNight},
                               {"upper stud", {287, 312}, kCream},
                               {"lower stud", {602, 157}, kCoral},
                               {"beside a stud", {288, 311}, kWell},
                               {"border", {445, 316}, kGold},
                               {"inside the border", {445, 315}, kWell},
                               {"not gray", {62, 70}, {240, 60, 0}},
                               {"half gray", {130, 70}, {170, 80, 50}},
                               {"gray", {198, 70}, {100, 100, 100}}});

  // The colour is captured by value because the returned function outlives this call's parameter.
  const auto isOf = [&](Color color) { return [&, color](Vec2 at) { return looksLike(pixelAt(picture, at), color); }; };
  // The outline is 3 wide, so two pixels to the right of the text's cream there must still be
  // coral or cream. Finding the panel's colour there means that the outline is broken.
  const auto touchesPanel = [&](Vec2 at) { return isOf(kCream)(at) && isOf(kWell)(at + Vec2(2, 0)); };
  for (const Label* text : texts) {
    const Rect box = text->getWorldBoundingBox();
    EXPECT_GT(countIn(box, isOf(kCream)), 500) << text->getString();
    EXPECT_GT(countIn(box, isOf(kCoral)), 1500) << text->getString();
    EXPECT_EQ(countIn(box, touchesPanel), 0) << "the outline has gaps: " << text->getString();
  }

  // This area ends at y = 148, below the panel that starts at 150, and to the right of the tiles,
  // so whatever is not night in it belongs to the puppet.
  const Rect puppet(385, 0, 120, 148);
  EXPECT_GT(countIn(puppet, std::not_fn(isOf(kNight))), 3000);
  EXPECT_GT(countIn(puppet, [&](Vec2 at) { return !looksLike(pixelAt(picture, at), pixelAt(earlier, at)); }), 500);
}

}  // namespace
}  // namespace engine
