#include "Classes/comm/messages/ArgReader.h"

#include <google/protobuf/message.h>

#include <utility>

namespace velmora {

uint32_t ArgReader::uint32() { return static_cast<uint32_t>(integer(INT32_MIN, UINT32_MAX)); }

uint64_t ArgReader::uint64() { return integer(0, UINT64_MAX); }

std::string ArgReader::text() {
  if (const auto* text = std::get_if<std::string_view>(next())) return std::string(*text);
  noteMismatch();
  return {};
}

void ArgReader::fill(google::protobuf::Message& message, const char* field) {
  using Field = google::protobuf::FieldDescriptor;
  const Field* target = message.GetDescriptor()->FindFieldByName(field);
  const google::protobuf::Reflection& fields = *message.GetReflection();

  switch (target->cpp_type()) {
    case Field::CPPTYPE_UINT32: return fields.SetUInt32(&message, target, uint32());
    case Field::CPPTYPE_INT32: return fields.SetInt32(&message, target, static_cast<int32_t>(uint32()));
    case Field::CPPTYPE_ENUM: return fields.SetEnumValue(&message, target, static_cast<int>(uint32()));
    case Field::CPPTYPE_UINT64: return fields.SetUInt64(&message, target, uint64());
    case Field::CPPTYPE_STRING: return fields.SetString(&message, target, text());
    default: next(); return noteMismatch();
  }
}

void ArgReader::fill(google::protobuf::Message& message, std::initializer_list<const char*> fields) {
  for (const char* field : fields) fill(message, field);
}

uint64_t ArgReader::integer(int64_t lowest, uint64_t highest) {
  const auto* arg = next();
  const auto fits = [&](const auto* number) {
    return number && std::cmp_greater_equal(*number, lowest) && std::cmp_less_equal(*number, highest);
  };
  if (const auto* number = std::get_if<uint64_t>(arg); fits(number)) return *number;
  if (const auto* number = std::get_if<int64_t>(arg); fits(number)) return static_cast<uint64_t>(*number);
  noteMismatch();
  return 0;
}

void ArgReader::noteMismatch() {
  if (mismatch_ == 0) mismatch_ = read_;
}

}  // namespace velmora
