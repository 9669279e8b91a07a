/*
 * Draws a subtree of nodes into a texture through a framebuffer with a stencil buffer, and reads
 * the pixels back. `init` makes only the blank texture; `render` makes the framebuffer when its
 * name reads 0, at first or after a lost context.
 */
#include "engine/render/RenderTexture.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Binds a framebuffer, and the former one again at the end of the scope.
class FramebufferBinding {
 public:
  explicit FramebufferBinding(GLuint framebuffer) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &former_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  FramebufferBinding(const FramebufferBinding&) = delete;
  ~FramebufferBinding() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(former_)); }

 private:
  GLint former_ = 0;
};

Surface surfaceOf(const Texture& texture) { return {texture.getSize(), {{}, texture.getSize()}, true}; }

}  // namespace

bool RenderTexture::init(Size size) {
  // Fractions are cut off: a width of 64.9 gives 64 pixels. Drawing later goes by the texture's
  // size, not by this one.
  Bitmap blank(static_cast<int>(size.width), static_cast<int>(size.height));
  if (blank.empty()) return false;
  texture_ = makeHandle<Texture>(std::move(blank));
  return true;
}

bool RenderTexture::render(Node& node, Color background) {
  if (!GlName::hasContext() || (framebuffer_.get() == 0 && !createFramebuffer())) return false;
  // These handles keep the texture and the node alive until the end, even if the visit drops the
  // others.
  const Handle<RenderTexture> self = this;
  const Handle<Node> kept = &node;
  Renderer renderer;  // the director's may be in the middle of a frame
  node.visit(renderer, {});
  const FramebufferBinding binding(framebuffer_.get());
  renderer.flush(surfaceOf(*texture_), true, background);
  return true;
}

Bitmap RenderTexture::readPixels() const {
  if (framebuffer_.get() == 0) return {};
  const FramebufferBinding binding(framebuffer_.get());
  return GlDevice::readPixels(surfaceOf(*texture_));
}

bool RenderTexture::createFramebuffer() {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  stencilBuffer_.reset(name, [](GLuint old) { glDeleteRenderbuffers(1, &old); });
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  // `Renderer::addMasked` takes one stencil bit for each mask nested in another. The size must
  // equal the texture's, or the framebuffer is incomplete in GLES 2.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, texture_->getWidth(), texture_->getHeight());

  glGenFramebuffers(1, &name);
  framebuffer_.reset(name, [](GLuint old) { glDeleteFramebuffers(1, &old); });
  const FramebufferBinding binding(name);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->bind(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_.get());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;

  logError("cannot render into a texture of %d x %d pixels", texture_->getWidth(), texture_->getHeight());
  // With the name back at 0, `readPixels` gives an empty bitmap and the next `render` tries again.
  framebuffer_.reset();
  return false;
}

}  // namespace engine
