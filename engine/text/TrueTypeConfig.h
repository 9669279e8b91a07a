#pragma once

#include <string>

namespace engine {

/// An outline font file at a size, in points.
struct TrueTypeConfig {
  std::string file;
  float size = 12;
  float outline = 0;  ///< The width of the outline; none when not above 0.

  bool operator==(const TrueTypeConfig&) const = default;
};

}  // namespace engine
