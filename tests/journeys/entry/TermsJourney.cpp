#include <functional>
#include <string>
#include <vector>

#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/entry/qmv/QmvPanels.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"
#include "lumo/widget/TextField.h"
#include "tests/journeys/entry/EntryJourney.h"

namespace velmora {
namespace {

/// The shapes at which the terms were seen: the design sizes, the wide phones and the tablets.
constexpr engine::Size kShapes[] = {{1136, 640}, {1024, 768}, {2400, 1080}, {2340, 1080}, {2960, 1440}, {1920, 1200}};

class Terms : public EntryJourney, public testing::WithParamInterface<engine::Size> {
 protected:
  Terms() : EntryJourney(GetParam()) {}

  /// From a new installation to the consent, then the login, its support panel and the terms once more from there.
  void readTheTermsAtTheLogin(LoginMode mode);

  /// The controls, texts and frames of the screen beneath the panel that its frame covers in part: each peeps out from
  /// under its edge, as a sliver or a control cut off. The screen's pictures, its backdrop and its title, may.
  std::vector<std::string> peepingOutFrom(const ViewPanel& panel) {
    const engine::Rect frame = shownPart(panel);
    std::vector<std::string> found;
    const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
      if (!node.isVisible() || dynamic_cast<const ViewPanel*>(&node)) return;
      const auto* widget = dynamic_cast<const lumo::Widget*>(&node);
      const bool drawsAControl = dynamic_cast<const lumo::Button*>(&node) || dynamic_cast<const lumo::Label*>(&node) ||
                                 dynamic_cast<const lumo::TextField*>(&node) ||
                                 dynamic_cast<const lumo::ScaleImage*>(&node);
      if (widget && drawsAControl) {
        const engine::Rect box = shownPart(*widget);
        const engine::Rect covered = box.intersection(frame);
        if (box.size.width > 0 && box.size.height > 0 && covered.size.width > 0 && covered.size.height > 0 &&
            covered != box) {
          found.push_back((widget->getId().empty() ? std::string("a widget") : widget->getId()) + " at y " +
                          std::to_string(static_cast<int>(box.getMinY())) + " to " +
                          std::to_string(static_cast<int>(box.getMaxY())) + " under a frame from y " +
                          std::to_string(static_cast<int>(frame.getMinY())) + " to " +
                          std::to_string(static_cast<int>(frame.getMaxY())));
          return;
        }
      }
      for (const engine::Node* child : node.getChildren()) visit(*child);
    };
    visit(scene());
    return found;
  }
};

void Terms::readTheTermsAtTheLogin(LoginMode mode) {
  server().createRole("ann", "Ann");
  startFromInstall("ann");
  setLoginMode(mode);
  waitThroughLoading();
  waitForScene(SceneType::Login);
  waitFor("btn_agree");
  waitUntil([this] { return !indicatorShows(); });
  const std::vector<QmvConfirmPanel*> consent = findEvery<QmvConfirmPanel>();
  ASSERT_EQ(consent.size(), 1u);
  EXPECT_EQ(peepingOutFrom(*consent[0]), std::vector<std::string>()) << "the consent";
  shot(mode == LoginMode::TypedAccount ? "entry/terms_consent_typed" : "entry/terms_consent");

  tap("btn_agree");
  wait(0.5f);
  EXPECT_TRUE(shows("btnLogin")) << "the login comes back once the terms are agreed to";

  // The terms once more, over the login through its support button.
  tap("btnQmvInfo");
  ASSERT_TRUE(waitForPanel(PanelType::OuterSupport));
  const ViewPanel* support = views().getPanel(PanelType::OuterSupport);
  ASSERT_TRUE(support);
  EXPECT_EQ(peepingOutFrom(*support), std::vector<std::string>()) << "the support panel";
  tap("btn_qmv_info");
  ASSERT_TRUE(waitForPanel(PanelType::QmvInfo));
  const ViewPanel* again = views().getPanel(PanelType::QmvInfo);
  ASSERT_TRUE(again);
  EXPECT_EQ(peepingOutFrom(*again), std::vector<std::string>()) << "the terms again";
  shot(mode == LoginMode::TypedAccount ? "entry/terms_again_typed" : "entry/terms_again");
}

TEST_P(Terms, NothingOfThePlatformsLoginPeepsOutFromUnderTheirFrame) { readTheTermsAtTheLogin(LoginMode::Kestro); }

TEST_P(Terms, NothingOfTheTypedLoginPeepsOutFromUnderTheirFrame) { readTheTermsAtTheLogin(LoginMode::TypedAccount); }

INSTANTIATE_TEST_SUITE_P(Entry, Terms, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<engine::Size>& shape) {
                           return std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                  std::to_string(static_cast<int>(shape.param.height));
                         });

}  // namespace
}  // namespace velmora
