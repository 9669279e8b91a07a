#include "Classes/view/entry/home/HomeScene.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "Classes/app/Sound.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/GrowthRules.h"
#include "Classes/view/entry/home/HomeMapLayer.h"
#include "Classes/view/entry/home/HomeUILayer.h"

namespace velmora {
namespace {

constexpr const char* kTownMusic = "maincity";

/// The town's guides and the HUD button that each one's first step points at (empty: none).
struct GuideStart {
  int guideId;
  std::string_view button;
};
constexpr std::array<GuideStart, 18> kGuideStarts{{
    {10101, ""},
    {10201, "btn_team"},
    {10301, ""},
    {10401, "btn_role"},
    {10601, ""},
    {10801, "btn_task"},
    {10901, "btn_role"},
    {11001, "btn_team"},
    {11101, ""},
    {11501, "btn_role"},
    {11601, ""},
    {11801, "btn_role"},
    {11901, "btn_forging"},
    {12001, ""},
    {12401, "btn_entrust"},
    {12501, "btn_entrust"},
    {12601, "btn_entrust"},
    {12701, "btn_entrust"},
}};

/// Guides that lead out of the town start at these rows.
constexpr int kStoryGuide = 10601;
constexpr int kHeroGuide = 10401;

bool hasFragments(const std::optional<PrizeRes>& cost) {
  return cost && std::cmp_greater_equal(bag().getItemNum(cost->object), cost->count);
}

/// Drops the hero guides that come for what the player does not have: the fragments that the first star box holds, when
/// it was never claimed, and the hero that they make.
void dropHeroGuidesWithoutTheirHero() {
  NewbieMgr* guides = NewbieMgr::getInstance();
  const HeroVO* lyra = heroes().findHeroByID(guide::kLyra);
  const HeroVO* first = heroes().findHeroByID(guide::kFirstHero);
  for (bool dropped = true; dropped;) {
    dropped = (!lyra && !hasFragments(rules::compoundCost(guide::kLyra)) &&
               guides->skipGuide(guide::kCompose, "too few of Lyra's fragments to compose her")) ||
              (!lyra && guides->skipGuide(guide::kThirdHero, "Lyra is not among the heroes")) ||
              ((!first || !hasFragments(rules::starCost(guide::kFirstHero, first->getStars()))) &&
               guides->skipGuide(guide::kStarUp, "too few of the first hero's fragments for a star"));
  }
}

}  // namespace

bool HomeScene::init() {
  if (!ViewScene::init()) return false;
  map_ = HomeMapLayer::create();
  addChild(map_);
  hud_ = HomeUILayer::create();
  if (hud_) addChild(hud_);
  if (CharacterLayer* characters = map_->getCharacterLayer(); characters && hud_) {
    characters->setCovers([hud = hud_](std::vector<Rect>& boxes) { hud->sideButtonBoxes(boxes); });
  }
  return true;
}

void HomeScene::onFocus() {
  if (hud_) {
    hud_->updateButton();
    hud_->updateChatRedTips();  // the chat, now closed, may have shown what was unread
  }
  DialogueMgr::getInstance()->onOpenView(ViewFunc::Home, guarded(this, [this](int step) { onNewbie(step); }));
  Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg(kTownMusic), true, 1.0f);
}

void HomeScene::onWindowResized(Size before) {
  ViewScene::onWindowResized(before);
  if (map_) map_->followWindow();
  if (HomeUILayer* hud = getUILayer()) hud->keepEventsClearOfBar();
}

void HomeScene::onNewbie(int) {
  dropHeroGuidesWithoutTheirHero();
  NewbieMgr* guide = NewbieMgr::getInstance();
  // A guide that starts here and was left on a later screen, closed since with no step on show (its request was
  // refused, or the player went back), starts again at its button, as it does after the next login.
  const int running = guide->isRunning() ? guide->getNewbieId() : 0;
  const NewbieCfg* begun = running > 0 ? cfgRow<NewbieCfg>(running) : nullptr;
  if (begun && begun->getOpen_func() == static_cast<int>(ViewFunc::Home) && guide->getNewbieStep() > 1 &&
      !guide->isStepShown() &&
      std::ranges::any_of(kGuideStarts, [running](const GuideStart& start) { return start.guideId == running; })) {
    guide->reset(running);
  }
  if (guide->onOpenView(ViewFunc::Home)) {
    for (const GuideStart& start : kGuideStarts) {
      if (guide->getNewbieId() != start.guideId || !guide->isRunning()) continue;
      lumo::Widget* target = start.button.empty() || !hud_ ? nullptr : hud_->getButton(std::string(start.button));
      guide->nextNewbie(1, target);
      // A guide of one step that ends in the town, as the farewell: once it is done, the town points at where the
      // next guide starts, as it does when the player comes back to it.
      const NewbieCfg* first = cfgRow<NewbieCfg>(start.guideId);
      if (first && first->getNext() == 0 && first->getGoal_id() != static_cast<int>(ViewFunc::Home)) {
        guide->showNewbie(start.guideId, guarded(this, [this](int) { onNewbie(0); }), target);
      }
    }
  }
  // A guide that starts on another screen, running or still to come, is pointed at from here.
  // A guide that runs but has shown no step yet was found done at login when another waits after it.
  const bool shownAStep = guide->isRunning() && guide->getNewbieStep() >= 1;
  const int waiting = shownAStep || guide->getNextNewbieId() <= 0 ? (guide->isRunning() ? guide->getNewbieId() : 0)
                                                                  : guide->getNextNewbieId();
  const NewbieCfg* row = waiting > 0 ? cfgRow<NewbieCfg>(waiting) : nullptr;
  if (!row) return;
  if (row->getOpen_func() == static_cast<int>(ViewFunc::Story)) {
    guide->showNewbie(kStoryGuide);
  } else if (row->getOpen_func() == static_cast<int>(ViewFunc::Hero)) {
    guide->showNewbie(kHeroGuide, nullptr, hud_ ? hud_->getButton("btn_role") : nullptr);
  }
}

void HomeScene::gotoNPC(uint32_t npcId, const Value& argument, Arrival onArrival) {
  if (!map_) return;
  CharacterLayer::Arrival arrival;
  if (onArrival) {
    arrival = [onArrival = std::move(onArrival)](int id, const Value& value) {
      onArrival(static_cast<uint32_t>(id), value);
    };
  }
  map_->gotoNPC(static_cast<int>(npcId), argument, std::move(arrival));
}

void HomeScene::openSystem(int feature) {
  if (hud_) hud_->openSystem(feature);
}

}  // namespace velmora
