#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/battle/display/BattleAvatar.h"
#include "Classes/view/entry/role/Tappable.h"

namespace velmora {

/// A monster shown outside battle, in its battle figure: standing, and reporting taps.
class MonsterPlayer : public BattleAvatar, public Tappable {
 public:
  using TouchCallfunc = std::function<void(MonsterPlayer*)>;

  /// Shows nothing until `load`, unless `loadNow`. Null only when the node cannot be made.
  static MonsterPlayer* create(uint32_t monsterId, bool loadNow, bool async);

  MonsterPlayer() : Tappable(static_cast<Node&>(*this)) {}
  ~MonsterPlayer() override;
  using BattleAvatar::init;
  bool init(uint32_t monsterId);

  /// Shows that monster, or the stored one for 0. False while a load runs and for a monster without a display row.
  bool load(uint32_t monsterId, bool async);
  bool isLoaded() const { return loaded_; }
  bool isLoading() const { return loading_; }
  uint32_t getMonsterId() const { return monsterId_; }

  /// Plays nothing before the figure is there.
  float playAnim(RoleAction action) override;
  using BattleAvatar::playAnim;

  void setTouchCallfunc(TouchCallfunc callback) { touchCallfunc_ = std::move(callback); }
  void onExit() override;

 protected:
  void onClick() override;

 private:
  void finishLoad();

  std::string path_;
  std::string heldPath_;  ///< the set to give back to the loader
  uint32_t monsterId_ = 0;
  bool loading_ = false;
  bool loaded_ = false;
  TouchCallfunc touchCallfunc_;
};

}  // namespace velmora
