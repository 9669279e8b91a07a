#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/view/shop/bag/BagItemInfo.h"

namespace velmora {

class DressItemVO;

/// The card of a worn or wearable item: the bag card's top and centre, with its own buttons: forge, show what could
/// replace it, take it off; or, in the replace popup, one button that dresses it.
class EquipmentInfo : public BagItemInfo {
 public:
  using Callback = std::function<void(const std::string& buttonId)>;

  static EquipmentInfo* create() { return engine::make<EquipmentInfo>(); }
  bool init() override;

  /// The card of a worn item; its wearer becomes the card's hero.
  void load(const DressItemVO* item);
  /// The card in the replace popup: a worn item is shown for that hero.
  void load(const DressItemVO* item, uint32_t heroId);
  /// Told of every button, but not of a refused replace.
  void setCallFunc(Callback callback) { callback_ = std::move(callback); }

  /// Whether the item can be enhanced or upgraded now.
  static bool isUpgrade(uint64_t entityId);

  /// Null once the player no longer has it.
  DressItemVO* getDressItem() const;
  void setDressItem(const DressItemVO* item);
  uint32_t getHeroID() const { return heroId_; }
  void setHeroID(uint32_t heroId) { heroId_ = heroId; }

 protected:
  void showBottom() override;
  void handlerBtn(lumo::Widget* button, lumo::TouchType type) override;

 private:
  ArtFontBtn* createButton(const std::string& captionKey, const std::string& id);
  static void addMarker(ArtFontBtn* button, const std::string& picture);
  void operatorFunc() const;
  void showReplaceFunc() const;
  bool replaceFunc() const;
  void deMountFunc() const;

  uint64_t dressId_ = 0;  ///< not the item: a full bag update replaces it
  uint32_t heroId_ = 0;
  Callback callback_;
};

}  // namespace velmora
