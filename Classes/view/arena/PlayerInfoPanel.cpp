/*
 * Shows one opponent and decides what a press on the fight button leads to. The panel keeps only
 * his role id and looks him up in the model at each use. The button and the reply to a cleared
 * wait run the same method, which decides anew from the current counts and time. Buying a fight is
 * left to ArenaUILayer, and the battle itself to PvpBattleMgr.
 */
#include "Classes/view/arena/PlayerInfoPanel.h"

#include <string>
#include <vector>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/battle/modes/PvpBattleMgr.h"
#include "Classes/comm/requests/Arena.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/rules/ArenaRules.h"
#include "Classes/view/arena/ArenaUILayer.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/HBox.h"

namespace velmora {
namespace {

constexpr uint32_t kChallengeMethod = 2;  // the request's way of choosing the opponent: by his place

std::string arenaLabel(const char* key) { return Lang::get("view", "arena", "label", key); }

}  // namespace

bool PlayerInfoPanel::init(uint64_t roleId) {
  if (!initPopup("arena/playerInfo.xml")) return false;
  // Set before updateInfo, which finds the opponent by it.
  roleId_ = roleId;
  onClick("btn_fight", [this] { onArenaFightClicked(); });
  // A cleared wait goes straight on to the fight.
  onReply(eMessageArena_ClearPKCD_C, [this](CommData&) { onArenaFightClicked(); });
  updateInfo();
  return true;
}

void PlayerInfoPanel::updateInfo() {
  const ArenaUserVO* opponent = arena().getUserByRoleId(roleId_);
  if (!opponent) return;  // only his figure opens the popup, and the list it was made from is the model's
  if (auto* head = find<AvatarIconRole>("role_icon")) {
    head->setHeroCID(static_cast<int>(opponent->getLeaderId()));
    head->setTouchEnabled(false);
  }
  setText("text_name", opponent->getRoleName());
  setText("text_role_level", opponent->getLevel());
  // The place within his group is shown, while the fight below is started with his overall rank.
  setText("text_rank", arena().convertRank2GroupRank(opponent->getRank()).groupRank);
  setText("text_win_num", opponent->getWinCount());
  setText("text_total_power", opponent->getBattlePoint());
  // The rate belongs to the opponent's rank; the HUD calls the same method without a rank for its
  // own figure.
  setText("text_tips", formatText(arenaLabel("honor_tips"), arena().getHonorSpeed(opponent->getRank())));
  auto* heroes = find<lumo::HBox>("box_hero_list");
  if (!heroes) return;
  // Emptied first, so that a repeated call does not add the formation a second time.
  heroes->removeAllWidget();
  for (const ArenaHeroVO* hero : opponent->getFormation()) {
    AvatarIcon* icon = AvatarIcon::create(IconSize::Medium);
    heroes->addWidget(icon);
    icon->setTouchEnabled(false);
    icon->setQuality(static_cast<HeroQualityEnum>(hero->getQuality()));
    icon->setCid(hero->getHeroId());
    icon->setLevel(hero->getLevel());
    icon->setStars(hero->getStar());
  }
}

void PlayerInfoPanel::onArenaFightClicked() {
  const ArenaInfo& standing = arena();
  const uint32_t used = standing.getPkTimes();
  const uint32_t bought = standing.getBuyTimes();
  const auto free = static_cast<uint32_t>(standing.getFreeFightTimes());
  const auto mostBought = static_cast<uint32_t>(standing.getMaxBuyTimes());
  // The order of the tests matters. With 5 free fights and at most 3 bought, 8 used ends here,
  // although with 3 bought the next test would match too and offer a purchase. With 5 used and
  // none bought a fight is offered for sale; with 5 used and 1 bought the wait is checked next.
  if (used >= free + mostBought) {
    ToastView::Toast(arenaLabel("timesIsUseEmpty"));
  } else if (used == free + bought) {
    ArenaUILayer::buyFight();
  } else if (standing.getCdTime() <= lumo::TimeUtil::getTimestamp()) {
    const ArenaUserVO* opponent = standing.getUserByRoleId(roleId_);
    // He is looked up again at the press; if the model no longer lists him, no battle starts.
    if (opponent)
      PvpBattleMgr::getInstance()->startBattle(kChallengeMethod, opponent->getRank(), opponent->getRoleId());
  } else if (standing.canCleanCooltime()) {
    // Reached only while a wait runs and the player may clear it. The callback sends the request,
    // and its reply calls this method again, which starts the battle if the wait is then over. The
    // callback captures nothing, so it does not depend on this panel still being open.
    const uint32_t price = rules::arenaClearingPrice().amount;
    BuyMgr::getInstance()->Buy(
        BuyMgr::BuyType::Buy, Lang::get("view", "buy", "label", "arena"), formatText(arenaLabel("clearPKCD"), price),
        [] { requests::clearPKCoolDown(); }, price);
  } else {
    // Tells the player from which level on, as the model gives it, the wait can be cleared.
    ToastView::Toast(formatText(arenaLabel("vip_clean_cd"), standing.getFirstOpenCleanCD()));
  }
}

}  // namespace velmora
