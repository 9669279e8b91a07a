#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "lumo/core/CustomWidgetCreator.h"
#include "lumo/core/FontDef.h"

namespace lumo {

/// What the application tells the widget library at launch: where its assets lie, its fonts and its own widgets.
class LumoConfig {
 public:
  // A directory is a plain prefix, so it ends in "/".
  const std::string& getImageDir() const { return imageDir_; }
  void setImageDir(const std::string& dir) { imageDir_ = dir; }
  const std::string& getResDir() const { return resDir_; }
  void setResDir(const std::string& dir) { resDir_ = dir; }
  const std::string& getLxmlDir() const { return lxmlDir_; }
  void setLxmlDir(const std::string& dir) { lxmlDir_ = dir; }
  const std::string& getAnimDir() const { return animDir_; }
  void setAnimDir(const std::string& dir) { animDir_ = dir; }
  const std::string& getFontDir() const { return fontDir_; }
  void setFontDir(const std::string& dir) { fontDir_ = dir; }
  const std::string& getXmlDir() const { return xmlDir_; }
  void setXmlDir(const std::string& dir) { xmlDir_ = dir; }
  const std::string& getLangDir() const { return langDir_; }
  void setLangDir(const std::string& dir) { langDir_ = dir; }
  const std::string& getSoundDir() const { return soundDir_; }
  void setSoundDir(const std::string& dir) { soundDir_ = dir; }
  const std::string& getShaderDir() const { return shaderDir_; }
  void setShaderDir(const std::string& dir) { shaderDir_ = dir; }
  const std::string& getParticleDir() const { return particleDir_; }
  void setParticleDir(const std::string& dir) { particleDir_ = dir; }

  /// While off, boxes do not lay out their children.
  bool getLayoutSwitch() const { return layoutSwitch_; }
  void setLayoutSwitch(bool on) { layoutSwitch_ = on; }

  CustomWidgetCreator* getCustomWidgetCreator() const { return customWidgetCreator_.get(); }
  void setCustomWidgetCreator(std::unique_ptr<CustomWidgetCreator> creator) {
    customWidgetCreator_ = std::move(creator);
  }

  /// False, and no change, when the name is taken.
  bool pushFontDef(const FontDef& font) { return fontDefs_.try_emplace(font.name, font).second; }
  const FontDef* getFontDefWithName(const std::string& name) const;
  /// The first by name of the fonts marked as default, or null.
  const FontDef* getDefaultFontDef() const;

 private:
  std::unique_ptr<CustomWidgetCreator> customWidgetCreator_;
  std::map<std::string, FontDef> fontDefs_;
  std::string imageDir_;
  std::string resDir_;
  std::string lxmlDir_;
  std::string animDir_;
  std::string fontDir_;
  std::string xmlDir_;
  std::string langDir_;
  std::string soundDir_;
  std::string shaderDir_;
  std::string particleDir_;
  bool layoutSwitch_ = true;
};

}  // namespace lumo
