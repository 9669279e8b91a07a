#include "Classes/view/common/screen/ShownCover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/BundleMgr.h"
#include "Classes/view/common/screen/PictureFade.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Parallax.h"
#include "engine/scene/Sprite.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/ScrollView.h"
#include "lumo/widget/ShapeRect.h"

namespace velmora {
namespace {

/// The box of what the window shows, in the space of `node`.
Rect shownIn(const Node& node) {
  const Rect shown = shownRect();
  const engine::Transform toNode = node.getNodeToWorldTransform().inverse();
  return toNode.apply(shown);
}

/// The picture that a node draws: an image widget's own sprite, or the node itself when it is a sprite.
const engine::Sprite* faceOf(const Node& picture) {
  if (const auto* image = dynamic_cast<const lumo::Image*>(&picture)) return image->getSprite();
  return dynamic_cast<const engine::Sprite*>(&picture);
}

/// A layout's plain fill of one colour, which goes on in that colour.
const lumo::ShapeRect* fillOf(const Node& node) { return dynamic_cast<const lumo::ShapeRect*>(&node); }

enum Band : size_t {
  kAbove,
  kBelow,
  kLeft,
  kRight,
  kAboveLeft,
  kAboveRight,
  kBelowLeft,
  kBelowRight,
  kFaded,
};

bool near(float a, float b) { return std::abs(a - b) < 0.5f; }

/// A box of the screen as large as the design, at its origin: the screen itself, or a layer or box that fills it.
bool fillsTheDesign(const Node& screen, const Node& node) {
  const Size design = engine::director().getWinSize();
  const Size size = node.getContentSize();
  if (!near(size.width, design.width) || !near(size.height, design.height)) return false;
  if (&node == &screen) return true;
  const engine::Transform toScreen = screen.getNodeToWorldTransform().inverse() * node.getNodeToWorldTransform();
  const Rect box = toScreen.apply(Rect({}, size));
  return near(box.getMinX(), 0) && near(box.getMinY(), 0) && near(box.size.width, design.width) &&
         near(box.size.height, design.height);
}

/// A picture that lies over all of its parent one way and nearly all of it the other: the backdrop of what the parent
/// shows, which a wider design than the picture leaves a little short at its sides.
/// Marks a backdrop that is grown to cover rather than drawn on.
class Grown : public engine::Node {
 public:
  static Grown* create() { return engine::make<Grown>(); }
};

bool isGrown(const Node& picture) {
  return std::ranges::any_of(picture.getChildren(), [](const Handle<Node>& child) {
    return dynamic_cast<const Grown*>(child.get()) != nullptr;
  });
}

bool isBackdropOf(const Node& picture, Size parent) {
  if ((!faceOf(picture) && !fillOf(picture)) || dynamic_cast<const lumo::Image*>(picture.getParent())) return false;
  if (isGrown(picture)) return false;
  const Rect box = picture.getBoundingBox();
  const bool across = box.getMinX() <= 0.5f && box.getMaxX() >= parent.width - 0.5f;
  const bool up = box.getMinY() <= 0.5f && box.getMaxY() >= parent.height - 0.5f;
  const Size backdrop = backdropSizeIn(parent);
  return (across && box.size.height >= backdrop.height) || (up && box.size.width >= backdrop.width);
}

/// The sides of a picture from which it may go on to the window's edges. A side whose edge lies at the design's
/// edge or beyond it meets the room that the window shows there. A side whose edge lies within the design goes on
/// through the design only for a picture that lies over nearly all of the design that way, as a backdrop short of a
/// wide design's sides does, or wholly within it: one that lies beyond the design's far edge, as a curtain or a fold
/// that slides in from there does, stops at its own edge until it has come in, or its band would cover the design
/// before it does.
///
/// Along one way, from `low` to `high` of a design `extent` long: whether the low and the high side may go on.
std::pair<bool, bool> goesOnFrom(float low, float high, float extent, float backdrop) {
  constexpr float kSlack = 0.5f;
  const float over = std::min(high, extent) - std::max(low, 0.f);
  const bool throughTheDesign = over >= backdrop - kSlack || (low >= -kSlack && high <= extent + kSlack);
  return {low <= kSlack || throughTheDesign, high >= extent - kSlack || throughTheDesign};
}

unsigned sidesMeetingTheRoom(const Node& picture) {
  const Size design = engine::director().getWinSize();
  const Rect box = picture.getNodeToWorldTransform().apply(Rect({}, picture.getContentSize()));
  const Size backdrop = backdropSizeIn(design);
  const auto [down, up] = goesOnFrom(box.getMinY(), box.getMaxY(), design.height, backdrop.height);
  const auto [toLeft, toRight] = goesOnFrom(box.getMinX(), box.getMaxX(), design.width, backdrop.width);
  unsigned sides = kCarryOn;
  if (up) sides |= kReachUp;
  if (down) sides |= kReachDown;
  if (toLeft) sides |= kReachLeft;
  if (toRight) sides |= kReachRight;
  return sides;
}

/// Scroll views place their own content, which scrolls; a parallax's planes are a map that its screen lays out.
bool holdsOwnContent(const Node& node) {
  return dynamic_cast<const lumo::ScrollView*>(&node) != nullptr || dynamic_cast<const engine::Parallax*>(&node);
}

void extendWithin(Node& screen, Node& node) {
  if (holdsOwnContent(node)) return;
  const bool design = fillsTheDesign(screen, node);
  for (const Handle<Node>& child : node.getChildren()) {
    if (design && isBackdropOf(*child, node.getContentSize())) extendToShown(*child);
    extendWithin(screen, *child);
  }
}

/// A picture's fade as a texture, and how far it reaches beyond the picture in the picture's texels.
struct Fade {
  Handle<engine::Texture> texture;
  Vec2 margin;
};

/// The fade that the asset builder made beside the picture's file, through the texture cache, which keeps it as long
/// as it keeps the picture. Only for the whole picture, and only while it is the fade of a picture of this size: a
/// picture that another tree brings under the same name comes without one.
Fade loadedFadeOf(const engine::Texture& texture, const Rect& part) {
  const bool whole = near(part.getMinX(), 0) && near(part.getMinY(), 0) && near(part.size.width, texture.getWidth()) &&
                     near(part.size.height, texture.getHeight());
  if (texture.getPath().empty() || !whole) return {};
  const std::string path = fadePathOf(texture.getPath());
  const PictureFade expected = fadeFrameOf(texture.getWidth(), texture.getHeight());
  engine::TextureCache& cache = engine::director().getTextureCache();
  // Read only at the size that the fade of this picture has: a file of another size is neither decoded nor kept.
  const engine::PixelSize size{expected.width, expected.height};
  engine::Texture* fade =
      cache.find(path) || engine::Files::getInstance().exists(path) ? cache.load(path, size) : nullptr;
  if (!fade) return {};
  return {fade, expected.margin};
}

/// The pixels of a picture's texture while it still holds them: a texture read from a file gives them up once it is
/// drawn, and no frame reads the file again for a band, so such a picture goes without a fade of its own.
std::optional<engine::Bitmap> pixelsOf(const engine::Texture& texture) {
  if (const engine::Bitmap* pixels = texture.getPixels()) return *pixels;
  return std::nullopt;
}

/// A fade made here, for a picture that came without one: one drawn from raw pixels, a part of a sheet, or one from
/// another asset tree.
Fade madeFadeOf(const engine::Texture& texture, const Rect& part) {
  const std::optional<engine::Bitmap> pixels = pixelsOf(texture);
  if (!pixels) return {};
  PictureFade made =
      makeFade(std::span(pixels->begin(), pixels->end()), pixels->getWidth(),
               static_cast<int>(std::lround(part.getMinX())), static_cast<int>(std::lround(part.getMinY())),
               static_cast<int>(std::lround(part.size.width)), static_cast<int>(std::lround(part.size.height)));
  if (made.texels.empty()) return {};
  engine::Bitmap fade(made.width, made.height);
  std::ranges::copy(made.texels, fade.begin());
  return {engine::Texture::create(std::move(fade)), made.margin};
}

/// The fades made here lately, by picture: one is made once for all the screens that show its picture at once.
struct MadeFade {
  engine::WeakHandle<engine::Texture> texture;
  Vec2 margin;
};

std::map<std::string, MadeFade>& madeFades() {
  static std::map<std::string, MadeFade> fades;
  return fades;
}

/// A texture read from a file by its file, one made from pixels by itself.
std::string keyOf(const engine::Texture& texture, const Rect& part) {
  const std::string source =
      texture.getPath().empty() ? std::to_string(reinterpret_cast<uintptr_t>(&texture)) : texture.getPath();
  return source + "#" + std::to_string(part.getMinX()) + "," + std::to_string(part.getMinY()) + "," +
         std::to_string(part.size.width) + "," + std::to_string(part.size.height);
}

Fade fadeOf(const engine::Texture& texture, const Rect& part) {
  if (Fade loaded = loadedFadeOf(texture, part); loaded.texture) return loaded;
  auto& made = madeFades();
  std::erase_if(made, [](const auto& entry) { return entry.second.texture.get() == nullptr; });
  const std::string key = keyOf(texture, part);
  if (const auto found = made.find(key); found != made.end())
    return {found->second.texture.lock(), found->second.margin};
  Fade fade = madeFadeOf(texture, part);
  if (fade.texture) made[key] = {fade.texture.get(), fade.margin};
  return fade;
}

}  // namespace

Rect shownRect() { return engine::director().getVisibleRect(); }

Size backdropSizeIn(Size design) {
  constexpr float kNearly = 0.9f;
  // The design of a window a point wide is the narrowest that a window of that height has.
  const float narrowest = designSizeFor({1, design.height}).value_or(design).width;
  return {std::min(design.width * kNearly, narrowest), design.height * kNearly};
}

bool ShownShade::init(Color color, Size atLeast) {
  atLeast_ = atLeast;
  return ColorLayer::init(color, atLeast);
}

void ShownShade::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  if (isVisible() && getParent()) {
    const Rect shown = shownIn(*getParent());
    const Size size{std::max(shown.size.width, atLeast_.width), std::max(shown.size.height, atLeast_.height)};
    const Vec2 lowerLeft{shown.getMidX() - size.width / 2, shown.getMidY() - size.height / 2};
    setContentSize(size);
    const Vec2 anchor = isIgnoreAnchorPointForPosition() ? Vec2() : getAnchorPoint();
    setPosition(lowerLeft.x + anchor.x * size.width, lowerLeft.y + anchor.y * size.height);
  }
  ColorLayer::visit(renderer, parent);
}

bool ShownBands::init(unsigned reach) {
  reach_ = reach;
  return Node::init();
}

void ShownBands::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  fit();
  Node::visit(renderer, parent);
}

void ShownBands::fit() {
  const Node* picture = getParent();
  const Size size = picture ? picture->getContentSize() : Size();
  if (!picture || size.width <= 0 || size.height <= 0) return;
  const Rect shown = shownIn(*picture);
  const unsigned reach = reach_ & sidesMeetingTheRoom(*picture);
  const float above = (reach & kReachUp) ? std::max(0.f, shown.getMaxY() - size.height) : 0;
  const float below = (reach & kReachDown) ? std::max(0.f, -shown.getMinY()) : 0;
  const float left = (reach & kReachLeft) ? std::max(0.f, -shown.getMinX()) : 0;
  const float right = (reach & kReachRight) ? std::max(0.f, shown.getMaxX() - size.width) : 0;

  if (const lumo::ShapeRect* shape = fillOf(*picture)) {
    // Above and below across the whole width of the window, and beside it between them.
    const Color color = shape->getBgColor();
    fill(kAbove, color, {-left, size.height}, {left + size.width + right, above});
    fill(kBelow, color, {-left, -below}, {left + size.width + right, below});
    fill(kLeft, color, {-left, 0}, {left, size.height});
    fill(kRight, color, {size.width, 0}, {right, size.height});
    return;
  }
  const engine::Sprite* face = faceOf(*picture);
  if (!face || !face->getTexture()) return;
  const bool wanted = above > 0 || below > 0 || left > 0 || right > 0;
  if (!bands_[kFaded] && (!wanted || !makeBands(*face))) return;
  if (!wanted) {
    for (engine::Sprite* band : bands_) band->setVisible(false);
    return;
  }

  // The texture's rows count from its top; a texel of it spans `perTexel` of the picture's points.
  const Rect whole = face->getTextureRect();
  if (whole.size.width <= 0 || whole.size.height <= 0) return;
  const Vec2 perTexel{size.width / whole.size.width, size.height / whole.size.height};
  const float x0 = whole.getMinX();
  const float y0 = whole.getMinY();
  const float x1 = whole.getMaxX();
  const float y1 = whole.getMaxY();
  const float w = whole.size.width;
  const float h = whole.size.height;
  if (reach_ & kCarryOn) {
    // Half a texel at each edge, stretched over the whole band: the bar's lines run on to the window's edges.
    constexpr float kEdge = 0.5f;
    mirror(kAbove, *face, {x0, y0, w, kEdge}, false, false, {0, size.height}, {size.width, above});
    mirror(kBelow, *face, {x0, y1 - kEdge, w, kEdge}, false, false, {0, -below}, {size.width, below});
    mirror(kLeft, *face, {x0, y0, kEdge, h}, false, false, {-left, 0}, {left, size.height});
    mirror(kRight, *face, {x1 - kEdge, y0, kEdge, h}, false, false, {size.width, 0}, {right, size.height});
    mirror(kAboveLeft, *face, {x0, y0, kEdge, kEdge}, false, false, {-left, size.height}, {left, above});
    mirror(kAboveRight, *face, {x1 - kEdge, y0, kEdge, kEdge}, false, false, {size.width, size.height}, {right, above});
    mirror(kBelowLeft, *face, {x0, y1 - kEdge, kEdge, kEdge}, false, false, {-left, -below}, {left, below});
    mirror(kBelowRight, *face, {x1 - kEdge, y1 - kEdge, kEdge, kEdge}, false, false, {size.width, -below},
           {right, below});
    bands_[kFaded]->setVisible(false);
    return;
  }
  takeFade(*face);
  if (fadeTexture_ && bands_[kFaded]->getTexture() != fadeTexture_.get())
    bands_[kFaded]->setTexture(fadeTexture_.get());
  // Without the picture's pixels there is no fade: the mirrored strips then go on as far as the picture reaches.
  const float share = fadeTexture_ ? kFadeMirrored : 1.f;
  const float deepUp = std::min(above, size.height * share);
  const float deepDown = std::min(below, size.height * share);
  const float deepLeft = std::min(left, size.width * share);
  const float deepRight = std::min(right, size.width * share);
  const float upRows = deepUp / perTexel.y;
  const float downRows = deepDown / perTexel.y;
  const float leftColumns = deepLeft / perTexel.x;
  const float rightColumns = deepRight / perTexel.x;
  mirror(kAbove, *face, {x0, y0, w, upRows}, false, true, {0, size.height}, {size.width, deepUp});
  mirror(kBelow, *face, {x0, y1 - downRows, w, downRows}, false, true, {0, -deepDown}, {size.width, deepDown});
  mirror(kLeft, *face, {x0, y0, leftColumns, h}, true, false, {-deepLeft, 0}, {deepLeft, size.height});
  mirror(kRight, *face, {x1 - rightColumns, y0, rightColumns, h}, true, false, {size.width, 0},
         {deepRight, size.height});
  mirror(kAboveLeft, *face, {x0, y0, leftColumns, upRows}, true, true, {-deepLeft, size.height}, {deepLeft, deepUp});
  mirror(kAboveRight, *face, {x1 - rightColumns, y0, rightColumns, upRows}, true, true, {size.width, size.height},
         {deepRight, deepUp});
  mirror(kBelowLeft, *face, {x0, y1 - downRows, leftColumns, downRows}, true, true, {-deepLeft, -deepDown},
         {deepLeft, deepDown});
  mirror(kBelowRight, *face, {x1 - rightColumns, y1 - downRows, rightColumns, downRows}, true, true,
         {size.width, -deepDown}, {deepRight, deepDown});

  // Over them, and on to the window's edges, the colours that the mirrored strips fade into: one quad over all that
  // the bands cover, the picture too, where the fade is clear.
  engine::Sprite& faded = *bands_[kFaded];
  if (!fadeTexture_) {
    faded.setVisible(false);
    return;
  }
  const float scale = kFadeScale;
  const Rect part{(fadeMargin_.x - left / perTexel.x) * scale, (fadeMargin_.y - above / perTexel.y) * scale,
                  (w + (left + right) / perTexel.x) * scale, (h + (above + below) / perTexel.y) * scale};
  faded.setTextureRect(part);
  faded.setBlend(face->getBlend());
  faded.setPosition(-left, -below);
  faded.setScaleX((left + size.width + right) / part.size.width);
  faded.setScaleY((below + size.height + above) / part.size.height);
  faded.setVisible(true);
}

void ShownBands::takeFade(const engine::Sprite& face) {
  if (!face.getTexture() || (reach_ & kCarryOn)) return;
  const Rect part = face.getTextureRect();
  if (face.getTexture() == madeFrom_ && part == madeFromRect_) return;
  madeFrom_ = face.getTexture();
  madeFromRect_ = part;
  const Fade fade = fadeOf(*face.getTexture(), part);
  fadeMargin_ = fade.margin;
  fadeTexture_ = fade.texture;
}

bool ShownBands::makeBands(const engine::Sprite& face) {
  for (engine::Sprite*& each : bands_) {
    each = engine::Sprite::createWithTexture(face.getTexture());
    if (!each) return false;
    each->setAnchorPoint({0, 0});
    each->setVisible(false);
    addChild(each);
  }
  return true;
}

void ShownBands::mirror(size_t band, const engine::Sprite& face, const Rect& strip, bool flipX, bool flipY, Vec2 origin,
                        Size extent) {
  engine::Sprite& sprite = *bands_[band];
  if (!(extent.width > 0 && extent.height > 0 && strip.size.width > 0 && strip.size.height > 0)) {
    sprite.setVisible(false);
    return;
  }
  if (sprite.getTexture() != face.getTexture()) sprite.setTexture(face.getTexture());
  sprite.setTextureRect(strip);
  sprite.setFlippedX(flipX);
  sprite.setFlippedY(flipY);
  sprite.setBlend(face.getBlend());
  sprite.setPosition(origin);
  sprite.setScaleX(extent.width / strip.size.width);
  sprite.setScaleY(extent.height / strip.size.height);
  sprite.setVisible(true);
}

void ShownBands::fill(size_t band, Color color, Vec2 origin, Size extent) {
  engine::ColorLayer*& layer = fills_[band];
  const bool wanted = extent.width > 0 && extent.height > 0;
  if (!wanted) {
    if (layer) layer->setVisible(false);
    return;
  }
  if (!layer) {
    for (engine::ColorLayer*& each : fills_) {
      if (each) continue;
      each = engine::ColorLayer::create(color);
      each->setVisible(false);
      addChild(each);
    }
  }
  layer->setColor(color);
  layer->setOpacity(color.a);
  layer->setPosition(origin);
  layer->setContentSize(extent);
  layer->setVisible(true);
}

void growToShown(Node& backdrop) {
  const Size shown = shownRect().size;
  const Size picture = backdrop.getContentSize();
  if (picture.width <= 0 || picture.height <= 0) return;
  backdrop.setScale(std::max({1.f, shown.width / picture.width, shown.height / picture.height}));
  if (!isGrown(backdrop)) backdrop.addChild(Grown::create());
}

bool growsToShown(const Node& backdrop) { return isGrown(backdrop); }

void extendToShown(Node& picture, unsigned reach) {
  if (extendsToShown(picture)) return;
  // Beneath what stands on the picture, which may reach past its edges.
  auto* bands = ShownBands::create(reach);
  picture.addChild(bands, -1);
  // The fade comes with the picture, on the frame that made the picture, and not on the first that shows a band.
  if (const engine::Sprite* face = faceOf(picture)) bands->takeFade(*face);
}

bool extendsToShown(const Node& picture) {
  return std::ranges::any_of(picture.getChildren(), [](const Handle<Node>& child) {
    return dynamic_cast<const ShownBands*>(child.get()) != nullptr;
  });
}

void extendBackdropsToShown(Node& screen) { extendWithin(screen, screen); }

}  // namespace velmora
