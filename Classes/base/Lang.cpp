#include "Classes/base/Lang.h"

#include <map>
#include <optional>

#include "Classes/base/util/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/Files.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {
namespace {

using engine::Value;

constexpr const char* kFiles[] = {"view", "path_cfg", "error", "tips"};

/// The files by name; empty while nothing is loaded.
std::optional<Value>& tables() {
  static std::optional<Value> loaded;
  return loaded;
}

/// The null value when nothing is there. After a key that names no map, the next key is looked up beside it.
const Value& find(std::string_view file, std::string_view group, std::initializer_list<std::string_view> keys) {
  if (!tables()) return Value::kNull;
  const Value* map = &tables()->get(std::string(file)).get(std::string(group));
  const Value* found = &Value::kNull;
  for (const std::string_view key : keys) {
    found = &map->get(std::string(key));
    if (found->isNull()) break;
    if (found->getType() == Value::Type::Map) map = found;
  }
  return *found;
}

}  // namespace

void Lang::parse() {
  if (tables()) return;
  engine::ValueMap files;
  for (const std::string name : kFiles) {
    const std::string path = lumo::LumoMgr::getInstance()->getLangFullPath(name + ".json");
    // On a first start the tables are still inside the expansion archive.
    if (!engine::Files::getInstance().exists(path)) continue;
    JsonUtil::decode(engine::Files::getInstance().read(path).value_or(""), &files[name]);
  }
  tables() = std::move(files);
}

void Lang::destroy() { tables().reset(); }

std::string Lang::textAt(std::string_view file, std::string_view group, KeyPath keys) {
  if (const Value& text = find(file, group, keys); !text.isNull()) return text.asString();

  std::string path = std::string(file).append(".").append(group);
  for (const std::string_view key : keys) path.append(".").append(key);
  engine::reportMissing("text", path);
  return std::string(kMissing);
}

void Lang::appendListAt(std::vector<std::string>* out, std::string_view file, std::string_view group, KeyPath keys) {
  if (!out) return;
  for (const Value& text : find(file, group, keys).asValueVector()) out->push_back(text.asString());
}

}  // namespace velmora
