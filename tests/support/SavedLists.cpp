/*
 * Fills the repeated fields and maps of a message through protobuf reflection until each is too
 * big for one frame, and returns their paths. grow() walks the message tree and hands each list to
 * growList(), which counts the bytes already there and has addEntry() append until the limit is
 * met. Added entries are modelled on the kept ones, those present at the start, so that much of
 * the content stays plausible. Kept entries stay at the front of the list, which is why an index
 * below their number still finds them while the list grows.
 */
#include "tests/support/SavedLists.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "Classes/comm/transport/Frame.h"

namespace test {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::io::CodedOutputStream;

/// More than a frame's body, counting each entry's own bytes only: so many do not fit, packed or not.
constexpr size_t kBeyondAFrame = velmora::PackHead::kMaxBodySize + 1;
/// A map grows to twice as much, as a reply lists its entries of one kind.
constexpr size_t kMapBeyondAFrame = 2 * kBeyondAFrame;

// The size of a length-prefixed value: 300 bytes need 2 for the length, so 302.
size_t delimited(size_t size) { return CodedOutputStream::VarintSize64(size) + size; }

// Signed values widen with their sign, so a negative int32 counts as ten varint bytes, as protobuf
// writes it.
uint64_t integerAt(const Message& message, const FieldDescriptor& field, int index) {
  const Reflection& reflection = *message.GetReflection();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return static_cast<uint64_t>(reflection.GetRepeatedInt32(message, &field, index));
    case FieldDescriptor::CPPTYPE_INT64:
      return static_cast<uint64_t>(reflection.GetRepeatedInt64(message, &field, index));
    case FieldDescriptor::CPPTYPE_UINT32: return reflection.GetRepeatedUInt32(message, &field, index);
    case FieldDescriptor::CPPTYPE_UINT64: return reflection.GetRepeatedUInt64(message, &field, index);
    case FieldDescriptor::CPPTYPE_BOOL: return reflection.GetRepeatedBool(message, &field, index) ? 1 : 0;
    case FieldDescriptor::CPPTYPE_ENUM:
      return static_cast<uint64_t>(reflection.GetRepeatedEnumValue(message, &field, index));
    default: return 0;
  }
}

/// What the entry takes on the wire beside its tag.
size_t payloadOf(const Message& message, const FieldDescriptor& field, int index) {
  const Reflection& reflection = *message.GetReflection();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING: return delimited(reflection.GetRepeatedString(message, &field, index).size());
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return delimited(reflection.GetRepeatedMessage(message, &field, index).ByteSizeLong());
    default: return CodedOutputStream::VarintSize64(integerAt(message, field, index));
  }
}

/// The number of the added entry `index`: a copy of a kept one, a small number, or one that no table names, in turn.
uint64_t numberAt(int index, const std::vector<uint64_t>& kept) {
  // With 7 and 9 kept, indexes 0 to 4 give 7, 1, 1000000002, 9 and 2. With nothing kept, the first
  // turn gives a small number as well.
  if (index % 3 == 0 && !kept.empty()) return kept[static_cast<size_t>(index / 3) % kept.size()];
  if (index % 3 != 2) return static_cast<uint64_t>(index / 3 % 1000 + 1);
  return 1'000'000'000u + static_cast<uint64_t>(index);
}

void addNumber(Message& message, const FieldDescriptor& field, uint64_t number) {
  const Reflection& reflection = *message.GetReflection();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return reflection.AddInt32(&message, &field, static_cast<int32_t>(number));
    case FieldDescriptor::CPPTYPE_INT64: return reflection.AddInt64(&message, &field, static_cast<int64_t>(number));
    case FieldDescriptor::CPPTYPE_UINT32: return reflection.AddUInt32(&message, &field, static_cast<uint32_t>(number));
    case FieldDescriptor::CPPTYPE_UINT64: return reflection.AddUInt64(&message, &field, number);
    case FieldDescriptor::CPPTYPE_BOOL: return reflection.AddBool(&message, &field, number % 2 == 1);
    case FieldDescriptor::CPPTYPE_ENUM: {
      // A number that the enum does not define becomes its first value, so that no unknown value
      // enters the list.
      const auto* value = field.enum_type()->FindValueByNumber(static_cast<int>(number));
      return reflection.AddEnumValue(&message, &field, value ? value->number() : field.enum_type()->value(0)->number());
    }
    default: return;
  }
}

/// Sets a map entry's key, of whatever kind, to a number.
void setKey(Message& entry, uint64_t number) {
  const FieldDescriptor& key = *entry.GetDescriptor()->map_key();
  const Reflection& reflection = *entry.GetReflection();
  switch (key.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return reflection.SetInt32(&entry, &key, static_cast<int32_t>(number));
    case FieldDescriptor::CPPTYPE_INT64: return reflection.SetInt64(&entry, &key, static_cast<int64_t>(number));
    case FieldDescriptor::CPPTYPE_UINT32: return reflection.SetUInt32(&entry, &key, static_cast<uint32_t>(number));
    case FieldDescriptor::CPPTYPE_UINT64: return reflection.SetUInt64(&entry, &key, number);
    case FieldDescriptor::CPPTYPE_BOOL: return reflection.SetBool(&entry, &key, number % 2 == 1);
    // Text keys are made from the number, so different numbers give different keys.
    case FieldDescriptor::CPPTYPE_STRING: return reflection.SetString(&entry, &key, "key" + std::to_string(number));
    default: return;
  }
}

// The key as a number, for comparing with those already used. A text key has none and reads as 0.
uint64_t keyOf(const Message& entry) {
  const FieldDescriptor& key = *entry.GetDescriptor()->map_key();
  const Reflection& reflection = *entry.GetReflection();
  switch (key.cpp_type()) {
    // Goes through uint32_t so that the sign is not spread over 64 bits: -1 reads as 4294967295,
    // the same form that heldKey() gives.
    case FieldDescriptor::CPPTYPE_INT32: return static_cast<uint32_t>(reflection.GetInt32(entry, &key));
    case FieldDescriptor::CPPTYPE_INT64: return static_cast<uint64_t>(reflection.GetInt64(entry, &key));
    case FieldDescriptor::CPPTYPE_UINT32: return reflection.GetUInt32(entry, &key);
    case FieldDescriptor::CPPTYPE_UINT64: return reflection.GetUInt64(entry, &key);
    default: return 0;
  }
}

/// The key's number as the key holds it: a 32-bit key keeps the low half.
uint64_t heldKey(const FieldDescriptor& field, uint64_t number) {
  // Without the cut, two numbers could look different in the set of used keys and still be one key
  // in the map: 4294967301 is held as 5.
  const FieldDescriptor::CppType type = field.message_type()->map_key()->cpp_type();
  return type == FieldDescriptor::CPPTYPE_INT32 || type == FieldDescriptor::CPPTYPE_UINT32
             ? static_cast<uint32_t>(number)
             : number;
}

/// Adds the list's entry `index`.
void addEntry(Message& message, const FieldDescriptor& field, int index, int kept, const std::vector<uint64_t>& numbers,
              std::set<uint64_t>& keys) {
  const Reflection& reflection = *message.GetReflection();
  if (field.is_map()) {
    // Near a kept key, a stride further each time round, so that a key that packs a kind and a subject keeps its kind.
    const uint64_t base = kept > 0 ? keyOf(reflection.GetRepeatedMessage(message, &field, index % kept)) : 0;
    // With keys 5 and 9 kept, the first entries get 65541 and 65545, and the third 131077. A
    // number already taken moves up by one until it is free, since equal keys would merge into one
    // entry and the map would end up smaller than counted.
    uint64_t key = heldKey(field, base + (static_cast<uint64_t>(index / std::max(kept, 1)) + 1) * 65'536);
    while (!keys.insert(key).second) key = heldKey(field, key + 1);
    Message& entry = *reflection.AddMessage(&message, &field);
    if (kept > 0) entry.CopyFrom(reflection.GetRepeatedMessage(message, &field, index % kept));
    // Comes after the copy, which would otherwise bring the kept entry's key back.
    setKey(entry, key);
    return;
  }
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
      // Kept texts and new names take turns: with "a" and "b" kept, the list goes on with a,
      // Name1, b, Name3. With none kept, new names fill it all.
      if (index % 2 == 0 && kept > 0) {
        reflection.AddString(&message, &field, reflection.GetRepeatedString(message, &field, index / 2 % kept));
      } else {
        reflection.AddString(&message, &field, "Name" + std::to_string(index));
      }
      return;
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      Message& entry = *reflection.AddMessage(&message, &field);
      // Copies the kept entries in rotation. With none kept the entry stays empty, yet still
      // counts one byte for its length.
      if (kept > 0) entry.CopyFrom(reflection.GetRepeatedMessage(message, &field, index % kept));
      return;
    }
    default: addNumber(message, field, numberAt(index, numbers));
  }
}

// Numbers and keys are gathered from the kept entries before anything is added. The numbers stay
// as they are, so copies come from the original values, while the set of keys grows with each map
// entry.
void growList(Message& message, const FieldDescriptor& field) {
  const Reflection& reflection = *message.GetReflection();
  const int kept = reflection.FieldSize(message, &field);
  std::vector<uint64_t> numbers;
  std::set<uint64_t> keys;
  size_t bytes = 0;
  for (int index = 0; index < kept; ++index) {
    bytes += payloadOf(message, field, index);
    if (field.is_map()) keys.insert(keyOf(reflection.GetRepeatedMessage(message, &field, index)));
    // Plain values only; texts and messages are copied straight from the list instead.
    if (!field.is_map() && field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE &&
        field.cpp_type() != FieldDescriptor::CPPTYPE_STRING)
      numbers.push_back(integerAt(message, field, index));
  }
  const size_t enough = field.is_map() ? kMapBeyondAFrame : kBeyondAFrame;
  // Counts up from the bytes already there, so a list that is big enough at the start gets nothing
  // added.
  for (int index = 0; bytes < enough; ++index) {
    addEntry(message, field, index, kept, numbers, keys);
    // The new entry is the last one, so measuring it alone keeps the running total right without
    // going over the whole list again.
    bytes += payloadOf(message, field, reflection.FieldSize(message, &field) - 1);
  }
}

// Goes depth first and joins names with dots: a list "items" in a field "bag" is reported as
// "bag.items". Messages inside a list are not entered. The types in `above` are those on the way
// down to this message, and a field of one of them is passed over, as a type that holds itself
// would recurse without end.
void grow(Message& message, const std::string& prefix, std::vector<const Descriptor*>& above,
          std::vector<std::string>& grown) {
  const Descriptor& type = *message.GetDescriptor();
  above.push_back(&type);
  for (int i = 0; i < type.field_count(); ++i) {
    const FieldDescriptor& field = *type.field(i);
    const std::string path = prefix + field.name();
    if (field.is_repeated()) {
      growList(message, field);
      grown.push_back(path);
    } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
               std::ranges::find(above, field.message_type()) == above.end()) {
      // MutableMessage creates the field when it is unset, so lists inside absent messages are
      // grown too.
      grow(*message.GetReflection()->MutableMessage(&message, &field), path + ".", above, grown);
    }
  }
  // Taken off again so that the same type can still be entered in a neighbouring branch.
  above.pop_back();
}

}  // namespace

std::vector<std::string> growEveryList(Message& message) {
  std::vector<const Descriptor*> above;
  std::vector<std::string> grown;
  grow(message, "", above, grown);
  return grown;
}

}  // namespace test
