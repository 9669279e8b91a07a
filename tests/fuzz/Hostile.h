#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace test {

/// Hostile values from one seed: the same seed gives the same values, in the same order.
class Hostile {
 public:
  explicit Hostile(uint32_t seed) : random_(seed) {}

  int roll(size_t below) { return std::uniform_int_distribution<int>(0, static_cast<int>(below) - 1)(random_); }
  bool chance(int percent) { return roll(100) < percent; }
  std::mt19937& random() { return random_; }
  /// An id that numbers come from now and then: a role's, say.
  void addId(int64_t id) { ids_.push_back(id); }

  /// Fills every field by reflection: with the ends of its type's range, ids, stamps, hostile strings, unknown enum
  /// numbers, and repeated fields from none to thousands; or leaves it out.
  void fill(google::protobuf::Message& message, int depth = 0);
  /// The message filled, serialised and then, now and then, cut, damaged or given fields of the wrong wire type.
  /// At most `most` bytes.
  std::string body(const google::protobuf::Message& prototype, size_t most = 65'535);
  /// The message with every integer field, in every nested message and every entry of a repeated one, set to
  /// `value` as its type holds it (2^31 is the least int32, 2^64-1 is -1 to a signed field); or, with `only`, just
  /// the integer field of that place in the message's order, the others 1. Reals are `value` too, repeated fields have
  /// a few entries, enums known values and strings plain text. What a peer that counts without bounds sends after long
  /// enough.
  std::string extreme(const google::protobuf::Message& prototype, uint64_t value, int only = -1);
  /// The integer fields that `extreme` counts, for its `only`.
  int integerFields(const google::protobuf::Message& prototype);
  /// Damages any bytes: flips, cuts, repeats and inserts.
  std::string damage(std::string bytes);

  std::string text();
  std::string markup();
  std::string json(int depth = 0);

 private:
  int64_t signedNumber(int bits);
  uint64_t unsignedNumber(int bits);
  double real();
  int repeatCount(const google::protobuf::FieldDescriptor& field);
  void fillWith(google::protobuf::Message& message, uint64_t value, int depth);
  /// The value that the next integer field that `fillWith` meets takes.
  uint64_t nextInteger(uint64_t value);

  std::mt19937 random_;
  std::vector<int64_t> ids_;
  /// The values that the message being filled may still take: a frame holds no more than 64 KiB anyway.
  int valuesLeft_ = 0;
  /// The integer fields that `fillWith` has met, and the one that takes the extreme value (every one when below 0).
  int integersMet_ = 0;
  int onlyInteger_ = -1;
};

/// Every message type of the protocol by the id that it carries, for the ids whose name ends as `suffixes` allow:
/// "_S" for what the client receives, "_C" and "_CS" for requests. Some ids have more than one type.
std::map<uint16_t, std::vector<const google::protobuf::Descriptor*>> messagesById(
    const std::vector<std::string>& suffixes);

}  // namespace test
