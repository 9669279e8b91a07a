/*
 * Builds pooled shaders around programs shared by their texts, and reads shader files while
 * remembering which paths failed.
 */
#include "engine/render/Shader.h"

#include "engine/platform/FailedReads.h"
#include "engine/platform/Files.h"
#include "engine/render/Program.h"

namespace engine {

const std::string_view Shader::kStandardVertexText = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
  gl_Position = u_projection * a_position;
  v_texCoord = a_texCoord;
  v_color = a_color;
}
)";

Shader* Shader::createFromText(std::string_view vertexText, std::string_view fragmentText) {
  return makePooled<Shader>(Program::share(vertexText, fragmentText));
}

Shader* Shader::createFromFiles(const std::string& vertexPath, const std::string& fragmentPath) {
  // Both files are read before either result is checked, so when both are missing, both failures
  // are recorded in one call.
  const auto vertexText = readSource(vertexPath);
  const auto fragmentText = readSource(fragmentPath);
  return vertexText && fragmentText ? createFromText(*vertexText, *fragmentText) : nullptr;
}

std::optional<std::string> Shader::readSource(const std::string& path) {
  // One list serves every caller: a path that failed in `createFromFiles` is skipped by a direct
  // call too.
  static FailedReads failed;
  if (failed.has(path)) return std::nullopt;
  const uint64_t readAt = FailedReads::now();
  std::optional<std::string> text = Files::getInstance().read(path);
  if (!text) failed.add(path, readAt);
  return text;
}

}  // namespace engine
