/*
 * Makes each battle's presenter through one registered factory, or the silent base without one.
 * The base's null players let the simulation step without waiting for a display.
 */
#include "Classes/battle/BattlePresenter.h"

#include <utility>

#include "Classes/battle/DisplayPlayer.h"

namespace velmora {
namespace {

BattlePresenter::Factory presenterFactory = nullptr;

}  // namespace

BattlePresenter::Factory BattlePresenter::setFactory(Factory factory) {
  // Handing back the old factory lets a caller restore it later.
  return std::exchange(presenterFactory, factory);
}

std::unique_ptr<BattlePresenter> BattlePresenter::create(BattleMgr& battle) {
  return presenterFactory ? presenterFactory(battle) : std::make_unique<BattlePresenter>();
}

std::unique_ptr<DisplayPlayer> BattlePresenter::createDisplayMgr() { return nullptr; }

std::unique_ptr<DisplayPlayer> BattlePresenter::createFirstDisplayMgr() { return nullptr; }

}  // namespace velmora
