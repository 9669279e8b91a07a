/*
 * Sets up what model tests share: game configuration and texts on a stage with a fixed start time,
 * torn down when the stage ends. After connect, the frames that models send reach a loopback peer,
 * and takeSent reads them back.
 */
#include "tests/model/ModelTest.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/transport/Socket.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "lumo/util/TimeUtil.h"

namespace test {

using velmora::BundleMgr;
using velmora::Socket;

ModelTest::ModelTest() {
  stage.scene();
  BundleMgr::getInstance()->initLumoConfig();
  velmora::Lang::parse();
  lumo::TimeUtil::setTimeStamp(Stage::kStartTime);
  // A level-up would open its panel.
  velmora::NotifyMgr::getInstance()->pauseNotify();
  stage.atEnd([] {
    BundleMgr::getInstance()->destroyMgrs();
    BundleMgr::getInstance()->onDestroy();
    BundleMgr::destroy();
  });
}

void ModelTest::setTime(const std::string& date) { lumo::TimeUtil::setTimeStamp(velmora::TimeUtilGetTimeStamp(date)); }

uint64_t ModelTest::now() { return lumo::TimeUtil::getTimestamp(); }

const int& ModelTest::count(const std::string& event) {
  // The listener's copy of the pointer keeps the counter alive, so the returned reference holds
  // only while that listener is registered.
  const auto heard = std::make_shared<int>(0);
  engine::eventDispatcher().addCustomListener(event, [heard](auto*) { ++*heard; });
  return *heard;
}

void ModelTest::connect() {
  Socket* socket = Socket::getInstance();
  socket->setDelegate(this);
  socket->setDatasource(this);
  socket->connect(false);
  ASSERT_TRUE(peer_.accept());
  stage.await([socket] { return socket->isConnected(); });
}

std::vector<std::string> ModelTest::takeSent() {
  std::vector<std::string> frames;
  // framesRead_ lasts between calls: with 5 frames sent and 3 read before, this reads 2.
  for (; framesRead_ < Socket::getInstance()->getSentCount(); ++framesRead_) frames.push_back(peer_.readFrame());
  return frames;
}

}  // namespace test
