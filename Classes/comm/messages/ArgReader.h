#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

#include "Classes/comm/CommArg.h"

namespace google::protobuf {
class Message;
}

namespace velmora {

/// Reads a request's arguments in order. One that is missing or does not fit reads as 0 or empty and is remembered, so
/// that a builder needs no checks of its own.
class ArgReader {
 public:
  explicit ArgReader(CommArgs args) : args_(args) {}

  /// Any integer that has 32 bits, signed or not.
  uint32_t uint32();
  /// Any integer but a negative one.
  uint64_t uint64();
  std::string text();

  template <class Record>
  const Record& record() {
    static const Record kEmpty;
    if (const auto* record = std::get_if<const Record*>(next())) return **record;
    noteMismatch();
    return kEmpty;
  }

  /// Sets fields from the next arguments, read as the fields' types ask. Enumerators are not checked.
  void fill(google::protobuf::Message& message, const char* field);
  void fill(google::protobuf::Message& message, std::initializer_list<const char*> fields);

  /// The position, from 1, of the first argument that did not fit; 0 when all did.
  size_t getMismatch() const { return mismatch_; }

 private:
  /// Null beyond the last.
  const decltype(CommArg::value)* next() { return ++read_ <= args_.size() ? &args_[read_ - 1].value : nullptr; }
  uint64_t integer(int64_t lowest, uint64_t highest);
  void noteMismatch();

  CommArgs args_;
  size_t read_ = 0;
  size_t mismatch_ = 0;
};

}  // namespace velmora
