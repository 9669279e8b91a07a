/*
 * Generates hostile protobuf messages, text, markup and JSON from one seeded random engine. `body`
 * fills a message by reflection, drawing numbers, reals and strings from tables of edge values,
 * then serialises it and sometimes spoils the bytes; `extreme` takes a fixed walk instead, in
 * which integer fields can be singled out by position. Nearly every choice goes through `roll`, so
 * adding, removing or reordering a draw, or a table entry, changes everything a given seed
 * produces afterwards. `fill` shares one budget of values across its recursion, and `fillWith`
 * shares a counter of integer fields that its callers reset first. `messagesById` stands apart and
 * uses no randomness: it looks up message types in the linked-in descriptors.
 */
#include "tests/fuzz/Hostile.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace test {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Message fields are filled down to this depth, with the outermost message at 0: a message at
// depth 3 gets its scalars but no submessages. Without the limit, a type that contains itself
// would recurse without end in `fillWith`, which has no budget.
constexpr int kDeepest = 3;

/// Rows that the tables have, so that hostile values reach the code behind a lookup too.
constexpr int64_t kKnownIds[] = {1, 2, 3, 7, 101, 201, 1001, 1011, 1021, 2001, 4002, 5108, 60101, 100001};

// Built once on first use and handed out by reference. The entries with a NUL inside give their
// length explicitly, since the constructor from a plain literal would stop at the first NUL:
// `nul\0inside` is 3 + 1 + 6 = 10 bytes.
const std::vector<std::string>& strings() {
  static const std::vector<std::string> kStrings = {
      "",
      " ",
      "0",
      "-1",
      "4294967295",
      "18446744073709551616",
      "1e30",
      "nan",
      "%n%n%n%s%s%s%d",
      "../../../../etc/passwd",
      "..\\..\\windows",
      "/etc/passwd",
      "\xff\xfe\xfd",
      "\xc0\x80",
      "\xed\xa0\x80",
      "\xe4\xb8",
      std::string("nul\0inside", 10),
      std::string(3, '\0'),
      "<font text=\"x\" size=\"2147483647\" border=\"2147483647\"/>",
      "<img src=\"../../../etc/passwd\" width=\"1e30\"/>",
      "<hero id=\"4294967295\" text=\"h\"/><item id=\"-1\" text=\"i\"/>",
      "<br/><br/><br/><br/><br/><br/><br/><br/>",
      "<font text=\"unclosed",
      "[[4294967295,4294967295,4294967295]]",
      "[[1,2],[3",
      "{\"a\":",
      "##price## {0} {1}",
      "\n\r\t\v",
      "😀🐉雪之城",
      "'; DROP TABLE players; --",
      std::string(4096, 'W'),
      std::string(1000, '\n'),
  };
  return kStrings;
}

// Protobuf's base-128 encoding: seven bits a byte, lowest group first, the top bit set while more
// follow. 300 gives 0xAC (44 with the top bit) and then 0x02. The loop tests at its end so that 0
// still yields one byte.
void appendVarint(std::string& out, uint64_t value) {
  do {
    const auto byte = static_cast<char>((value & 0x7F) | (value > 0x7F ? 0x80 : 0));
    out += byte;
    value >>= 7;
  } while (value != 0);
}

}  // namespace

// `bits` is 32 or 64; any value other than 32 counts as 64. Ten of the twelve outcomes are picked
// edge cases, the other two a uniform draw. An id from `ids_` is returned at full width even for
// 32 bits, so callers narrow the result themselves.
int64_t Hostile::signedNumber(int bits) {
  const int64_t most = bits == 32 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int64_t>::max();
  const int64_t least = bits == 32 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int64_t>::min();
  switch (roll(12)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return -1;
    case 3: return most;
    case 4: return least;
    case 5: return roll(2) ? most - 1 : least + 1;
    // `roll` needs at least 1 as its bound, so the empty check must come first. With no ids added,
    // the coin toss is skipped as well, so calling `addId` shifts the later draws of the same
    // seed.
    case 6: return !ids_.empty() && roll(2) ? ids_[roll(ids_.size())] : kKnownIds[roll(std::size(kKnownIds))];
    case 7: return bits == 32 ? roll(100) : 1'780'000'000 + roll(200'000) - 100'000;  // about now
    // The shift runs from 31 to 62: from the first power of two beyond int32 to the highest one
    // that int64 holds, never reaching the sign bit.
    case 8: return bits == 32 ? -roll(100) : int64_t{1} << (31 + roll(32));
    case 9: return roll(20);
    default: {
      const auto value = static_cast<int64_t>(std::uniform_int_distribution<uint64_t>()(random_));
      // The 32-bit form keeps the low half of the 64-bit draw, so negative numbers come up as
      // often as positive ones.
      return bits == 32 ? static_cast<int32_t>(value) : value;
    }
  }
}

uint64_t Hostile::unsignedNumber(int bits) {
  const uint64_t most = bits == 32 ? std::numeric_limits<uint32_t>::max() : std::numeric_limits<uint64_t>::max();
  switch (roll(11)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return most;
    case 3: return most - 1;
    // Only the top bit set, which is the lowest value of the signed type of the same width:
    // 2147483648 for 32 bits.
    case 4: return uint64_t{1} << (bits - 1);
    case 5:
      return !ids_.empty() && roll(2) ? static_cast<uint64_t>(ids_[roll(ids_.size())])
                                      : static_cast<uint64_t>(kKnownIds[roll(std::size(kKnownIds))]);
    // For 32 bits, the largest number that still fits a signed int, one below the value of case 4.
    case 6: return bits == 32 ? (uint64_t{1} << 31) - 1 : 1'780'000'000 + roll(200'000);
    case 7: return roll(20);
    default: return std::uniform_int_distribution<uint64_t>(0, most)(random_);
  }
}

// Besides the infinities and NaN, the table has values at the edges of narrower types: 1e-40 lies
// below the smallest normal float, and the last two lie just outside the int32 range on either
// side.
double Hostile::real() {
  constexpr double kValues[] = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.5,
                                1e30,
                                -1e30,
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::min(),
                                1e-40,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::max(),
                                2147483648.0,
                                -2147483649.0};
  return kValues[roll(std::size(kValues))];
}

// Nested messages get lower peaks because each entry is a whole `fill` of its own. These are only
// requests: `fill` stops earlier once its budget is spent.
int Hostile::repeatCount(const FieldDescriptor& field) {
  const bool nested = field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
  switch (roll(10)) {
    case 0:
    case 1: return 0;
    case 2:
    case 3: return 1;
    case 4: return 2;
    case 5: return roll(10);
    case 6: return nested ? 40 : 300;
    case 7: return nested ? 200 : 2'000;
    case 8: return nested ? 1'000 : 6'000;
    default: return roll(5);
  }
}

// `text` and `markup` call each other, and the odds end the recursion: `markup` makes 4.5 rounds
// on average, a fifth of which call `text`, and a tenth of those calls return to `markup`, so
// about 0.09 nested markups per call. Raising either chance brings that figure nearer to 1, where
// the nesting no longer dies out.
std::string Hostile::text() {
  if (chance(10)) return markup();
  std::string chosen = strings()[roll(strings().size())];
  if (chance(10)) chosen += strings()[roll(strings().size())];
  return chosen;
}

std::string Hostile::markup() {
  static const std::vector<std::string> kTags = {"font", "img", "hero", "item", "br", "b", "", "font font"};
  static const std::vector<std::string> kAttributes = {"text", "size", "color", "border", "bordercolor", "src",
                                                       "id",   "font", "width", "height", "quality"};
  std::string out;
  // Counts down to 0 inclusive, so there are one to eight rounds and never none.
  for (int i = roll(8); i >= 0; --i) {
    if (chance(20)) {
      out += text();
      continue;
    }
    out += "<" + kTags[roll(kTags.size())];
    for (int a = roll(5); a > 0; --a) {
      out += " " + kAttributes[roll(kAttributes.size())] + "=\"";
      switch (roll(5)) {
        case 0: out += std::to_string(signedNumber(64)); break;
        case 1: out += std::to_string(real()); break;
        case 2: out += "#" + std::to_string(unsignedNumber(32)); break;
        default: out += strings()[roll(strings().size())]; break;
      }
      // One attribute in ten keeps its quote open, so the rest of the markup runs into its value.
      if (!chance(10)) out += "\"";
    }
    // One tag in five is left open; no closing tag is ever written for it.
    out += chance(80) ? "/>" : ">";
  }
  return out;
}

std::string Hostile::json(int depth) {
  // Beyond depth 6 the roll covers only cases 0 to 5, which do not recurse, so objects and arrays
  // nest down to depth 6 and hold only leaves at depth 7.
  switch (depth > 6 ? roll(6) : roll(9)) {
    case 0: return std::to_string(signedNumber(64));
    // `std::to_string` writes infinities and NaN as words, which JSON does not allow, so even this
    // plain case can be malformed.
    case 1: return std::to_string(real());
    case 2: return "\"" + strings()[roll(strings().size())] + "\"";
    case 3: return roll(2) ? "null" : "true";
    // 1, 10001 or 20001 opening brackets, so that a recursive parser is tried on depth that `json`
    // itself does not reach by recursion.
    case 4: return std::string(static_cast<size_t>(roll(3) * 10'000 + 1), '[');  // deep and never closed
    case 5: return "\"\\ud800\\u0000\"";
    case 6:
    case 7: {
      static const std::vector<std::string> kKeys = {"servers", "update", "ver", "url", "data", "Sid", "x", ""};
      std::string out = "{";
      for (int i = roll(5); i > 0; --i) out += "\"" + kKeys[roll(kKeys.size())] + "\": " + json(depth + 1) + ",";
      // Each entry ends in a comma. The size check keeps the opening brace when there were no
      // entries; one time in five the trailing comma stays, and below, one object in twenty is not
      // closed.
      if (out.size() > 1 && chance(80)) out.pop_back();
      return out + (chance(95) ? "}" : "");
    }
    default: {
      std::string out = "[";
      for (int i = roll(12); i > 0; --i) out += json(depth + 1) + ",";
      if (out.size() > 1) out.pop_back();
      return out + "]";
    }
  }
}

void Hostile::fill(Message& message, int depth) {
  // Reset only for the outermost message, so that all nested ones draw on the same budget. Calling
  // with another depth from outside would go on with whatever the last message left.
  if (depth == 0) valuesLeft_ = 12'000;
  const Descriptor& type = *message.GetDescriptor();
  const Reflection& reflection = *message.GetReflection();
  for (int i = 0; i < type.field_count(); ++i) {
    const FieldDescriptor& field = *type.field(i);
    // Only singular fields are left out here; a repeated one is left out when `repeatCount` gives
    // 0.
    if (!field.is_repeated() && chance(25)) continue;
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= kDeepest) continue;
    const int count = field.is_repeated() ? repeatCount(field) : 1;
    // The budget may fall below 0, as long strings and nested messages take from it inside the
    // loop, hence the test for greater than 0. Once it is spent, all remaining fields stay unset
    // at every level.
    for (int n = 0; n < count && valuesLeft_ > 0; ++n, --valuesLeft_) {
      const bool many = field.is_repeated();
      switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
          const auto value = static_cast<int32_t>(signedNumber(32));
          many ? reflection.AddInt32(&message, &field, value) : reflection.SetInt32(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_INT64: {
          const int64_t value = signedNumber(64);
          many ? reflection.AddInt64(&message, &field, value) : reflection.SetInt64(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
          const auto value = static_cast<uint32_t>(unsignedNumber(32));
          many ? reflection.AddUInt32(&message, &field, value) : reflection.SetUInt32(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_UINT64: {
          const uint64_t value = unsignedNumber(64);
          many ? reflection.AddUInt64(&message, &field, value) : reflection.SetUInt64(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_DOUBLE: {
          const double value = real();
          many ? reflection.AddDouble(&message, &field, value) : reflection.SetDouble(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_FLOAT: {
          const auto value = static_cast<float>(real());
          many ? reflection.AddFloat(&message, &field, value) : reflection.SetFloat(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_BOOL: {
          const bool value = roll(2) == 0;
          many ? reflection.AddBool(&message, &field, value) : reflection.SetBool(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_ENUM: {
          // The message's own id stays as it is, as a sender leaves it unset.
          if (field.name() == "id" && depth == 0) break;
          const auto& values = *field.enum_type();
          // Mostly a declared value, otherwise an arbitrary number. The calls that take an int are
          // used because the ones that take a value descriptor could not express an undeclared
          // number.
          const int number =
              chance(85) ? values.value(roll(values.value_count()))->number() : static_cast<int>(signedNumber(32));
          many ? reflection.AddEnumValue(&message, &field, number) : reflection.SetEnumValue(&message, &field, number);
          break;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
          std::string value = text();
          if (field.type() == FieldDescriptor::TYPE_BYTES && chance(30)) value = damage(std::move(value));
          // Long strings cost more than the one value the loop counts: 4096 characters take
          // another 512. This keeps a list of thousands of strings from growing to many megabytes.
          valuesLeft_ -= static_cast<int>(value.size() / 8);
          many ? reflection.AddString(&message, &field, std::move(value))
               : reflection.SetString(&message, &field, std::move(value));
          break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
          // The new submessage belongs to its parent, so nothing here has to free it.
          fill(many ? *reflection.AddMessage(&message, &field) : *reflection.MutableMessage(&message, &field),
               depth + 1);
          break;
      }
    }
  }
}

// Unlike `fill`, this skips no field at random and has no budget, so the integer fields come in
// the same order on each run for a type. `extreme` and `integerFields` depend on that: a random
// skip or count here would make their places disagree. The roll for enums is harmless to this, as
// it does not change what is visited.
void Hostile::fillWith(Message& message, uint64_t value, int depth) {
  // A few entries of each list: enough for a row of a screen, and few enough that every nested one is filled too.
  constexpr int kEntries = 3;
  // Three entries at each level multiply: repeated messages nested three deep give 3, 9 and then
  // 27 messages.
  const Descriptor& type = *message.GetDescriptor();
  const Reflection& reflection = *message.GetReflection();
  for (int i = 0; i < type.field_count(); ++i) {
    const FieldDescriptor& field = *type.field(i);
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= kDeepest) continue;
    const bool many = field.is_repeated();
    for (int n = 0; n < (many ? kEntries : 1); ++n) {
      switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
          const auto number = static_cast<int32_t>(nextInteger(value));
          many ? reflection.AddInt32(&message, &field, number) : reflection.SetInt32(&message, &field, number);
          break;
        }
        case FieldDescriptor::CPPTYPE_INT64: {
          const auto number = static_cast<int64_t>(nextInteger(value));
          many ? reflection.AddInt64(&message, &field, number) : reflection.SetInt64(&message, &field, number);
          break;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
          const auto number = static_cast<uint32_t>(nextInteger(value));
          many ? reflection.AddUInt32(&message, &field, number) : reflection.SetUInt32(&message, &field, number);
          break;
        }
        case FieldDescriptor::CPPTYPE_UINT64: {
          const uint64_t number = nextInteger(value);
          many ? reflection.AddUInt64(&message, &field, number) : reflection.SetUInt64(&message, &field, number);
          break;
        }
        case FieldDescriptor::CPPTYPE_DOUBLE: {
          // Reals take the value directly, without `nextInteger`: they do not count as places and
          // stay extreme even when a single integer is singled out.
          const auto number = static_cast<double>(value);
          many ? reflection.AddDouble(&message, &field, number) : reflection.SetDouble(&message, &field, number);
          break;
        }
        case FieldDescriptor::CPPTYPE_FLOAT: {
          const auto number = static_cast<float>(value);
          many ? reflection.AddFloat(&message, &field, number) : reflection.SetFloat(&message, &field, number);
          break;
        }
        case FieldDescriptor::CPPTYPE_BOOL:
          many ? reflection.AddBool(&message, &field, true) : reflection.SetBool(&message, &field, true);
          break;
        case FieldDescriptor::CPPTYPE_ENUM: {
          if (field.name() == "id" && depth == 0) break;
          const auto& values = *field.enum_type();
          const int number = values.value(roll(values.value_count()))->number();
          many ? reflection.AddEnumValue(&message, &field, number) : reflection.SetEnumValue(&message, &field, number);
          break;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
          std::string text = "Rook";
          many ? reflection.AddString(&message, &field, std::move(text))
               : reflection.SetString(&message, &field, std::move(text));
          break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
          fillWith(many ? *reflection.AddMessage(&message, &field) : *reflection.MutableMessage(&message, &field),
                   value, depth + 1);
          break;
      }
    }
  }
}

// Counts the field before choosing, so places start at 0: with `only` = 2 the third integer gets
// the value and the others 1. Each entry of a repeated field is a place of its own. A place past
// the end leaves every integer at 1.
uint64_t Hostile::nextInteger(uint64_t value) {
  const int place = integersMet_++;
  return onlyInteger_ < 0 || place == onlyInteger_ ? value : 1;
}

std::string Hostile::extreme(const Message& prototype, uint64_t value, int only) {
  std::unique_ptr<Message> message(prototype.New());
  // Both must be set before the walk; a count left over from an earlier call would shift every
  // place.
  integersMet_ = 0;
  onlyInteger_ = only;
  fillWith(*message, value, 0);
  // The partial form does not insist on required fields, which may be unset where the depth limit
  // cut off a submessage. The result is not shortened to any size, unlike that of `body`.
  return message->SerializePartialAsString();
}

// Runs the same walk as `extreme` and keeps only the count, so valid places run from 0 to the
// result minus 1. The value passed does not matter, but the walk still draws for enums and so
// advances the generator.
int Hostile::integerFields(const Message& prototype) {
  std::unique_ptr<Message> message(prototype.New());
  integersMet_ = 0;
  onlyInteger_ = -1;
  fillWith(*message, 0, 0);
  return integersMet_;
}

// Picks one of five kinds of damage. Only the insertion changes empty input; the others leave it
// alone, since `roll` cannot take a bound of 0.
std::string Hostile::damage(std::string bytes) {
  switch (roll(5)) {
    case 0:
      // The new length is at most the old one minus 1, so at least one byte goes, and possibly all
      // of them.
      if (!bytes.empty()) bytes.resize(static_cast<size_t>(roll(bytes.size())));
      break;
    case 1:
      // One to eight single-bit flips at independent places; two that hit the same bit cancel out.
      for (int i = 1 + roll(8); i > 0 && !bytes.empty(); --i) {
        bytes[static_cast<size_t>(roll(bytes.size()))] ^= static_cast<char>(1 << roll(8));
      }
      break;
    case 2:
      for (int i = 1 + roll(4); i > 0 && !bytes.empty(); --i) {
        bytes[static_cast<size_t>(roll(bytes.size()))] = static_cast<char>(roll(2) ? 0xFF : 0);
      }
      break;
    case 3: {
      // The place is that of an existing byte, so the one to sixteen bytes of noise go before it
      // and never after the last one.
      const size_t at = bytes.empty() ? 0 : static_cast<size_t>(roll(bytes.size()));
      std::string noise;
      for (int i = roll(16); i >= 0; --i) noise += static_cast<char>(roll(256));
      bytes.insert(at, noise);
      break;
    }
    default:
      if (!bytes.empty()) {
        const size_t from = static_cast<size_t>(roll(bytes.size()));
        // Repeats up to 63 bytes from inside the input at its end. `substr` stops at the end of
        // the string, so a start near the end just gives a shorter piece.
        bytes += bytes.substr(from, static_cast<size_t>(roll(64)));
      }
      break;
  }
  return bytes;
}

// Of a hundred bodies, about 62 stay as serialised, 18 are damaged, 15 get an extra field at the
// end and 5 are pure noise of 0 to 63 bytes.
std::string Hostile::body(const Message& prototype, size_t most) {
  std::unique_ptr<Message> message(prototype.New());
  fill(*message);
  std::string bytes = message->SerializePartialAsString();
  const int kind = roll(100);
  if (kind < 62) {
    // as it is
  } else if (kind < 80) {
    bytes = damage(std::move(bytes));
  } else if (kind < 95) {
    // A field of the message in the wrong wire type, where the parser expects another.
    const Descriptor& type = *prototype.GetDescriptor();
    if (type.field_count() > 0) {
      const FieldDescriptor& field = *type.field(roll(type.field_count()));
      const int wire = roll(6);
      // A field's key is its number shifted by three, with the wire type in the low bits: field 2
      // with wire type 2 gives 18. The type is drawn without regard to the declared one. For 3 and
      // 4, the group markers, the key is all that is added.
      appendVarint(bytes, (static_cast<uint64_t>(field.number()) << 3) | static_cast<uint64_t>(wire));
      if (wire == 0) appendVarint(bytes, unsignedNumber(64));
      if (wire == 1) bytes.append(8, static_cast<char>(0xFF));
      if (wire == 2) {
        const std::string payload = roll(2) ? text() : std::string(static_cast<size_t>(roll(40)), '\x08');
        // One length in ten is unrelated to the payload, so the parser may be told to read far
        // past the end or to stop inside it.
        appendVarint(bytes, chance(90) ? payload.size() : unsignedNumber(32));
        bytes += payload;
      }
      if (wire == 5) bytes.append(4, static_cast<char>(0x80));
    }
  } else {
    bytes.clear();
    for (int i = roll(64); i > 0; --i) bytes += static_cast<char>(roll(256));
  }
  // Comes last so that the limit holds for every kind, including bytes that damage or an extra
  // field has lengthened. The cut can fall in the middle of a field.
  if (bytes.size() > most) bytes.resize(most);
  return bytes;
}

// The descriptors belong to the generated pool, so callers must not free them. Types that share an
// id stay in the order of the file list. An empty `suffixes` matches nothing, while an empty
// string within it matches every name.
std::map<uint16_t, std::vector<const Descriptor*>> messagesById(const std::vector<std::string>& suffixes) {
  std::map<uint16_t, std::vector<const Descriptor*>> found;
  const auto& pool = *google::protobuf::DescriptorPool::generated_pool();
  for (std::string_view names = VELMORA_PROTOCOL_FILES; !names.empty();) {
    const size_t end = std::min(names.find(','), names.size());
    const auto* file = pool.FindFileByName(std::string(names.substr(0, end)));
    // The last name has no comma after it, so `end` is the whole remaining length and `end + 1`
    // would pass it. For `a.proto,b.proto` the first round drops 8 characters, the second min(8,
    // 7) = 7, which empties the view and ends the loop.
    names.remove_prefix(std::min(end + 1, names.size()));
    // A file that the pool does not know gives null and is passed over without notice. Only
    // top-level messages are looked at, not those declared inside others.
    for (int i = 0; file && i < file->message_type_count(); ++i) {
      const Descriptor* type = file->message_type(i);
      const FieldDescriptor* id = type->FindFieldByName("id");
      // The id is read from the declared default of an enum field named `id`, so a message without
      // such a default has no id to be listed under.
      if (!id || id->cpp_type() != FieldDescriptor::CPPTYPE_ENUM || !id->has_default_value()) continue;
      const std::string& name = id->default_value_enum()->name();
      const bool wanted =
          std::ranges::any_of(suffixes, [&](const std::string& suffix) { return name.ends_with(suffix); });
      if (wanted) found[static_cast<uint16_t>(id->default_value_enum()->number())].push_back(type);
    }
  }
  return found;
}

}  // namespace test
