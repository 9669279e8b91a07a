/*
 * Works on protobuf messages by reflection, so it needs no knowledge of any one message type. One
 * half walks a type's descriptor and lists dotted paths to its integer fields; the other takes
 * such a path and walks a live message along it, writing one number at the end in every entry on
 * the way. Both halves share the same test of what an integer is, so a listed path can be set on a
 * message of that type. A path that does not fit comes back as a count of 0.
 */
#include "tests/support/SavedNumbers.h"

#include <algorithm>
#include <string_view>

namespace test {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Decided by the C++ type, so bools, enums and floating-point fields are left out, while every
// wire encoding of a 32- or 64-bit integer is taken in.
bool isInteger(const FieldDescriptor& field) {
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_INT64:
    case FieldDescriptor::CPPTYPE_UINT32:
    case FieldDescriptor::CPPTYPE_UINT64: return true;
    default: return false;
  }
}

// Depth first, in the order of the descriptor's fields. `above` holds only the chain from the root
// down to this type, pushed on entry and popped on exit, not every type seen: a type used by two
// sibling fields is listed under both, but one that holds itself is not entered again, which is
// what ends the recursion.
void collect(const Descriptor& type, const std::string& prefix, std::vector<const Descriptor*>& above,
             std::vector<std::string>& places) {
  above.push_back(&type);
  for (int i = 0; i < type.field_count(); ++i) {
    const FieldDescriptor& field = *type.field(i);
    const std::string path = prefix + field.name();
    if (isInteger(field)) {
      places.push_back(path);
    } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
               std::ranges::find(above, field.message_type()) == above.end()) {
      collect(*field.message_type(), path + ".", above, places);
    }
  }
  above.pop_back();
}

void setScalar(Message& message, const FieldDescriptor& field, uint64_t value) {
  const Reflection& reflection = *message.GetReflection();
  const bool repeated = field.is_repeated();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      // Going through uint32_t drops the high half before the sign is read: 0xFFFFFFFF is stored
      // as -1, and 2^31 as -2147483648.
      const auto held = static_cast<int32_t>(static_cast<uint32_t>(value));
      if (!repeated) return reflection.SetInt32(&message, &field, held);
      for (int i = 0; i < reflection.FieldSize(message, &field); ++i)
        reflection.SetRepeatedInt32(&message, &field, i, held);
      return;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      const auto held = static_cast<int64_t>(value);
      if (!repeated) return reflection.SetInt64(&message, &field, held);
      for (int i = 0; i < reflection.FieldSize(message, &field); ++i)
        reflection.SetRepeatedInt64(&message, &field, i, held);
      return;
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
      const auto held = static_cast<uint32_t>(value);
      if (!repeated) return reflection.SetUInt32(&message, &field, held);
      for (int i = 0; i < reflection.FieldSize(message, &field); ++i) {
        reflection.SetRepeatedUInt32(&message, &field, i, held);
      }
      return;
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      if (!repeated) return reflection.SetUInt64(&message, &field, value);
      for (int i = 0; i < reflection.FieldSize(message, &field); ++i) {
        reflection.SetRepeatedUInt64(&message, &field, i, value);
      }
      return;
    }
    default: return;
  }
}

// The zero is only a placeholder that gives an empty list one element; `setScalar` overwrites
// existing elements and adds none.
void addScalar(Message& message, const FieldDescriptor& field) {
  const Reflection& reflection = *message.GetReflection();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return reflection.AddInt32(&message, &field, 0);
    case FieldDescriptor::CPPTYPE_INT64: return reflection.AddInt64(&message, &field, 0);
    case FieldDescriptor::CPPTYPE_UINT32: return reflection.AddUInt32(&message, &field, 0);
    case FieldDescriptor::CPPTYPE_UINT64: return reflection.AddUInt64(&message, &field, 0);
    default: return;
  }
}

// Takes one field name off the front of the path per call. With no dot left, `find` gives npos, so
// the name is the whole rest and must be an integer field.
int setAt(Message& message, std::string_view place, uint64_t value) {
  const size_t dot = place.find('.');
  const std::string name(place.substr(0, dot));
  const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
  if (!field) return 0;
  const Reflection& reflection = *message.GetReflection();
  if (dot == std::string_view::npos) {
    if (!isInteger(*field)) return 0;
    if (field->is_repeated() && reflection.FieldSize(message, field) == 0) addScalar(message, *field);
    setScalar(message, *field, value);
    return field->is_repeated() ? reflection.FieldSize(message, field) : 1;
  }
  if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return 0;
  const std::string_view rest = place.substr(dot + 1);
  // Asking for the mutable message creates it when unset, so the field counts as present
  // afterwards even if the value written is 0.
  if (!field->is_repeated()) return setAt(*reflection.MutableMessage(&message, field), rest, value);
  // Reflection shows a map as a list of entry messages, so maps and lists share this branch.
  if (reflection.FieldSize(message, field) == 0) reflection.AddMessage(&message, field);
  int set = 0;
  for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
    // Counts add up over the branches: two mails with three attachments each give 6 for one path
    // through both.
    set += setAt(*reflection.MutableRepeatedMessage(&message, field, i), rest, value);
  }
  return set;
}

}  // namespace

std::vector<std::string> integerPlaces(const Descriptor& type) {
  std::vector<std::string> places;
  std::vector<const Descriptor*> above;
  collect(type, "", above, places);
  return places;
}

int setEverywhere(Message& message, const std::string& place, uint64_t value) { return setAt(message, place, value); }

}  // namespace test
