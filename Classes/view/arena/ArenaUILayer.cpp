/*
 * Wires the HUD's buttons and repaints its texts from the model. The arena's replies and the two
 * notices share one refresh, which runs updateUI and then shows the layer that onEnter has hidden.
 * Each repaint reads the model afresh. Between repaints only the clock changes the HUD by itself,
 * when the wait for the next fight runs out. Buying a fight is static because the opponent's popup
 * uses it too, without a HUD at hand.
 */
#include "Classes/view/arena/ArenaUILayer.h"

#include <algorithm>
#include <string>

#include "Classes/app/Lang.h"
#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/util/Format.h"
#include "Classes/battle/modes/PvpBattleMgr.h"
#include "Classes/comm/requests/Arena.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Numbers.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/RulePanel.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/shop/store/ShopPanel.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr const char* kLayout = "arena/arenaUI.xml";
constexpr const char* kPromotionEffect = "ui_effect/jinji/data.xml";
constexpr const char* kPromotionEffectId = "arm_jinji";
constexpr Color kFightsLeft{72, 255, 0, 255};
constexpr Color kNoFightLeft{255, 57, 57, 255};
/// The arena's row of the rules.
constexpr int kArenaRules = 2;
constexpr uint32_t kPromoteMethod = 1;  // the request's way of choosing the opponent

void open(PanelType type, const Value& argument = {}) { ViewMgr::getInstance()->showPanel(type, argument); }

}  // namespace

bool ArenaUILayer::init() {
  if (!initWithLxml(kLayout)) return false;
  onClick("btn_back", [] {
    ViewMgr::getInstance()->showSceneWithPanel(SceneType::Empty, PanelType::ActivityStory,
                                               Value(static_cast<int>(SceneType::Home)));
  });
  // Place and role id stay 0, as a promotion fight names no opponent here; the opponent's popup
  // passes both.
  onClick("btn_upgrade", [] { PvpBattleMgr::getInstance()->startBattle(kPromoteMethod, 0, 0); });
  onClick("btn_phase", [] { open(PanelType::ArenaExplain); });
  onClick("btn_help", [] { RulePanel::open(kArenaRules); });
  onClick("btn_exchange", [] { ViewMgr::getInstance()->open<ShopPanel>(ShopType::Arena); });
  onClick("btn_team", [] { open(PanelType::Formation); });
  onClick("btn_record", [] { open(PanelType::ArenaPKRecord); });
  onClick("btn_add", [] { buyFight(); });

  const auto refresh = [this](CommData&) {
    // Painted before it is shown, so the layer appears with its values in place and not with the
    // layout's own texts.
    updateUI();
    setVisible(true);
  };
  onReply(eMessageArena_ArenaInfo_C, refresh);
  // The way back is in the HUD: a refused standing must not leave it hidden.
  onRefusal(eMessageArena_ArenaInfo_C, [refresh](CommData& data) {
    toastIfRefused(&data);
    refresh(data);
  });
  onReply(eMessageArena_ClearPKCD_C, refresh);
  onReply(eMessageArena_BuyPKTimes_C, refresh);
  onNotice(eMessageUtils_Skipday_S, refresh);
  onNotice(eMessageRole_PropChange_S, refresh);
  return true;
}

void ArenaUILayer::onEnter() {
  DataNode::onEnter();
  // Hidden at each entry, after which only the refresh set up in init shows it again.
  setVisible(false);
}

void ArenaUILayer::buyFight() {
  ArenaInfo& standing = arena();
  // The model decides whether a fight may be bought and supplies the reason when it may not. No
  // request is sent in that case.
  if (!standing.doBuyFightCount()) {
    ToastView::Toast(standing.getCommonTips());
    return;
  }
  // The call below fills these three along with the text, so they hold nothing useful before it.
  // The request for one fight is sent from the callback handed to BuyMgr, not from here.
  int price = 0, bought = 0, most = 0;
  const std::string text = standing.getFmtStrBuyTips(price, bought, most);
  BuyMgr::getInstance()->Buy(
      BuyMgr::BuyType::Buy, Lang::get("view", "buy", "label", "arena"), text, [] { requests::buyPKTimes(1); },
      static_cast<uint32_t>(price), BuyMgr::TimesType::Residue, static_cast<uint32_t>(bought),
      static_cast<uint32_t>(most));
}

void ArenaUILayer::updateUI() {
  const RoleDetailVO& self = player();
  setText("text_honor", self.getHonor());
  setText("text_honor_add_1", arena().getHonorSpeed());
  setText("text_honor_add_2", std::string("10"));
  updateFights();
  if (auto* head = find<AvatarIconRole>("role_avatar_icon")) {
    head->setHeroCID(static_cast<int>(account().getLeader()));
    head->setTouchEnabled(false);
  }
  updateTotalPower();
  updateGroup();
}

void ArenaUILayer::updateFights() {
  const ArenaInfo& standing = arena();
  const int free = standing.getFreeFightTimes();
  const int64_t left = standing.getFightsLeft();
  // The count left can be negative and is shown as 0: -1 left with 5 free fights reads "0/5". The
  // branch below tests the unclamped count, and both treat 0 and less alike.
  const int shown = rules::clampTo<int>(std::max<int64_t>(left, 0));
  // The row has three states: no fight left hides both the ready text and the clock, a running
  // wait shows the clock alone, and otherwise the ready text stands alone.
  if (left < 1) {
    setShown("text_can_fight", false);
    setShown("hbox_fight_time", false);
  } else {
    const uint64_t coolDown = standing.getCdTime();
    const uint64_t now = lumo::TimeUtil::getTimestamp();
    // A wait that ends in this very second counts as over, which agrees with the test behind the
    // fight button in PlayerInfoPanel.
    const bool waiting = coolDown > now;
    setShown("text_can_fight", !waiting);
    setShown("hbox_fight_time", waiting);
    auto* clock = find<TimeLabel>("text_time");
    if (waiting && clock) {
      // Set before the countdown starts, so that its end finds the callback in place. The callback
      // swaps the two texts on the spot, without waiting for a message from the server.
      clock->setCallfuncOver([this](TimeLabel*) {
        setShown("text_can_fight", true);
        setShown("hbox_fight_time", false);
      });
      clock->countDownTo(coolDown);
    }
  }
  setTextColor("text_fight_count", shown > 0 ? kFightsLeft : kNoFightLeft);
  setText("text_fight_count", formatText("%d/%d", shown, free));
}

// Apart from updateUI, so that the scene can refresh the power alone when it regains focus.
void ArenaUILayer::updateTotalPower() { setText("text_power", player().getBattlePoint()); }

void ArenaUILayer::updateGroup() {
  // The group's number picks both pictures: group 3 takes icon_phase_3.png and text_phase_3.png,
  // so each group needs a file of both kinds.
  const uint32_t group = arena().convertRank2GroupRank().groupId;
  setImage("icon_phase", formatText("arena_2/icon_phase_%d.png", group));
  setImage("text_phase", formatText("arena_2/text_phase_%d.png", group));

  const bool promotes = arena().isUpgrade();
  setShown("btn_upgrade", promotes);
  auto* button = find("btn_upgrade");
  // updateGroup runs at every refresh. Finding the effect by its id keeps a second one from being
  // stacked on the first. As the effect is a child of the button, it is hidden along with it and
  // needs no removal.
  if (!promotes || !button || findOptional(kPromotionEffectId)) return;
  Armature* effect = Armature::create(kPromotionEffect);
  effect->setPosition(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f);
  button->addWidget(effect, kPromotionEffectId);
  effect->play("Jinji", -1, 1);
}

}  // namespace velmora
