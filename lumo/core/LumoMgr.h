#pragma once

#include <memory>
#include <string>

#include "lumo/core/LumoConfig.h"

namespace engine {
struct TrueTypeConfig;
}

namespace lumo {

/// The widget library's entry point: owns the configuration and turns resource names into paths.
class LumoMgr {
 public:
  static LumoMgr* getInstance();
  /// Drops the configuration and the layout-file manager. The next getInstance() starts afresh.
  static void destroy();

  bool init();
  LumoConfig* getConfig() const { return config_.get(); }

  std::string getImageFullPath(const std::string& name) const { return config_->getImageDir() + name; }
  std::string getResFullPath(const std::string& name) const { return config_->getResDir() + name; }
  std::string getLxmlFullPath(const std::string& name) const { return config_->getLxmlDir() + name; }
  std::string getAnimFullPath(const std::string& name) const { return config_->getAnimDir() + name; }
  std::string getFontFullPath(const std::string& name) const { return config_->getFontDir() + name; }
  std::string getXmlFullPath(const std::string& name) const { return config_->getXmlDir() + name; }
  std::string getLangFullPath(const std::string& name) const { return config_->getLangDir() + name; }
  std::string getSoundFullPath(const std::string& name) const { return config_->getSoundDir() + name; }
  std::string getShaderFullPath(const std::string& name) const { return config_->getShaderDir() + name; }
  std::string getParticleFullPath(const std::string& name) const { return config_->getParticleDir() + name; }

  /// The font's file at size 12; the path is empty when the name has no definition.
  engine::TrueTypeConfig getTTFConfigWithFontName(const std::string& name) const;

 private:
  std::unique_ptr<LumoConfig> config_;
};

}  // namespace lumo
