#pragma once

#include <cstdint>
#include <functional>

#include "Classes/model/vo/AttributeVO.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// Shows an item changing from one state to another: two icons, then the level, the power and each attribute
/// counting from the old value to the new one, row after row, before its close button appears.
class EquipResult : public ViewPanel {
 public:
  struct Data {
    uint64_t entityId = 0;  ///< that of "to" is looked up in the bag
    uint32_t cid = 0;
    uint32_t level = 0;
    uint32_t quality = 0;
  };
  using OnClose = std::function<void()>;

  static void showResult(const Data& from, const Data& to, const OnClose& onClose);

  static EquipResult* create() { return engine::make<EquipResult>(); }
  bool init() override;
  void load(const Data& from, const Data& to, const OnClose& onClose);

 protected:
  void onShowComplete() override;
  void onHideComplete() override;

 private:
  /// Shows a row after `delay`, gives both numbers the old value, then counts the second to the new one.
  void revealRow(const std::string& rowId, const std::string& fromId, const std::string& toId,
                 const std::string& flashId, float delay, int before, int after);

  Data from_;
  Data to_;
  AttributeVO fromAttributes_;
  AttributeVO toAttributes_;
  int fromPower_ = 0;
  int toPower_ = 0;
  OnClose onClose_;
};

}  // namespace velmora
