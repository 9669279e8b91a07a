#include "Classes/view/common/reward/CommonBoxGetPanel.h"

#include <algorithm>
#include <iterator>

#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/view/common/reward/PrizeTitle.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/common/widget/label/ResLabel.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

/// The prizes stand in a row of cells this wide, this far apart; a name wider than its cell reaches into the gap
/// beside it, and is drawn smaller where it would come nearer than the last number to the name next to it.
constexpr float kCellWidth = 96;
constexpr float kCellGap = 50;
constexpr float kNamesApart = 10;

lumo::Widget* createCaptionRow() {
  lumo::Box* row = lumo::Box::create();
  row->setWidth(360);
  addPrizeTitle(*row, Lang::get("view", "story", "label", "box_reward"));
  return row;
}

lumo::Widget* createPrizeCell(const PrizeRes& prize) {
  lumo::Box* cell = lumo::Box::create();
  cell->setContentSize({kCellWidth, 133});

  ResIcon* icon = ResIcon::create();
  icon->setResSize(IconSize::Large);
  icon->setResData(prize);
  icon->setTipsType(TipsType::Intro);
  icon->showStaticHeroStar(true);
  cell->addWidget(icon);
  icon->setPercentX(50);
  icon->setTop(0);

  ResLabel* name = ResLabel::create(prize.type, prize.object);
  name->setFontName("yuanti");
  name->setFontSize(20);
  name->enableOutline(Color::kBlack, 1);
  cell->addWidget(name);
  name->setPercentX(50);
  name->setBottom(0);
  const float room = kCellWidth + kCellGap - kNamesApart;
  if (const float wide = name->getContentSize().width; wide > room) name->setScale(room / wide);
  return cell;
}

}  // namespace

bool CommonBoxGetPanel::init() { return CommonResult::init("art_label/congratulations.png", 250); }

void CommonBoxGetPanel::loadData(const std::vector<PrizeRes>& prizes) {
  prizes_ = prizes;
  // Whether each hero joins or comes as fragments is known now, before the notice of the new heroes adds them.
  const std::vector<uint32_t> fragments = heroes().fragmentsInPlaceOf(prizes);
  for (size_t i = 0; i < prizes.size(); ++i) {
    if (prizes[i].type == CommonResourceType::Hero) heroesToReveal_.push_back({prizes[i], fragments[i]});
  }
}

void CommonBoxGetPanel::showData(lumo::Box* box) {
  const auto [width, height] = box->getContentSize();

  lumo::Widget* caption = createCaptionRow();
  caption->setPosition(width / 2, height - 40);
  box->addWidget(caption);

  lumo::HBox* row = lumo::HBox::create();
  row->setPosition(width / 2, 100);
  row->setPercentWidth(100);
  row->setHAlign(lumo::HAlign::Middle);
  row->setHGap(kCellGap);
  for (const PrizeRes& prize : prizes_) row->addWidget(createPrizeCell(prize));
  box->addWidget(row);

  revealNextHero(0.5f);
}

void CommonBoxGetPanel::revealNextHero(float delay) {
  if (heroesToReveal_.empty()) return;
  scheduleOnce("Show", delay, [this](float) { showHeroPanel(heroesToReveal_.front()); });
}

void CommonBoxGetPanel::showHeroPanel(const HeroToReveal& hero) {
  const auto goOn = [this] {
    if (!heroesToReveal_.empty()) heroesToReveal_.pop_front();
    revealNextHero(0.05f);
  };
  auto* reveal = GachaShowHero::create(GachaShowHero::NumType::RevealOnly, 0, hero.prize.object, hero.fragments);
  if (!reveal) return goOn();

  addChild(reveal);
  reveal->setCallFunc(goOn);
  reveal->playShowAnim();
}

}  // namespace velmora
