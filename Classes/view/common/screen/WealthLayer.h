#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "Classes/view/common/DataNode.h"
#include "Classes/view/common/Placement.h"

namespace velmora {

/// The currency bar: strength, coins, cash and the dice board's score, with their add-buttons. It keeps itself up to
/// date. Its position is its lower-left corner; it is 0.8 windows wide, and its groups stand at its right end.
///
/// Wherever a screen adds it, the bar keeps the place it was given as the window changes: it stands where one added
/// at the new size would, whatever sizes came between.
///
/// One bar shows at a time: that of the topmost screen which has one. A popup with a bar of its own, wherever it puts
/// it, hides those of the screens beneath it until it goes, so that no second bar shows through its mask.
class WealthLayer : public DataNode {
 public:
  enum Group { kStrength = 1, kCoin = 2, kCash = 4, kRichScore = 8 };
  static constexpr int kUsual = kStrength | kCoin | kCash;

  /// The add-buttons act only while this is set.
  bool m_addEnabled = true;

  static WealthLayer* create(int groups = kUsual) { return engine::make<WealthLayer>(groups); }
  /// Where a screen that fills the window has its bar: at the top, its groups ending at the right edge, or clear of a
  /// button in that corner (the tower's rules), or in the middle (the dice board).
  enum class Place { Corner, BesideCornerButton, Middle };
  /// Adds one at that place, by default the top right corner.
  static WealthLayer* addTo(Node* screen, int groups = kUsual, int z = 3, Place place = Place::Corner);
  /// Adds one whose groups begin at that point of the window, which leaves the window's top right corner to the
  /// screen. `from` is the groups' lower-left corner.
  static WealthLayer* addFrom(Node* screen, WindowSpot from, int groups = kUsual, int z = 3);
  /// Adds one whose own lower-left corner lies at that point of the window, wherever its groups begin: for a screen
  /// whose layout leaves the bar's whole width to it (the equipment workshop).
  static WealthLayer* addAt(Node* screen, WindowSpot corner, int groups = kUsual, int z = 3);
  /// Adds one whose groups stand in the middle of the window's width, the bar's foot that far below the window's top.
  static WealthLayer* addCentredTo(Node* screen, float belowTop, int groups = kUsual, int z = 3);
  using DataNode::init;
  bool init(int groups);

  /// Strength and cash.
  void updateValue();
  void updateCoin();
  void updateRichScore();

  /// While on, changes are held back, for the dice board to show when its animations reach them.
  void setManualSyncRichScore(bool manual) { richScore_.manual = manual; }
  void setManualSyncCoin(bool manual) { coin_.manual = manual; }
  /// Shows the newest value that was held back, if any; `pop` drops the oldest.
  void syncRichScore(bool pop) { sync(richScore_, "text_rich_score", pop); }
  void syncRichCoin(bool pop) { sync(coin_, "text_coin", pop); }

  void onEnter() override;
  void onExit() override;
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;

  /// Whether a bar of a panel above this bar's screen shows in its stead.
  bool isCovered() const;

  /// Gives the pills their widths for the window, and fits the amounts in them again.
  void fitGroups();
  /// Fits every bar on the stage to a window that has changed its size, once the screens are laid out for it, and
  /// puts each at its place again.
  static void followWindow();

 private:
  /// The bars on the stage, in the order of their entering.
  static inline std::vector<WealthLayer*> onStage_;

  struct HeldBack {
    bool manual = false;
    std::deque<uint32_t> values;
  };

  /// Gives the bar its place, found from the window as it is now, and puts it there.
  void placeBy(std::function<Vec2(const WealthLayer&)> spot);
  void bindAddButton(Group group, std::string_view id, void (*action)());
  /// The player's properties changed: what is not held back shows at once.
  void showChange();
  /// Shows or hides the group's box, and says which.
  bool showGroup(Group group, std::string_view id) const;
  /// Fitted between its pill's icon and add-button.
  void showAmount(std::string_view id, uint32_t amount) const;
  /// Where the groups that show stand in the bar.
  Rect groupsBox() const;
  void updateStrength();
  void sync(HeldBack& held, std::string_view id, bool pop);

  int groups_ = 0;
  /// The bar's lower-left corner in the window as it is now.
  std::function<Vec2(const WealthLayer&)> spot_;
  HeldBack richScore_;
  HeldBack coin_;
};

}  // namespace velmora
