#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

/// What a saved number may read after long enough, or after a careless hand: nothing, the ends of 32 bits as signed
/// and unsigned, and the ends of 64.
inline constexpr uint64_t kSavedExtremes[] = {0, uint64_t{1} << 31, 0xFFFF'FFFFu, uint64_t{1} << 63, ~uint64_t{0}};

/// The integer places of a message type: each the path of field names down to one integer field ("dice_board.floor",
/// "daily.key", "mails.attachment.num"), where a list or a map on the way stands for every one of its entries. A map's
/// key and value are its fields "key" and "value". A type is not entered again below itself, so a path ends.
std::vector<std::string> integerPlaces(const google::protobuf::Descriptor& type);

/// Sets the place to `value`, as its field's type holds it (the low 32 bits for a 32-bit field, so 2^63 reads 0 there),
/// in every entry of every list and map on the way. A list or map on the way that has no entry is given one, so that
/// every place is reached in any saved state. Returns how many fields were set.
int setEverywhere(google::protobuf::Message& message, const std::string& place, uint64_t value);

}  // namespace test
