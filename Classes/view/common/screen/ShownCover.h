#pragma once

#include <array>

#include "Classes/app/EngineTypes.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace velmora {

/// All that the window shows, in world points: the design, and the room that a window of another shape than the design
/// shows above and below it, or at its sides.
Rect shownRect();
/// The least that a picture over a screen of that design covers to be its backdrop: nearly all of its height, and
/// nearly all of its width or all of the narrowest design of its height, for which the picture was made, when a
/// window far wider than tall makes the design wider than any picture.
Size backdropSizeIn(Size design);

/// A shade that lies over all that the window shows, wherever its parent stands and however it is scaled, at any
/// window: it is laid again each time it is drawn, and so follows a resized window, a shaken screen and a zoomed
/// field alike. It is never smaller than the size it is made with, about the middle of what the window shows; a shade
/// made larger than the window, for a field that the camera moves, keeps that room where the window shows no more.
class ShownShade : public engine::ColorLayer {
 public:
  static ShownShade* create(Color color, Size atLeast = {}) { return engine::make<ShownShade>(color, atLeast); }
  bool init(Color color, Size atLeast);
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;

 private:
  Size atLeast_;
};

/// Which edges of a picture go on beyond it, any of them together. A picture that lies beside others along a map
/// reaches no further sideways than the map does, or it would draw over its neighbours.
enum Reach : unsigned {
  kReachUp = 1,
  kReachDown = 2,
  kReachLeft = 4,
  kReachRight = 8,
  kReachAll = kReachUp | kReachDown | kReachLeft | kReachRight,
  /// A bar that is the same all along it, such as a title band, goes on as itself: its outermost texels carry on
  /// unchanged, where a fade would soften its lines into a seam at its end.
  kCarryOn = 16,
};

/// Draws a picture on past its edges to those of what the window shows, so that the sky goes on up and the ground on
/// down, while the picture itself, and all that stands on it, keeps its place and its size. Next to each edge the
/// picture's own edge goes on mirrored, as a reflection that meets it without a seam, and fades within an eighth of the
/// picture into the colours of that edge, softened along it ever more widely from the edge out, so that no star, sun,
/// cloud, tree or pebble at the edge draws a line across the band. The fade comes with the picture, built beside its
/// file. A plain fill of a layout (a shape without a border) goes on in its own colour. It is
/// laid again each time it is drawn, as a shade is.
class ShownBands : public engine::Node {
 public:
  static ShownBands* create(unsigned reach) { return engine::make<ShownBands>(reach); }
  bool init(unsigned reach);
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;
  /// Takes the fade of the picture as `face` shows it now, unless it has it already: the one that was built beside
  /// the picture's file, or one made from its pixels for a picture that came without it.
  void takeFade(const engine::Sprite& face);
  /// The texture of the fade that the bands carry the picture on in; null before they have one, or for a bar that
  /// goes on as itself.
  const engine::Texture* getFade() const { return fadeTexture_.get(); }

 private:
  /// The picture's edge strip from `strip` in its texture, mirrored as `flipX` and `flipY` say, from `origin` over
  /// `extent` in the picture's space.
  void mirror(size_t band, const engine::Sprite& face, const Rect& strip, bool flipX, bool flipY, Vec2 origin,
              Size extent);
  /// A band of the fill's colour from `origin` over `extent`.
  void fill(size_t band, Color color, Vec2 origin, Size extent);
  /// Makes every band at once, in one order, so that they stand alike however the window came to its size.
  bool makeBands(const engine::Sprite& face);
  void fit();

  unsigned reach_ = kReachAll;
  /// The mirrored strips at the edges and corners, and last, over them, the colours that they fade into.
  std::array<engine::Sprite*, 9> bands_{};
  std::array<engine::ColorLayer*, 4> fills_{};
  /// What the fade belongs to: the picture's texture and its part of it.
  const engine::Texture* madeFrom_ = nullptr;
  Rect madeFromRect_;
  Handle<engine::Texture> fadeTexture_;
  /// How far the fade reaches beyond the picture, in the picture's texels.
  Vec2 fadeMargin_;
};

/// Grows a plain backdrop, one that nothing stands on, about its anchor at the window's middle until it covers all
/// that the window shows, as one picture: what lies beneath it is then neither drawn nor visited, as under any full
/// screen. The window's fit grows it again when the window changes; it gets no bands.
void growToShown(Node& backdrop);
/// Whether the backdrop was grown so: the window's fit grows it again from the window alone, whatever size it grew for.
bool growsToShown(const Node& backdrop);
/// Gives a picture (an image widget or a sprite, or a fill) bands beyond its edges to those of what the window shows,
/// once.
void extendToShown(Node& picture, unsigned reach = kReachAll);
/// Whether the picture goes on beyond its edges so: the window's fit leaves its size and scale to it.
bool extendsToShown(const Node& picture);
/// Every picture of a screen that covers a box as large as the design, and as the screen (its backdrop, or a map's
/// picture that fills the screen), goes on to the edges of what the window shows. A screen runs it as it comes on
/// the stage, and a scene again whenever what lies on it changes, for the layers that it lays on itself later.
void extendBackdropsToShown(Node& screen);

}  // namespace velmora
