#pragma once

#include <gtest/gtest.h>

#include "Classes/comm/CommData.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/ViewScene.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "tests/support/Game.h"

namespace velmora {

/// The running game with a bare scene, and a role that has 12,480 coins and 360 diamonds.
class PopupTest : public testing::Test {
 protected:
  // Rows of the game's tables.
  static constexpr uint32_t kTea = 1001;
  static constexpr uint32_t kEmblem = 2011;
  static constexpr uint32_t kUnknown = 987654;
  static constexpr PrizeRes kGold{CommonResourceType::Property, 1, 450};

  PopupTest() {
    game_.launchBare();
    player().setGameCoin(12480);
    player().setMoney(360);
  }

  /// Lets entrances and exits finish.
  void settle() { game_.wait(0.3f); }

  /// Waits for the alert, presses that button, and waits for the alert to close.
  void answer(const char* button) {
    settle();
    game_.tap(button);
    settle();
  }

  /// A full-screen panel, as a backdrop for pictures.
  BasePanel* openFrame() {
    auto* panel = engine::makeWith<BasePanel>(&BasePanel::initFramed, "Bag", "");
    game_.views().showPanel(panel);
    return panel;
  }

  /// Makes a panel type open an empty panel, and records the arguments that it is opened with.
  void recordOpenings(PanelType type) {
    game_.views().add(type, [this](const Value& argument) {
      openings_.push_back(argument.isNull() ? 0 : argument.asInt());
      return engine::make<ViewPanel>(ViewPanel::Options{});
    });
  }

  static void receive(MsgID id) {
    engine::eventDispatcher().dispatchCustomEvent(kSocketCommEvent, CommData::create(id));
  }

  std::vector<int> openings_;
  test::Game game_;
};

}  // namespace velmora
