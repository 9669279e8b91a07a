/*
 * Implements a variant that converts on reading instead of failing. The numeric readers go through
 * asDouble, except that asInt and asBool treat text themselves. Container readers return a shared
 * empty container on a type mismatch, while the edit methods replace the held value, so only the
 * latter change anything.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace engine {
namespace {

template <class Container>
const Container& containerOf(const auto& data) {
  static const Container empty;
  const auto* container = std::get_if<Container>(&data);
  return container ? *container : empty;
}

// Replacing a value of another type destroys it, so references into the old content end here.
template <class Container>
Container& becomeContainer(auto& data) {
  auto* container = std::get_if<Container>(&data);
  return container ? *container : data.template emplace<Container>();
}

/// The shortest text that reads back as the same number.
std::string shortestText(auto number) {
  // Ample for a double, whose shortest form takes at most 24 characters.
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, number).ptr};
}

}  // namespace

const Value Value::kNull;

Value::Value() = default;
Value::Value(uint8_t number) : data_(number) {}
Value::Value(int number) : data_(number) {}
Value::Value(float number) : data_(number) {}
Value::Value(double number) : data_(number) {}
Value::Value(bool flag) : data_(flag) {}
// A null pointer becomes an empty text, which has type String and is not null.
Value::Value(const char* text) : data_(std::string(text ? text : "")) {}
Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(ValueVector values) : data_(std::in_place_type<ValueVector>, std::move(values)) {}
Value::Value(ValueMap values) : data_(std::move(values)) {}
Value::Value(ValueMapIntKey values) : data_(std::move(values)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

// By value, so that a container can be assigned one of its own elements.
Value& Value::operator=(Value other) noexcept {
  data_ = std::move(other.data_);
  return *this;
}

// The types must match too: an Int 1 and a Double 1 are unequal.
bool Value::operator==(const Value& other) const { return data_ == other.data_; }

int Value::asInt() const {
  if (const auto* text = std::get_if<std::string>(&data_)) {
    // Reads whole digits only, so "1e3" gives 1 here but 1000 through asDouble.
    return static_cast<int>(std::strtoll(text->c_str(), nullptr, 10));
  }
  using Limits = std::numeric_limits<int>;
  // A double holds every int and float exactly. The clamp comes before the cast, which is
  // undefined for numbers out of range: 3e9 gives 2147483647, and 3.9 is cut to 3.
  const double number = asDouble();
  return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

double Value::asDouble() const {
  return std::visit(
      []<class T>(const T& held) -> double {
        if constexpr (std::is_arithmetic_v<T>) return held;
        if constexpr (std::is_same_v<T, std::string>) return std::strtod(held.c_str(), nullptr);
        // Null and the containers end up here.
        return 0;
      },
      data_);
}

bool Value::asBool() const {
  // Text is compared as it stands, not as a number: "0.0" is true, although the number 0.0 is
  // false.
  if (const auto* text = std::get_if<std::string>(&data_)) return !text->empty() && *text != "0" && *text != "false";
  return asDouble() != 0;
}

std::string Value::asString() const {
  switch (getType()) {
    case Type::Byte:
    case Type::Int: return std::to_string(asInt());
    // Must stay a float: 0.1f prints as "0.1", but widened to double it would print as
    // "0.10000000149011612".
    case Type::Float: return shortestText(asFloat());
    case Type::Double: return shortestText(asDouble());
    case Type::Bool: return asBool() ? "true" : "false";
    case Type::String: return std::get<std::string>(data_);
    default: return {};
  }
}

const ValueVector& Value::asValueVector() const { return containerOf<ValueVector>(data_); }
const ValueMap& Value::asValueMap() const { return containerOf<ValueMap>(data_); }
const ValueMapIntKey& Value::asIntKeyMap() const { return containerOf<ValueMapIntKey>(data_); }

ValueVector& Value::editValueVector() { return becomeContainer<ValueVector>(data_); }
ValueMap& Value::editValueMap() { return becomeContainer<ValueMap>(data_); }
ValueMapIntKey& Value::editIntKeyMap() { return becomeContainer<ValueMapIntKey>(data_); }

const Value& Value::get(const std::string& key) const { return valueAt(asValueMap(), key); }

const Value& Value::get(size_t index) const {
  const ValueVector& values = asValueVector();
  // A value that is no vector reads as an empty one, so any index gives kNull.
  return index < values.size() ? values[index] : kNull;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
  const auto found = map.find(key);
  return found == map.end() ? Value::kNull : found->second;
}

}  // namespace engine
