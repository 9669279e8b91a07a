/*
 * Takes its texture from the director's cache and keeps it; a failed load leaves it null and
 * returns false.
 */
#include "engine/scene/SpriteBatch.h"

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool SpriteBatch::initWithFile(const std::string& path) {
  setTexture(Director::getInstance().getTextureCache().load(path));
  return texture_ != nullptr;
}

void SpriteBatch::setTexture(Texture* texture) { texture_ = texture; }

}  // namespace engine
