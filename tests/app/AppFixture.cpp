/*
 * Starts and ends the application for a test and gives the test two records to read: the hooks
 * noted by spy screens, and the frames received by a loopback peer. launch() begins with quit(),
 * so it serves both as the first start and as a restart. connect() has to come before
 * takeFrames(), because it joins the socket to the peer and sets the frame count back to 0.
 */
#include "tests/app/AppFixture.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/app/Sound.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/app/platform/KestroDelegate.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/comm/transport/Frame.h"
#include "Classes/comm/transport/Socket.h"
#include "Classes/config/CfgMgr.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "lumo/widget/Label.h"

namespace test {

using namespace velmora;

AppFixture::AppFixture(engine::Size pixels) : stage_(pixels) { launch(); }

AppFixture::~AppFixture() { quit(); }

void AppFixture::launch() {
  quit();
  registerSpies();
  EXPECT_TRUE(app_.emplace(AppDelegate::Display::None).onLaunched());
  // One frame runs and its hooks are thrown away, so a test's first takeTrace() holds only what
  // the test itself caused.
  stage_.step();
  takeTrace();
}

void AppFixture::quit() {
  // On the first launch app_ is still empty and reset() does nothing. The running scene belongs to
  // the Director, which outlives the application, so its children are removed by hand.
  app_.reset();
  NewbieMgr::destroy();
  KestroDelegate::destroy();
  Sound::destory();
  BundleMgr::destroy();
  if (engine::Scene* root = engine::Director::getInstance().getRunningScene()) root->removeAllChildren();
}

void AppFixture::registerSpies() {
  for (int type = static_cast<int>(SceneType::Story); type < static_cast<int>(SceneType::Empty); ++type) {
    views().add(SceneType{type},
                [this](const Value& argument) { return engine::makePooled<SpyScene>(trace_, argument); });
  }
  const auto addPanel = [this](PanelType type) {
    views().add(type, [this](const Value& argument) { return makePanel({}, argument); });
  };
  addPanel(PanelType::Hero);
  // Unlike the scene loop above, which stops before Empty, this one includes its last type.
  for (int type = static_cast<int>(PanelType::Bag); type <= static_cast<int>(PanelType::QmvNotice); ++type) {
    addPanel(PanelType{type});
  }
}

SpyPanel* AppFixture::makePanel(const ViewPanel::Options& options, const Value& argument) {
  auto* panel = engine::makePooled<SpyPanel>(trace_, argument);
  panel->init(options);
  panel->setContentSize({400, 300});
  return panel;
}

void AppFixture::addRows(const std::string& table, const std::string& rows) {
  EXPECT_TRUE(CfgMgr::getInstance()->getXmlMgr()->parseTable(table + ".xml", "<table>" + rows + "</table>"));
}

void AppFixture::connect() {
  SocketComm::getInstance();
  Socket* socket = Socket::getInstance();
  socket->setDelegate(nullptr);
  socket->setDatasource(this);
  socket->connect(false);
  ASSERT_TRUE(server_.accept());
  stage_.await([socket] { return socket->isConnected(); });
  stage_.step();
  framesTaken_ = 0;
}

Lines AppFixture::takeFrames() {
  Lines frames;
  // Reading stops at the sent count, so it asks for no frame that was not sent: with 5 sent and 3
  // taken, it reads 2.
  for (; framesTaken_ < Socket::getInstance()->getSentCount(); ++framesTaken_) frames.push_back(server_.readFrame());
  return frames;
}

int AppFixture::idOf(const std::string& frame) { return PackHead(frame).getMsgId(); }

std::string AppFixture::bodyOf(const std::string& frame) { return frame.substr(PackHead::kSize); }

static bool showsText(const engine::Node& node, const std::string& text) {
  // A hidden node hides its whole subtree, so visible labels below it do not count.
  if (!node.isVisible()) return false;
  if (const auto* label = dynamic_cast<const lumo::Label*>(&node); label && label->getString() == text) return true;
  return std::ranges::any_of(node.getChildren(), [&](const engine::Node* child) { return showsText(*child, text); });
}

bool isTextShown(const std::string& text) {
  return showsText(*engine::Director::getInstance().getRunningScene(), text);
}

}  // namespace test
