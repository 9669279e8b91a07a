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
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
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

/// How deep, as a share of the picture across the edge, its edge goes on mirrored before it has faded into the
/// edge's colours: shallow enough that the sky's strip holds no mountain and the ground's no horizon.
constexpr float kMirrored = 0.125f;
/// How widely the edge's colours are softened along it, as a share of the edge's length.
constexpr float kSoftened = 1.f / 16;
/// Beyond the mirrored depth the softened colours dissolve, over so many times that depth, into colours softened four
/// times as widely, so that a cloud or a patch of grass at the edge thins away instead of going on as a bar.
constexpr float kDissolving = 3;
/// The fade is drawn at a quarter of the picture's resolution, which it needs no more than: it is soft everywhere.
constexpr float kFadeScale = 0.25f;

/// A colour with its alpha multiplied in, which averages without darkening at the picture's clear parts.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;

  Premultiplied& operator+=(const Premultiplied& other) {
    r += other.r;
    g += other.g;
    b += other.b;
    a += other.a;
    return *this;
  }
  Premultiplied operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  Premultiplied operator+(const Premultiplied& other) const {
    return {r + other.r, g + other.g, b + other.b, a + other.a};
  }
};

Premultiplied premultiplied(Color color) {
  const float alpha = color.a / 255.f;
  return {color.r * alpha, color.g * alpha, color.b * alpha, alpha};
}

Color straight(const Premultiplied& color) {
  if (color.a <= 0) return Color::kTransparent;
  const auto channel = [&](float value) {
    return static_cast<uint8_t>(std::clamp(value / color.a + 0.5f, 0.f, 255.f));
  };
  return {channel(color.r), channel(color.g), channel(color.b),
          static_cast<uint8_t>(std::clamp(color.a * 255 + 0.5f, 0.f, 255.f))};
}

/// A running mean over `radius` on each side, twice, which is close to a bell's softening; the ends hold their value.
void soften(std::vector<Premultiplied>& line, int radius) {
  const int count = static_cast<int>(line.size());
  if (count < 2 || radius < 1) return;
  std::vector<Premultiplied> sums(line.size() + 1);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) sums[i + 1] = sums[i] + line[i];
    for (int i = 0; i < count; ++i) {
      // Beyond the ends the line goes on in its end colours.
      const int from = i - radius;
      const int to = i + radius + 1;
      Premultiplied sum = sums[std::clamp(to, 0, count)] + sums[std::clamp(from, 0, count)] * -1;
      if (from < 0) sum += line.front() * static_cast<float>(-from);
      if (to > count) sum += line.back() * static_cast<float>(to - count);
      line[i] = sum * (1.f / static_cast<float>(2 * radius + 1));
    }
  }
}

/// What goes on beyond one edge, at each place along it: the colour of its outermost texels, softened along the edge,
/// and how plain the strip that goes on mirrored there is. Where the strip is plain, as a clear sky's or a smooth
/// gradient's, the band is that colour from the edge on, which carries the gradient on without the crease of a
/// reflection; where something stands in it, its reflection fades into that colour.
struct Edge {
  std::vector<Premultiplied> colours;
  std::vector<float> plain;
  /// The edge's own outermost texels, barely softened, which a plain strip goes on in before it softens: the band then
  /// meets the picture without a seam, where the softened colours differ from the edge wherever its colour changes
  /// along it.
  std::vector<Premultiplied> outermost;
  /// The colours far out, softened so widely that no single thing at the edge shows in them.
  std::vector<Premultiplied> far;
};

/// `along` runs along the edge, `into` into the picture from it.
Edge edgeOf(int length, int depth, int radius, const std::function<Color(int along, int into)>& at) {
  // The outermost rows, or columns, that the colour is read from.
  const int outer = std::max(2, depth / 16);
  const int nearby = std::min(depth, std::max(2, depth / 4));
  // Below this much change from one texel to the next the strip counts as plain; at four times as much, as busy.
  constexpr float kPlain = 1.5f;
  constexpr float kBusy = 6.f;
  Edge edge{std::vector<Premultiplied>(static_cast<size_t>(length)), {}, {}};
  edge.outermost.reserve(static_cast<size_t>(length));
  std::vector<Premultiplied> busy(static_cast<size_t>(length));
  for (int along = 0; along < length; ++along) {
    Premultiplied sum;
    for (int into = 0; into < std::min(outer, depth); ++into) sum += premultiplied(at(along, into));
    edge.colours[along] = sum * (1.f / static_cast<float>(std::min(outer, depth)));
    edge.outermost.push_back(premultiplied(at(along, 0)));
    // How busy the strip is next to the edge, where a cloud or a tree that the edge cuts would be cut by a plain band.
    float change = 0;
    const int next = std::min(along + 1, length - 1);
    for (int into = 0; into + 1 < nearby; ++into) {
      const Color here = at(along, into);
      const auto gap = [&](Color other) {
        return static_cast<float>(std::max({std::abs(here.r - other.r), std::abs(here.g - other.g),
                                            std::abs(here.b - other.b), std::abs(here.a - other.a)}));
      };
      change += gap(at(along, into + 1)) + gap(at(next, into));
    }
    busy[along].r = change / static_cast<float>(std::max(1, nearby - 1));
  }
  // A speck in the outermost row, a flower or a star, would run on as a streak: the outermost texels are softened a
  // little, which leaves a gradient as it is.
  soften(edge.outermost, radius / 12);
  soften(edge.colours, radius);
  edge.far = edge.colours;
  soften(edge.far, radius * 4);
  soften(busy, radius / 4);
  edge.plain.resize(busy.size());
  for (size_t i = 0; i < busy.size(); ++i) edge.plain[i] = std::clamp((kBusy - busy[i].r) / (kBusy - kPlain), 0.f, 1.f);
  return edge;
}

float smoothstep(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

/// The pixels of a picture's texture, which a texture read from a file gives up once it is drawn.
std::optional<engine::Bitmap> pixelsOf(const engine::Texture& texture) {
  if (const engine::Bitmap* pixels = texture.getPixels()) return *pixels;
  if (texture.getPath().empty()) return std::nullopt;
  return engine::Bitmap::load(texture.getPath());
}

/// The fade of a picture: transparent over the picture, and beyond each edge the edge's colours, coming in over the
/// depth that the edge goes on mirrored and whole beyond it. It reaches a margin past that depth; further out the
/// texture's own edge goes on, which is the same colours again.
struct Fade {
  Handle<engine::Texture> texture;
  Vec2 margin;  ///< in the picture's texels
};

Fade makeFade(const engine::Bitmap& pixels, const Rect& part) {
  const int left = std::clamp(static_cast<int>(std::lround(part.getMinX())), 0, pixels.getWidth());
  const int top = std::clamp(static_cast<int>(std::lround(part.getMinY())), 0, pixels.getHeight());
  const int width = std::min(static_cast<int>(std::lround(part.size.width)), pixels.getWidth() - left);
  const int height = std::min(static_cast<int>(std::lround(part.size.height)), pixels.getHeight() - top);
  if (width <= 0 || height <= 0) return {};
  const auto texel = [&](int x, int y) { return pixels.at(left + x, top + y); };
  const int deepX = std::max(1, static_cast<int>(std::lround(width * kMirrored)));
  const int deepY = std::max(1, static_cast<int>(std::lround(height * kMirrored)));
  const int alongX = std::max(1, static_cast<int>(std::lround(width * kSoftened)));
  const int alongY = std::max(1, static_cast<int>(std::lround(height * kSoftened)));
  const Edge above = edgeOf(width, deepY, alongX, [&](int x, int into) { return texel(x, into); });
  const Edge below = edgeOf(width, deepY, alongX, [&](int x, int into) { return texel(x, height - 1 - into); });
  const Edge leftSide = edgeOf(height, deepX, alongY, [&](int y, int into) { return texel(into, y); });
  const Edge rightSide = edgeOf(height, deepX, alongY, [&](int y, int into) { return texel(width - 1 - into, y); });

  // A few texels of the fade's own beyond the depth, so that its filtering at the texture's edge finds whole colours.
  const float pad = 4 / kFadeScale;
  const Vec2 margin{deepX * (1 + kDissolving) + pad, deepY * (1 + kDissolving) + pad};
  const int fadeWidth = static_cast<int>(std::ceil((width + 2 * margin.x) * kFadeScale));
  const int fadeHeight = static_cast<int>(std::ceil((height + 2 * margin.y) * kFadeScale));
  engine::Bitmap fade(fadeWidth, fadeHeight);
  for (int j = 0; j < fadeHeight; ++j) {
    // Where the fade's texel lies in the picture's texels, the rows counting from the top.
    const float y = (j + 0.5f) / kFadeScale - margin.y;
    const float outY = y < 0 ? -y : std::max(0.f, y - height);
    const int row = std::clamp(static_cast<int>(y), 0, height - 1);
    for (int i = 0; i < fadeWidth; ++i) {
      const float x = (i + 0.5f) / kFadeScale - margin.x;
      const float outX = x < 0 ? -x : std::max(0.f, x - width);
      if (outX <= 0 && outY <= 0) continue;  // over the picture, which draws itself
      const int column = std::clamp(static_cast<int>(x), 0, width - 1);
      const Edge& upOrDown = y < 0 ? above : below;
      const Edge& side = x < 0 ? leftSide : rightSide;
      // How much of the edge's colour there is from the edge on, and how much more it gets over the mirrored depth.
      const auto comingIn = [](float plain, float out, int deep) {
        return plain + (1 - plain) * smoothstep(out / deep);
      };
      // The edge's colour at a place along it: its own outermost texel at the edge, softened over the mirrored depth,
      // and dissolving beyond it.
      const auto colourOf = [](const Edge& edge, int along, float out, int deep) {
        const float softened = smoothstep(out / deep);
        const float dissolved = smoothstep((out - deep) / (deep * kDissolving));
        return (edge.outermost[along] * (1 - softened) + edge.colours[along] * softened) * (1 - dissolved) +
               edge.far[along] * dissolved;
      };
      Premultiplied colour;
      float coming = 0;
      if (outX > 0 && outY > 0) {
        // Beyond a corner, the two edges' colours meet as the corner's two bands do.
        const float share = outX / (outX + outY);
        colour = colourOf(side, row, outX, deepX) * share + colourOf(upOrDown, column, outY, deepY) * (1 - share);
        coming = std::max(comingIn(side.plain[row], outX, deepX), comingIn(upOrDown.plain[column], outY, deepY));
      } else if (outY > 0) {
        colour = colourOf(upOrDown, column, outY, deepY);
        coming = comingIn(upOrDown.plain[column], outY, deepY);
      } else {
        colour = colourOf(side, row, outX, deepX);
        coming = comingIn(side.plain[row], outX, deepX);
      }
      fade.at(i, j) = straight(colour * coming);
    }
  }
  return {engine::Texture::create(std::move(fade)), margin};
}

/// The fades made lately, by picture: one is made once for all the screens that show its picture at once.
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
  auto& made = madeFades();
  std::erase_if(made, [](const auto& entry) { return entry.second.texture.get() == nullptr; });
  const std::string key = keyOf(texture, part);
  if (const auto found = made.find(key); found != made.end())
    return {found->second.texture.lock(), found->second.margin};
  const std::optional<engine::Bitmap> pixels = pixelsOf(texture);
  if (!pixels) return {};
  Fade fade = makeFade(*pixels, part);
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
  const float above = (reach_ & kReachUp) ? std::max(0.f, shown.getMaxY() - size.height) : 0;
  const float below = (reach_ & kReachDown) ? std::max(0.f, -shown.getMinY()) : 0;
  const float left = (reach_ & kReachLeft) ? std::max(0.f, -shown.getMinX()) : 0;
  const float right = (reach_ & kReachRight) ? std::max(0.f, shown.getMaxX() - size.width) : 0;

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
  if (face->getTexture() != madeFrom_ || !(whole == madeFromRect_)) {
    madeFrom_ = face->getTexture();
    madeFromRect_ = whole;
    const Fade fade = fadeOf(*face->getTexture(), whole);
    fadeMargin_ = fade.margin;
    fadeTexture_ = fade.texture;
    if (fadeTexture_) bands_[kFaded]->setTexture(fadeTexture_.get());
  }
  // Without the picture's pixels there is no fade: the mirrored strips then go on as far as the picture reaches.
  const float share = fadeTexture_ ? kMirrored : 1.f;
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
  picture.addChild(ShownBands::create(reach), -1);
}

bool extendsToShown(const Node& picture) {
  return std::ranges::any_of(picture.getChildren(), [](const Handle<Node>& child) {
    return dynamic_cast<const ShownBands*>(child.get()) != nullptr;
  });
}

void extendBackdropsToShown(Node& screen) { extendWithin(screen, screen); }

}  // namespace velmora
