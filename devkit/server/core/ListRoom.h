#pragma once

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <unordered_set>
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
    const size_t size = entry.ByteSizeLong();
    return claim(delimited(size), [&] { passOver(std::string(entry.GetTypeName()), size); });
  }
  /// A number of a list, at the most room that it takes: with a tag of its own, as a list that is not packed has it.
  bool take(uint64_t number) {
    return claim(kTag + google::protobuf::io::CodedOutputStream::VarintSize64(number), [] {});
  }
  /// A text of a list, such as a name.
  bool take(const std::string& text) {
    return claim(delimited(text.size()), [&] { passOver("text", text.size()); });
  }

  /// Whether the list takes no more entries: a walk of them may stop.
  bool full() const { return full_; }

  /// What an entry takes of the room; entries that each fit alone fit together while their costs add up to no more than
  /// the room left, so a list that changes may be reckoned without walking it again.
  static size_t costOf(const google::protobuf::Message& entry) { return delimited(entry.ByteSizeLong()); }
  size_t left() const { return left_; }

 private:
  static constexpr size_t kBody = velmora::PackHead::kMaxBodySize;
  static constexpr size_t kLaterFields = 64;
  /// The most that the field number of a list takes.
  static constexpr size_t kTag = 2;

  static size_t delimited(size_t size) {
    return kTag + google::protobuf::io::CodedOutputStream::VarintSize64(size) + size;
  }

  template <class Tell>
  bool claim(size_t cost, Tell tellPassedOver) {
    if (full_) return false;
    if (cost > whole_) {
      tellPassedOver();
      return false;
    }
    full_ = cost > left_;
    if (full_) return false;
    left_ -= cost;
    return true;
  }

  /// Logs an entry that no message carries, once for each kind and size while the server runs.
  static void passOver(const std::string& kind, size_t size) {
    static std::set<std::pair<std::string, size_t>> told;
    if (told.emplace(kind, size).second)
      engine::logError("a saved %s of %zu bytes is more than one reply carries, and is left out of its list",
                       kind.c_str(), size);
  }

  size_t left_;
  size_t whole_;
  bool full_ = false;
};

/// Lists in a reply the entries of a saved list that `known` holds true of (a row that the tables name, a day that has
/// been), each once and in the saved order, as far as the reply's room goes. However long an older server or a damaged
/// row made the saved list, what the tables bound stays bounded and the reply goes out; the saved list stays as it is.
/// One walk of the list, whatever its length.
template <class Iterator, class Listed, class Known>
void listKnown(ListRoom& room, Iterator first, Iterator last, Listed& listed, Known known) {
  using Entry = std::iter_value_t<Iterator>;
  std::unordered_set<Entry> seen;
  for (; first != last && !room.full(); ++first) {
    const Entry& entry = *first;
    if (!known(entry) || !seen.insert(entry).second) continue;
    if (room.take(entry)) listed.Add(entry);
  }
}
template <class Saved, class Listed, class Known>
void listKnown(ListRoom& room, const Saved& saved, Listed& listed, Known known) {
  listKnown(room, saved.begin(), saved.end(), listed, known);
}

/// Every entry is known: only each once, and the room, bound the list.
inline constexpr auto kAnyEntry = [](const auto&) { return true; };

}  // namespace server
