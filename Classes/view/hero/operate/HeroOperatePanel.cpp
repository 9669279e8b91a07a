/*
 * Shows one owned hero beside a set of tabbed pages. `init` wires tabs, arrows and reply notices
 * but loads nobody; the opening hero waits until `onEnter`. Opening, arrows and replies then all
 * go through `load`, whose `withFigure` flag tells a move to a hero from a mere redraw. `heroId_`
 * and `page_` are the state that the parts share: choosing a tab stores the page and passes it the
 * current hero, and moving to another hero chooses the current tab again. The evolve and star
 * pages can hold the arrows through `switchable_`.
 */
#include "Classes/view/hero/operate/HeroOperatePanel.h"

#include <algorithm>

#include "Classes/app/guide/Guides.h"
#include "Classes/base/Lang.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/MsgID.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/hero/common/HeroReplies.h"
#include "Classes/view/hero/operate/HeroPage.h"
#include "engine/core/Services.h"
#include "lumo/widget/ProgressTimer.h"
#include "lumo/widget/RepeatImage.h"

namespace velmora {
namespace {

constexpr unsigned kMaxStars = 5;
constexpr float kFigureSpeed = 300;
constexpr float kFigureScale = 1.3f;
constexpr engine::Vec2 kRedDot{76, 76};
/// The skill guide's second part, which begins on this page when the first has ended elsewhere.
constexpr auto kSkillSequel = static_cast<guide::Id>(10503);

struct PageButton {
  HeroOperatePanel::Page page;
  const char* id;
  ViewFunc feature;  // None: always open
};
// The rows must keep the order of `Page`, because `pageButton` uses the page's value as the index
// here: `Page::Star` is 3 and finds "btn_upgrade". `init` hands the ids to the tab host in this
// order too.
constexpr PageButton kPageButtons[] = {
    {HeroOperatePanel::Page::Equipment, "btn_equip", ViewFunc::None},
    {HeroOperatePanel::Page::Detail, "btn_detail", ViewFunc::None},
    {HeroOperatePanel::Page::Evolve, "btn_evolve", ViewFunc::HeroEvolve},
    {HeroOperatePanel::Page::Star, "btn_upgrade", ViewFunc::HeroStar},
    {HeroOperatePanel::Page::Skills, "btn_skill", ViewFunc::HeroSkill},
};

// The fraction is cut off, so 50 of 150 gives 33. A level with a total of 0 gives 0 instead of
// dividing by it.
uint32_t experiencePercent(const HeroVO& hero) {
  const uint64_t total = hero.getCurLvTotalExp();
  return total == 0 ? 0
                    : static_cast<uint32_t>(static_cast<float>(hero.getCurLvExp()) * 100 / static_cast<float>(total));
}

}  // namespace

bool HeroOperatePanel::init(uint32_t heroId) {
  opening_ = heroId;
  // The plaque of the frame would be empty without a title.
  if (!initFramed(Lang::get("view", "title", "label", "hero"), "hero/hero_desc.xml")) return false;

  WealthLayer::addTo(this);
  std::vector<std::string> ids;
  for (const PageButton& button : kPageButtons) ids.emplace_back(button.id);
  pages_ = TabHost(*this, ids);
  for (const PageButton& button : kPageButtons) {
    const Page page = button.page;
    // Only the way to make the page is registered here, so `makePage` runs when a page is first
    // needed.
    pages_.page(static_cast<int>(page), [this, page] { return makePage(page); });
    if (button.feature != ViewFunc::None) pages_.gate(static_cast<int>(page), button.feature);
    if (auto* home = findOptional<HomeBtn>(button.id)) home->setTipsPos(kRedDot);
  }
  // `page_` is stored first, so it names the chosen page even when that page could not be made and
  // there is nothing to load.
  pages_.onSelect([this](int index) {
    page_ = static_cast<Page>(index);
    if (HeroPage* page = getPageWidget(page_)) page->load(heroId_);
  });
  onClick("btn_arrow_left", [this] { stepHero(-1); });
  onClick("btn_arrow_right", [this] { stepHero(+1); });
  // The pages ask for these; the panel redraws its hero after each.
  for (const MsgID reply : hero::heroReplies()) {
    // Without the figure, a reply neither rebuilds the figure nor touches `switchable_`, so one
    // that arrives while a result plays does not free the arrows early.
    onNotice(reply, [this](CommData&) { load(heroId_, false); });
  }
  return true;
}

void HeroOperatePanel::load(uint32_t heroId, bool withFigure) {
  // This check must stay ahead of `fillHero`, which uses the result of the same lookup without
  // testing it.
  if (!heroes().findHeroByID(heroId)) return;
  heroId_ = heroId;
  fillHero();
  updateTips();
  // A move to a hero rebuilds the figure, frees the arrows and loads the current page again. A
  // redraw leaves all three alone and renews only the texts, dots, arrows and buttons.
  if (withFigure) {
    showFigure();
    switchable_ = true;
    handlerBtn();
  }
  updateArrows();
  updateBtn();
}

void HeroOperatePanel::fillHero() {
  const HeroVO& hero = *heroes().findHeroByID(heroId_);
  const RoleCfg* row = hero.getCfg();
  // The cap also protects the subtraction for the empty stars below: 3 stars give 3 full and 2
  // empty, while an uncapped 6 would wrap round to a huge unsigned count.
  const unsigned stars = std::min<unsigned>(hero.getStars(), kMaxStars);

  setImage("bg_hero_name",
           formatText("hero_new/second/bg_name_%s.png", HeroInfo::getStrWithHeroQuality(hero.getQuality())));
  setText("hero_name", row ? row->getName() : std::string());
  setImage("img_force", getForceImg());
  setShown("img_battle", heroes().isInTeam(heroId_));
  if (auto* full = find<lumo::RepeatImage>("full_start")) full->setRepeatCnt(stars);
  if (auto* empty = find<lumo::RepeatImage>("empty_start")) empty->setRepeatCnt(kMaxStars - stars);
  setText("label_power", hero.getPower());
  setText("hero_level", formatText("LV.%d", hero.getLevel()));
  if (auto* bar = find<lumo::ProgressTimer>("progress_lv")) bar->setPercentage(experiencePercent(hero), 0);
  setText("label_exp", formatText("%llu/%llu", static_cast<unsigned long long>(hero.getCurLvExp()),
                                  static_cast<unsigned long long>(hero.getCurLvTotalExp())));
}

std::string HeroOperatePanel::getForceImg() const {
  const RoleCfg* row = cfgRow<RoleCfg>(heroId_);
  return row ? formatText("hero_new/second/force_%d.png", row->getForce()) : std::string();
}

void HeroOperatePanel::showFigure() {
  lumo::Widget* box = find("box_hero2");
  if (!box) return;
  // The figure of the hero before goes first, or the figures would pile up in the box. If no new
  // one can be made, the box stays empty.
  box->removeAllChildren(true);
  box->ignoreAnchorPointForPosition(true);
  RolePlayer* figure = RolePlayer::create(true, static_cast<int>(heroId_), kFigureSpeed);
  if (!figure) return;
  box->addChild(figure);
  figure->setScale(kFigureScale);
  figure->load(true, 0);
  figure->setTouchPlaySoundAction(true);
}

void HeroOperatePanel::updateArrows() {
  // A hero that the list has not placed yet stands after its end, so both arrows lead somewhere.
  const auto& order = heroes().getSortedHeroList();
  const auto here =
      std::find_if(order.begin(), order.end(), [this](const HeroVO* hero) { return hero->getHeroId() == heroId_; });
  setShown("btn_arrow_left", here != order.begin());
  // The test for the end comes first because `std::next` must not be called on the end. In a list
  // of three, the third hero hides the right arrow and the first hides the left one.
  setShown("btn_arrow_right", here == order.end() || std::next(here) != order.end());
}

// The neighbours are looked up at each press, so a list that was sorted anew since the last step
// is followed as it stands now. From a hero that is not in the list, a step to the left reaches
// the last one.
void HeroOperatePanel::stepHero(int direction) {
  if (!switchable_) return;
  const auto& order = heroes().getSortedHeroList();
  const auto here =
      std::find_if(order.begin(), order.end(), [this](const HeroVO* hero) { return hero->getHeroId() == heroId_; });
  if (direction < 0 && here != order.begin()) {
    load((*std::prev(here))->getHeroId(), true);
  } else if (direction > 0 && here != order.end() && std::next(here) != order.end()) {
    load((*std::next(here))->getHeroId(), true);
  }
  handlerBtn();
}

// A dot needs both a hero that can make the step and a feature that is open, so a closed feature
// shows none. Equipment and Detail get no dot here.
void HeroOperatePanel::updateTips() {
  const OpenFuncInfo& open = features();
  const auto showDot = [this](Page page, bool shown) { pages_.setRedDot(static_cast<int>(page), shown); };
  showDot(Page::Evolve, heroes().canEvolve(heroId_) && open.getViewFuncIsOpen(ViewFunc::HeroEvolve));
  showDot(Page::Star, heroes().canUpgraded(heroId_) && open.getViewFuncIsOpen(ViewFunc::HeroStar));
  showDot(Page::Skills, heroes().queryAllSkillCanUpgraded(heroId_) && open.getViewFuncIsOpen(ViewFunc::HeroSkill));
}

void HeroOperatePanel::updateBtn() {
  const OpenFuncInfo& open = features();
  for (const PageButton& button : kPageButtons) {
    if (button.feature == ViewFunc::None) continue;
    // A closed feature may still show its button when it is marked for that. Showing it does not
    // open it: the gate set in `init` is separate.
    setShown(button.id, open.getViewFuncIsOpen(button.feature) || open.isViewFuncNeedShowWhenNotOpen(button.feature));
  }
}

void HeroOperatePanel::choosePage(Page page) {
  // Before a hero is loaded `heroId_` is 0, and the pages would have nobody to show.
  if (heroes().findHeroByID(heroId_)) pages_.select(static_cast<int>(page));
}

void HeroOperatePanel::handlerBtn() { choosePage(page_); }

// A hidden button counts as missing, so the guides in `onEnter` are not pointed at something the
// player cannot see.
lumo::Widget* HeroOperatePanel::pageButton(Page page) {
  lumo::Widget* button = find(kPageButtons[static_cast<int>(page)].id);
  return button && button->isVisible() ? button : nullptr;
}

HeroPage* HeroOperatePanel::getPageWidget(Page page) const { return pages_.pageAt<HeroPage>(static_cast<int>(page)); }

HeroPage* HeroOperatePanel::makePage(Page page) {
  const PageFactory factory = factories_[static_cast<int>(page)];
  lumo::Widget* box = find("box_right");
  // The box is checked before the factory runs, so no page is made without a place to put it.
  if (!factory || !box) return nullptr;
  HeroPage* made = factory();
  if (!made) return nullptr;
  // Only these two pages get the callback, so a result played on another page does not hold the
  // arrows.
  if (page == Page::Evolve || page == Page::Star)
    made->setChangeCallback([this](bool switchable) { handlerChange(switchable); });
  box->addWidget(made);
  if (page == Page::Equipment) {
    made->setRight(0);
  } else {
    made->setPercentX(50);
  }
  made->setPercentY(50);
  return made;
}

void HeroOperatePanel::onEnter() {
  BasePanel::onEnter();
  guide::advanceTo(guide::kEvolve, 3, pageButton(Page::Evolve), "the page has no Evolve button");
  guide::showAt(guide::kSkill, 1, pageButton(Page::Skills), "the page has no Skills button");
  guide::advanceTo(guide::kStarUp, 3, pageButton(Page::Star), "the page has no Stars button");
  guide::advance(guide::kDress, 3);
  // The exchange clears `opening_`, so entering again keeps the hero that the arrows reached. With
  // 0 nothing is loaded.
  if (const uint32_t heroId = std::exchange(opening_, 0)) load(heroId);
}

void HeroOperatePanel::onHideComplete() {
  BasePanel::onHideComplete();
  guide::complete(guide::kDress, 4);
  guide::complete(kSkillSequel, 3);
}

}  // namespace velmora
