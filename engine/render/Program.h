#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/GlName.h"

namespace engine {

/// A pair of shader texts, compiled and linked when first used.
class Program {
 public:
  /// The locations that every program gives its attributes.
  enum Attribute : unsigned { kPosition, kTexCoord, kColor };

  /// The same texts give the same program.
  static std::shared_ptr<Program> share(std::string_view vertexText, std::string_view fragmentText);
  Program(std::string vertexText, std::string fragmentText);

  /// Makes it the current program. False when it does not compile, which is logged once.
  bool use();
  /// A uniform's location; GL ignores the one that an unknown name gets.
  int locate(std::string_view uniform);

 private:
  bool link();

  std::string vertexText_;
  std::string fragmentText_;
  GlName name_;
  std::map<std::string, int, std::less<>> locations_;
  bool broken_ = false;
};

}  // namespace engine
