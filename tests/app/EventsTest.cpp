#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Classes/base/Events.h"

namespace {

using namespace velmora;

struct Asked {
  int answer = 0;
};
struct Told {};
struct Grown {};

TEST(Events, HandlersActAtOnceInTheirOrderAndMayAnswer) {
  std::vector<std::string> heard;
  events::on<Asked>([&heard](Asked& asked) {
    heard.push_back("first");
    asked.answer = 1;
  });
  events::on<Asked>([&heard](Asked& asked) {
    heard.push_back("second saw " + std::to_string(asked.answer));
    asked.answer = 2;
  });

  Asked asked;
  events::raise(asked);
  EXPECT_EQ(asked.answer, 2);
  EXPECT_THAT(heard, testing::ElementsAre("first", "second saw 1"));

  // Nobody hears another kind, and a kind nobody handles does nothing.
  events::raise(Told{});
  EXPECT_EQ(heard.size(), 2U);
}

TEST(Events, AHandlerMayInstallAnotherWhileItRuns) {
  static int calls = 0;
  // Enough to make the handlers' list grow its storage while one of them runs.
  for (int i = 0; i < 40; ++i) {
    events::on<Grown>([](Grown&) {
      ++calls;
      events::on<Grown>([](Grown&) { ++calls; });
    });
  }
  events::raise(Grown{});
  EXPECT_EQ(calls, 80);  // the new ones hear the event too
}

}  // namespace
