#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/view/common/DataLayer.h"

namespace engine {
class EventListener;
}

namespace velmora {

class Bulletin;
class HomeBtn;
class WealthLayer;
class ImgBtn;

/// One feature button of the town's HUD: what it opens, and the button's id in the layout.
struct HomeButtonData {
  ViewFunc function;
  bool opensPanel;
  int target;  ///< a PanelType or a SceneType; 0 opens nothing
  const char* widgetId;
};
extern const std::array<HomeButtonData, 15> gBtnData;

/// The town's HUD: the player's summary, the currency bar, the bulletin strip and the buttons into the features, with
/// their red dots and shines. A feature button first walks the own character to the feature's NPC, if it has one.
class HomeUILayer : public DataLayer {
 public:
  static HomeUILayer* create() { return engine::make<HomeUILayer>(); }
  bool init() override;
  void onEnter() override;
  void onExit() override;

  /// Whether the town has a button that opens the feature even before its level: such a feature is never new.
  static bool opensBeforeItsLevel(ViewFunc feature);

  void updateRoleInfo();
  void updateHeadIcon();
  void updateStrength();
  void updatePower();
  void updateButton();
  void updateFriendRedTips();
  void updateChatRedTips();
  void updateOpertaionActivity();
  void updateSevenLogin();
  void updateGarden();
  void updateSignIn();
  void Feedback();
  void addBulletin();

  void onButtonClicked(size_t index);
  void openSystemWithIdx(size_t index);
  void openSystem(int feature);
  /// Null when the layout has no such widget.
  lumo::Widget* getButton(const std::string& id) const;
  /// Where the shown buttons of the two side columns stand, their names included, in world space.
  std::vector<Rect> sideButtonBoxes() const;
  /// Moves the row of the events' buttons along the top, from its place in the layout, clear of the bar's groups: at
  /// the start, and when the window has changed its size.
  void keepEventsClearOfBar();
  /// The same into `boxes`, whose room is used again.
  void sideButtonBoxes(std::vector<Rect>& boxes) const;
  bool isFuncOpend(ViewFunc feature) const;
  Bulletin* getBulletin() const { return bulletin_; }

  /// The bar's percentage for a strength and its limit.
  static int strengthPercent(uint32_t strength, uint32_t limit);

 private:
  void listen();

  void addHeadIcon();
  void buyStrength();
  bool redDotOf(ViewFunc feature, bool current) const;

  ImgBtn* headIcon_ = nullptr;
  Bulletin* bulletin_ = nullptr;
  WealthLayer* bar_ = nullptr;
  /// Where the layout puts the events' row.
  float eventsLeft_ = 0;
  Handle<engine::EventListener> socketListener_;
};

}  // namespace velmora
