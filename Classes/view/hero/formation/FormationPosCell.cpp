/*
 * Draws one seat of the formation from a place number, an attack order and a hero id. load()
 * stores the three, derives the seat's type from them and the player's level, rebuilds the figure
 * only when it must, and then shows what fits the type. During a drag the figure can leave the
 * cell and come back through addHeroRole().
 */
#include "Classes/view/hero/formation/FormationPosCell.h"

#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/entry/role/RolePlayerEx.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

/// The first place that is a substitute's seat.
constexpr uint32_t kFirstSubstitute = 7;
constexpr float kWalkSpeed = 300;

}  // namespace

bool FormationPosCell::init() { return initWithLxml("formation/position_cell.xml"); }

void FormationPosCell::load(uint32_t position, uint32_t order, uint32_t heroId) {
  // Compared before heroId_ is overwritten: a figure is built for another hero or when a drag has
  // taken the old one, while hero 0 only hides the figure below.
  const bool rebuild = heroId != 0 && (heroId != heroId_ || !figure_);
  heroId_ = heroId;
  order_ = order;
  position_ = position;
  parseType();
  if (rebuild) updateHero();

  if (figure_) figure_->setVisible(heroId_ != 0);
  for (const char* id : {"normal_box", "role_box", "sub_box", "selecte_img", "order_box"}) setShown(id, false);
  switch (type_) {
    case Type::Empty: setShown("normal_box", true); break;
    case Type::Hero: setShown("role_box", true); break;
    case Type::SubOpen: setShown("sub_box", true); break;
    case Type::SubLocked:
      setText("lock_text", std::to_string(openLevel_) + Lang::get("view", "formation", "label", "levelOpen"));
      break;
  }
  if (order_ == 0) return;
  std::vector<std::string> orders;
  lumo::StringUtil::split(Lang::get("view", "formation", "label", "order_desc"), ",", &orders);
  setShown("order_box", true);
  // Orders count from 1 and the words from 0, so order 1 shows the first word.
  setText("order_text", rules::elementOr(orders, order_ - 1));
}

void FormationPosCell::parseType() {
  if (position_ < kFirstSubstitute) {
    type_ = heroId_ != 0 ? Type::Hero : Type::Empty;
    return;
  }
  const std::vector<int> levels = CfgMgr::getInstance()->getGameOptionIntList("substitutLev");
  // Place 7 reads entry 0 of the level list, place 8 entry 1.
  openLevel_ = rules::elementOr(levels, position_ - kFirstSubstitute);
  type_ = std::cmp_less(player().getLv(), openLevel_) ? Type::SubLocked : Type::SubOpen;
}

void FormationPosCell::updateHero() {
  if (figure_) figure_->removeFromParentAndCleanup(true);
  figure_ = RolePlayerEx::create(false, static_cast<int>(heroId_), kWalkSpeed);
  if (!figure_) return;
  figure_->setVisible(true);
  figure_->setTitleByType();
  addHeroRole(figure_);
  figure_->load(false, 0);
}

void FormationPosCell::addHeroRole(RolePlayerEx* figure) {
  figure_ = figure;
  if (!figure) return;
  // The handle set above keeps the figure alive while it has no parent, and cleanup is off so that
  // its running actions survive the move.
  if (figure->getParent()) figure->removeFromParentAndCleanup(false);
  lumo::Widget* box = find("cell_box");
  figure->setPosition(centreOf(*this));
  if (box) box->addChild(figure);
}

void FormationPosCell::setSelected(bool selected) { setShown("selecte_img", selected && type_ != Type::SubLocked); }

}  // namespace velmora
