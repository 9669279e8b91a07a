/*
 * Compiles a pair of shader texts into one GL program when it is first used, and again once its
 * context is gone. `share` gives out one object per pair of texts; `use` links it while its name
 * reads 0 and makes it current. `locate` asks the linked program, so it belongs after a `use` that
 * returned true.
 */
#include "engine/render/Program.h"

#include <GLES2/gl2.h>

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Medium precision cannot address the pixels of a window-sized picture.
constexpr const char* kFragmentPrelude = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#line 1
)";

/// Asks GL whether a shader or a program is sound, and logs why not.
bool succeeded(GLuint object, GLenum status, auto query, auto readLog) {
  GLint sound = GL_FALSE;
  query(object, status, &sound);
  if (sound) return true;
  char reason[1024] = "";
  readLog(object, sizeof reason, nullptr, reason);
  logError("shader does not compile: %s", reason);
  return false;
}

bool attachStage(GLuint program, GLenum stage, const std::string& text) {
  const GLuint shader = glCreateShader(stage);
  const char* texts[] = {stage == GL_FRAGMENT_SHADER ? kFragmentPrelude : "", text.c_str()};
  glShaderSource(shader, 2, texts, nullptr);
  glCompileShader(shader);
  const bool compiled = succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
  // Attached even if it did not compile, so that deleting the program frees it too.
  glAttachShader(program, shader);
  glDeleteShader(shader);  // it goes with the program
  return compiled;
}

}  // namespace

std::shared_ptr<Program> Program::share(std::string_view vertexText, std::string_view fragmentText) {
  // Kept for good: there are few, and compiling one again would stall a frame.
  static auto& programs = *new std::map<std::pair<std::string, std::string>, std::shared_ptr<Program>>;
  auto& [texts, program] = *programs.try_emplace({std::string(vertexText), std::string(fragmentText)}).first;
  if (!program) program = std::make_shared<Program>(texts.first, texts.second);
  return program;
}

Program::Program(std::string vertexText, std::string fragmentText)
    : vertexText_(std::move(vertexText)), fragmentText_(std::move(fragmentText)) {}

bool Program::use() {
  // A failure stays: later calls return false without compiling or logging again.
  if (!broken_ && name_.get() == 0) broken_ = !link();
  if (!broken_) glUseProgram(name_.get());
  return !broken_;
}

int Program::locate(std::string_view uniform) {
  const auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const std::string name(uniform);
  return locations_[name] = glGetUniformLocation(name_.get(), name.c_str());
}

bool Program::link() {
  const GLuint program = glCreateProgram();
  name_.reset(program, glDeleteProgram);
  // Locations hold for one linked program only; a relinked one may number its uniforms
  // differently.
  locations_.clear();
  if (!attachStage(program, GL_VERTEX_SHADER, vertexText_)) return false;
  if (!attachStage(program, GL_FRAGMENT_SHADER, fragmentText_)) return false;
  // Bound locations take effect at the next link, so these calls must come before `glLinkProgram`.
  glBindAttribLocation(program, kPosition, "a_position");
  glBindAttribLocation(program, kTexCoord, "a_texCoord");
  glBindAttribLocation(program, kColor, "a_color");
  glLinkProgram(program);
  return succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
}

}  // namespace engine
