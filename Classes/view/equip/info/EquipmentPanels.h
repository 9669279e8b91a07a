#pragma once

#include <cstdint>

#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

class DressItemVO;
class EquipmentInfo;
class EquipmentList;

/// The card of one worn item. It opens with {"itemID": the entity id in decimal}.
class EquipmentInfoPanel : public RightClosePanel {
 public:
  static EquipmentInfoPanel* create(const Value& argument) { return engine::make<EquipmentInfoPanel>(argument); }
  using RightClosePanel::init;
  bool init(const Value& argument);

 private:
  void hideFunc(const std::string& buttonId);
};

/// What fits an empty dress place; a choice dresses it. It opens with {"heroID", "palceID"}.
class EquipmentListPanel : public RightClosePanel {
 public:
  static EquipmentListPanel* create(const Value& argument) { return engine::make<EquipmentListPanel>(argument); }
  using RightClosePanel::init;
  bool init(const Value& argument);

 private:
  void clickCallFunc(DressItemVO* item);

  int heroId_ = 0;
  int place_ = 0;
};

/// The worn item's card beside the candidates for its place; a candidate tapped shows in the card, whose button
/// dresses it. It opens with {"heroID", "itemID", "palceID"}.
class EquipReplacePanel : public RightClosePanel {
 public:
  static EquipReplacePanel* create(const Value& argument) { return engine::make<EquipReplacePanel>(argument); }
  using RightClosePanel::init;
  bool init(const Value& argument);

 private:
  void handlerItem(DressItemVO* item);

  EquipmentInfo* card_ = nullptr;
  EquipmentList* list_ = nullptr;
  int heroId_ = 0;
  uint64_t entityId_ = 0;
};

}  // namespace velmora
