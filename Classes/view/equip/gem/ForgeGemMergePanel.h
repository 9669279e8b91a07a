#pragma once

#include <cstdint>
#include <vector>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class Armature;
class ItemIconBtn;

/// Merges the gem of a hole into the next level. Its chain of icons starts at the gem that the merge makes; a touch on
/// the material goes one level down, to the merge that makes that material out of bag gems, and so on to a first-level
/// gem, which shows where it is found. A touch on an earlier icon goes back up.
///
/// It opens with a map of "entityID" (the piece, decimal text), "gemBaseID" and "slot".
class ForgeGemMergePanel : public ViewPanel {
 public:
  /// On the gem `gemId` in the slot of the piece `entityId`, from 1; slot 0 for loose gems of the bag.
  static ForgeGemMergePanel* create(uint64_t entityId, uint32_t gemId, uint32_t slot) {
    return engine::make<ForgeGemMergePanel>(entityId, gemId, slot);
  }
  using ViewPanel::init;
  bool init(uint64_t entityId, uint32_t gemId, uint32_t slot);

  /// The chain, from the merge of the hole's gem down.
  struct Link {
    uint32_t target;
    uint32_t material;
  };
  const std::vector<Link>& getChain() const { return chain_; }

 private:
  void pushGemStuff(uint32_t target);
  void updateList();
  void updateInfo();
  void updateOrigin();
  void onGemClicked(uint32_t target);
  void onStuffClicked(uint32_t material);
  void onMergeClicked();
  /// The materials that the last merge takes from the bag: the hole's gem counts as one of its own.
  int needed() const;
  void merged();
  /// The merge was done: the effect plays over the last gem, and `merged` follows it.
  void playMerge();

  uint64_t entityId_ = 0;
  uint32_t gemId_ = 0;
  uint32_t slot_ = 0;
  std::vector<Link> chain_;
  std::vector<ItemIconBtn*> icons_;  ///< children of "gem_list"
  Armature* effect_ = nullptr;       ///< a child of "box_gem"
};

}  // namespace velmora
