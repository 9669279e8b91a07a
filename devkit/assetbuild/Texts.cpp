#include <json/json.h>

#include <array>

#include "devkit/assetbuild/Steps.h"
#include "devkit/assetbuild/frame/Strings.h"

namespace assetbuild {

namespace {

constexpr std::array kTableNames = {"view", "path_cfg", "error", "tips"};

/// The text tables, filled line by line.
class TextTables {
 public:
  TextTables() {
    for (const char* name : kTableNames) tables_[name] = Json::objectValue;
  }

  void read(const SourceFile& file, Diagnostics& diagnostics) {
    section_.clear();
    for (const SourceLine& line : file.lines()) diagnostics.guard(line.place, [&] { readLine(line); });
  }

  std::string toJson(const char* table) const {
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true;
    return Json::writeString(writer, tables_[table]);
  }

 private:
  void readLine(const SourceLine& line) {
    const std::string_view text = trim(line.text);
    if (text.starts_with('[') && text.ends_with(']')) {
      section_ = text.substr(1, text.size() - 2);
      return;
    }
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) throw SourceError("expected [section] or key = text");
    if (section_.empty()) throw SourceError("a text needs a [section] above it");

    std::string_view value = trim(text.substr(equals + 1));
    if (value.size() > 1 && value.starts_with('"') && value.ends_with('"')) value = value.substr(1, value.size() - 2);
    set(section_ + "." + std::string(trim(text.substr(0, equals))), unescape(value), line.place);
  }

  void set(std::string path, const std::string& text, const Place& place) {
    const bool isListEntry = path.ends_with("[]");
    if (isListEntry) path.resize(path.size() - 2);
    Json::Value& slot = find(path);
    const Place& first = places_.emplace(path, place).first->second;
    if (isListEntry && (slot.isNull() || slot.isArray())) {
      slot.append(text);
    } else if (slot.isNull()) {
      slot = text;
    } else if (slot.isObject()) {
      throw SourceError(path + " is a group, not a text");
    } else if (isListEntry || slot != text) {
      throw SourceError(path + " is already set by " + first.toString());
    }
  }

  Json::Value& find(const std::string& path) {
    const std::vector<std::string> keys = split(path, '.');
    if (!tables_.isMember(keys.front())) throw SourceError("there is no text table '" + keys.front() + "'");
    Json::Value* value = &tables_;
    for (const std::string& key : keys) {
      if (key.empty()) throw SourceError(path + " has an empty key");
      if (!value->isNull() && !value->isObject()) throw SourceError(path + " lies below a text");
      value = &(*value)[key];
    }
    return *value;
  }

  Json::Value tables_;
  std::map<std::string, Place> places_;
  std::string section_;
};

}  // namespace

void planTexts(Build& build) {
  TextTables tables;
  for (const SourceFile& file : build.sources.takeExtension(".text")) tables.read(file, build.diagnostics);
  for (const char* name : kTableNames) {
    build.output.addBytes({"the text tables"}, "lang/" + std::string(name) + ".json", tables.toJson(name));
  }
}

}  // namespace assetbuild
