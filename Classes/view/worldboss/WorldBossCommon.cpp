/*
 * Sums up a boss visit in a result popup whose title picture follows the way it ended. open sets
 * up the base popup and listens for the damage list; showData fills the rows from the boss model
 * and asks for the ranking. The player's place is then written by updateRank, at once from the
 * list at hand or later on the server's notice. Leaving the popup also takes the player out of the
 * scene.
 */
#include "Classes/view/worldboss/WorldBossCommon.h"

#include <cstdint>
#include <string>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/comm/requests/Scene.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "lumo/widget/Box.h"

namespace velmora {
namespace {

constexpr const char* kRows = "world_boss/bossCommon.xml";
constexpr float kContentHeight = 250;

std::string summaryTitle(WorldBossCommon::Type type) {
  switch (type) {
    case WorldBossCommon::Type::OwnKill: return "world_boss/text_boss_kill_2.png";
    case WorldBossCommon::Type::Killed: return "world_boss/text_boss_kill_1.png";
    default: return "world_boss/text_boss_over.png";
  }
}

std::string summaryText(const char* key) { return Lang::get("view", "world_boss", "label", key); }

}  // namespace

void WorldBossCommon::Show(Type type) {
  if (WorldBossCommon* summary = create(type)) summary->show();
}

bool WorldBossCommon::open(Type type) {
  // Both Killed and OwnKill count as a kill here; only TimeOver does not.
  const bool killed = type != Type::TimeOver;
  if (!CommonResult::init(summaryTitle(type), kContentHeight, 0, ExitType::Button, 0, killed)) return false;
  onNotice(eMessageActivity_GetDamageList_S, [this](CommData&) { updateRank(); });
  return true;
}

void WorldBossCommon::showData(lumo::Box* box) {
  rows_ = Layout(kRows);
  if (!rows_.getRoot()) return;
  box->addWidget(rows_.getRoot());
  // Centres the rows: 400 wide in a box of 600, they start at 100.
  rows_.getRoot()->setPosition((box->getContentSize().width - rows_.getRoot()->getContentSize().width) * 0.5f,
                               (box->getContentSize().height - rows_.getRoot()->getContentSize().height) * 0.5f);
  for (const char* caption : {"day_damage", "damage_rank", "damage_reward"}) {
    rows_.setText(std::string("text_") + caption, summaryText(caption));
  }
  const uint32_t damage = worldBoss().getDamage();
  const uint32_t total = worldBoss().getTotalHp();
  // A boss of no hit points has no share to take.
  int share = rules::percentOf(damage, total);
  // Any damage counts for at least one percent: if 5 of 10000 comes out as 0, the label reads
  // 5(1%).
  if (share == 0 && damage > 0 && total > 0) share = 1;
  rows_.setText("label_day_damage", formatText("%d(%d%%)", damage, share));
  rows_.setText("label_damage_reward", summaryText("reward_desc"));
  pullDamageList();
}

void WorldBossCommon::pullDamageList() {
  // When a request goes out, the rank stays unwritten until the notice bound in open arrives.
  if (worldBoss().isNeedPullDamageList()) {
    requests::getBossDamageList(static_cast<uint32_t>(activities().getActivityID()));
  } else {
    updateRank();
  }
}

void WorldBossCommon::updateRank() {
  const auto& ranking = worldBoss().getDamageList();
  const auto self = static_cast<uint64_t>(player().getRoleID());
  for (size_t i = 0; i < ranking.size(); ++i) {
    if (ranking[i].roleId == self) {
      // The list's order is the ranking, so index 0 is place 1.
      rows_.setText("label_damage_rank", static_cast<int>(i + 1));
      return;
    }
  }
  // Reached when the player is not in the list, an empty list included.
  rows_.setText("label_damage_rank", summaryText("none"));
}

void WorldBossCommon::onExit() {
  CommonResult::onExit();
  // Tied to leaving rather than to a button, so the request goes out whichever way the popup is
  // closed.
  requests::leaveScene();
}

}  // namespace velmora
