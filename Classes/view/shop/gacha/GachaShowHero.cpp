/*
 * Stages a won hero in timed steps. init fills the layout but leaves its root hidden; playShowAnim
 * shows it, drops the header and starts the stars, and a timer raises the bottom bar when the last
 * star has had its time. From there the player closes the display or, after a single draw, may pay
 * for another. Leaving the scene moves the guides on.
 */
#include "Classes/view/shop/gacha/GachaShowHero.h"

#include "Classes/app/guide/Guides.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/Slide.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/shop/gacha/GachaCommon.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"

namespace velmora {

namespace {

/// The steps of the guide that has the player put a hero together from fragments.
namespace ComposeStep {
enum : int { kConfirm = 3, kLeave = 4 };
}

/// Where the hero stands on the stage.
constexpr Vec2 kHeroFeet{150, 80};
constexpr float kFigureSpeed = 300;
constexpr float kFirstStarDelay = 0.5f;
constexpr float kStarInterval = 0.3f;
constexpr int kMostStarsShown = 3;

}  // namespace

bool GachaShowHero::init(NumType type, uint32_t gachaId, uint32_t heroId, uint32_t chipNum) {
  // The row gives both the name and the number of stars, so an unknown hero is refused before any
  // layout is loaded.
  const auto* role = cfgRow<RoleCfg>(heroId);
  if (!role || !initOverlay("gacha/gacha_new_hero.xml", gachaId)) return false;
  stars_ = role->getStar();

  body_.getRoot()->setVisible(false);
  // A height of 720 puts the stage at 160 + 140 = 300, and each 2 more of height lift it by 1.
  if (lumo::Widget* stage = body_.find("box_hero")) stage->setY((getHeight() - 400) * 0.5f + 140);
  body_.setText("label_name", role->getName());
  body_.setShown("has_hero_tips", chipNum != 0);
  if (chipNum != 0) {
    body_.setText("has_hero_tips", formatText(Lang::get("view", "gacha", "label", "chipNumTips"), chipNum));
  }
  showHero(heroId);

  // GachacDetail asks for SingleDraw. GachaShowResult asks for RevealOnly, since it has a button
  // for drawing again and shows the extra gain itself.
  body_.setShown("box_again", type == NumType::SingleDraw);
  if (type == NumType::SingleDraw) showExtraGain();
  body_.onClick("btn_sure", [this] { confirm(); });
  body_.onClick("btn_again", [this] { askForAnother(); });
  return true;
}

void GachaShowHero::showHero(uint32_t heroId) {
  lumo::Widget* stage = body_.find("box_hero");
  lumo::Widget* figureBox = body_.find("box_hero2");
  if (!stage || !figureBox) return;

  Armature* arrival = createGachaEffect(kResultArmature, "GetHero");
  arrival->setPosition(kHeroFeet);
  stage->addWidget(arrival, 2);

  // Without a figure the display still works: the arrival effect is already on the stage, and the
  // name, the stars and the buttons do not depend on it.
  RolePlayer* figure = RolePlayer::create(false, heroId, kFigureSpeed);
  if (!figure) return;
  figure->load(false);
  figure->randomAction();
  figure->randomSound();
  figure->setTouchPlaySoundAction(true);
  figure->setPosition(kHeroFeet);
  figureBox->addChild(figure);
}

void GachaShowHero::playShowAnim() {
  body_.getRoot()->setVisible(true);
  dropHeader();
  if (lumo::Widget* background = body_.find("box_bg_effect")) {
    Armature* glow = createGachaEffect(kResultArmature, "BgGlow");
    glow->setPercentX(50);
    glow->setY(50);
    background->addWidget(glow, 2);
  }
  if (lumo::Widget* stage = body_.find("box_hero")) {
    Armature* glow = createGachaEffect(kResultArmature, "NormalGlow");
    glow->setPosition(kHeroFeet);
    stage->addWidget(glow, 3);
  }
  playStarts();
  // Three stars take 0.5 + 3 * 0.3 = 1.4 seconds, the length of the sequence in playStarts. The
  // timer belongs to the display and not to the row of stars, so the buttons come even when the
  // layout has no such row.
  scheduleOnce("ShowAnimComplete", kFirstStarDelay + stars_ * kStarInterval, [this](float) { playShowBottom(); });
}

void GachaShowHero::dropHeader() {
  lumo::Widget* header = body_.find("img_geader");
  if (!header || !header->getParent()) return;
  // It rests 82 below the top, by its middle, and drops to it from beyond the window's top, 40 past it and back.
  // Measured from the rest, which a resized window moves, the drop goes on from where it would be in that window.
  header->setTop(-43);
  const float rest = header->getParent()->getContentSize().height - 82;
  const float hidden = header->getPositionY() - rest;
  header->setPositionY(rest + hidden + roomAbove());
  // The offset is a function and not a fixed vector, so roomAbove is asked again whenever it is
  // evaluated; only the distance from the rest is captured.
  const Offset above = [hidden](Vec2) { return Vec2{0, hidden + roomAbove()}; };
  header->runAction(
      act::sequence(slide(0.12f, above, fixedOffset({0, -40})), slide(0.05f, fixedOffset({0, -40}), fixedOffset({}))));
}

// Queues the stars on the row itself: the first comes after 0.5 seconds, the second after 0.8, the
// third after 1.1. With no stars only the first delay is left.
void GachaShowHero::playStarts() {
  lumo::Widget* row = body_.find("box_starts");
  if (!row) return;
  std::vector<engine::Action*> steps{act::delay(kFirstStarDelay)};
  for (int index = 1; index <= stars_; ++index) {
    steps.push_back(act::call([this, index] { addStarts(index, stars_); }));
    steps.push_back(act::delay(kStarInterval));
  }
  row->runAction(act::sequence(steps));
}

void GachaShowHero::addStarts(int index, int total) {
  constexpr float kMiddle = 85;
  constexpr float kPitch = 60;
  // Centres the row on 85 whatever the total: three stars stand at 25, 85 and 145, two at 55 and
  // 115. Indices count from 1, and a total above three draws no star.
  if (total <= kMostStarsShown) createStarts({kMiddle + kPitch * (index - (total + 1) / 2.0f), 25});
}

void GachaShowHero::createStarts(Vec2 position) {
  lumo::Box* star = lumo::Box::create();
  star->setContentSize({50, 50});
  star->setPosition(position);

  lumo::Image* picture = lumo::Image::create("gacha_new/starts.png");
  picture->ignoreAnchorPointForPosition(true);
  star->addWidget(picture);
  Armature* flash = createGachaEffect(kResultArmature, "Starts");
  flash->setPercentPosition(50, 50);
  star->addWidget(flash);
  // This is reached only through the action that playStarts runs on box_starts, so the box is
  // known to exist.
  body_.find("box_starts")->addWidget(star);
}

void GachaShowHero::playShowBottom() {
  // The guides get the button only after the bar has come to rest, so that they point at its final
  // place.
  raiseBottomBar(-90, 120, 90, [this] {
    lumo::Widget* button = body_.find("btn_sure");
    guide::advance(guide::kRecruit, RecruitStep::kConfirm, button);
    guide::show(guide::kCompose, ComposeStep::kConfirm, button);
  });
}

void GachaShowHero::confirm() {
  playHideAnim();
  guide::complete(guide::kRecruit, RecruitStep::kConfirm);
}

void GachaShowHero::askForAnother() {
  const auto* draw = cfgRow<GachaCfg>(gachaId_);
  if (!draw) return;
  // drawAgain pays, so the funds are tested first; if they fall short, the display stays open and
  // a toast names the currency that the draw costs.
  if (canPayForDraw(gachaId_)) return drawAgain();
  const bool costsCoins = static_cast<PropertyTypeEnum>(draw->getMoney()) == PropertyTypeEnum::GameCoin;
  ToastView::Toast(Lang::get("view", "gacha", "tips", costsCoins ? "noGameCoin" : "noMenoy"));
}

void GachaShowHero::playHideAnim() { slideOut(body_.find("img_geader"), 22, 50); }

void GachaShowHero::onExit() {
  GachaOverlay::onExit();
  // The exit may also come from the whole scene being torn down, so the guides are touched only
  // while their manager still exists.
  if (!NewbieMgr::existing()) return;
  guide::show(guide::kRecruit, RecruitStep::kLeave);
  guide::advance(guide::kCompose, ComposeStep::kLeave);
}

}  // namespace velmora
