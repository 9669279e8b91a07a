#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

/// A container for sprites of one texture, which it keeps at hand. The renderer batches them as it does any others.
class SpriteBatch : public Node {
 public:
  /// Null when the file is missing or corrupt.
  static SpriteBatch* create(const std::string& path) {
    return makeWith<SpriteBatch>(&SpriteBatch::initWithFile, path);
  }
  bool initWithFile(const std::string& path);

  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_; }

 private:
  Handle<Texture> texture_;
};

}  // namespace engine
