#pragma once

#include <cstdint>
#include <functional>

#include "Classes/view/common/Layout.h"

namespace velmora {

class MonsterPlayer;
class TowerCfg;

/// One floor of the tower's shaft. Below the player's current floor it is cleared: no monster, its master or an empty
/// sign, its training reward and a button to train there. The current floor shows its monster, which a tap fights; the
/// floors above show theirs under a dark mask.
class TowerFloor : public ViewCell {
 public:
  static TowerFloor* create() { return engine::make<TowerFloor>(); }
  bool init() override;

  virtual unsigned getFloorID() const { return floor_; }
  virtual void setFloorID(unsigned floor) { floor_ = floor; }
  virtual unsigned getCurrentFloorID() const { return current_; }
  virtual void setCurrentFloorID(unsigned floor) { current_ = floor; }

  /// The walk to battle, after a tap on the current floor's monster.
  void setFightCallfunc(std::function<void()> callback) { fightCallfunc_ = std::move(callback); }
  /// Opens the training slots of the floor.
  void setHostCallfunc(std::function<void(unsigned floor)> callback) { hostCallfunc_ = std::move(callback); }

  /// Shows the floor as it lies against the current floor.
  void load(unsigned floor, unsigned current);
  void createMonster();
  /// The master of a cleared floor, asking the server for him when that is due.
  void updateHostInfo(bool force);
  void updatePrize();
  void dim();
  void monsterDie();
  /// The floor has just been won: it opens for training with a flourish. Comes after a higher current floor is set.
  void openFloor();
  void playHostOpenEffect();
  /// A locked floor becomes the current one.
  void updateChangeFloor();

  MonsterPlayer* getMonster() const { return monster_; }

  /// How many steps of its bar a floor's occupancy fills: two for every ten slots, and at least one while it has any.
  static unsigned occupancySteps(uint32_t slots);
  /// The scale that keeps a monster no taller than 200.
  static float monsterScale(int height);

 private:
  bool isCleared() const { return floor_ < current_; }
  bool isLocked() const { return current_ < floor_; }
  void handleBtn(lumo::Widget* widget, lumo::TouchType type);
  void handleMonster();
  const TowerCfg* row() const;

  unsigned floor_ = 0;
  unsigned current_ = 0;
  std::function<void()> fightCallfunc_;
  std::function<void(unsigned)> hostCallfunc_;
  lumo::Widget* landlord_ = nullptr;
  lumo::Widget* empty_ = nullptr;
  MonsterPlayer* monster_ = nullptr;
};

}  // namespace velmora
