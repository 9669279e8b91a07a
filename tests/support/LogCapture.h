#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace test {

/// Collects the platform log for as long as it lives. With VELMORA_LOG set, the lines are printed too.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  /// Whether any line, of any level, holds the text.
  bool contains(std::string_view text) const;
  std::vector<std::string> lines(engine::LogLevel level) const;
  void clear();

 private:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  engine::LogSink previous_;
};

}  // namespace test
