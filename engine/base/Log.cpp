/*
 * Formats log calls into single lines and hands each to one shared sink, or to the standard error
 * stream while no sink is set. The level functions go through writeFormatted, and they and
 * reportMissing end in write. The mutex that guards the sink stays locked while it runs, so a slow
 * sink holds up other threads that log.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::recursive_mutex mutex;
  LogSink sink;
};

/// Never destroyed, so that destructors of statics may still log.
LogState& state() {
  static auto* instance = new LogState;
  return *instance;
}

void write(LogLevel level, std::string_view line) {
  // Recursive, so a sink that itself logs can take the lock again on its own thread.
  const std::lock_guard lock(state().mutex);
  if (state().sink) {
    state().sink(level, line);
  } else {
    printLogLine(level, line);
  }
}

void writeFormatted(LogLevel level, const char* format, va_list arguments) {
  // Formatting uses up an argument list, so measuring works on a copy. "%d items" with 12 measures
  // 8; the second call passes 9 to leave room for the terminator.
  va_list measured;
  va_copy(measured, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  if (length < 0) return;

  std::string line(length, '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, arguments);
  write(level, line);
}

}  // namespace

void logInfo(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writeFormatted(LogLevel::Info, format, arguments);
  va_end(arguments);
}

void logWarning(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writeFormatted(LogLevel::Warning, format, arguments);
  va_end(arguments);
}

void logError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writeFormatted(LogLevel::Error, format, arguments);
  va_end(arguments);
}

void reportMissing(std::string_view kind, std::string_view name) {
  write(LogLevel::Missing, std::string(kind).append(": ").append(name));
}

LogSink setLogSink(LogSink sink) {
  const std::lock_guard lock(state().mutex);
  return std::exchange(state().sink, std::move(sink));
}

void printLogLine(LogLevel level, std::string_view line) {
  // Indexed by LogLevel, so the order must follow the enum.
  static constexpr const char* kPrefixes[] = {"", "warning: ", "error: ", "missing "};
  std::fprintf(stderr, "%s%.*s\n", kPrefixes[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

}  // namespace engine
