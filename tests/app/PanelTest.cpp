/*
 * Tests how view panels stack, dim, take touches, open, close and hear replies. The open panels
 * and the single mask are shared by all panels, so showing or hiding one can move the mask and
 * change who gets a touch. Tests build either bare panels through shown or a framed popup from a
 * layout that the fixture writes, then move time on with the stage so that effects and timers can
 * finish.
 */
#include "Classes/comm/CommData.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/RightClosePanel.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ColorLayer.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;
using test::Lines;
using Effect = ViewPanel::Effect;
using ModalType = ViewPanel::ModalType;

class Panels : public test::AppFixture {
 protected:
  // The layout has to be on disk before a popup is made from it. Its size of 520 by 300 and the
  // ids count and btn_add are relied on by the tests below.
  Panels() {
    stage_.home().write("updateres/common/lxml/test/sell.xml", R"(<t:box size="520,300">
      <t:scaleimage src="ui/panel.png" width="100%" height="100%"/>
      <t:label id="count" fontsize="32" textcolor="#fff6e0" x="50%" y="200" ignoreanchor="false"/>
      <t:image id="btn_add" src="ui/plus.png" x="50%" y="90" ignoreanchor="false"/></t:box>)");
  }

  // The returned handle keeps the panel alive after it is hidden, so that a test can still ask
  // whether it is running.
  Handle<ViewPanel> shown(const ViewPanel::Options& options) {
    ViewPanel* panel = makePanel(options);
    panel->show();
    return panel;
  }

  static void expectMaskUnder(const ViewPanel* panel) {
    const engine::ColorLayer* mask = ViewPanel::getMask();
    EXPECT_TRUE(test::Stage::isShown(mask));
    EXPECT_EQ(mask->getLocalZOrder(), panel->getLocalZOrder() - 1);
    EXPECT_EQ(mask->getOpacity(), panel->getMaskOpacity());
  }

  // Waits for the opening to finish, so that taps are aimed at where the widgets come to rest.
  RightClosePanel* showSellPopup() {
    auto* popup = engine::makeWith<RightClosePanel>(&RightClosePanel::initFramed, "test/sell.xml");
    views().showPanel(popup);
    stage_.wait(0.3f);
    return popup;
  }
};

// Panels are ordered by modal type first and by when they were shown second, so the alert stays on
// top of panels shown after it. With the alert gone the mask skips the toast, whose mask opacity
// is 0, and goes under the second panel. Showing the first again lifts it above the second, and
// the mask follows.
TEST_F(Panels, OneMaskLiesUnderTheTopmostThatDims) {
  const auto first = shown({.maskOpacity = 100});
  const auto alert = shown({.modalType = ModalType::Alert});
  const auto toast = shown({.modalType = ModalType::Toast, .maskOpacity = 0, .swallow = false});
  const auto second = shown({.maskOpacity = 220});
  EXPECT_THAT(ViewPanel::getPanels(), testing::ElementsAre(first, second, toast, alert));
  EXPECT_EQ(alert->getLocalZOrder(), 6009);
  expectMaskUnder(alert);

  alert->hide();
  expectMaskUnder(second);
  first->show();
  EXPECT_EQ(first->getLocalZOrder(), 1005);
  expectMaskUnder(first);

  for (const auto& panel : {first, second, toast}) panel->hide();
  EXPECT_FALSE(ViewPanel::getMask()->isVisible());
}

TEST_F(Panels, TouchesStopAtTheTopmostVisibleOneThatSwallows) {
  int clicks = 0;
  RightClosePanel* popup = showSellPopup();
  popup->onClick("btn_add", [&] { ++clicks; });
  // Taking the count and resetting it in one go lets the check be repeated, and comparing with 1
  // also catches a click delivered twice.
  const auto clickGetsThrough = [&] {
    stage_.tap(popup->find("btn_add"));
    return std::exchange(clicks, 0) == 1;
  };

  const auto toast = shown({.modalType = ModalType::Toast, .swallow = false});
  EXPECT_TRUE(clickGetsThrough());
  const auto alert = shown({.modalType = ModalType::Alert});
  alert->setPosition(0, 0);
  EXPECT_FALSE(clickGetsThrough());
  // The alert is still open here, merely invisible, and that is enough for it to stop swallowing
  // touches.
  alert->setVisible(false);
  EXPECT_TRUE(clickGetsThrough());
}

TEST_F(Panels, CloseOutsideNeedsBothEndsOfTheTouchOutside) {
  const auto panel = shown({.closeOutside = true});
  const Vec2 inside = stage_.centreOf(*panel);
  const Vec2 outside{5, 5};
  stage_.drag(inside, outside);
  stage_.drag(outside, inside);
  EXPECT_TRUE(panel->isRunning());
  stage_.tap(outside);
  EXPECT_FALSE(panel->isRunning());
}

// The second tap of a double tap whose first opened a popup lands outside it, and leaves it open; a later one there,
// or one far from the first at once, closes it.
TEST_F(Panels, APopupTakesNoSecondTapOfTheDoubleTapThatOpenedIt) {
  const Vec2 item{5, 5};
  for (const bool later : {false, true}) {
    // The tap on an item, and its popup at once.
    stage_.tap(item);
    const auto panel = shown({.closeOutside = true});
    stage_.wait(0.1f);
    // The far point is 55 units from the first tap, so at the same 0.1 seconds it counts as a tap
    // of its own and closes the panel.
    stage_.tap(later ? Vec2{60, 5} : item);
    EXPECT_EQ(panel->isRunning(), !later) << (later ? "far from the first" : "the second tap");
    // Half a second after the first tap the same spot is no longer part of a double tap. In the
    // second pass the panel is closed already and the tap changes nothing.
    stage_.wait(0.4f);
    stage_.tap(item);
    EXPECT_FALSE(panel->isRunning());
  }
}

TEST_F(Panels, PopsInAndOut) {
  const auto under = shown({});
  const auto panel = shown({.effect = Effect::Pop});
  EXPECT_FLOAT_EQ(panel->getScale(), 0.1f);
  stage_.wait(0.15f);
  EXPECT_FLOAT_EQ(panel->getScale(), 1);

  panel->hide();
  // Six steps in all are enough for one closing. Had the second hide begun it anew, the panel
  // would still be running at the check.
  stage_.step(3);
  panel->hide();  // must not start over
  stage_.step(3);
  EXPECT_FALSE(panel->isRunning());
  expectMaskUnder(under);
}

TEST_F(Panels, ShowingAgainCancelsAHide) {
  const auto panel = shown({.effect = Effect::Pop});
  panel->hideAfter(1);
  stage_.wait(0.5f);
  // Two things are pending at this point: the timer, with half a second left, and a closing that
  // is two steps in. Showing must cancel both, and the wait of 2 seconds outlasts the timer to
  // prove it.
  panel->hide();
  stage_.step(2);
  panel->show();
  stage_.wait(2);
  EXPECT_TRUE(stage_.isShown(panel));
  EXPECT_FLOAT_EQ(panel->getScale(), 1);

  panel->hideAfter(0.5f);
  stage_.wait(0.8f);
  EXPECT_FALSE(panel->isRunning());
}

// The guide records each change instead of acting on it. It gives up its forced swallowing while
// the alert is up and takes it back when the alert hides; the indicator causes no call, so two
// entries are expected in all.
TEST_F(Panels, AnAlertComesAboveTheGuide) {
  struct Guide : ViewPanel {
    void setForceSwallow(bool force) override { forced.push_back(force); }
    std::vector<bool> forced;
  };
  auto* guide = engine::make<Guide>(ViewPanel::Options{.modalType = ModalType::Guide});
  guide->show();
  shown({.modalType = ModalType::Indicator})->hide();
  shown({.modalType = ModalType::Alert})->hide();
  EXPECT_THAT(guide->forced, testing::ElementsAre(false, true));
}

TEST_F(Panels, RepliesReachAListenerOnceAndMayCloseIt) {
  struct Listener : ViewPanel {
    void onSocketData(CommData* data) override {
      // Hiding comes before the member is used, so the panel has to stay alive until its own
      // callback returns.
      hide();
      heard->push_back(data->getErrorCode());
    }
    // The list lives in the test because the listener is gone by the time it is checked.
    std::vector<int>* heard = nullptr;
  };
  const auto post = [](int code) {
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(kSocketCommEvent,
                                                                             CommData::create(eMessage_None, code));
  };
  std::vector<int> heard;
  const WeakHandle<Listener> panel = engine::make<Listener>(ViewPanel::Options{});
  panel->heard = &heard;
  panel->show();
  stage_.step();

  // Reply 1 comes before the panel listens, and reply 3 after it has closed. Turning listening on
  // twice must not register it twice, or reply 2 would be heard two times.
  post(1);
  panel->setReceiveSocketData(true);
  panel->setReceiveSocketData(true);
  post(2);
  post(3);
  EXPECT_FALSE(panel);
  EXPECT_THAT(heard, testing::ElementsAre(2));
}

TEST_F(Panels, WrongIdsAreReportedAndOtherwiseIgnored) {
  RightClosePanel* popup = showSellPopup();
  popup->setText("count", 42);
  EXPECT_TRUE(test::isTextShown("42"));
  EXPECT_EQ(popup->findOptional("nothing"), nullptr);
  EXPECT_THAT(stage_.log().lines(engine::LogLevel::Missing), testing::IsEmpty());

  // A wrong id, or an id whose widget is of another kind, is logged and the call does nothing:
  // btn_add is an image and takes no text, and count is a label and not an image. Only
  // findOptional leaves no log line.
  stage_.expectMissing("widget: ");
  popup->onClick("nothing", [] {});
  popup->setText("btn_add", "an image has no text");
  EXPECT_EQ(popup->find<lumo::Image>("count"), nullptr);
  EXPECT_EQ(stage_.log().lines(engine::LogLevel::Missing),
            (Lines{"widget: nothing", "widget: btn_add", "widget: count"}));

  stage_.expectMissing("absent.xml");
  EXPECT_EQ(engine::makeWith<RightClosePanel>(&RightClosePanel::initFramed, "absent.xml"), nullptr);
  EXPECT_EQ(engine::make<BasePanel>("Title", true, "absent.xml"), nullptr);
}

TEST_F(Panels, FramesCloseByTheirButtons) {
  const Handle<BasePanel> screen = engine::make<BasePanel>("Equipment", true, "");
  views().showPanel(screen);
  const Size window = engine::Director::getInstance().getWinSize();
  EXPECT_EQ(screen->getContainer()->getWorldBoundingBox(), Rect({}, {window.width, window.height - 68}));
  stage_.shot("frame/screen");

  const Handle<RightClosePanel> popup = showSellPopup();
  popup->setText("count", "Sell 3 potions?");
  stage_.shot("frame/popup");
  // Half of the layout's 520 by 300 is 260 and 150, so the close button is centred on the popup's
  // upper right corner.
  EXPECT_EQ(stage_.centreOf(*popup->getCloseButton()), Vec2(window.width / 2 + 260, window.height / 2 + 150));

  // The popup lies on top and swallows this tap, so the screen stays. Its back button works only
  // after the popup has closed, hence the wait in between.
  stage_.tap(screen->getBackButton());
  EXPECT_TRUE(screen->isRunning());
  stage_.tap(popup->getCloseButton());
  stage_.wait(0.2f);
  stage_.tap(screen->getBackButton());
  EXPECT_THAT(ViewPanel::getPanels(), testing::IsEmpty());
}

}  // namespace
