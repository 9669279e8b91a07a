#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace server {

/// Thrown by a handler to refuse its request. Whatever it has changed or sent by then is undone.
struct Refusal {
  uint32_t code;
};

/// For what the protocol has no code for: the request's last case number.
constexpr uint32_t genericError(uint16_t request) { return uint32_t{request} << 8 | 0xFF; }

inline void require(bool condition, uint32_t code) {
  if (!condition) throw Refusal{code};
}

/// What is pointed at; refuses when that is nothing.
template <class T>
T& need(T* found, uint32_t code) {
  require(found != nullptr, code);
  return *found;
}

template <class T>
T need(std::optional<T> found, uint32_t code) {
  require(found.has_value(), code);
  return std::move(*found);
}

}  // namespace server
