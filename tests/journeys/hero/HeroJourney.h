#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/config/CfgMgr.h"
#include "tests/support/Journey.h"

namespace velmora {

/// The veteran among the hero screens.
class HeroJourney : public testing::Test, protected test::Journey {
 protected:
  /// Taps, and lets the answer come and popups open or close.
  void act(std::string_view path, Where where = Where::current()) {
    tap(path, where);
    waitForAnswers();
    wait(0.5f);
  }
  void expectRefusal(uint32_t code, Where where = Where::current()) {
    waitForText(CfgMgr::getInstance()->getErrorcodeDesc(code), 2, where);
  }
  /// The formation as the server holds it.
  std::vector<uint32_t> savedFormation() {
    const auto saved = server().player(kVeteran).formation();
    return {saved.begin(), saved.end()};
  }
};

}  // namespace velmora
