#pragma once

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "Classes/comm/transport/Frame.h"
#include "engine/base/Log.h"

namespace server {

/// The room that one frame leaves for the entries of a message's list. A list of players or of records is filled while
/// its next entry still fits, so that the message goes out however many there are: those beyond are left out, as a
/// ranking leaves out those below its rows. An entry that no such message could carry even alone, which only an older
/// server or a careless hand can have saved, is passed over and logged, and those after it are offered its place, so
/// that one saved row never holds back the others.
class ListRoom {
 public:
  /// The room beside what the message holds now, less some for the few fields that are set after the list.
  explicit ListRoom(const google::protobuf::Message& message)
      : left_(kBody - std::min(kBody, message.ByteSizeLong() + kLaterFields)), whole_(left_) {}

  /// Whether the entry is taken, whose room it then takes. Once one that an emptier list would carry does not fit, the
  /// list is full and takes no more.
  bool take(const google::protobuf::Message& entry) {
    if (full_) return false;
    const size_t size = entry.ByteSizeLong();
    const size_t cost = kTag + google::protobuf::io::CodedOutputStream::VarintSize64(size) + size;
    if (cost > whole_) {
      passOver(entry, size);
      return false;
    }
    full_ = cost > left_;
    if (full_) return false;
    left_ -= cost;
    return true;
  }

  /// Whether the list takes no more entries: a walk of them may stop.
  bool full() const { return full_; }

 private:
  static constexpr size_t kBody = velmora::PackHead::kMaxBodySize;
  static constexpr size_t kLaterFields = 64;
  /// The most that the field number of a list takes.
  static constexpr size_t kTag = 2;

  /// Logs an entry that no message carries, once for each kind and size while the server runs.
  static void passOver(const google::protobuf::Message& entry, size_t size) {
    static std::set<std::pair<std::string, size_t>> told;
    if (told.emplace(std::string(entry.GetTypeName()), size).second)
      engine::logError("a saved %s of %zu bytes is more than one reply carries, and is left out of its list",
                       std::string(entry.GetTypeName()).c_str(), size);
  }

  size_t left_;
  size_t whole_;
  bool full_ = false;
};

}  // namespace server
