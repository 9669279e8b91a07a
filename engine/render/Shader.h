#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"

namespace engine {

class Program;

/// A GLSL ES 1.00 program with uniform values of its own. Shaders with the same texts share one compiled program, so
/// one for each sprite is cheap. It is compiled when first drawn; one that fails is logged and draws like no shader.
///
/// A vertex shader gets `attribute vec4 a_position` (in world space), `attribute vec2 a_texCoord`,
/// `attribute vec4 a_color` and `uniform mat4 u_projection`. The standard one passes on `varying vec2 v_texCoord` and
/// `varying vec4 v_color`. A fragment shader gets `uniform sampler2D u_texture`, and a default precision unless it says
/// otherwise. Colours, in and out, have premultiplied alpha.
class Shader : public Object {
 public:
  static const std::string_view kStandardVertexText;

  static Shader* createFromText(std::string_view vertexText, std::string_view fragmentText);
  /// Through the search paths. Null when a file is missing.
  static Shader* createFromFiles(const std::string& vertexPath, const std::string& fragmentPath);
  /// The text of a shader's file through the search paths; nothing, logged once, when it is missing, which is then not
  /// looked for again until the files change.
  static std::optional<std::string> readSource(const std::string& path);
  explicit Shader(std::shared_ptr<Program> program) : program_(std::move(program)) {}

  using Uniform = std::variant<int, float, Vec2>;
  /// The value's type must be the one that the shader declares: `int`, `float` or `vec2`.
  void setUniform(const std::string& name, Uniform value) { uniforms_[name] = value; }
  const std::map<std::string, Uniform>& getUniforms() const { return uniforms_; }
  Program& getProgram() const { return *program_; }

 private:
  std::shared_ptr<Program> program_;
  std::map<std::string, Uniform> uniforms_;
};

}  // namespace engine
