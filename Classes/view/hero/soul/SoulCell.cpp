/*
 * Draws one section of the soul chain as a row of buttons joined by lines, and plays the
 * activation of a soul. init() builds the buttons and lines once; load() then fits them to the
 * section's config rows and derives each status from the selected id. playActiviteArmature() works
 * on selectedId_ as last stored, so it must run before another load() moves that id on. When its
 * animation completes, handlerCallFunc() takes over the new id and calls complete_.
 */
#include "Classes/view/hero/soul/SoulCell.h"

#include <algorithm>

#include "Classes/base/Actions.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/DrawLine.h"
#include "Classes/view/common/widget/button/SoulBtn.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

using lumo::WidgetHelper;

// Indexed by section - 1 and used in the icon file names, so the order must follow the section
// numbers.
constexpr const char* kSectionNames[] = {"yi", "yong", "ren", "li", "cheng", "mingyu", "zhongyi", "keji"};
constexpr const char* kEffect = "ui_effect/soul/data.xml";
constexpr float kBigButton = 118;
constexpr float kSmallButton = 88;
/// The reward icon is medium (86) and shows at 62.
constexpr float kRewardScale = 62.f / 86;
constexpr unsigned kRewardCountSize = 28;

// A coordinate missing from the row counts as 0.
Vec2 coordinateOf(const SoulCfg& row) {
  return {static_cast<float>(rules::elementOr(row.getCoordinate(), 0)),
          static_cast<float>(rules::elementOr(row.getCoordinate(), 1))};
}

// The icon and the idle animation are looked up by id inside the button's up state, so either may
// be null and callers check.
lumo::Widget* faceOf(const SoulBtn& button) { return button.getUpState(); }
lumo::Image* iconOf(const SoulBtn& button) { return WidgetHelper::findImageByID(faceOf(button), "icon"); }
Armature* idleOf(const SoulBtn& button) { return WidgetHelper::find<Armature>(faceOf(button), "anim1"); }

// With no soul selected, comparing ids would mark none as activated. This tells a finished chain,
// where the last section has been reached, from one without a selection.
bool allActive() { return souls().getSelectID() == 0 && souls().getSelectSoul() == souls().getMaxSection(); }

}  // namespace

// Section 3 gives "ren"; a section outside 1 to 8 gives an empty string.
std::string SoulCell::sectionName(int section) { return rules::elementOr(std::span(kSectionNames), section - 1, ""); }

bool SoulCell::init() {
  if (!initWithLxml("soul/soul_list.xml")) return false;
  lumo::Widget* lineBox = find("box_drawline");
  lumo::Widget* soulBox = find("box_soul");
  if (!lineBox || !soulBox) return false;
  // Whatever the layout holds in the two boxes is cleared, so that they contain only what is made
  // here.
  lineBox->removeAllWidget();
  soulBox->removeAllWidget();
  for (int place = 1; place <= kPlaces; ++place) {
    Layout face("soul/soul_cell.xml");
    auto* button = dynamic_cast<SoulBtn*>(face.getRoot());
    if (!button) return false;
    // Makes the button sit on its coordinate by its anchor point; the lines are drawn between the
    // same coordinates.
    button->ignoreAnchorPointForPosition(false);
    soulBox->addWidget(button);
    buttons_.emplace_back(button);
    addArmature(*button);
  }
  // Line n joins places n and n + 1, so there is one line fewer than there are places.
  for (int line = 1; line < kPlaces; ++line) {
    DrawLine* drawn = DrawLine::create(22, "soul/line.png", Rect(6, 0, 2, 22));
    lineBox->addWidget(drawn);
    lines_.emplace_back(drawn);
  }
  return true;
}

// The animation starts hidden, and changeActivited() shows it when the status calls for it. The id
// "anim1" is the one idleOf() searches for.
void SoulCell::addArmature(SoulBtn& button) {
  Armature* idle = Armature::create(kEffect, false);
  lumo::Widget* face = faceOf(button);
  if (!idle || !face) return;
  idle->setVisible(false);
  idle->ignoreAnchorPointForPosition(false);
  idle->setId("anim1");
  idle->setPercentPosition(50, 50);
  face->addWidget(idle);
}

// Places count from 1; one outside the range gives null.
SoulBtn* SoulCell::buttonAt(int place) const { return rules::elementOr(buttons_, place - 1); }

void SoulCell::load(unsigned sectionIndex) {
  sectionIndex_ = sectionIndex;
  selectedId_ = souls().getSelectID();
  rows_.clear();
  const int section = static_cast<int>(sectionIndex) + 1;
  // The nth row found goes to the nth button. playActiviteArmature() finds its button by
  // getPlace() instead, so the table order within a section has to agree with that column.
  for (const SoulCfg* row : cfgRows<SoulCfg>()) {
    if (row->getSection() == section) rows_.push_back(row);
  }
  const bool everyActive = allActive();
  for (int place = 1; place <= kPlaces; ++place) {
    SoulBtn* button = buttonAt(place);
    const SoulCfg* row = rules::elementOr(rows_, place - 1);
    if (!button) continue;
    button->setVisible(row != nullptr);
    if (!row) continue;
    button->setPosition(coordinateOf(*row));

    Status status = Status::Inactive;
    // Activation follows the ids: with 12 selected, 11 is activated, 12 is next and 13 is
    // inactive. In a finished chain the selected id is 0 and all count as activated.
    if (row->getId() < selectedId_ || everyActive) status = Status::Activated;
    if (row->getId() == selectedId_) status = Status::Next;
    lumo::Image* icon = iconOf(*button);
    if (icon) {
      icon->setFilter(lumo::Image::FilterType::None);
      // Only an activated soul has its section's picture; the next one is still grey and stands
      // out by its animation.
      icon->setSource(status == Status::Activated ? formatText("soul/%s_icon2.png", sectionName(section))
                                                  : std::string("soul/soul_gray.png"));
    }

    Armature* idle = idleOf(*button);
    // The last place is the large one and carries a reward icon instead of a description. The
    // row's reward list gives the item first and the count second; a missing or negative count
    // becomes 0.
    if (place == kPlaces) {
      if (icon) icon->setScale(1);
      button->setContentSize({kBigButton, kBigButton});
      const PrizeRes prize = itemReward(rules::elementOr(row->getReward(), 0),
                                        static_cast<uint32_t>(std::max(rules::elementOr(row->getReward(), 1), 0)));
      if (lumo::Widget* reward = makeRewardIcon(prize, {.size = IconSize::Medium, .countFontSize = kRewardCountSize})) {
        reward->setScale(kRewardScale);
        button->setNode(true, reward);
      }
      if (idle) idle->setScale(1);
    } else {
      if (icon) icon->setScale(0.75f);
      button->setContentSize({kSmallButton, kSmallButton});
      button->setInfo(false, row->getDescription());
      if (idle) idle->setScale(0.75f);
    }
    changeActivited(*button, status);
  }
  for (size_t line = 0; line < lines_.size(); ++line) {
    const SoulCfg* from = rules::elementOr(rows_, line);
    const SoulCfg* to = rules::elementOr(rows_, line + 1);
    // A section with fewer rows than places hides the lines that lack an end, as it hides the
    // buttons.
    lines_[line]->setVisible(from && to);
    if (from && to) lines_[line]->setPosition2(coordinateOf(*from), coordinateOf(*to));
  }
}

// Shown before the switch, since an earlier Inactive status may have hidden it; Inactive stops and
// hides it again.
void SoulCell::changeActivited(SoulBtn& button, Status status) {
  Armature* idle = idleOf(button);
  if (!idle) return;
  idle->setVisible(true);
  switch (status) {
    case Status::Next: idle->play("CanAcitivity"); break;
    case Status::Activated: idle->play("Activated"); break;
    case Status::Inactive:
      idle->stop();
      idle->setVisible(false);
      break;
  }
}

// Place 0 stands for no soul. Only the animation changes here; the icon keeps its picture until
// load() or an activation.
void SoulCell::changeActivited(int place) {
  if (SoulBtn* button = place != 0 ? buttonAt(place) : nullptr) changeActivited(*button, Status::Next);
}

void SoulCell::playActiviteArmature() {
  const SoulCfg* activated = cfgRow<SoulCfg>(selectedId_);
  SoulBtn* button = activated ? buttonAt(activated->getPlace()) : nullptr;
  if (!button || !faceOf(*button)) return;
  // Made on first use and then moved from button to button, so the callback is set only once.
  if (!activation_) {
    activation_ = Armature::create(kEffect, false);
    activation_->ignoreAnchorPointForPosition(false);
    activation_->setId("anim2");
    activation_->setPercentPosition(50, 50);
    activation_->setMovementEventCallfunc(
        [this](Armature* armature, Armature::MovementEventType type, const std::string& movement) {
          handlerCallFunc(armature, static_cast<int>(type), movement);
        });
  }
  if (Armature* idle = idleOf(*button)) idle->setVisible(false);
  // The armature has to leave its former button before it can be added to another; it is not
  // cleaned up, as it will play again.
  if (activation_->getParent()) activation_->removeFromParentAndCleanup(false);
  faceOf(*button)->addWidget(activation_, 2);
  activation_->stop();
  activation_->play("Activating");
  changeActivited(*button, Status::Inactive);

  const std::string lit = formatText("soul/%s_icon2.png", sectionName(activated->getSection()));
  // Keeps the button alive for the delayed steps. After 0.4 seconds the filter goes and the idle
  // animation returns; 0.9 seconds later, at 1.3, the icon gets the section's picture, whose path
  // was built beforehand.
  Handle<SoulBtn> kept(button);
  runAction(act::sequence(act::delay(0.4f), act::call([kept] {
                            if (lumo::Image* icon = iconOf(*kept)) icon->setFilter(lumo::Image::FilterType::None);
                            if (Armature* idle = idleOf(*kept)) {
                              idle->setVisible(true);
                              idle->play("Activated");
                            }
                          }),
                          act::delay(0.9f), act::call([kept, lit] {
                            if (lumo::Image* icon = iconOf(*kept)) icon->setSource(lit);
                          })));
}

// Other events and other movements are ignored. The new id is stored and the armature taken off
// before complete_ runs, so the callback finds the cell up to date and may reload it.
void SoulCell::handlerCallFunc(Armature* armature, int type, const std::string& movement) {
  if (type != static_cast<int>(Armature::MovementEventType::Complete) || movement != "Activating") return;
  selectedId_ = souls().getSelectID();
  armature->removeFromParentAndCleanup(false);
  if (complete_) complete_();
}

}  // namespace velmora
