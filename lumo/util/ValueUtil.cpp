/*
 * Follows a path of keys through nested maps and checks the kind of what it finds, so that a
 * container or a missing value never reaches a scalar conversion.
 */
#include "lumo/util/ValueUtil.h"

namespace lumo {

using engine::Value;

namespace {

bool isScalar(const Value* value) {
  if (!value) return false;
  const Value::Type type = value->getType();
  return type != Value::Type::Vector && type != Value::Type::Map && type != Value::Type::IntKeyMap;
}

}  // namespace

const Value* ValueUtil::readValue(const engine::ValueMap* map, KeyPath keys) {
  const Value* result = nullptr;
  for (const char* key : keys) {
    if (!map || !key) break;
    const auto found = map->find(key);
    if (found == map->end()) return nullptr;
    result = &found->second;
    // With {a: 1, b: 2} the path a, b gives 2: the 1 is no map, so b is looked up where a was.
    if (const engine::ValueMap* inner = mapIn(result)) map = inner;
  }
  return result;
}

const Value& ValueUtil::scalarIn(const Value* value) { return isScalar(value) ? *value : Value::kNull; }

const char* ValueUtil::textIn(const Value* value) {
  if (!isScalar(value)) return nullptr;
  // Static, so that the pointer outlives the call; a buffer per thread keeps threads from
  // overwriting each other's text.
  thread_local std::string text;
  text = value->asString();
  return text.c_str();
}

const engine::ValueMap* ValueUtil::mapIn(const Value* value) {
  return value && value->getType() == Value::Type::Map ? &value->asValueMap() : nullptr;
}

const engine::ValueVector* ValueUtil::vectorIn(const Value* value) {
  return value && value->getType() == Value::Type::Vector ? &value->asValueVector() : nullptr;
}

}  // namespace lumo
