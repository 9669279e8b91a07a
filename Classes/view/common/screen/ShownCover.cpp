#include "Classes/view/common/screen/ShownCover.h"

#include <algorithm>
#include <cmath>

#include "Classes/app/BundleMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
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

/// A texel's width: a strip this thick, in the middle of the outermost texels, draws nothing of the next ones when the
/// texture is filtered.
constexpr float kStrip = 0.5f;
constexpr float kStripInset = 0.25f;

enum Band : size_t { kAbove, kBelow, kLeft, kRight, kAboveLeft, kAboveRight, kBelowLeft, kBelowRight };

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

  // The texture's rows count from its top.
  const Rect whole = face->getTextureRect();
  const float top = whole.getMinY() + kStripInset;
  const float bottom = whole.getMaxY() - kStripInset - kStrip;
  const float first = whole.getMinX() + kStripInset;
  const float last = whole.getMaxX() - kStripInset - kStrip;
  lay(kAbove, *face, {whole.getMinX(), top, whole.size.width, kStrip}, {0, size.height}, {size.width, above});
  lay(kBelow, *face, {whole.getMinX(), bottom, whole.size.width, kStrip}, {0, -below}, {size.width, below});
  lay(kLeft, *face, {first, whole.getMinY(), kStrip, whole.size.height}, {-left, 0}, {left, size.height});
  lay(kRight, *face, {last, whole.getMinY(), kStrip, whole.size.height}, {size.width, 0}, {right, size.height});
  lay(kAboveLeft, *face, {first, top, kStrip, kStrip}, {-left, size.height}, {left, above});
  lay(kAboveRight, *face, {last, top, kStrip, kStrip}, {size.width, size.height}, {right, above});
  lay(kBelowLeft, *face, {first, bottom, kStrip, kStrip}, {-left, -below}, {left, below});
  lay(kBelowRight, *face, {last, bottom, kStrip, kStrip}, {size.width, -below}, {right, below});
}

void ShownBands::lay(size_t band, const engine::Sprite& face, const Rect& strip, Vec2 origin, Size extent) {
  engine::Sprite*& sprite = bands_[band];
  const bool wanted = extent.width > 0 && extent.height > 0;
  if (!wanted) {
    if (sprite) sprite->setVisible(false);
    return;
  }
  if (!sprite) {
    // All of them at once, in one order, so that the bands stand alike however the window came to its size.
    for (engine::Sprite*& each : bands_) {
      if (each) continue;
      each = engine::Sprite::createWithTexture(face.getTexture());
      if (!each) return;
      each->setAnchorPoint({0, 0});
      each->setVisible(false);
      addChild(each);
    }
  }
  if (sprite->getTexture() != face.getTexture()) sprite->setTexture(face.getTexture());
  sprite->setTextureRect(strip);
  sprite->setBlend(face.getBlend());
  sprite->setPosition(origin);
  sprite->setScaleX(extent.width / strip.size.width);
  sprite->setScaleY(extent.height / strip.size.height);
  sprite->setVisible(true);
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
