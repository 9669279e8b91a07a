/*
 * Keeps the shared manager, made on first use, and builds font settings from its configuration.
 */
#include "lumo/core/LumoMgr.h"

#include "engine/text/TrueTypeConfig.h"
#include "lumo/lxml/LXMLMgr.h"

namespace lumo {
namespace {

std::unique_ptr<LumoMgr> instance;

}  // namespace

LumoMgr* LumoMgr::getInstance() {
  if (!instance) {
    instance = std::make_unique<LumoMgr>();
    instance->init();
  }
  return instance.get();
}

void LumoMgr::destroy() {
  instance.reset();
  LXMLMgr::destroy();
}

bool LumoMgr::init() {
  // Until this runs, getConfig() is null and the path methods have nothing to read; running it
  // again invalidates configuration pointers handed out before.
  config_ = std::make_unique<LumoConfig>();
  return true;
}

engine::TrueTypeConfig LumoMgr::getTTFConfigWithFontName(const std::string& name) const {
  const FontDef* font = config_->getFontDefWithName(name);
  return {.file = font ? getFontFullPath(font->fontFile) : std::string()};
}

}  // namespace lumo
