#pragma once

#include <cstdint>

#include "Classes/model/vo/pvp/FloorHostVO.h"
#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

class PrizeList;

/// One host of a tower floor: his name, level and heroes, how long he has trained, what his training has gathered and
/// his power, which falls as the training goes on. Another player's host can be raided; the player's own recalled.
class TowerRoleDetail : public RightClosePanel {
 public:
  /// The alerts' tags.
  enum Tag { kLeaveHosting = 2, kStopHosting = 3 };

  static TowerRoleDetail* create() { return engine::make<TowerRoleDetail>(); }
  using RightClosePanel::init;
  bool init() override;

  /// Which host to show; the caller then shows the popup.
  void load(uint32_t floor, uint32_t slot, uint64_t roleId);
  /// Fills the popup from the summary of the host.
  void load();
  void updatePrize(int seconds);
  void updateEffectivePower();
  /// The last step before the raid: calls the player's own training back first.
  void sureRobAndHost();
  void handlerAlert(unsigned tag);

  void onEnter() override;

 protected:
  void onHideAnimate() override { onHideComplete(); }

 private:
  void rob();
  void stop();
  /// The host as the floor's list has him, or the player's own training.
  void takeHost();
  int hostingMinutes() const;

  uint32_t floor_ = 0;
  uint32_t slot_ = 0;
  uint64_t roleId_ = 0;
  Handle<FloorHostVO::HostVO> host_;
  PrizeList* prizeList_ = nullptr;
  int lastAmounts_[2] = {-1, -1};
  bool robbing_ = false;  ///< a raid was asked for and waits for a recall or a skipped wait
};

}  // namespace velmora
