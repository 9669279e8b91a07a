/*
 * Keeps a box over a hero's head and fills it with either the hero's icon and name or a widget
 * from the caller. `init` makes the box hidden, and both setters empty it before filling it, so
 * the latest title replaces the one before.
 */
#include "Classes/view/entry/role/RolePlayerEx.h"

#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/view/common/widget/label/HeroLabel.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr int kTitleZ = 2;
constexpr float kTitleGap = 5;
constexpr int kTitleFontSize = 18;

}  // namespace

bool RolePlayerEx::init(int heroId, float speed, bool own) {
  if (!RolePlayer::init(heroId, speed, own)) return false;
  heroId_ = static_cast<uint32_t>(heroId);
  titleBox_ = lumo::Box::create();
  titleBox_->setAnchorPoint({0.5f, 0});
  // Anchored at the middle of its lower edge, the box grows upwards: a figure 100 wide and 200
  // high has it at (50, 205).
  titleBox_->setPosition(getContentSize().width * 0.5f, getContentSize().height + kTitleGap);
  titleBox_->setVisible(false);
  addChild(titleBox_, kTitleZ);
  return true;
}

void RolePlayerEx::setTitleByType() {
  titleBox_->removeAllWidget();
  titleBox_->setVisible(true);
  // The old title is gone by now, so a hero not found leaves an empty box.
  const HeroVO* hero = heroes().findHeroByID(heroId_);
  if (!hero) return;

  auto* row = lumo::HBox::create();
  row->ignoreAnchorPointForPosition(true);
  row->setVAlign(lumo::VAlign::Middle);
  const RoleCfg* cfg = hero->getCfg();
  // Position 3 names `pos_03.png`; a hero without a config row takes `pos_00.png`.
  row->addWidget(lumo::Image::createWithFormat("hero_new/pos_0%d.png", cfg ? cfg->getPosition() : 0));
  HeroLabel* name = HeroLabel::create(hero);
  if (name) {
    name->setFontSize(kTitleFontSize);
    name->enableOutline(Color::kBlack, 1);
  }
  row->addWidget(name);
  titleBox_->addWidget(row);
}

void RolePlayerEx::setTitleNode(lumo::Widget* title) {
  titleBox_->removeAllWidget();
  titleBox_->setVisible(true);
  titleBox_->addWidget(title);
}

}  // namespace velmora
