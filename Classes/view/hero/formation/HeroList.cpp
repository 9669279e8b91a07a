/*
 * Lists the player's heroes for one of two choices, a place in the formation or the leader, and
 * sends the pick to the server. load() must run first: it sets the type, the target place and the
 * ids, which the cells and the touches then read by index. A pick for a place also informs the
 * opener through the callback, whereas a leader pick only sends and closes.
 */
#include "Classes/view/hero/formation/HeroList.h"

#include <algorithm>

#include "Classes/app/guide/Guides.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Hero.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/hero/common/HeroLooks.h"
#include "lumo/lxml/WidgetReader.h"

namespace velmora {
namespace {

constexpr Color kPlacedTint{150, 150, 150};

std::string pickerText(const char* key) { return Lang::get("view", "formation", "label", key); }

}  // namespace

bool HeroList::init() {
  if (!initFramed("formation/hero_list.xml")) return false;
  GridBinder grid(*this, "grid_view");
  if (!grid.get()) return false;
  // The callbacks read heroIds_ when the grid asks, so a change of the list needs the grid's
  // load() after it.
  grid.cells<HeroCell>([this] { return heroIds_.size(); },
                       [this](HeroCell& cell, unsigned i) { cell.load(type_, heroIds_[i]); })
      .onClick([this](unsigned i) { cellTouch(i); })
      .onLongPress([this](unsigned i) { cellTouch(i); });
  return true;
}

void HeroList::load(Type type, int index) {
  type_ = type;
  // A negative index is taken as 0, since the target is unsigned.
  targetIndex_ = static_cast<uint32_t>(std::max(index, 0));
  heroIds_.clear();
  setText("title", pickerText(type == Type::Leader ? "leader_title" : "hero_title"));

  const HeroInfo& model = heroes();
  for (const HeroVO* hero : model.getHeroList()) {
    const RoleCfg* row = cfgRow<RoleCfg>(hero->getHeroId());
    // A place may go to any hero of the list; a leader must stand in the team and have a non-zero
    // leader entry in the config.
    if (type == Type::Formation || (model.isInTeam(hero->getHeroId()) && row && row->getLeader() != 0)) {
      heroIds_.push_back(hero->getHeroId());
    }
  }
  if (type == Type::Formation) {
    const auto key = [&model](uint32_t heroId) {
      const HeroVO* hero = model.findHeroByID(heroId);
      // In ascending order false comes before true, so heroes outside the team lead. Inverting the
      // power turns its order round: 500 becomes 4294966795 and 300 becomes 4294966995, so the
      // stronger hero comes first. Ties keep the model's order.
      return std::pair{model.isInTeam(heroId), ~(hero ? hero->getPower() : 0u)};
    };
    std::ranges::stable_sort(heroIds_, {}, key);
  }
  GridBinder(*this, "grid_view").load();
}

void HeroList::onShowComplete() {
  RightClosePanel::onShowComplete();
  if (type_ != Type::Formation) return;
  // The step points at the hero it names, wherever the list has put that hero.
  const auto cellOf = [this](uint32_t heroId) -> engine::Node* {
    const auto shown = std::ranges::find(heroIds_, heroId);
    // A hero already placed gives no cell, because a tap on one would be refused and the guide's
    // step could not go on.
    if (shown == heroIds_.end() || heroes().isInTeam(heroId)) return nullptr;
    return GridBinder(*this, "grid_view").cellAt(static_cast<unsigned>(shown - heroIds_.begin()));
  };
  guide::showAt(guide::kFormation, 3, cellOf(guide::kFirstDrawnHero), "the drawn hero is not there to choose");
  guide::showAt(guide::kThirdHero, 3, cellOf(guide::kLyra), "Lyra is not there to choose");
}

void HeroList::cellTouch(unsigned index) {
  touchedIndex_ = static_cast<int>(index);
  // The grid reports the click that ends a long press too; one pick is enough.
  if (index >= heroIds_.size() || isHiding()) return;
  const uint32_t heroId = heroIds_[index];
  if (type_ == Type::Leader) {
    requests::setLeader(heroId);
    hide();
    return;
  }
  // Refused here with the popup left open, so that the player can choose another hero.
  if (heroes().isInTeam(heroId)) {
    ToastView::Toast(pickerText("has_formation"));
    return;
  }
  guide::complete({guide::kFormation, guide::kThirdHero}, 3);
  // The index counts from 0 and the places from 1: index 2 is sent as place 3.
  requests::setFormation(heroId, static_cast<uint32_t>(targetIndex_ + 1));
  if (callback_) callback_();
  hide();
}

void HeroCell::load(Type type, uint32_t heroId) {
  heroId_ = heroId;
  const RoleCfg* row = cfgRow<RoleCfg>(heroId);
  const HeroVO* hero = heroes().findHeroByID(heroId);
  if (!row || !hero) return;

  setImage("img_pos", formatText("hero_new/pos_%02d.png", row->getPosition()));
  if (auto* icon = find<AvatarIcon>("icon")) {
    icon->setCid(heroId);
    icon->setQuality(hero->getQuality());
    icon->setStars(hero->getStars());
    icon->setLevel(hero->getLevel());
  }
  setText("label_name", row->getName());
  setText("label_power", hero->getPower());

  // Both marks are cleared first, so that a cell loaded again keeps none from its earlier hero or
  // type.
  setShown("leader", false);
  setShown("battle", false);
  bool greyed = false;
  if (type == Type::Leader) {
    greyed = heroId == account().getLeader();
    setShown("leader", greyed);
  } else {
    greyed = heroes().isInTeam(heroId);
    setShown("battle", greyed);
  }
  tint(greyed ? kPlacedTint : Color::kWhite);
}

void HeroCell::tint(Color color) {
  hero::tintChildren(getUIReader() ? getUIReader()->getRootWidget() : nullptr, color);
}

}  // namespace velmora
