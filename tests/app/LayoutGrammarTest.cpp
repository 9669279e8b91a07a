#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "lumo/lxml/WidgetReader.h"
#include "tests/app/AppFixture.h"
#include "tests/support/Folders.h"

namespace {

using testing::HasSubstr;

class LayoutGrammar : public test::AppFixture {};

// The asset builder holds our layouts to a copy of what the widgets take, so that it needs no part of the game.
// Set VELMORA_WRITE_GRAMMAR=1 to bring the copy up to date after a widget learns or forgets an attribute.
TEST_F(LayoutGrammar, TheBuildersCopyIsWhatTheWidgetsTake) {
  const std::string fresh = lumo::WidgetReader::describeElements();
  const std::filesystem::path copy = test::sourceFolder() / "devkit/assetbuild/layouts.grammar";
  if (std::getenv("VELMORA_WRITE_GRAMMAR")) std::ofstream(copy, std::ios::binary) << fresh;

  std::ostringstream written;
  written << std::ifstream(copy, std::ios::binary).rdbuf();
  EXPECT_EQ(written.str(), fresh) << "run this test with VELMORA_WRITE_GRAMMAR=1 to write " << copy;

  // What the classes read besides their tables counts too, as do the game's own elements.
  EXPECT_THAT(fresh, HasSubstr(" capinsets "));
  EXPECT_THAT(fresh, HasSubstr(" showtype "));
  EXPECT_THAT(fresh, HasSubstr("\ntimelabel "));
}

}  // namespace
