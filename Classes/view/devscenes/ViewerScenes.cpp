/*
 * Three scenes that show something on demand or at once: TestScene repeats an effect through an
 * action sequence, while TreasureTest and HotpotTest each own a container node for LayoutViewer to
 * fill. Control layouts are optional: a missing root or widget leaves out its part, and init still
 * succeeds.
 */
#include "Classes/view/devscenes/ViewerScenes.h"

#include "Classes/app/platform/KestroPlatformApi.h"
#include "Classes/base/Actions.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "lumo/widget/RepeatImage.h"

namespace velmora {
namespace {

// Out of 255, so about 39 percent.
constexpr uint8_t kDimmedOpacity = 100;
const engine::Color kDimmed{100, 100, 100};

}  // namespace

bool TestScene::init() {
  if (!ViewScene::init()) return false;
  layout_ = Layout("test.xml");
  if (lumo::Widget* root = layout_.getRoot()) {
    setContentSize(root->getContentSize());
    addChild(root);
  }
  if (lumo::Widget* button = layout_.findOptional("btn_click")) {
    layout_.onClick("btn_click", [this, button] { handlerCallFunc(button); });
  }
  KestroPlatformApi::checkLogin();
  return true;
}

void TestScene::handlerCallFunc(lumo::Widget* button) {
  // Disabled until the sequence ends, so that clicks cannot start two runs on the same counter. At
  // 300 rounds of 1.4 s that is about 420 s.
  button->setEnabled(false);
  tick_ = 1;
  // Each round ticks first and then waits, so the first effect comes at once. The Handle captured
  // for the last step keeps the button alive until then.
  runAction(act::sequence(act::repeat(act::sequence(act::call([this] { tick(); }), act::delay(kEvery)), kRuns),
                          act::call([button = Handle<lumo::Widget>(button)] { button->setEnabled(true); })));
}

void TestScene::tick() {
  layout_.setText("label_num", std::to_string(tick_) + "/" + std::to_string(kRuns));
  lumo::Widget* box = layout_.findOptional("box_arm");
  // Without the box the counter does not move, and the label stays at 1/300.
  if (!box) return;
  Armature* effect = Armature::create("ui_effect/gachaResult/data.xml", false);
  effect->play("GetItem", -1, -1);
  // Any movement event of the effect clears the box, the effect with it, so that one run never holds more than one.
  effect->setMovementEventCallfunc(
      [box](Armature*, Armature::MovementEventType, const std::string&) { box->removeAllWidget(); });
  box->addWidget(effect, 3);
  // Counted after the label is written: the rounds show 1/300 to 300/300, and tick_ ends at 301.
  ++tick_;
}

bool TreasureTest::init() {
  if (!ViewScene::init()) return false;
  Node* container = Node::create();
  addChild(container);
  container_ = container;
  controls_ = Layout("ui.xml");
  if (lumo::Widget* root = controls_.getRoot()) addChild(root);
  if (controls_.findOptional("btn")) controls_.onClick("btn", [this] { handBtn(); });
  return true;
}

void TreasureTest::handBtn() {
  if (!controls_.findOptional("url")) return;
  const std::string name = controls_.fieldText("url");
  const LayoutViewer::Outcome outcome = viewer_.show(*container_, name);
  controls_.setText("label_error", LayoutViewer::errorLine(outcome, name));
}

bool HotpotTest::init() {
  if (!ViewScene::init()) return false;
  Node* container = Node::create();
  addChild(container);
  container_ = container;
  const Size window = engine::director().getWinSize();
  lumo::RepeatImage* star = lumo::RepeatImage::create("hero_new/star_full.png");
  star->ignoreAnchorPointForPosition(false);
  star->setPosition({window.width / 2, window.height / 2});
  star->setCascadeColorEnabled(true);
  star->setColor(kDimmed);
  star->setOpacity(kDimmedOpacity);
  addChild(star);
  return true;
}

void HotpotTest::handBtn(const lumo::Widget* widget) {
  // The null check comes first, since the next one reads the widget.
  if (!widget || widget->getId() != "btn" || !controls_.findOptional("url")) return;
  const std::string name = controls_.fieldText("url");
  viewer_.show(*container_, name);
}

}  // namespace velmora
