/*
 * Drives the alerts, the purchase prompt, the loading indicator and the funds checks through real
 * taps. The panels share one static stack and one mask, so the tests look at the stack's size and
 * at what lies on top after each step. Callbacks write to a list in the fixture, which shows both
 * that the right one ran and that no other did. Entrances and exits take time, so most steps wait
 * for them; some tests skip the wait on purpose to act on a panel that is still closing.
 */
#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/screen/Funds.h"
#include "engine/scene/ColorLayer.h"
#include "lumo/widget/Label.h"
#include "tests/view/popup/PopupTest.h"

namespace velmora {
namespace {

class Alerts : public PopupTest {
 protected:
  // The entry is the name followed by the tag the alert passes back, so tag 2 on "second" gives
  // "second2". The callback holds the fixture and must not outlive it.
  AlertView::Callback record(const std::string& name) {
    return [this, name](int tag) { heard_.push_back(name + std::to_string(tag)); };
  }

  // The closing 5 is the total that the counter measures the used count against.
  void buy(uint32_t price, BuyMgr::TimesType times = BuyMgr::TimesType::None, uint32_t used = 0,
           const std::string& text = "Spend 50 diamonds?") {
    BuyMgr::getInstance()->Buy(
        BuyMgr::BuyType::Buy, "Buy Strength", text, [this] { heard_.push_back("bought"); }, price, times, used, 5);
  }

  using Heard = std::vector<std::string>;
  Heard heard_;
};

// Counts focus calls, to show when a covered panel comes back to the top.
class FocusCountingPanel : public RightClosePanel {
 public:
  void onFocus() override { ++focusCount; }
  int focusCount = 0;
};

TEST_F(Alerts, OverTwoPanelsOneMaskLiesUnderTheTopAndNoTouchGetsBeneath) {
  // The handle keeps the panel alive after it closes, so its counter can still be read.
  const auto open = [this](Size size) {
    Handle<FocusCountingPanel> panel = engine::make<FocusCountingPanel>(size);
    game_.views().showPanel(panel);
    settle();
    return panel;
  };
  // One mask serves the whole stack and moves to just below whichever panel is on top.
  const auto expectMaskUnder = [this](const ViewPanel* top) {
    EXPECT_EQ(game_.findEvery<engine::ColorLayer>().size(), 1u);
    EXPECT_EQ(ViewPanel::getMask()->getLocalZOrder(), top->getLocalZOrder() - 1);
  };
  const auto lower = open({840, 540});
  const auto upper = open({700, 440});
  AlertView::Alert("Leave?");
  settle();
  expectMaskUnder(ViewPanel::getPanels().back());

  // The alert covers both panels, so neither tap may close anything and all three stay in the
  // stack.
  for (const auto& panel : {lower, upper}) game_.tap(test::Stage::centreOf(*panel->getCloseButton()));
  settle();
  ASSERT_EQ(ViewPanel::getPanels().size(), 3u);

  answer("btn_positive");
  expectMaskUnder(upper);
  game_.tap(test::Stage::centreOf(*lower->getCloseButton()));
  // Checked straight after the tap, since a panel that had taken it would already be on its way
  // out.
  EXPECT_FALSE(lower->isHiding());

  // The first focus came with opening; the second comes only when the panel above has closed.
  EXPECT_EQ(lower->focusCount, 1);
  answer("btn_close");
  expectMaskUnder(lower);
  EXPECT_EQ(lower->focusCount, 2);

  answer("btn_close");
  EXPECT_FALSE(ViewPanel::getMask()->isVisible());
}

TEST_F(Alerts, OnlyOkCallsBackAndALaterAlertReplacesAnUnansweredOne) {
  AlertView::Alert("First", 1, false, record("first"), "Retry");
  EXPECT_FALSE(game_.shows("btn_negative"));
  // The first alert is still unanswered, so this one takes its place and the first callback is
  // lost. The button keeps the earlier "Retry", as no label is given here; after a proper close
  // the third alert is back to "OK".
  AlertView::Alert("The connection to the server was lost. Would you like to sign in again?", 2, true,
                   record("second"));
  EXPECT_EQ(ViewPanel::getPanels().size(), 1u);
  EXPECT_EQ(game_.text("btn_positive"), "Retry");
  answer("btn_positive");

  AlertView::Alert("The connection to the server was lost. Would you like to sign in again?", 3, true, record("third"));
  settle();
  EXPECT_EQ(game_.text("btn_positive"), "OK");
  game_.shot("popups/alert");
  answer("btn_negative");
  EXPECT_EQ(heard_, Heard{"second2"});
  EXPECT_TRUE(ViewPanel::getPanels().empty());
}

TEST_F(Alerts, OneThatIsClosingKeepsItsOwnCallback) {
  AlertView::Alert("Sell?", 1, true, record("sell"));
  settle();
  game_.tap("btn_positive");
  // No wait after the tap: the first alert is still closing, and must neither take over the new
  // callback nor lose its own.
  AlertView::Alert("Log out?", 2, true, record("logout"));
  settle();
  EXPECT_EQ(heard_, Heard{"sell1"});
  EXPECT_EQ(game_.text("desc_text"), "Log out?");

  answer("btn_positive");
  EXPECT_EQ(heard_, (Heard{"sell1", "logout2"}));
}

TEST_F(Alerts, TheFrameGrowsAroundCentredContent) {
  auto* content = lumo::Label::create("Rules", 20);
  content->setTextColor(Color{0xff, 0xf6, 0xe0});  // the panel's light text, to be read in the picture
  AlertView::Alert(562, 394, "Hot Pot", content);
  settle();
  const Rect area = game_.find("boxMain")->getWorldBoundingBox();
  // The size passed in is that of the content area; the whole panel comes out taller.
  EXPECT_EQ(area.size, Size(562, 394));
  EXPECT_EQ(test::Stage::centreOf(*content), test::Stage::centreOf(*game_.find("boxMain")));
  EXPECT_GT(ViewPanel::getPanels().back()->getContentSize().height, 394);
  game_.shot("popups/alert_large");
  answer("btn_positive");
}

TEST_F(Alerts, TheIndicatorBlocksTouchesUntilHiddenOnce) {
  // Hiding with no indicator up must do no harm.
  IndicatorView::HideIndicator();
  const Handle<BasePanel> frame = openFrame();
  IndicatorView::ShowIndicator("Signing in");
  EXPECT_TRUE(game_.showsText("Signing in"));
  // A second call replaces the text, with "Loading" as the default. Calls are not counted, so the
  // single hide below ends both.
  IndicatorView::ShowIndicator();
  EXPECT_TRUE(game_.showsText("Loading"));
  game_.tap(test::Stage::centreOf(*frame->getBackButton()));
  EXPECT_TRUE(frame->isRunning());
  game_.shot("popups/indicator");

  IndicatorView::HideIndicator();
  game_.tap("btn_back");
  EXPECT_TRUE(ViewPanel::getPanels().empty());
}

TEST_F(Alerts, APurchaseShowsItsCounter) {
  using Times = BuyMgr::TimesType;
  const struct {
    Times times;
    uint32_t used;
    const char* text;
    // Used shows the plain count. Residue shows what is left of 5, so 3 used gives 2/5, and 7 used
    // stops at 0/5, in red.
    bool red;
  } cases[] = {{Times::Used, 7, "7", false}, {Times::Residue, 7, "0/5", true}, {Times::Residue, 3, "2/5", false}};
  for (const auto& [times, used, text, red] : cases) {
    buy(50, times, used, "Spend 50 diamonds to refill this level's entries? (2 of 5 refills left today)");
    EXPECT_EQ(game_.text("label_times"), text);
    EXPECT_EQ(game_.find<lumo::Label>("label_times")->getTextColor() == Color(255, 57, 57), red);
  }
  settle();
  EXPECT_LE(game_.find("desc_text")->getWidth(), 370);
  EXPECT_GT(game_.find("desc_text")->getHeight(), 2 * 22) << "it wraps, and grows downwards";
  game_.shot("popups/buy");

  // Without a times type the counter goes away, even though the purchases before it showed one.
  buy(50);
  EXPECT_FALSE(game_.shows("label_times"));
}

TEST_F(Alerts, APurchaseRunsOnlyWhenTheMoneyCoversIt) {
  // The role has 360 diamonds, so 361 is one too many: confirming leads to a second alert instead
  // of the purchase. An exact 360 goes through.
  buy(361);
  answer("btn_positive");
  EXPECT_EQ(game_.text("title"), "Not Enough Diamonds");
  answer("btn_positive");
  EXPECT_TRUE(game_.showsText("not open yet"));
  EXPECT_TRUE(heard_.empty());

  buy(360);
  answer("btn_positive");
  EXPECT_EQ(heard_, Heard{"bought"});
}

TEST_F(Alerts, AShortageOfCoinsLeadsToTheExchange) {
  recordOpenings(PanelType::Exchange);
  // Having exactly the amount is enough and opens nothing; one coin more brings up the alert.
  EXPECT_TRUE(checkFunds(PropertyTypeEnum::GameCoin, 12480));
  EXPECT_TRUE(checkFunds(PropertyTypeEnum::Money, 360));
  EXPECT_TRUE(ViewPanel::getPanels().empty());

  EXPECT_FALSE(checkFunds(PropertyTypeEnum::GameCoin, 12481));
  answer("btn_positive");
  EXPECT_EQ(openings_.size(), 1u);

  EXPECT_FALSE(checkMoney(361, "Ten exchanges cost 361."));
  EXPECT_EQ(game_.text("desc_text"), "Ten exchanges cost 361.");
}

}  // namespace
}  // namespace velmora
