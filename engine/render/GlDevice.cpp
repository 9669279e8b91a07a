/*
 * Draws batches of quads with OpenGL ES. `begin` keeps the surface, uploads the frame's quads into
 * one vertex buffer and clears the target; each `draw` after it picks a run of those quads and
 * sets the state for it. Blending takes colours as premultiplied by alpha, which `readPixels`
 * divides out again.
 */
#include "engine/render/GlDevice.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/Program.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr std::string_view kStandardFragmentText = R"(
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
  vec4 color = v_color;
#ifdef TEXTURED
  color *= texture2D(u_texture, v_texCoord);
#endif
#ifdef ALPHA_TESTED
  if (color.a <= u_alphaThreshold) discard;
#endif
  gl_FragColor = color;
}
)";

Program& standardProgram(bool textured, bool alphaTested) {
  static std::array<std::array<Program*, 2>, 2> variants{};
  Program*& program = variants[textured][alphaTested];
  if (!program) {
    std::string text = textured ? "#define TEXTURED\n" : "";
    text += alphaTested ? "#define ALPHA_TESTED\n" : "";
    program = Program::share(Shader::kStandardVertexText, text.append(kStandardFragmentText)).get();
  }
  return *program;
}

/// For a tilt, the eye looks at the middle of the world from where untilted things keep their size.
glm::mat4 perspectiveOf(const Rect& world, Tilt tilt) {
  constexpr float kFieldOfView = toRadians(60);
  constexpr float kNearPlane = 10;
  // Half the world's height has to fill half of the 60 degrees: a world 600 high gives 300 /
  // tan(30°), about 520.
  const float distance = world.size.height / 2 / std::tan(kFieldOfView / 2);
  glm::mat4 matrix = glm::infinitePerspective(kFieldOfView, world.size.width / world.size.height, kNearPlane);
  // The matrices act on a point from the last to the first: the line at `tilt.worldY` moves onto
  // the axis, the world turns about it, then it is moved back, so that line stays in place.
  matrix = glm::translate(matrix, {-world.getMidX(), tilt.worldY - world.getMidY(), -distance});
  matrix = glm::rotate(matrix, toRadians(tilt.degrees), {1, 0, 0});
  return glm::translate(matrix, {0, -tilt.worldY, 0});
}

glm::mat4 projectionOf(const Surface& surface, Tilt tilt) {
  const Rect& world = surface.world;
  const glm::mat4 projection = tilt.degrees == 0
                                   ? glm::ortho(world.getMinX(), world.getMaxX(), world.getMinY(), world.getMaxY())
                                   : perspectiveOf(world, tilt);
  return surface.topRowFirst ? glm::scale(glm::mat4(1), {1, -1, 1}) * projection : projection;
}

void sendUniform(GLint location, int value) { glUniform1i(location, value); }
void sendUniform(GLint location, float value) { glUniform1f(location, value); }
void sendUniform(GLint location, Vec2 value) { glUniform2f(location, value.x, value.y); }

void setEnabled(GLenum feature, bool enabled) { enabled ? glEnable(feature) : glDisable(feature); }

void applyStencil(const StencilUse& stencil) {
  const GLboolean paints = stencil.written == 0;
  glColorMask(paints, paints, paints, paints);
  // GL writes no stencil while the test is off, so a pure write needs it on too; with `tested` 0
  // the comparison passes everywhere.
  setEnabled(GL_STENCIL_TEST, stencil.tested != 0 || stencil.written != 0);
  glStencilMask(stencil.written);
  // The value is both the reference and what is written. With tested 1, written 2 and value 3,
  // pixels holding 1 become 3 and those holding 0 stay.
  glStencilFunc(GL_EQUAL, stencil.value, stencil.tested);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void createBuffer(GlName& buffer) {
  GLuint name = 0;
  glGenBuffers(1, &name);
  buffer.reset(name, [](GLuint old) { glDeleteBuffers(1, &old); });
}

Color unpremultiplied(Color pixel) {
  if (pixel.a == 0 || pixel.a == 255) return pixel;
  // Adding half of alpha rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. A channel
  // above its alpha is held at 255.
  const auto channel = [&](uint8_t value) { return std::min(255, (value * 255 + pixel.a / 2) / pixel.a); };
  return {channel(pixel.r), channel(pixel.g), channel(pixel.b), pixel.a};
}

}  // namespace

void GlDevice::begin(const Surface& surface, std::span<const Quad> quads, Color background) {
  surface_ = surface;
  // The name also reads as 0 once its context is gone, so a new context gets buffers here.
  if (vertexBuffer_.get() == 0) createBuffers();
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size_bytes()), quads.data(), GL_STREAM_DRAW);

  const Color clear = background.premultiplied();
  // Clearing obeys the scissor and the write masks, which an earlier draw may have left narrowed.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DITHER);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
  glClearColor(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Needs `begin` first, and at most `kMaxQuadsPerCall` quads, as the index buffer reaches no
// further.
void GlDevice::draw(const DrawState& state, const std::optional<Rect>& scissor, size_t firstQuad, size_t quadCount) {
  glViewport(0, 0, static_cast<GLsizei>(surface_.pixels.width), static_cast<GLsizei>(surface_.pixels.height));
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, state.material.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  if (state.material.texture) state.material.texture->bind();
  applyProgram(state);
  applyStencil(state.stencil);
  applyScissor(scissor);
  pointAtQuads(firstQuad);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
}

Bitmap GlDevice::readPixels(const Surface& surface) {
  const int width = static_cast<int>(surface.pixels.width);
  const int height = static_cast<int>(surface.pixels.height);
  Bitmap bitmap(width, height);
  if (bitmap.empty()) return bitmap;
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.begin());
  std::ranges::transform(bitmap, bitmap.begin(), unpremultiplied);
  // GL hands over the bottom row first, but a bitmap starts at the top. A surface drawn flipped is
  // already in order; otherwise rows trade places around the middle.
  if (surface.topRowFirst) return bitmap;
  for (int row = 0; row < height / 2; ++row) {
    std::swap_ranges(&bitmap.at(0, row), &bitmap.at(0, row) + width, &bitmap.at(0, height - 1 - row));
  }
  return bitmap;
}

void GlDevice::createBuffers() {
  createBuffer(vertexBuffer_);
  createBuffer(indexBuffer_);
  constexpr size_t kTriangleCorners[] = {0, 1, 2, 0, 2, 3};
  std::vector<uint16_t> indices(kMaxQuadsPerCall * 6);
  for (size_t index = 0; index < indices.size(); ++index) {
    // Index 7 is corner 1 of quad 1, so vertex 5. The last quad ends at vertex 65535, the most
    // that 16 bits hold.
    indices[index] = static_cast<uint16_t>(index / 6 * 4 + kTriangleCorners[index % 6]);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
}

// Indices start at 0 for every run, so its place goes into the attribute offsets. Quad 20000
// starts at vertex 80000, which no 16-bit index could name.
void GlDevice::pointAtQuads(size_t firstQuad) const {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
  const auto point = [&](GLuint attribute, GLint count, GLenum type, size_t field) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(firstQuad * sizeof(Quad) + field));
  };
  point(Program::kPosition, 2, GL_FLOAT, offsetof(Vertex, position));
  point(Program::kTexCoord, 2, GL_FLOAT, offsetof(Vertex, texCoord));
  point(Program::kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

// A mask is drawn with a standard program even if the material has a shader, and so are quads
// whose shader's program cannot be used. Uniforms go to the program in use, hence `use` before
// sending.
void GlDevice::applyProgram(const DrawState& state) const {
  const bool masking = state.stencil.written != 0;
  const Shader* shader = masking ? nullptr : state.material.shader;
  Program* program = shader ? &shader->getProgram() : nullptr;
  if (program && program->use()) {
    for (const auto& [name, uniform] : shader->getUniforms()) {
      std::visit([location = program->locate(name)](auto value) { sendUniform(location, value); }, uniform);
    }
  } else {
    // At a threshold of 1 the whole quad marks the stencil; below it, only fragments with more
    // alpha do.
    const bool alphaTested = masking && state.stencil.alphaThreshold < 1;
    program = &standardProgram(state.material.texture != nullptr, alphaTested);
    program->use();
    if (alphaTested) sendUniform(program->locate("u_alphaThreshold"), state.stencil.alphaThreshold);
  }
  const glm::mat4 projection = projectionOf(surface_, state.tilt);
  glUniformMatrix4fv(program->locate("u_projection"), 1, GL_FALSE, &projection[0][0]);
}

void GlDevice::applyScissor(const std::optional<Rect>& scissor) const {
  setEnabled(GL_SCISSOR_TEST, scissor.has_value());
  if (!scissor) return;

  const Rect& world = surface_.world;
  const Rect shown = scissor->intersection(world);
  // Edges are rounded, not widths, so neighbours meet without a gap: with 250 pixels for a width
  // of 100, a border at 33.3 is column 83 for both.
  const auto column = [&](float x) {
    return std::lround((x - world.getMinX()) * surface_.pixels.width / world.size.width);
  };
  const auto row = [&](float y) {
    return std::lround((y - world.getMinY()) * surface_.pixels.height / world.size.height);
  };
  const long left = column(shown.getMinX());
  const long bottom = row(shown.getMinY());
  const long top = row(shown.getMaxY());
  // GL counts scissor rows from the bottom. On a flipped surface 600 pixels high, a top edge at
  // row 500 starts the box at row 100.
  glScissor(left, surface_.topRowFirst ? row(world.getMaxY()) - top : bottom, column(shown.getMaxX()) - left,
            top - bottom);
}

}  // namespace engine
