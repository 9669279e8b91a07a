/*
 * Supplies the hero growth pages and their result popups with shared drawing helpers and attribute
 * values. The values travel as small fixed arrays taken from a hero, and the hero at another
 * quality or star count is a separate preview object, so both sides of a comparison go through the
 * same code. Numbered widgets are found by ids that count from 1. The rolling animation is only
 * built here: the caller has to run the returned action.
 */
#include "Classes/view/hero/growth/GrowthViews.h"

#include "Classes/base/Actions.h"
#include "Classes/base/util/Format.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/IntLabel.h"

namespace velmora::growth {
namespace {

constexpr unsigned kStarCount = 5;
constexpr float kRollStart = 0.5f;
constexpr float kRollStep = 0.2f;
constexpr float kGuidePause = 0.4f;
constexpr int kGuideStepOnOk = 5;
constexpr float kOkLookAgain = 0.1f;
// What the step raises is written in green, what it leaves as it is in the colour of the value beside it.
constexpr engine::Color kRising(137, 241, 45);
constexpr engine::Color kSteady(255, 246, 224);
/// How much shows of the arrow before a value that stays.
constexpr uint8_t kSteadyArrowOpacity = 70;

/// The step on the popup's OK waits until the popup offers it: a hole on a button not yet drawn circles nothing.
void showOnOkOnceDrawn(guide::Id guide, engine::Node& okButton) {
  if (okButton.isVisible()) return guide::show(guide, kGuideStepOnOk, &okButton);
  // The wait runs on the button itself and holds it only weakly, so it neither keeps a closed
  // popup's button alive nor calls on one that is gone. Each look that finds the button hidden
  // queues the next one after 0.1 s.
  WeakHandle<engine::Node> button(&okButton);
  okButton.runAction(act::sequence(act::delay(kOkLookAgain), act::call([guide, button] {
                                     if (button) showOnOkOnceDrawn(guide, *button);
                                   })));
}

}  // namespace

Attributes shownAttributes(const velmora::HeroVO& hero) {
  AttributeVO::Dict values;
  hero.totalAttribute.getDict(values);
  Attributes shown{};
  for (int i = 0; i < kShownAttributes; ++i) {
    // The dictionary's keys start at 1 and the array at 0, so key 1 lands in slot 0; an attribute
    // without an entry counts as 0.
    const auto value = values.find(i + 1);
    shown[i] = value == values.end() ? 0 : value->second;
  }
  return shown;
}

engine::Handle<velmora::HeroVO> previewOf(const velmora::HeroVO& hero, HeroQualityEnum quality, uint32_t stars) {
  engine::Handle<velmora::HeroVO> preview = engine::makeHandle<velmora::HeroVO>();
  heroes().changeHero(hero, *preview, quality, stars);
  return preview;
}

void showAttributes(const LayoutAccess& layout, const velmora::HeroVO& hero, const velmora::HeroVO* next) {
  const Attributes now = shownAttributes(hero);
  // Without a next hero the present values fill the array, so nothing is read through a null
  // pointer.
  const Attributes after = next ? shownAttributes(*next) : now;
  for (int i = 0; i < kShownAttributes; ++i) {
    layout.setText(formatText("attr_%d_from", i + 1), now[i]);
    const std::string to = formatText("attr_%d_to", i + 1);
    layout.setShown(to, next != nullptr);
    if (!next) continue;
    layout.setText(to, after[i]);
    if (auto* label = layout.find<lumo::Label>(to)) label->setTextColor(after[i] > now[i] ? kRising : kSteady);
  }
}

void showAvatar(const LayoutAccess& layout, std::string_view id, uint32_t heroId, HeroQualityEnum quality) {
  auto* avatar = layout.find<AvatarIcon>(id);
  if (!avatar) return;
  avatar->setCid(heroId);
  avatar->setQuality(quality);
}

void placeBody(const Layout& body, lumo::Box* box) {
  lumo::Widget* root = body.getRoot();
  if (!root || !box) return;
  // Makes the position refer to the root's anchor point, which the two percentages then set at the
  // middle of the box.
  root->ignoreAnchorPointForPosition(false);
  root->setPercentX(50);
  root->setPercentY(50);
  box->addWidget(root);
}

void showStars(const LayoutAccess& layout, const char* pattern, unsigned lit) {
  // With lit at 3, pictures 1 to 3 are full and 4 and 5 empty; 0 empties them all, and a number
  // above 5 fills them all.
  for (unsigned i = 1; i <= kStarCount; ++i) {
    layout.setImage(formatText(pattern, i), i <= lit ? "hero_new/star_full.png" : "hero_new/star_empty.png");
  }
}

engine::Action* attributeRoll(const LayoutAccess& layout, const Attributes& before, const Attributes& after,
                              guide::Id guide, engine::Node* okButton) {
  // The values turn at 0.5, 0.7 and 0.9 s and the plain sequence ends at 1.1 s; with the guide's
  // pause its step comes at 1.5 s at the earliest.
  std::vector<engine::Action*> steps{act::delay(kRollStart)};
  for (int i = 0; i < kShownAttributes; ++i) {
    const int number = i + 1;
    layout.setText(formatText("attr_%d_from", number), before[i]);
    layout.setShown(formatText("attr_%d_arrow", number), true);
    layout.setShown(formatText("attr_%d_to", number), true);
    layout.setText(formatText("attr_%d_to", number), before[i]);
    WeakHandle<lumo::IntLabel> to(layout.find<lumo::IntLabel>(formatText("attr_%d_to", number)));
    // Copied as a number, because the step runs after this function has returned and the arrays
    // may be gone by then.
    const int value = after[i];
    const bool rises = value > before[i];
    if (to) to->setTextColor(rises ? kRising : kSteady);
    // A value that stays is no rise: its arrow is dimmed and it does not burst.
    if (auto* arrow = layout.find<lumo::Widget>(formatText("attr_%d_arrow", number)))
      arrow->setOpacity(rises ? 255 : kSteadyArrowOpacity);
    WeakHandle<Armature> effect(rises ? layout.find<Armature>(formatText("anim_%d", number)) : nullptr);
    steps.push_back(act::call([to, effect, value] {
      if (to) to->setNumber(value);
      if (!effect) return;
      effect->setVisible(true);
      effect->play("ValueChange", -1, -1);
    }));
    steps.push_back(act::delay(kRollStep));
  }
  // Asked while the sequence is built, so a guide that starts during the roll adds no step.
  if (isGuideRunning(guide)) {
    WeakHandle<engine::Node> button(okButton);
    steps.push_back(act::delay(kGuidePause));
    steps.push_back(act::call([guide, button] {
      if (button) showOnOkOnceDrawn(guide, *button);
    }));
  }
  return act::sequence(steps);
}

}  // namespace velmora::growth
