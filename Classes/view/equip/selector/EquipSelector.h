#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "engine/base/Containers.h"

namespace velmora {

class BaseItemVO;

/// A modal list from which the player picks one bag item as forging material. The picked item, or null after the
/// close button, goes to the callback; a touch outside closes it without a word.
class EquipSelector : public ViewPanel {
 public:
  enum class Type : int { UpgradeMaterials = 5, CombineMaterials = 6 };
  using Callback = std::function<void(BaseItemVO*)>;
  /// The entity ids already taken, once for each unit taken.
  using Excluded = std::vector<uint64_t>;

  /// `itemType` is not used; `quality` only for combine materials.
  static void ShowSelector(Type type, ItemTypeEnum itemType, int quality, const Excluded& excluded,
                           const Callback& callback);

  static EquipSelector* create() { return engine::make<EquipSelector>(); }
  bool init() override;
  void load(Type type, ItemTypeEnum itemType, int quality, const Excluded& excluded, const Callback& callback);

 private:
  void pick(unsigned index);
  void close();

  engine::Vector<BaseItemVO> items_;
  Type type_ = Type::UpgradeMaterials;
  Callback callback_;
  GridBinder grid_;
};

}  // namespace velmora
