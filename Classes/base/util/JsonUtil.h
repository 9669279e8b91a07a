#pragma once

#include <string>
#include <string_view>

namespace engine {
class Value;
}

namespace velmora {

/// Converts between JSON text and engine values.
class JsonUtil {
 public:
  /// False when the text does not parse (comments are allowed). Only an object or an array at the top replaces `*out`.
  /// A JSON null becomes the empty text, and an integer too large for 32 bits a double.
  static bool decode(std::string_view text, engine::Value* out);

  /// Compact JSON. Nulls, bytes, floats and integer-keyed maps are left out, an empty container is written as null, and
  /// a scalar at the top as a one-element array.
  static bool encode(const engine::Value* value, std::string& out);
};

}  // namespace velmora
