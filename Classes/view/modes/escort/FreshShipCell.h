#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/view/common/Layout.h"
#include "lumo/widget/Button.h"

namespace velmora {

class Armature;

/// One quality of cargo on the refresh panel. While a finger rests on it, a tips card shows that quality's name, time
/// and rewards; the card is shared by all cells.
class FreshShipCell : public lumo::Button {
 public:
  enum class PlayType { Rose = 0, Stayed = 1 };

  static FreshShipCell* create(int quality) { return engine::makeWith<FreshShipCell>(&FreshShipCell::init, quality); }
  bool init(int quality);

  void setSelected(bool selected);
  void updateGray(bool grey);
  void playAnimature(PlayType type);
  int getQuality() const { return quality_; }
  void setQuality(int quality) { quality_ = quality; }

  /// Runs when the result animation has settled; the panel then frames the cell of its cargo.
  std::function<void()> cellFunc;

  void onFocus() override;
  void onBlur() override;
  /// The tips do not outlive the panel.
  void onExit() override;

  /// The name of a quality of cargo, empty where the text names none.
  static std::string qualityName(int quality);
  static std::string qualityPicture(int quality);

 private:
  void placeTips(lumo::Widget& tips) const;

  Layout layout_;
  int quality_ = 0;
  Armature* result_ = nullptr;
  /// The shared tips, once this cell has been pressed; the last cell to go takes them along.
  std::shared_ptr<Layout> tips_;

  static inline std::weak_ptr<Layout> m_showTips;
};

}  // namespace velmora
