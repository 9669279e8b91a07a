#include "engine/render/Shader.h"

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
  const auto vertexText = Files::getInstance().read(vertexPath);
  const auto fragmentText = Files::getInstance().read(fragmentPath);
  return vertexText && fragmentText ? createFromText(*vertexText, *fragmentText) : nullptr;
}

}  // namespace engine
