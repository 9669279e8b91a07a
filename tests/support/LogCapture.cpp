/*
 * Puts its own sink in place of the platform log's and keeps each line in a list under a mutex, as
 * lines may come from other threads than the one that asks. The previous sink comes back at the
 * end, so nested captures must end in reverse order.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cstdlib>

namespace test {

LogCapture::LogCapture() {
  const bool echo = std::getenv("VELMORA_LOG") != nullptr;
  previous_ = engine::setLogSink([this, echo](engine::LogLevel level, std::string_view text) {
    if (echo) engine::printLogLine(level, text);
    const std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { engine::setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const {
  const std::lock_guard lock(mutex_);
  return std::ranges::any_of(lines_, [text](const Line& line) { return line.text.find(text) != std::string::npos; });
}

std::vector<std::string> LogCapture::lines(engine::LogLevel level) const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> found;
  for (const Line& line : lines_) {
    if (line.level == level) found.push_back(line.text);
  }
  return found;
}

void LogCapture::clear() {
  const std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace test
