#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/TabHost.h"

namespace velmora {

class EquipLeft;
class EquipOperateProtocol;

/// The equipment workshop: the items that one hero wears on the left, one operation tab on the right, a strip of tab
/// buttons, and arrows that step through the heroes.
///
/// It opens with a map of "heroid" (0: the leader), "itemid" (decimal text, or 0: the hero's first piece) and "type"
/// (0: what the item asks for), or with nothing.
class EquipPanel : public BasePanel {
 public:
  enum class OperateType : int {
    None = 0,  ///< as an argument: the item decides; as the current tab: none yet
    Enhance = 1,
    Upgrade = 2,
    Extra = 3,
    Inset = 4,
    TreasureUpgrade = 5,
    TreasureAwake = 6,
  };
  /// Makes a tab, ready for `load`; null when it fails.
  using TabFactory = std::function<EquipOperateProtocol*()>;

  /// Each tab's folder names its maker once, from its views' registration.
  static void setTabFactory(OperateType type, TabFactory factory);

  /// What the workshop opens on; what is left 0 or None the opening rule picks.
  struct Subject {
    uint32_t heroId = 0;
    uint64_t entityId = 0;
    OperateType type = OperateType::None;
  };
  static EquipPanel* create(const Subject& subject) { return engine::make<EquipPanel>(subject); }
  /// The tables' form of the subject: {"heroid": id, "itemid": entity id in decimal, "type": operation}.
  static Subject subjectOf(const Value& argument);
  using BasePanel::init;
  bool init(const Subject& subject);

  /// The opening rule: picks the hero, the item and the tab that the arguments leave open.
  void defaultPars(uint32_t heroId, uint64_t entityId, OperateType type);
  /// The hero's first worn item of that kind (None: any); 0, with a toast, when there is none.
  uint64_t getItemID(uint32_t heroId, ItemTypeEnum kind) const;
  void load(uint32_t heroId, uint64_t entityId, OperateType type);
  void loadAct(OperateType type, uint64_t entityId);
  /// Whether the tab's feature is open; a toast says why not.
  static bool openFunc(OperateType type);

  OperateType getOperateType() const { return type_; }
  uint64_t getItemId() const { return entityId_; }
  uint32_t getHeroId() const { return heroId_; }
  /// Null until the tab has been shown once.
  EquipOperateProtocol* getTab(OperateType type) const;
  EquipLeft* getLeftBlock() const { return left_; }

 protected:
  void handlerBack() override;

 private:
  void getHeroList();
  void changeHeroBtn();
  void handlerTabMenuChanged(int index);
  void handlerLeft(uint8_t place, uint64_t entityId);
  void handlerHeroChange(bool forward);
  EquipOperateProtocol* tabOf(OperateType type);

  OperateType type_ = OperateType::None;
  uint64_t entityId_ = 0;
  uint32_t heroId_ = 0;
  std::map<int, uint32_t> heroes_;                     ///< from position 1
  int heroPosition_ = 0;                               ///< 0: the hero is not in the list
  std::map<OperateType, EquipOperateProtocol*> tabs_;  ///< children of "boxRight", which own them
  Layout body_;
  TabHost strip_;
  EquipLeft* left_ = nullptr;
};

}  // namespace velmora
