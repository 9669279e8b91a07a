#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/base/Handle.h"
#include "engine/platform/Files.h"
#include "engine/scene/Node.h"
#include "tests/support/Stage.h"

// The driver's own promises: a test that leaks engine objects or misses a file it did not declare fails.
namespace {

// Outside the test, since a statement checked for failures may not use the test's locals.
engine::Handle<engine::Node> leaked;

void readAbsentPicture() { engine::Files::getInstance().read("absent.png"); }

TEST(Stage, FailsOnLeakedObjectsAndOnUndeclaredMisses) {
  EXPECT_NONFATAL_FAILURE(
      {
        const test::Stage stage({64, 64});
        leaked = engine::Node::create();
      },
      "engine objects were left alive");
  leaked = nullptr;

  EXPECT_NONFATAL_FAILURE(
      {
        const test::Stage stage({64, 64});
        readAbsentPicture();
      },
      "missing");

  test::Stage stage({64, 64});
  stage.expectMissing("absent.png");
  readAbsentPicture();
}

}  // namespace
