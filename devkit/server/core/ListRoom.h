#pragma once

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstddef>

#include "Classes/comm/transport/Frame.h"

namespace server {

/// The room that one frame leaves for the entries of a message's list. A list of players is filled while its next
/// entry still fits, so that the message goes out however many there are: those beyond are left out, as a ranking
/// leaves out those below its rows.
class ListRoom {
 public:
  /// The room beside what the message holds now, less some for the few fields that are set after the list.
  explicit ListRoom(const google::protobuf::Message& message)
      : left_(kBody - std::min(kBody, message.ByteSizeLong() + kLaterFields)) {}

  /// Whether the entry fits, whose room it then takes.
  bool take(const google::protobuf::Message& entry) {
    const size_t size = entry.ByteSizeLong();
    const size_t cost = kTag + google::protobuf::io::CodedOutputStream::VarintSize64(size) + size;
    if (cost > left_) return false;
    left_ -= cost;
    return true;
  }

 private:
  static constexpr size_t kBody = velmora::PackHead::kMaxBodySize;
  static constexpr size_t kLaterFields = 64;
  /// The most that the field number of a list takes.
  static constexpr size_t kTag = 2;

  size_t left_;
};

}  // namespace server
