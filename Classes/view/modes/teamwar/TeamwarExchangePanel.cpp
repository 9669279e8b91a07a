/*
 * Lists the heroes of the player's formation in a grid and hands the chosen one to the callback
 * given through setCallfuncSelect. Cells and clicks carry an index only, and both turn it into a
 * hero id by reading the formation afresh. The hero already brought to the team is greyed and
 * cannot be chosen again.
 */
#include "Classes/view/modes/teamwar/TeamwarExchangePanel.h"

#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/label/HeroLabel.h"

namespace velmora {
namespace {

uint32_t heroBrought() {
  const TeamwarInfo::MemberData* self = teamwar().getMyMemberData();
  // Without member data of the player's own the answer is 0, which stands for no hero.
  return self ? self->heroId : 0;
}

}  // namespace

bool TeamwarExchangeCell::init() {
  if (!initWithLxml("teamwar/teamExchangeCell.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  return true;
}

void TeamwarExchangeCell::updateCell(uint32_t heroId) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  const bool current = hero && heroId == heroBrought();
  // Every part is written for a missing hero as well, with zeros and white, so a cell filled a
  // second time keeps nothing of its former hero.
  if (auto* body = find("box_cell")) body->setColor(current ? engine::Color::kGray : engine::Color::kWhite);
  if (auto* icon = find<AvatarIcon>("avatar_icon")) {
    icon->setTouchEnabled(false);
    icon->setCid(hero ? heroId : 0);
    icon->setQuality(hero ? hero->getQuality() : HeroQualityEnum::None);
    icon->setLevel(hero ? hero->getLevel() : 0);
    icon->setStars(hero ? hero->getStars() : 0);
  }
  if (auto* name = find<HeroLabel>("hero_name")) name->setCid(hero ? heroId : 0);
  setText("hero_power", hero ? hero->getPower() : 0);
  setShown("icon_battle", current);
}

std::vector<uint32_t> TeamwarExchangePanel::formationHeroes() {
  std::vector<uint32_t> list;
  for (const auto& [place, heroId] : heroes().getBattleHeroList()) list.push_back(heroId);
  return list;
}

bool TeamwarExchangePanel::init() {
  if (!initPopup("teamwar/teamExchange.xml")) return false;
  // The count is fixed when the popup opens, while the cells read the list anew. If the formation
  // has shrunk since, elementAt finds nothing and the cell is filled as empty with hero 0.
  const size_t count = formationHeroes().size();
  grid_ = GridBinder(*this, "grid_view");
  grid_
      .cells<TeamwarExchangeCell>([count] { return count; },
                                  [](TeamwarExchangeCell& cell, unsigned i) {
                                    const std::vector<uint32_t> list = formationHeroes();
                                    const uint32_t* heroId = rules::elementAt(list, i);
                                    cell.updateCell(heroId ? *heroId : 0);
                                  })
      .onClick([this](unsigned i) { onCellClicked(i); });
  if (!grid_.get()) return false;
  grid_.get()->setPageMode(true);
  grid_.get()->setSorptionMode(true);
  grid_.load();
  return true;
}

void TeamwarExchangePanel::onCellClicked(unsigned index) {
  if (!select_) return;
  const std::vector<uint32_t> list = formationHeroes();
  const uint32_t* heroId = rules::elementAt(list, index);
  // A click on an empty cell or on the hero already brought leaves the popup open and calls
  // nobody.
  if (!heroId || *heroId == heroBrought()) return;
  select_(*heroId);
  hide();
}

}  // namespace velmora
