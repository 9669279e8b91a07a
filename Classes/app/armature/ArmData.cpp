/*
 * Turns an armature set's XML configuration into an ArmData: `read` checks the elements, makes the
 * file names into paths beside the configuration, and loads each sheet's frame description.
 */
#include "Classes/app/armature/ArmData.h"

#include "Classes/base/util/XmlUtil.h"
#include "engine/platform/Files.h"

namespace velmora {
namespace {

// Spaces and case do not count, so " RGBA 4444" gives Rgba4444; an unknown or empty name falls
// back to Rgba8888.
engine::PixelFormat formatNamed(std::string name) {
  std::erase_if(name, [](unsigned char c) { return std::isspace(c); });
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "rgba4444" ? engine::PixelFormat::Rgba4444 : engine::PixelFormat::Rgba8888;
}

std::vector<std::string> pathsIn(const std::string& directory, const engine::Value& names) {
  std::vector<std::string> paths;
  for (const engine::Value& name : names.asValueVector()) paths.push_back(directory + name.asString());
  return paths;
}

}  // namespace

engine::Handle<ArmData> ArmData::read(const std::string& path) {
  engine::Value file;
  if (!XmlUtil::parse(path, file)) return nullptr;
  for (const char* element : {"id", "format", "dataFile", "plist", "png"}) {
    if (file.get(element).isNull()) return nullptr;
  }

  // Keeps the slash: "a/b/set.xml" gives "a/b/". Without a slash, `rfind` gives npos, which plus
  // one wraps to 0, so the directory is empty.
  const std::string directory = path.substr(0, path.rfind('/') + 1);
  auto data = engine::makeHandle<ArmData>();
  data->name_ = file.get("id").asString();
  data->format_ = formatNamed(file.get("format").asString());
  data->config_ = directory + file.get("dataFile").asString();
  data->plist_ = pathsIn(directory, file.get("plist"));
  data->png_ = pathsIn(directory, file.get("png"));
  // One entry per path, in the same order, so that an index into `plist_` also fits `plistData_`.
  for (const std::string& plist : data->plist_) {
    data->plistData_.push_back(engine::Files::getInstance().readPlist(plist));
  }
  return data;
}

}  // namespace velmora
