#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Value.h"
#include "engine/render/Texture.h"

namespace velmora {

/// What an armature set's configuration file says, with the frame descriptions of its sprite sheets already read.
/// The n-th picture belongs to the n-th description.
class ArmData : public engine::Object {
 public:
  static ArmData* create() { return engine::make<ArmData>(); }
  bool init() { return true; }

  /// Null when the file is missing or lacks one of its five elements. Callable from any thread.
  static engine::Handle<ArmData> read(const std::string& path);

  /// The name by which armatures of this set are created.
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// The path of the bones and movements.
  const std::string& getConfig() const { return config_; }
  void setConfig(std::string path) { config_ = std::move(path); }
  const engine::ValueMap& getConfigData() const { return configData_; }
  void setConfigData(engine::ValueMap data) { configData_ = std::move(data); }
  engine::PixelFormat getFormat() const { return format_; }
  void setFormat(engine::PixelFormat format) { format_ = format; }

  const std::vector<std::string>& getPlist() const { return plist_; }
  const std::vector<engine::ValueMap>& getPlistData() const { return plistData_; }
  const std::vector<std::string>& getPng() const { return png_; }
  /// How many sheets have both a description and a picture.
  size_t getSheetCount() const { return std::min(plist_.size(), png_.size()); }

 private:
  std::string name_;
  std::string config_;
  engine::ValueMap configData_;
  engine::PixelFormat format_ = engine::PixelFormat::Rgba8888;
  std::vector<std::string> plist_;
  std::vector<engine::ValueMap> plistData_;
  std::vector<std::string> png_;
};

}  // namespace velmora
