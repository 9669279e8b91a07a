#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Bitmap.h"
#include "engine/render/GlName.h"
#include "engine/render/Renderer.h"

namespace engine {

/// How quads meet the stencil buffer, in which each level of masking owns one bit.
struct StencilUse {
  /// Quads show where the `tested` bits equal those of `value`.
  uint8_t tested = 0;
  /// When not 0, quads leave no colour but give this bit its state in `value`.
  uint8_t written = 0;
  uint8_t value = 0;
  float alphaThreshold = 1;
  bool operator==(const StencilUse&) const = default;
};

struct Tilt {
  float degrees = 0;
  float worldY = 0;
  bool operator==(const Tilt&) const = default;
};

/// All that the quads of one draw call have in common.
struct DrawState {
  Material material;
  StencilUse stencil;
  Tilt tilt;
  /// Asked of every queued quad's run, so inlined even into a long caller.
  [[gnu::always_inline]] bool operator==(const DrawState&) const = default;
};

/// The renderer's back end: turns batches into OpenGL ES calls. It touches GL only between `begin` and the last `draw`.
class GlDevice {
 public:
  /// As many as 16-bit indices reach.
  static constexpr size_t kMaxQuadsPerCall = 65536 / 4;

  /// Clears the bound framebuffer and uploads the frame's quads.
  void begin(const Surface& surface, std::span<const Quad> quads, Color background);
  /// Sets every piece of state that it depends on, as commands between batches may use GL too.
  void draw(const DrawState& state, const std::optional<Rect>& scissor, size_t firstQuad, size_t quadCount);

  /// Reads the bound framebuffer, with alpha no longer premultiplied.
  static Bitmap readPixels(const Surface& surface);

 private:
  void createBuffers();
  void pointAtQuads(size_t firstQuad) const;
  void applyProgram(const DrawState& state) const;
  void applyScissor(const std::optional<Rect>& scissor) const;

  Surface surface_;
  GlName vertexBuffer_;
  GlName indexBuffer_;
};

}  // namespace engine
