/*
 * Builds a viewer from separate nodes: a white shade, a holder for the shown layout, the rulers
 * and a draggable control panel. Panel clicks arrive in handBtn by widget id, which shows the
 * typed layout through LayoutViewer, slides the panel or toggles the rulers. The holder and the
 * rulers' node are kept as weak handles, and a resize rebuilds the rulers under the same node.
 */
#include "Classes/view/devscenes/UITest.h"

#include "Classes/base/Actions.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kStep = 10;       // a mark every ten points
constexpr int kNumbered = 5;      // and a number on every fifth
constexpr float kShortMark = 15;  // how far a short mark's line lies beyond the edge
constexpr int kRulerFont = 12;
constexpr float kSlideSeconds = 0.1F;
const engine::Color kRulerInk{128, 128, 128, 255};

lumo::Label* rulerNumber(int value) {
  lumo::Label* label = lumo::Label::create(std::to_string(value), "arial", kRulerFont);
  label->setTextColor(kRulerInk);
  return label;
}

}  // namespace

bool UITest::init() {
  if (!ViewScene::init()) return false;
  CfgMgr::getInstance()->parse();
  const Size window = engine::director().getWinSize();
  addChild(ShownShade::create(engine::Color::kWhite));
  Node* layout = Node::create();
  addChild(layout);
  layoutNode_ = layout;
  Node* guides = Node::create();
  addChild(guides);
  guides_ = guides;
  addRulers(window);

  controls_ = Layout("test/ui.xml");
  lumo::Widget* panel = controls_.getRoot();
  if (!panel) return true;  // a viewer without controls shows its rulers alone
  addChild(panel);
  // Sets the panel at the top left: in a window 640 high, a panel 200 high gets y 440.
  panel->setPosition({0, window.height - panel->getContentSize().height});
  for (const char* id : {"btn", "btnEyeA", "btnEyeB", "btnHide", "btnShow"}) {
    controls_.onClick(id, [this, id] { handBtn(id); });
  }
  // The remembered name is only filled in; its layout is not shown until "btn" is clicked.
  controls_.setText("url", engine::Settings::getInstance().getString(kCachedFile));

  engine::TouchListener* drag = engine::TouchListener::create();
  drag->setSwallowTouches(true);
  drag->onBegan = [this](engine::Touch* touch, engine::Event*) {
    lumo::Widget* root = controls_.getRoot();
    if (!root) return false;
    // Tested in the panel's own space, so it holds wherever the panel has been dragged. Touches
    // outside are declined and stay free for other listeners.
    return Rect({}, root->getContentSize()).containsPoint(root->convertToNodeSpace(touch->getLocation()));
  };
  drag->onMoved = [this](engine::Touch* touch, engine::Event*) {
    if (lumo::Widget* root = controls_.getRoot()) root->setPosition(root->getPosition() + touch->getDelta());
  };
  drag->onEnded = [](engine::Touch*, engine::Event*) {};
  engine::eventDispatcher().addListener(drag, this);
  return true;
}

void UITest::onWindowResized(Size before) {
  ViewScene::onWindowResized(before);
  if (!guides_) return;
  // addRulers only adds, so the old marks must go first. Visibility belongs to guides_ itself, so
  // rulers switched off stay off.
  guides_->removeAllChildren();
  addRulers(engine::director().getWinSize());
}

void UITest::addRulers(Size window) {
  engine::SpriteBatch* marks = engine::SpriteBatch::create("image/ui/line.png");
  // Without the mark image there are no numbers either.
  if (!marks) return;
  marks->ignoreAnchorPointForPosition(true);
  guides_->addChild(marks);
  // Marks stay strictly inside the window: at width 960, k runs to 95 and the last mark is at 950.
  // Numbers stand at 50, 100 and so on.
  for (int k = 1; window.width / kStep > static_cast<float>(k); ++k) {
    const float x = kStep * static_cast<float>(k);
    engine::Sprite* mark = engine::Sprite::createWithTexture(marks->getTexture());
    marks->addChild(mark);
    if (k % kNumbered != 0) {
      mark->setPosition({x, -kShortMark});
      continue;
    }
    mark->setPosition({x, 0});
    lumo::Label* number = rulerNumber(static_cast<int>(x));
    number->ignoreAnchorPointForPosition(true);
    number->setPosition({x + 2, 12});
    guides_->addChild(number);
  }
  for (int k = 1; window.height / kStep > static_cast<float>(k); ++k) {
    const float y = kStep * static_cast<float>(k);
    engine::Sprite* mark = engine::Sprite::createWithTexture(marks->getTexture());
    mark->setRotation(90);
    marks->addChild(mark);
    if (k % kNumbered != 0) {
      mark->setPosition({window.width + kShortMark, y});
      continue;
    }
    mark->setPosition({window.width, y});
    lumo::Label* number = rulerNumber(static_cast<int>(y));
    number->ignoreAnchorPointForPosition(false);
    // The number hangs by its top right corner, 12 points in from the right edge and 2 below its
    // mark.
    number->setAnchorPoint({1, 1});
    number->setPosition({window.width - 12, y - 2});
    guides_->addChild(number);
  }
}

void UITest::handBtn(const std::string& id) {
  if (id == "btn") {
    const std::string name = controls_.fieldText("url");
    const LayoutViewer::Outcome outcome = viewer_.show(*layoutNode_, name);
    controls_.setText("label_error", LayoutViewer::errorLine(outcome, name));
    // Only a layout that was shown is remembered, so a mistyped name does not replace the last
    // good one.
    if (outcome == LayoutViewer::Outcome::Shown) engine::Settings::getInstance().setString(kCachedFile, name);
  } else if (id == "btnHide") {
    slide(-kSlide, "btnShow", "btnHide");
  } else if (id == "btnShow") {
    slide(kSlide, "btnHide", "btnShow");
  } else if (id == "btnEyeB") {
    guides_->setVisible(false);
    controls_.setShown("btnEyeB", false);
    controls_.setShown("btnEyeA", true);
  } else if (id == "btnEyeA") {
    guides_->setVisible(true);
    controls_.setShown("btnEyeA", false);
    controls_.setShown("btnEyeB", true);
  }
}

void UITest::slide(float distance, const char* shows, const char* hides) {
  lumo::Widget* panel = controls_.getRoot();
  // A slide still running blocks a second one, which would otherwise add another 290 points.
  if (!panel || panel->getActionByTag(kSlideTag)) return;
  // The move is relative, so a dragged panel keeps its place: from x 40, hiding goes to -250 and
  // showing returns to 40. The buttons change over only once the move is done.
  engine::Action* move =
      act::sequence(act::sineOut(act::moveBy(kSlideSeconds, {distance, 0})), act::call([this, shows, hides] {
                      controls_.setShown(shows, true);
                      controls_.setShown(hides, false);
                    }));
  move->setTag(kSlideTag);
  panel->runAction(move);
}

}  // namespace velmora
