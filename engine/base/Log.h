#pragma once

#include <functional>
#include <string_view>

/// The platform log. Any thread may write to it; the sink is called for one line at a time.
namespace engine {

enum class LogLevel {
  Info,
  Warning,
  Error,
  Missing,  ///< something was asked for by name and does not exist; the line reads "kind: name"
};

void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Reports an absent "file", "text", "widget", "armature" and so on. Tests fail on reports they did not expect.
void reportMissing(std::string_view kind, std::string_view name);

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

/// Replaces the sink and returns the previous one. An empty sink writes to the standard error stream.
LogSink setLogSink(LogSink sink);

/// Writes a line as the default sink does.
void printLogLine(LogLevel level, std::string_view line);

}  // namespace engine
