/*
 * Writes a battle as readable text into two buffers: a detailed report, and a terse one with a
 * line for each hit or buff effect. The print methods add to a buffer while the battle runs, and
 * the save methods write it to a file and empty it. A setting switches all of this on, and without
 * it nothing is added or saved. Values are read from the battle's objects at the moment of the
 * call, so the place of a call decides which state is logged.
 */
#include "Classes/battle/BattleLog.h"

#include <array>
#include <fstream>

#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleBuff.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "engine/platform/Settings.h"

namespace velmora {
namespace {

constexpr int kDetailIndent = 3;

template <class Enum, size_t Count>
std::string wordFor(Enum value, const char* const (&words)[Count]) {
  // The word's place in the list must match the enum's number. A negative value turns into a huge
  // index, so it fails the bound like one past the end and gives an empty text.
  const auto index = static_cast<size_t>(value);
  return index < Count ? words[index] : "";
}

const char* sideWord(const BattleRole& role) { return role.getSide() == BattleSide::Own ? "我" : "敌"; }

// Health may have dropped below zero; -30 is logged as 0 here, while printRoleDetail shows the raw
// number.
int64_t hpLeft(const BattleRole& role) { return std::max<int64_t>(0, role.getHp()); }

/// One line of an attack block: the label, then what `print` writes for each role.
template <class Print>
void printForEach(std::ostream& log, const char* label, const RoleList& roles, Print print) {
  log << "   | " << label << ": ";
  const char* separator = "";
  for (const BattleRole* role : roles) {
    // exchange hands back the old separator and leaves the comma for the next pass, so nothing
    // stands before the first entry. An empty list prints just the label.
    log << std::exchange(separator, ", ");
    print(role);
  }
  log << '\n';
}

}  // namespace

// Asked again on each call and not kept here, so the answer can change in the middle of a battle.
bool BattleLog::isEnabled() { return engine::Settings::getInstance().getBool("battleLog"); }

std::string BattleLog::getActionTypeString(ActionType type) {
  return wordFor(type, {"", "普通攻击", "追击", "反击", "怒气攻击", "子技能"});
}

std::string BattleLog::getPursueString(PursueStatus status) {
  return wordFor(status, {"无", "浮空", "倒地", "击退", "致残", "标记"});
}

// `role` must not be null, and the setting is not checked: the text is built for whoever asks.
std::string BattleLog::getRoleBrief(const BattleRole* role) {
  return "{" + std::to_string(role->getID()) + ", " + role->getName() + ", " + sideWord(*role) + "}";
}

std::string BattleLog::getBuffBrief(const BattleBuff* buff) {
  return "{" + std::to_string(buff->getBuffCfgId()) + ", " + buff->getBuffCfg()->getName() + ", " +
         std::to_string(buff->getRound()) + "/" + std::to_string(buff->getMaxRound()) + "}";
}

void BattleLog::printRound(uint16_t round) {
  if (isEnabled()) full_ << "**第" << round << "回合**\n";
}

void BattleLog::printAtk(const BattleAtk* attack) {
  if (!isEnabled()) return;
  // The lines for damage, buffs, hits and crits walk this same list, so the third entry of each
  // belongs to the third target.
  const RoleList& targets = attack->getBeenAtkers();
  full_ << "攻击:\n"
        << "   | 攻击类型: " << getActionTypeString(attack->getType()) << '\n'
        << "   | 技能: " << attack->getSklCfg()->getId() << '(' << attack->getSklCfg()->getName() << ")\n"
        << "   | 攻击者: " << getRoleBrief(attack->getAtker()) << '\n';
  printForEach(full_, "受击者", targets, [&](const BattleRole* role) { full_ << getRoleBrief(role); });
  printForEach(full_, "伤害值", targets, [&](const BattleRole* role) {
    full_ << "最终伤害:" << attack->getDamage(role) << " 原始伤害:" << attack->getOriginDamage(role)
          << " 吸收伤害:" << attack->getDamageFix(role);
  });
  printForEach(full_, "产生buff", targets, [&](const BattleRole* role) {
    full_ << '[';
    // A target without a buff list still prints an empty pair of brackets, which keeps its place
    // in the line.
    if (const BattleAtk::BuffList* buffs = attack->getBuff(role)) {
      for (const BattleBuff* buff : *buffs) full_ << getBuffBrief(buff) << ' ';
    }
    full_ << ']';
  });
  printForEach(full_, "是否命中", targets, [&](const BattleRole* role) { full_ << attack->getHit(role); });
  printForEach(full_, "是否暴击", targets, [&](const BattleRole* role) { full_ << attack->getCrit(role); });
  full_ << "   | 是否反击: " << attack->getCounter() << '\n'
        << "   | 是否追击: " << getPursueString(attack->getPurStatus()) << '\n';
  // Goes through the chain's own list and not the targets, so its entries do not line up with the
  // rows above.
  printForEach(full_, "产生追击链", attack->getPursueChain(), [&](const BattleRole* role) { full_ << role->getID(); });
  // Comes at the end of the block, and printStreams does not check the setting itself but relies
  // on the check made above.
  printStreams(*attack->getAtker());
  full_ << "\n\n";
}

void BattleLog::printStreams(const BattleRole& role) {
  // The order must match that of the battle's streams, which are read by the same index. The loop
  // runs over the names, so there must be at least as many streams as names.
  static constexpr std::array kNames{"命中", "暴击", "反击", "技能", "子技能", "其它"};
  full_ << "   攻击后的随机数: \n";
  for (size_t stream = 0; stream < kNames.size(); ++stream) {
    full_ << "     | " << kNames[stream] << "随机数: " << role.getBattle().getStreams()[stream].getState() << '\n';
  }
}

void BattleLog::printAtkResult(const BattleAtk* attack) {
  if (!isEnabled()) return;
  full_ << "攻击后的双方数据: \n";
  printRoleDetail(attack->getAtker(), kDetailIndent);
  // An attacker that is also among its own targets is printed a second time here.
  for (const BattleRole* target : attack->getBeenAtkers()) printRoleDetail(target, kDetailIndent);
  full_ << '\n';
}

void BattleLog::printRoleDetail(const BattleRole* role, int indent) {
  if (!isEnabled()) return;
  // `indent` must not be negative: as a string length it would become enormous and throw.
  const std::string margin(indent, ' ');
  full_ << margin << role->getID() << '(' << role->getName() << ", " << sideWord(*role) << ")\n"
        << margin << "   | buff:\n";
  for (const BattleBuff* buff : role->getBuffList()) {
    full_ << margin << "   | ----{id: " << buff->getID() << ", cid: " << buff->getBuffCfgId()
          << ", 名称: " << buff->getBuffCfg()->getName() << ", 效果: " << buff->getEffectValue(1)
          << ", 回合: " << buff->getRound() << '/' << buff->getMaxRound() << '\n';
  }
  const AttributeVO& current = *role->getAttr();
  const AttributeVO& base = *role->getOriginAttr();
  // The pairs differ in meaning: health stands against the current maximum, but attack and defence
  // stand against the role's original values.
  full_ << margin << "   | 血量: " << role->getHp() << '/' << current.getMaxHP() << ", 怒气: " << role->getSp() << '/'
        << role->getSpCost() << ", 普攻: " << current.getAttack() << '/' << base.getAttack()
        << ", 普防: " << current.getDefence() << '/' << base.getDefence() << '\n';
}

void BattleLog::printPureAtk(const BattleAtk* attack, const BattleRole* target) {
  if (!isEnabled()) return;
  const BattleRole* attacker = attack->getAtker();
  // Skill 12 at level 3 from role 1@100 on 2@200, for 50 damage that leaves -5 health and 10
  // `getSp`, reads "[Effect#12|3] : 1@100 -> 2@200 : 50, 0, 10 ." Call it once the damage is
  // applied, or the health shown is the earlier one.
  pure_ << "[Effect#" << attack->getSklCfg()->getId() << '|' << attack->getSklLevel() << "] : " << attacker->getID()
        << '@' << attacker->getCID() << " -> " << target->getID() << '@' << target->getCID() << " : "
        << attack->getDamage(target) << ", " << hpLeft(*target) << ", " << target->getSp() << " .\n";
}

void BattleLog::printPureBuffEffect(const BattleBuff* buff) {
  if (!isEnabled()) return;
  // The line names the role that getMaster returns, and the health is that role's.
  const BattleRole* owner = buff->getMaster();
  pure_ << "[BuffEffect#" << buff->getBuffCfgId() << '|' << buff->getLevel() << "] : " << owner->getID() << '@'
        << owner->getCID() << " : " << buff->getEffectValue(1) << ", " << hpLeft(*owner) << " .\n";
}

// Wave 2 goes to battle_2.txt, so waves keep separate files, while savePureLog uses one fixed name
// and replaces its earlier file.
void BattleLog::saveLog(unsigned wave) { save(full_, "battle_" + std::to_string(wave) + ".txt"); }

void BattleLog::savePureLog() { save(pure_, "battle_pure_.txt"); }

void BattleLog::save(std::ostringstream& log, const std::string& name) {
  if (!isEnabled()) return;
  // The temporary stream is flushed and closed at the end of this statement, before the buffer
  // goes. It does not create folders: if the file cannot be opened, nothing is written and the
  // buffer is emptied all the same.
  std::ofstream(printFileDir() + name) << log.view();
  // Without this the next save would repeat the lines already written.
  log = {};
}

std::string BattleLog::printFileDir() {
  const std::string folder = engine::Settings::getInstance().getString("battleLogDir", "d:/");
  // `save` joins folder and name directly, so the slash has to be there: "d:/logs" becomes
  // "d:/logs/".
  return folder.ends_with('/') ? folder : folder + '/';
}

}  // namespace velmora
