#pragma once

#include <cstdint>

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

class Armature;
class CheckinSigninCfg;

/// One day of the month's sign-in list: its reward, its VIP mark, and whether it is past, today or to come.
class SignInCell : public ViewCell {
 public:
  static SignInCell* create() { return engine::make<SignInCell>(); }
  bool init() override;

  /// Draws the day at that position of the month's list. Everything is reset first, since cells are reused.
  void load(unsigned index);
  unsigned getIndex() const { return index_; }
  bool canSign() const { return canSign_; }
  bool isVipShort() const { return vipShort_; }

  using LayoutAccess::onClick;
  /// Signs in on today's cell; explains the VIP level a double share needs; else describes the day's reward.
  void onClick() override;
  /// The frame of today's cell.
  void setSelected(bool selected);
  /// Draws the cell as a day other than today.
  void updateOtherDay() { setSelected(false); }

 private:
  const CheckinSigninCfg* row() const;
  void updateToday();
  void dim();
  void light();
  void playAnim(bool on);
  void updateUI();
  void paint(engine::Color color, bool sparesMark);

  unsigned index_ = 0;
  bool canSign_ = false;
  bool vipShort_ = false;
  Armature* signEffect_ = nullptr;       ///< a child, made on first use
  Armature* importantEffect_ = nullptr;  ///< a child, made on first use
};

/// The month's sign-in: a cell for each day, the days signed, and four gifts for days signed in total.
class SignInPanel : public ViewPanel {
 public:
  static SignInPanel* create() { return engine::make<SignInPanel>(); }
  bool init() override;

  void onEnter() override;
  void onCrossDay() override { load(); }

  /// Redraws the days where the grid stands, the count and the gifts.
  void load();
  void updateTotalSingIn();
  const GridBinder& getGrid() const { return grid_; }

 private:
  /// Opens the list of the gift in that slot (0 to 3).
  void handlerButtonPrize(unsigned index);
  void showClaimedGift();
  /// Redraws, and floats up today's reward, twice when it is doubled.
  void showSignedIn();

  GridBinder grid_;
  uint32_t giftCycle_ = 0;  ///< the cycle of the gift whose popup was last opened
  unsigned giftIndex_ = 0;
};

}  // namespace velmora
