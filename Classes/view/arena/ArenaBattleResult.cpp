/*
 * Shows the winner's and the loser's card of a challenge and closes on a touch. The calls go init,
 * load, play: load fills the hidden or waiting cards and keeps the winner's rank, which play needs
 * when his card arrives. Only then does closable_ let a touch through, and closing or leaving the
 * scene tells the arena model that the panel is gone.
 */
#include "Classes/view/arena/ArenaBattleResult.h"

#include <string>

#include "Classes/base/Actions.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"

namespace velmora {
namespace {

constexpr float kSlideTime = 0.5f;

}  // namespace

bool ArenaBattleResult::init() {
  closable_ = false;
  shownRank_ = 0;
  return initPopup("arena/arenaBattleResult.xml", {.closeOutside = true, .effect = Effect::None});
}

void ArenaBattleResult::load(const ArenaInfo::ResultData& win, const ArenaInfo::ResultData& loss) {
  shownRank_ = win.rank;
  fillCard(win, '1');
  fillCard(loss, '2');
}

void ArenaBattleResult::fillCard(const ArenaInfo::ResultData& side, char card) {
  // The two cards share their widget names but for the last character: "role_icon_" with '1' gives
  // "role_icon_1".
  const auto id = [card](const char* name) { return std::string(name) + card; };
  if (auto* head = find<AvatarIconRole>(id("role_icon_"))) {
    head->setHeroCID(static_cast<int>(side.leaderId));
    head->setTouchEnabled(false);
  }
  setText(id("role_level_"), side.level);
  setText(id("role_name_"), side.roleName);
  // A rank that the server has not told is left out.
  setShown(id("box_rank_"), side.rank != 0);
  setText(id("role_rank_"), arena().convertRank2GroupRank(side.rank).groupRank);
}

void ArenaBattleResult::play(float) {
  // The card's place in the layout is where it ends: one at x 300 with an offset of -400 starts at
  // -100 and moves back to 300.
  const auto slideIn = [](lumo::Widget* card, float from, engine::Action* then) {
    const Vec2 place = card->getPosition();
    card->setPositionX(place.x + from);
    card->setVisible(true);
    engine::Action* move = act::backOut(act::moveTo(kSlideTime, place));
    // Without a follow-up the move runs alone, as for the loser's card.
    card->runAction(then ? act::sequence(move, then) : move);
  };
  if (auto* win = find("box_win")) {
    slideIn(win, -win->getContentSize().width, act::call([this] {
              setShown("img_histoy_top", arena().isNewBest(shownRank_));
              setShown("touch_tips", true);
              closable_ = true;
            }));
  }
  if (auto* loss = find("box_loss")) slideIn(loss, loss->getContentSize().width, nullptr);
}

void ArenaBattleResult::onTouchEnded(engine::Touch*, engine::Event*) {
  if (!closable_) return;
  // Cleared before hiding, so a second touch meanwhile does nothing.
  closable_ = false;
  hide();
  arena().setPanelShowing(false);
}

void ArenaBattleResult::onExit() {
  ViewPanel::onExit();
  // Gone with its scene before a touch closed it: what waits after it must not wait for good.
  arena().setPanelShowing(false);
}

}  // namespace velmora
