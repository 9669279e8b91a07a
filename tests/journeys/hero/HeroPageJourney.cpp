#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

using HeroPageJourney = HeroJourney;

TEST_F(HeroPageJourney, DetailShowsLeaderSkillsAndAttributes) {
  enterAs();
  HeroOperatePanel* panel = openHero(10001);
  ASSERT_NE(panel, nullptr);
  act("btn_detail");
  shot("hero/detail");
}

}  // namespace
}  // namespace velmora
