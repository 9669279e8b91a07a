#pragma once

#include <cstdint>

#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

class DressItemVO;
class EquipmentInfo;
class EquipmentList;

/// The card of one worn item. Opened by type, it takes {"itemID": the entity id in decimal}.
class EquipmentInfoPanel : public RightClosePanel {
 public:
  static EquipmentInfoPanel* create(uint64_t entityId) { return engine::make<EquipmentInfoPanel>(entityId); }
  using RightClosePanel::init;
  bool init(uint64_t entityId);

 private:
  void hideFunc(const std::string& buttonId);
};

/// What fits an empty dress place; a choice dresses it. Opened by type, it takes {"heroID", "palceID"}.
class EquipmentListPanel : public RightClosePanel {
 public:
  static EquipmentListPanel* create(uint32_t heroId, uint32_t place) {
    return engine::make<EquipmentListPanel>(heroId, place);
  }
  using RightClosePanel::init;
  bool init(uint32_t heroId, uint32_t place);

 private:
  void clickCallFunc(DressItemVO* item);

  int heroId_ = 0;
  int place_ = 0;
};

/// The worn item's card beside the candidates for its place; a candidate tapped shows in the card, whose button
/// dresses it. Opened by type, it takes {"heroID", "itemID", "palceID"}.
class EquipReplacePanel : public RightClosePanel {
 public:
  static EquipReplacePanel* create(uint32_t heroId, uint64_t entityId, uint32_t place) {
    return engine::make<EquipReplacePanel>(heroId, entityId, place);
  }
  using RightClosePanel::init;
  bool init(uint32_t heroId, uint64_t entityId, uint32_t place);

 private:
  void handlerItem(DressItemVO* item);

  EquipmentInfo* card_ = nullptr;
  EquipmentList* list_ = nullptr;
  int heroId_ = 0;
  uint64_t entityId_ = 0;
};

}  // namespace velmora
