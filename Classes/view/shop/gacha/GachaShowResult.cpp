/*
 * Reveals the prizes of a draw, then raises the bar with the buttons. After the title a lone prize
 * that is no hero appears in the middle, if the draw was a single one; everything else runs as one
 * action sequence on the list. A hero in that sequence pauses the list and opens a GachaShowHero
 * above it, and the list resumes when that closes or could not be made. The paused list thus holds
 * back all that is still queued, the bottom bar included.
 */
#include "Classes/view/shop/gacha/GachaShowResult.h"

#include "Classes/app/Sound.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/shop/gacha/GachaCommon.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"

namespace velmora {

namespace {

constexpr char kBlueGlow[] = "ItemGlowBlue";
constexpr char kPurpleGlow[] = "ItemGlowPurple";
constexpr char kOrangeGlow[] = "ItemGlowOrange";

constexpr float kPrizeInterval = 0.4f;
/// Before and after the reveal of a hero.
constexpr float kHeroPause = 0.3f;
constexpr size_t kPrizesInRow = 5;
constexpr size_t kPrizesOnPage = 2 * kPrizesInRow;
/// The height of an icon's centre in its cell.
constexpr float kPrizeIconY = 78;

void addCellEffect(lumo::Widget& cell, const char* file, const std::string& movement, float y, int z) {
  Armature* effect = createGachaEffect(file, movement);
  effect->setPercentX(50);
  effect->setY(y);
  cell.addWidget(effect, z);
}

Layout createItemCell(const GachaResource& prize) {
  Layout cell("gacha/gacha_result_cell.xml");
  if (auto* icon = cell.find<ItemIcon>("item_icon")) {
    icon->setCid(prize.getObject());
    icon->setNum(prize.getCount());
    icon->setTipsType(TipsType::Floating);
    icon->setShowDetail(true);
  }
  if (auto* name = cell.find<ItemLabel>("item_label")) name->setCid(prize.getObject());
  return cell;
}

Layout createHeroCell(const GachaResource& prize) {
  Layout cell("gacha/gacha_result_hero_cell.xml");
  if (auto* head = cell.find<AvatarIcon>("avatar_icon")) head->setCid(prize.getObject());
  if (const auto* role = cfgRow<RoleCfg>(prize.getObject())) cell.setText("hero_label", role->getName());
  return cell;
}

/// For a currency, or a pack that has come unopened.
Layout createOtherCell(const GachaResource& prize) {
  Layout cell("gacha/gacha_result_other_cell.xml");
  // The object id is looked up among the packs only if the type says it is one; for other types
  // the same number would mean something else.
  const auto* pack = prize.getType() == CommonResourceType::Pack ? cfgRow<PackCfg>(prize.getObject()) : nullptr;
  if (auto* icon = cell.find<ResIcon>("res_icon"))
    icon->setResData(prize.getType(), prize.getObject(), prize.getCount());
  if (auto* name = cell.find<ResLabel>("res_label")) name->setRes(prize.getType(), prize.getObject());
  cell.setShown("img_pack", pack != nullptr);
  // The description replaces the text that setRes has just put on the same label, so it has to
  // come second.
  if (pack) cell.setText("res_label", pack->getDesc());
  return cell;
}

/// The prize's cell, with its glow and the flash and sound of its arrival. Its root may be null.
Layout revealPrize(const GachaResource& prize) {
  const bool isItem = prize.getType() == CommonResourceType::Item;
  const bool isHero = prize.getType() == CommonResourceType::Hero;
  Layout cell = isItem ? createItemCell(prize) : isHero ? createHeroCell(prize) : createOtherCell(prize);
  lumo::Widget* root = cell.getRoot();
  if (!root) return cell;

  // Positions now refer to the anchor point, which showOne counts on when it puts the cell at 50
  // percent.
  root->ignoreAnchorPointForPosition(false);
  const std::string glow = isItem ? GachaShowResult::getGlowName(prize.getObject()) : isHero ? kPurpleGlow : "";
  // Items may have no glow, and currencies and packs get none. The glow lies on layer 0 and the
  // flash on layer 3, so the flash is drawn above it.
  if (!glow.empty()) addCellEffect(*root, kItemGlowArmature, glow, kPrizeIconY, 0);
  addCellEffect(*root, kResultArmature, "GetItem", kPrizeIconY, 3);
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("getprops"));
  return cell;
}

}  // namespace

bool GachaShowResult::init(NumType type, GachaResultVO* result) {
  if (!result || !initOverlay("gacha/gacha_result.xml", result->getGachaID())) return false;
  type_ = type;
  // The handle keeps the result for as long as the display, because the queued steps read
  // rewardList seconds after init has returned.
  result_ = result;
  list_ = body_.find("item_list");
  if (!list_) return false;

  // A height of 720 gives 235 + 110 = 345 for the middle block.
  if (lumo::Widget* prizes = body_.find("box_result")) prizes->setY((getHeight() - 250) * 0.5f + 110);
  for (const char* part : {"box_header", "item_list", "item_only", "mask"}) body_.setShown(part, false);
  body_.setText("btn_buy",
                Lang::get("view", "gacha", "label", type == NumType::Ten ? "gacha_times10" : "gacha_times1"));
  showExtraGain();
  body_.onClick("btn_sure", [this] { playHideAnim(); });
  body_.onClick("btn_buy", [this] {
    if (checkDrawFunds(gachaId_)) drawAgain();
  });
  return true;
}

void GachaShowResult::playShowAnim() {
  body_.setShown("mask", true);
  if (lumo::Widget* header = body_.find("box_header")) {
    header->setVisible(true);
    Armature* title = createGachaEffect(kResultArmature, "Title");
    title->setPercentPosition(50, 50);
    header->addWidget(title, 2);
  }
  scheduleOnce("ShowAnimComplete", 0.19f, [this](float) { onShowAnimComplete(); });
}

void GachaShowResult::onShowAnimComplete() {
  const auto& prizes = result_->rewardList;
  // The size is tested before front is called, which an empty list does not allow. A single draw
  // that brought two prizes goes to the list, and so does a lone hero, whose reveal only
  // createItem opens. An empty list goes there too: it waits 0.4 seconds and raises the bar.
  if (type_ == NumType::Ten || prizes.size() != 1 || prizes.front()->getType() == CommonResourceType::Hero) {
    return showTen();
  }
  showOne(*prizes.front());
  // The bar rises even if showOne found no box or no cell, so the player can still leave.
  playShowBottom();
}

void GachaShowResult::showOne(const GachaResource& prize) {
  lumo::Widget* box = body_.find("item_only");
  const Layout cell = revealPrize(prize);
  if (!box || !cell.getRoot()) return;
  box->setVisible(true);
  cell.getRoot()->setPercentPosition(50, 50);
  box->addWidget(cell.getRoot());
  addCellEffect(*cell.getRoot(), kResultArmature, "NormalGlow", 30, 3);
}

// Prize n, counted from 0, arrives after 0.4 * (n + 1) seconds: the first of ten at 0.4, the last
// at 4.0, and the bar at 4.4. Each hero adds the time that its reveal stays open.
void GachaShowResult::showTen() {
  std::vector<engine::Action*> steps{act::delay(kPrizeInterval)};
  for (size_t index = 0; index < result_->rewardList.size(); ++index) {
    steps.push_back(act::call([this, index] { createItem(index, *result_->rewardList[index]); }));
    steps.push_back(act::delay(kPrizeInterval));
  }
  steps.push_back(act::call([this] { playShowBottom(); }));
  list_->setVisible(true);
  list_->runAction(act::sequence(steps));
}

void GachaShowResult::createItem(size_t index, const GachaResource& prize) {
  // Index 7 is the third place of the lower row, at 2 * 160 = 320 from the left. Index 10 is place
  // 0 again, so the first ten cells are removed and a new page begins; index 12 then stands at 320
  // in the upper row.
  const size_t place = index % kPrizesOnPage;
  if (place == 0) list_->removeAllWidget();

  const Layout cell = revealPrize(prize);
  if (lumo::Widget* root = cell.getRoot()) {
    list_->addWidget(root);
    root->setLeft(place % kPrizesInRow * 160);
    place < kPrizesInRow ? root->setTop(50) : root->setBottom(50);
  }
  // A hero is revealed even if its cell could not be made, and only after the cell has been added
  // to the list.
  if (prize.getType() == CommonResourceType::Hero) playShowHero(prize.getObject(), prize.getChipNum());
}

void GachaShowResult::playShowHero(uint32_t heroId, uint32_t chipNum) {
  // The pause comes at once, before the next prize can arrive. The delay runs on the display and
  // not on the list, where it would be paused as well and never end.
  list_->pause();
  runAction(act::sequence(act::delay(kHeroPause), act::call([=, this] { openHeroReveal(heroId, chipNum); })));
}

void GachaShowResult::openHeroReveal(uint32_t heroId, uint32_t chipNum) {
  GachaShowHero* reveal = GachaShowHero::create(GachaShowHero::NumType::RevealOnly, gachaId_, heroId, chipNum);
  // Without this the list would stay paused, and neither the other prizes nor the buttons would
  // come.
  if (!reveal) return resumeEffect();
  // The list waits another 0.3 seconds after the reveal has closed. This timer too belongs to the
  // display, as the list is still paused.
  reveal->setCallFunc([this] { scheduleOnce("ShowButtonDelay", kHeroPause, [this](float) { resumeEffect(); }); });
  reveal->ignoreAnchorPointForPosition(true);
  reveal->playShowAnim();
  addChild(reveal);
}

void GachaShowResult::resumeEffect() { list_->resume(); }

void GachaShowResult::playShowBottom() { raiseBottomBar(-120, 100, 80); }

void GachaShowResult::playHideAnim() { slideOut(body_.find("box_header"), 30, 30); }

std::string GachaShowResult::getGlowName(uint32_t itemId) {
  const auto* item = cfgRow<ItemCfg>(itemId);
  if (!item) return {};
  const int quality = item->getQuality();
  // Treasures have their own scale of quality from 1 to 9: 1 to 3 glow blue, 4 to 7 purple, 8 and
  // 9 orange. For other items the number is an ItemQualityEnum, so it must not go through these
  // ranges.
  if (static_cast<ItemTypeEnum>(item->getType()) == ItemTypeEnum::Treasure) {
    if (quality < 1 || quality > 9) return {};
    return quality <= 3 ? kBlueGlow : quality <= 7 ? kPurpleGlow : kOrangeGlow;
  }
  switch (static_cast<ItemQualityEnum>(quality)) {
    case ItemQualityEnum::Blue: return kBlueGlow;
    case ItemQualityEnum::Purple: return kPurpleGlow;
    case ItemQualityEnum::Orange: return kOrangeGlow;
    default: return {};
  }
}

}  // namespace velmora
