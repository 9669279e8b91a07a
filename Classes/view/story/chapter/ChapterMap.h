#pragma once

#include <cstdint>
#include <string>

#include "Classes/view/common/Layout.h"

namespace velmora {

class AreaZoneCfg;
class LevelVO;
class TimeLabel;

/// Draws the current chapter into the story scene's "box_level": level icons, hidden caches, the paths between them,
/// and the marks of the levels that have a bonus at this hour. All positions come from the level table.
class ChapterMap {
 public:
  explicit ChapterMap(const LayoutAccess& scene) : scene_(scene) {}

  /// Builds the whole map anew.
  void updateLevelList();

  /// Empty for an unknown kind of buff.
  static std::string getBuffIconSmall(int kind);
  static std::string getBuffIconBig(int kind);

 private:
  void addLevel(const AreaZoneCfg& zone);
  void addCache(const AreaZoneCfg& zone);
  void addPath(const AreaZoneCfg& zone, const char* picture);
  void place(lumo::Widget& widget, const AreaZoneCfg& zone, const char* idPrefix, float sink = 0);

  void createBuffIcon(uint32_t levelId);
  void updateBuffIcon(TimeLabel& label, const AreaZoneCfg& zone);
  void updateBuffAct(const AreaZoneCfg& zone, float dx);
  void updateBuffTime(TimeLabel& label, int seconds, const std::string& text);
  void showBuffDesc(const AreaZoneCfg& zone, Vec2 position);
  void hideBuffDesc() { scene_.setShown("box_buff", false); }

  const LayoutAccess& scene_;
  lumo::Widget* box_ = nullptr;
};

}  // namespace velmora
