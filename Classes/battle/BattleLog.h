#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "Classes/base/util/Singleton.h"
#include "Classes/battle/BattleTypes.h"

namespace velmora {

class BattleAtk;
class BattleBuff;

/// A readable trace of battles, for checking the simulation by hand: one file for each wave, with every roll, and a
/// compact one for the whole battle. The setting "battleLog" switches it on, and "battleLogDir" says where it goes.
class BattleLog : public Singleton<BattleLog> {
 public:
  static bool isEnabled();

  void startLog() { full_.clear(); }
  void printRound(uint16_t round);
  void printAtk(const BattleAtk* attack);
  void printAtkResult(const BattleAtk* attack);
  void printRoleDetail(const BattleRole* role, int indent);
  void printPureAtk(const BattleAtk* attack, const BattleRole* target);
  void printPureBuffEffect(const BattleBuff* buff);

  /// These write a log to its file and empty it, also when the file cannot be written.
  void saveLog(unsigned wave);
  void savePureLog();
  static std::string printFileDir();

  static std::string getActionTypeString(ActionType type);
  static std::string getPursueString(PursueStatus status);
  static std::string getRoleBrief(const BattleRole* role);
  static std::string getBuffBrief(const BattleBuff* buff);

 private:
  friend Singleton;
  BattleLog() = default;

  void printStreams(const BattleRole& role);
  static void save(std::ostringstream& log, const std::string& name);

  std::ostringstream full_;
  std::ostringstream pure_;
};

}  // namespace velmora
