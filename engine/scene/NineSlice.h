#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

/// A picture that fills its content size by stretching its centre and edges, while the corners keep their size. Below
/// the size of the corners, they shrink to fit. Anchored in its middle.
///
/// The cap insets are the centre's rectangle, in pixels from the picture's top-left corner; the zero rectangle means
/// the middle third. A zero texture rectangle means the whole texture.
class NineSlice : public Node {
 public:
  using DrawnFromSettings = NineSlice;
  /// Empty until it is given a texture.
  static NineSlice* create() { return make<NineSlice>(); }
  /// Null when the file is missing or corrupt.
  static NineSlice* create(const std::string& path, const Rect& textureRect = {}, const Rect& capInsets = {}) {
    return makeWith<NineSlice>(&NineSlice::initWithFile, path, textureRect, capInsets);
  }

  NineSlice();
  bool initWithFile(const std::string& path, const Rect& textureRect, const Rect& capInsets);

  /// The content size becomes that of the picture. With null or a missing file nothing is drawn.
  void setTexture(Texture* texture, const Rect& textureRect = {}, const Rect& capInsets = {});
  void setTexture(const std::string& path, const Rect& textureRect = {}, const Rect& capInsets = {});
  Texture* getTexture() const { return texture_; }
  Size getOriginalSize() const { return textureRect_.size; }
  void setCapInsets(const Rect& capInsets) { place(capInsets_, capInsets); }
  const Rect& getCapInsets() const { return capInsets_; }

  void draw(Renderer& renderer, const Transform& world) override;

 private:
  Handle<Texture> texture_;
  Rect textureRect_;
  Rect capInsets_;
};

}  // namespace engine
