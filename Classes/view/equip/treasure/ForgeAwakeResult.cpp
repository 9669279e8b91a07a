/*
 * Fills the result panel with the treasure before and after its awakening, both worked out from
 * the level it has now. The two attribute lists come from the awake rows of the previous and the
 * reached level. The line widgets returned for the second list then give the place for a short
 * delayed flash beside the new entry.
 */
#include "Classes/view/equip/treasure/ForgeAwakeResult.h"

#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/treasure/AwakeLines.h"
#include "lumo/widget/Box.h"

namespace velmora {
namespace {

constexpr float kContentHeight = 330;
constexpr float kUnlockDelay = 0.3f;
constexpr float kEffectGap = 10;

void showStarsOf(ItemIcon* icon, uint32_t cid, int stars) {
  if (!icon) return;
  icon->setCid(static_cast<int>(cid));
  icon->setShowStar(true);
  icon->setStar(stars);
  icon->setTouchEnabled(false);
}

}  // namespace

bool ForgeAwakeResult::init(uint64_t entityId) {
  if (!CommonResult::init("equip/text_awake_succ.png", kContentHeight, 0, ExitType::Button, 0, true)) return false;
  entityId_ = entityId;
  return true;
}

void ForgeAwakeResult::showData(lumo::Box* box) {
  const TreasureItemVO* treasure = bag().getTreasure(entityId_);
  Layout layout("equipment/treasure_awake_result.xml");
  lumo::Widget* root = layout.getRoot();
  // With the treasure gone from the bag, or no layout or box, the panel stays without content.
  if (!treasure || !root || !box) return;
  root->setLeft(0);
  root->setBottom(0);
  box->addWidget(root);

  const uint32_t awake = treasure->getAwakeLevel();
  const uint32_t cid = treasure->getCid();
  // At awake level 3 this is row 2. At level 1 there is no lower row to show, so both sides use
  // row 1, the left one with nothing unlocked.
  const ItemWakeCfg* previous = rules::awakeRow(cid, awake >= 2 ? awake - 1 : 1);
  const ItemWakeCfg* reached = rules::awakeRow(cid, awake);
  if (auto* name = layout.find<ItemLabel>("item_current_name")) name->setCid(cid);
  showStarsOf(layout.find<ItemIcon>("item_current_icon"), cid, static_cast<int>(awake) - 1);
  if (auto* name = layout.find<ItemLabel>("item_next_name")) name->setCid(cid);
  showStarsOf(layout.find<ItemIcon>("item_next_icon"), cid, static_cast<int>(awake));

  // The level is unsigned, so 0 is caught before the subtraction could wrap.
  const size_t before = awake >= 1 ? awake - 1 : 0;
  forge::fillAwakeLines(layout.find("box_current"),
                        previous ? previous->getAttributes() : std::vector<std::vector<int>>{}, before, true);
  lumo::Widget* next = layout.find("box_next");
  if (!reached || reached->getAttributes().empty() || !next) return;
  const std::vector<lumo::Widget*> lines = forge::fillAwakeLines(next, reached->getAttributes(), awake, true);
  lumo::Widget* effects = layout.find("box_new_add");
  // The check is against the lines made, not the entries, because malformed entries make no line;
  // it keeps the index awake - 1 in range.
  if (awake == 0 || awake > lines.size() || !effects) return;

  // The entry that this awakening has unlocked flashes once, when the list has been laid out.
  Armature* flash = Armature::create("ui_effect/itemupgrade/data.xml", false);
  effects->addChild(flash);
  flash->setVisible(false);
  flash->setMovementEventCallfunc([](Armature* effect, Armature::MovementEventType type, const std::string&) {
    if (type == Armature::MovementEventType::Complete) effect->setVisible(false);
  });
  // The panel may close or the list may be rebuilt before the delay is over, so the callback holds
  // both widgets weakly and does nothing once either is gone.
  WeakHandle<Armature> weakFlash(flash);
  WeakHandle<lumo::Widget> weakLine(lines[awake - 1]);
  scheduleOnce("delay_play", kUnlockDelay, [weakFlash, weakLine](float) {
    Armature* effect = weakFlash.get();
    lumo::Widget* line = weakLine.get();
    if (!effect || !line) return;
    const Size size = line->getContentSize();
    // Centres the flash on the line's height, to its left: a line at x 200 with width 120 puts it
    // at 200 - 60 - 10 = 130.
    effect->setPosition(
        {line->getPositionX() - size.width * 0.5f - kEffectGap, line->getPositionY() - size.height * 0.5f});
    effect->setVisible(true);
    effect->play("ValueChange");
  });
}

}  // namespace velmora
