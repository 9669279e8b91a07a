/*
 * Logs a 5000-character line and a name containing %s, and expects the sink to get the first uncut
 * and the second unformatted.
 */
#include <gmock/gmock.h>

#include "tests/support/LogCapture.h"

TEST(Log, LongLinesAndMissingReportsReachTheSinkWhole) {
  const test::LogCapture log;
  const std::string text(5000, 'x');
  engine::logError("%s!", text.c_str());
  engine::reportMissing("file", "100%s.png");

  EXPECT_THAT(log.lines(engine::LogLevel::Error), testing::ElementsAre(text + "!"));
  EXPECT_THAT(log.lines(engine::LogLevel::Missing), testing::ElementsAre("file: 100%s.png"));
}
