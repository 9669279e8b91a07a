// Hostile input from one seed, as anyone on the path or at the other end could send it: frames to a bare client, to
// one in the town with panels open and to each mode's screen, requests to the server from a logged-in player while a
// second player's stored state must stay as it was, and damaged archives, tables, layouts, JSON replies and mark-up. A
// seed that finds a fault finds it again.
//
//     velmora_fuzz SEED COUNT     (COUNT frames for every handled id; the rest in proportion)

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>
#include "Classes/app/BundleMgr.h"
#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/NetSettings.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/comm/http/Http.h"
#include "Classes/comm/http/HttpComm.h"
#include "Classes/comm/messages/CommRecvFactory.h"
#include "Classes/comm/transport/SPackage.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/XmlMgr.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/modes/teamwar/TeamwarMain.h"
#include "Classes/view/modes/teamwar/TeamwarSelect.h"
#include "devkit/server/core/Refusal.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/ZipReader.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/lxml/LXMLData.h"
#include "lumo/lxml/WidgetReader.h"
#include "tests/comm/WebPeer.h"
#include "tests/fuzz/Hostile.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/ZipFixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using google::protobuf::Descriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

uint32_t gSeed = 1;
int gCount = 100;
/// Rounds of every handled id that one launch of the bare client takes.
constexpr int kRoundsForEachLaunch = 50;

/// The prototypes of every message type that carries the id, or none.
std::vector<const Message*> prototypesOf(const std::map<uint16_t, std::vector<const Descriptor*>>& types, MsgID id) {
  std::vector<const Message*> prototypes;
  if (const auto found = types.find(static_cast<uint16_t>(id)); found != types.end()) {
    for (const Descriptor* type : found->second) {
      prototypes.push_back(MessageFactory::generated_factory()->GetPrototype(type));
    }
  }
  return prototypes;
}

/// One hostile body for the id: of one of its types, or bare bytes for an id without one.
std::string bodyFor(test::Hostile& hostile, const std::vector<const Message*>& prototypes) {
  if (prototypes.empty()) return hostile.damage(std::string(static_cast<size_t>(hostile.roll(32)), '\x08'));
  return hostile.body(*prototypes[static_cast<size_t>(hostile.roll(prototypes.size()))]);
}

void deliver(MsgID id, const std::string& body) {
  const std::string frame = test::frame(id, body);
  SocketComm::getInstance()->onRecvData(SPackage::create(frame.data(), static_cast<unsigned>(frame.size())));
}

TEST(Fuzz, FramesToABareClient) {
  test::Game game;
  game.expectMissing("");
  game.launchBare();
  const auto types = test::messagesById({""});
  test::Hostile hostile(gSeed);
  const std::vector<MsgID> ids = CommRecvFactory::getIds();
  long frames = 0;
  for (int round = 0; round < gCount; ++round) {
    // The models keep whatever the messages name (heroes, items, notices), each of them bounded by what one frame
    // holds; a game that ran through all the rounds at once would spend its time searching what earlier ones left.
    if (round > 0 && round % kRoundsForEachLaunch == 0) {
      if (round % 250 == 0) std::printf("fuzz %u: %d rounds so far\n", gSeed, round);
      std::fflush(stdout);
      game.quit();
      game.launchBare();
    }
    for (const MsgID id : ids) {
      deliver(id, bodyFor(hostile, prototypesOf(types, id)));
      ++frames;
    }
    game.step();
  }
  std::printf("fuzz %u: %ld frames to a bare client, %d for each of its %zu handled ids\n", gSeed, frames, gCount,
              ids.size());
}

TEST(Fuzz, FramesToTheTownWithPanelsOpen) {
  const auto types = test::messagesById({""});
  test::Hostile hostile(gSeed + 1);
  constexpr int kFramesForEachId = 10;
  const int rounds = 1 + gCount / 2000;
  const PanelType panels[] = {PanelType::Bag,     PanelType::Hero,  PanelType::Shop,   PanelType::Task,
                              PanelType::Friends, PanelType::Mail,  PanelType::SignIn, PanelType::Exchange,
                              PanelType::Chat,    PanelType::Gacha, PanelType::Rank,   PanelType::AccountInfo};
  long frames = 0;
  int games = 0;
  std::set<MsgID> sentAway;
  std::unique_ptr<test::Journey> game;
  const auto enter = [&] {
    game.reset();
    game = std::make_unique<test::Journey>();
    game->expectMissing("");
    game->enterAs();
    ++games;
    // A few panels at a time, so that each game has others below the one on top.
    for (int i = 0; i < 4; ++i) game->open(panels[static_cast<size_t>(hostile.roll(std::size(panels)))]);
  };
  for (int round = 0; round < rounds; ++round) {
    std::vector<MsgID> ids = CommRecvFactory::getIds();
    std::ranges::shuffle(ids, hostile.random());
    for (const MsgID id : ids) {
      if (!game || game->views().getRuningSceneType() != SceneType::Home) enter();
      for (int i = 0; i < kFramesForEachId; ++i) deliver(id, bodyFor(hostile, prototypesOf(types, id)));
      frames += kFramesForEachId;
      game->step();
      if (game->views().getRuningSceneType() != SceneType::Home) sentAway.insert(id);
    }
  }
  game->wait(2);
  game.reset();
  std::string away;
  for (const MsgID id : sentAway) away += " " + std::to_string(id);
  std::printf("fuzz %u: %ld frames to %d games in the town, %d for each handled id; these sent it away:%s\n", gSeed,
              frames, games, kFramesForEachId * rounds, away.c_str());
}

/// A screen of one of the game modes, and the way a test opens it from the town.
struct ModeScreen {
  std::string_view name;
  std::function<void(test::Journey&)> open;
  std::function<bool(test::Journey&)> isOpen;
};

void openScene(test::Journey& game, SceneType type) {
  game.views().showScene(type);
  game.waitForScene(type);
  game.settle();
}

void openPanel(test::Journey& game, PanelType type, const engine::Value& argument = {}) {
  game.open(type, argument);
  game.settle();
}

std::function<bool(test::Journey&)> panelShows(PanelType type) {
  return [type](test::Journey& game) { return game.isOpen(type); };
}

std::function<bool(test::Journey&)> sceneShows(SceneType type) {
  return [type](test::Journey& game) { return game.views().getRuningSceneType() == type; };
}

/// The team battle's own team page: a team founded for its first target, by touches, unless the player is in one.
void foundTeam(test::Journey& game) {
  openPanel(game, PanelType::Teamwar);
  // What the hostile frames left may show neither page: the fuzzing goes on over whatever does show.
  for (int frame = 0;
       frame < 300 && game.findEvery<TeamwarSelectCell>().empty() && game.findEvery<TeamwarMainCell>().empty();
       ++frame) {
    game.step();
  }
  const auto targets = game.findEvery<TeamwarSelectCell>();
  if (targets.empty()) return;
  game.tap(targets.front());
  game.settle();
  if (lumo::Widget* found = game.find("btn_create", targets.front())) game.tap(found);
  game.settle();
}

const std::vector<ModeScreen>& modeScreens() {
  static const std::vector<ModeScreen> kScreens = {
      {"arena", [](auto& game) { openScene(game, SceneType::Arena); }, sceneShows(SceneType::Arena)},
      {"arena records",
       [](auto& game) {
         openScene(game, SceneType::Arena);
         openPanel(game, PanelType::ArenaPKRecord);
       },
       panelShows(PanelType::ArenaPKRecord)},
      {"tower", [](auto& game) { openPanel(game, PanelType::Tower); }, panelShows(PanelType::Tower)},
      {"tower hosting",
       [](auto& game) {
         openPanel(game, PanelType::Tower);
         openPanel(game, PanelType::TowerHost, engine::Value(1));
       },
       panelShows(PanelType::TowerHost)},
      {"world boss hall",
       [](auto& game) {
         // Through the adventures, whose card of the boss brings the activity that the entry and the hall read.
         game.tap("btn_entrust");
         game.waitForPanel(PanelType::ActivityStory);
         game.settle();
         for (int page = 0; page < 3 && !game.findText("Phoenix feathers"); ++page) {
           game.tap("btn_arrow_right");
           game.settle();
         }
         game.tapText("Phoenix feathers");
         game.waitForPanel(PanelType::WorldBossEntry);
         game.settle();
         game.tap("btn_fight");
         game.waitForScene(SceneType::WorldBoss);
         game.settle();
       },
       sceneShows(SceneType::WorldBoss)},
      {"guard", [](auto& game) { openPanel(game, PanelType::Guard); }, panelShows(PanelType::Guard)},
      {"escort", [](auto& game) { openPanel(game, PanelType::Escort); }, panelShows(PanelType::Escort)},
      {"escort detection",
       [](auto& game) {
         openPanel(game, PanelType::Escort);
         openPanel(game, PanelType::EscortDetect);
       },
       panelShows(PanelType::EscortDetect)},
      {"escort records",
       [](auto& game) {
         openPanel(game, PanelType::Escort);
         openPanel(game, PanelType::EscortRecordList);
       },
       panelShows(PanelType::EscortRecordList)},
      {"team targets", [](auto& game) { openPanel(game, PanelType::Teamwar); }, panelShows(PanelType::Teamwar)},
      {"team page", foundTeam, panelShows(PanelType::Teamwar)},
      {"dice board", [](auto& game) { openPanel(game, PanelType::Rich); }, panelShows(PanelType::Rich)},
      {"events", [](auto& game) { openPanel(game, PanelType::OPActivity); }, panelShows(PanelType::OPActivity)},
      {"seven-day login", [](auto& game) { openPanel(game, PanelType::SevenLogin); },
       panelShows(PanelType::SevenLogin)},
  };
  return kScreens;
}

class FuzzModes : public testing::TestWithParam<size_t> {};

// Every handled id, with one mode's screen open: hostile bodies of the usual kind, then each of the values that a count
// kept in too small a type reaches (2^31, 2^32-1, 2^64-1) in each integer field alone and then in all of them at once.
TEST_P(FuzzModes, FramesToTheScreen) {
  constexpr uint64_t kExtremes[] = {uint64_t{1} << 31, 0xFFFF'FFFF, ~uint64_t{0}};
  const ModeScreen& screen = modeScreens()[GetParam()];
  const auto types = test::messagesById({""});
  test::Hostile hostile(gSeed + 6 + static_cast<uint32_t>(GetParam()));
  const int randomFrames = std::max(1, gCount / 20);
  std::unique_ptr<test::Journey> game;
  int openings = 0;
  long frames = 0;
  const auto enter = [&] {
    game.reset();
    game = std::make_unique<test::Journey>();
    game->expectMissing("");
    game->enterAs();
    screen.open(*game);
    ++openings;
    return screen.isOpen(*game);
  };
  // Twice over the ids, each time in another order: what one message leaves in a model, another shows. Between the
  // two the screen is opened anew over what the first left, as a player who comes back to it would see it.
  std::vector<MsgID> ids = CommRecvFactory::getIds();
  const size_t handled = ids.size();
  for (size_t i = 0; i < handled; ++i) ids.push_back(ids[i]);
  std::ranges::shuffle(ids.begin(), ids.begin() + static_cast<ptrdiff_t>(handled), hostile.random());
  std::ranges::shuffle(ids.begin() + static_cast<ptrdiff_t>(handled), ids.end(), hostile.random());
  for (size_t sent = 0; sent < ids.size(); ++sent) {
    const MsgID id = ids[sent];
    if (sent == handled && game) {
      // Over what the hostile frames left, the way to the screen may well be shut; then a new game opens it.
      testing::TestPartResultArray shut;
      const testing::ScopedFakeTestPartResultReporter quiet(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &shut);
      game->views().showScene(SceneType::Home);
      if (game->waitForScene(SceneType::Home, 10) && game->settle()) {
        screen.open(*game);
        ++openings;
      }
    }
    if (!game || !screen.isOpen(*game)) {
      ASSERT_TRUE(enter()) << "the " << screen.name << " screen did not open";
    }
    const std::vector<const Message*> prototypes = prototypesOf(types, id);
    for (int i = 0; i < randomFrames; ++i) deliver(id, bodyFor(hostile, prototypes));
    frames += randomFrames;
    game->step();
    if (!screen.isOpen(*game)) continue;
    // A count that the other fields would make up for shows only when it alone is extreme; the last frame, with all
    // of them extreme, is what the models keep for the screens that the ids after it bring up.
    for (const Message* prototype : prototypes) {
      const int fields = hostile.integerFields(*prototype);
      for (const uint64_t value : kExtremes) {
        for (int only = 0; only < fields; ++only) deliver(id, hostile.extreme(*prototype, value, only));
        frames += fields;
      }
      for (const uint64_t value : kExtremes) deliver(id, hostile.extreme(*prototype, value));
      frames += std::ssize(kExtremes);
    }
    game->step();
  }
  game->wait(2);
  game.reset();
  std::printf("fuzz %u: %ld frames to the %s screen, opened %d times\n", gSeed, frames,
              std::string(screen.name).c_str(), openings);
}

INSTANTIATE_TEST_SUITE_P(Modes, FuzzModes, testing::Range(size_t{0}, modeScreens().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           std::string name;
                           for (const char c : modeScreens()[info.param].name) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

TEST(Fuzz, RequestsToTheServer) {
  test::TestServer server;
  server.createRole(test::Journey::kVeteran);
  server.createRole("victim", "Vic");
  const auto stored = [&server] {
    test::SavedPlayer player = server.player("victim");
    return player;
  };
  const test::SavedPlayer before = stored();
  const auto requests = test::messagesById({"_C", "_CS"});
  test::Hostile hostile(gSeed + 2);
  hostile.addId(before.id());

  auto attacker = std::make_unique<test::Bot>(server);
  const uint64_t attackerId = attacker->enterAs(test::Journey::kVeteran);
  hostile.addId(attackerId);
  const int total = gCount * 5;
  std::set<uint16_t> served;
  std::map<uint32_t, int> codes;
  int reconnections = 0;
  auto request = requests.begin();
  for (int i = 0; i < total; ++i, ++request) {
    if (request == requests.end()) request = requests.begin();
    const auto& [id, types] = *request;
    const Message& prototype =
        *MessageFactory::generated_factory()->GetPrototype(types[static_cast<size_t>(hostile.roll(types.size()))]);
    // The login itself is left to the others: a session that logs in anew is no longer the one under test.
    if (hostile.chance(2)) {
      // Damaged framing leaves the stream out of step, so that nothing more on it would be answered: the attacker
      // comes back on a new connection, as a client would.
      attacker->sendBytes(hostile.damage(test::frame(id, hostile.body(prototype))));
      attacker = std::make_unique<test::Bot>(server);
      attacker->enterAs(test::Journey::kVeteran);
      ++reconnections;
    } else {
      const uint32_t code = attacker->send(id, hostile.body(prototype));
      const bool notServed = code == server::genericError(id);
      ++codes[notServed ? 255 : code];
      if (!notServed) served.insert(id);
    }
    if (attacker->isClosed()) {
      ASSERT_TRUE(server.isRunning());
      attacker = std::make_unique<test::Bot>(server);
      attacker->enterAs(test::Journey::kVeteran);
      ++reconnections;
    }
  }
  attacker.reset();
  ASSERT_TRUE(server.isRunning());
  std::string difference;
  google::protobuf::util::MessageDifferencer differ;
  differ.ReportDifferencesToString(&difference);
  EXPECT_TRUE(differ.Compare(before, stored())) << "the second player changed:\n" << difference;
  std::printf(
      "fuzz %u: %d requests to the server under %zu ids, %zu of them served; %d new connections; %d answered, "
      "%d refused as not served or not decoded, %zu other refusals\n",
      gSeed, total, requests.size(), served.size(), reconnections, codes[0], codes[255],
      static_cast<size_t>(total) - codes[0] - codes[255]);
}

TEST(Fuzz, Archives) {
  test::Hostile hostile(gSeed + 3);
  const std::vector<std::string> archives = {
      test::makeZip({{"a.txt", "alpha"}, {"dir/", ""}, {"dir/b.bin", std::string(3000, 'b')}}, true),
      test::makeZip({{"plain", "stored"}, {"../up", "x"}, {"/abs", "x"}, {"a/../../x", "x"}}),
      test::makeBomb("zeros", size_t{8} << 20, 100, {{"first", "1"}}),
      test::makeBomb("dir/zeros", size_t{2} << 20, size_t{2} << 20),
  };
  const engine::ZipLimits limits{.mostBytes = size_t{4} << 20, .mostRatio = 200};
  const int count = std::max(20, gCount / 5);
  int opened = 0, unpacked = 0;
  for (int i = 0; i < count; ++i) {
    const test::TempFolder folder;
    const fs::path out = folder.path() / "out";
    const auto zip =
        engine::ZipReader::openMemory(hostile.damage(archives[static_cast<size_t>(hostile.roll(archives.size()))]));
    if (!zip) continue;
    ++opened;
    for (size_t entry = 0; entry < zip->getEntryCount(); ++entry) zip->read(entry);
    const bool whole = zip->extractAll(out, {}, limits);
    unpacked += whole;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename());
    EXPECT_TRUE(left.empty() || left == std::vector<std::string>{"out"}) << "something escaped its folder";
    if (!whole) {
      EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << "a refused archive left files";
    }
  }
  std::printf("fuzz %u: %d damaged archives, %d of which opened and %d unpacked\n", gSeed, count, opened, unpacked);
}

TEST(Fuzz, TablesLayoutsAndMarkup) {
  test::Game game;
  game.expectMissing("");
  game.launchBare();
  test::Hostile hostile(gSeed + 4);
  const int count = std::max(20, gCount / 20);

  // Tables: real ones, with damaged bytes or hostile cells.
  std::vector<std::pair<std::string, std::string>> tables;
  const std::optional<std::string> config =
      engine::Files::getInstance().read(lumo::LumoMgr::getInstance()->getXmlFullPath("cfg.zip"));
  ASSERT_TRUE(config.has_value());
  const auto archive = engine::ZipReader::openMemory(*config);
  ASSERT_TRUE(archive);
  for (size_t i = 0; i < archive->getEntryCount(); ++i) {
    if (auto text = archive->read(i)) tables.emplace_back(archive->getEntryName(i), std::move(*text));
  }
  ASSERT_FALSE(tables.empty());
  /// A copy of the text with some attribute values replaced by hostile ones.
  const auto spoil = [&hostile](std::string text) {
    if (hostile.chance(30)) return hostile.damage(std::move(text));
    for (int i = 1 + hostile.roll(20); i > 0; --i) {
      const size_t at = text.find("=\"", static_cast<size_t>(hostile.roll(text.size() + 1)));
      const size_t end = at == std::string::npos ? at : text.find('"', at + 2);
      if (end == std::string::npos) continue;
      std::string value = hostile.chance(50) ? hostile.text() : std::to_string(hostile.roll(2) ? 1e30 : -2147483649.0);
      std::ranges::replace(value, '"', '\'');
      text.replace(at + 2, end - at - 2, value);
    }
    return text;
  };
  for (int i = 0; i < count; ++i) {
    const auto& [name, text] = tables[static_cast<size_t>(hostile.roll(tables.size()))];
    CfgMgr::getInstance()->getXmlMgr()->parseTable(name, spoil(text));
  }

  // Layouts: every one that the game has, spoilt the same way, read and shown for a frame.
  std::vector<std::string> layouts;
  const std::string known = "bag/item_list.xml";
  const std::string knownPath =
      engine::Files::getInstance().resolve(lumo::LumoMgr::getInstance()->getLxmlFullPath(known));
  ASSERT_FALSE(knownPath.empty());
  for (const auto& entry : fs::recursive_directory_iterator(knownPath.substr(0, knownPath.size() - known.size()))) {
    if (entry.path().extension() == ".xml") layouts.push_back(entry.path());
  }
  ASSERT_FALSE(layouts.empty());
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    const std::optional<std::string> text =
        engine::Files::getInstance().read(layouts[static_cast<size_t>(hostile.roll(layouts.size()))]);
    if (!text) continue;
    const engine::Handle<lumo::LXMLData> data = lumo::LXMLData::create(spoil(*text));
    if (!data->getError().empty()) continue;
    lumo::WidgetReader* reader = lumo::WidgetReader::create();
    if (lumo::Widget* root = reader->readChildNode(data->getXml().first_node())) {
      game.scene().addChild(root);
      game.step();
      root->removeFromParent();
      ++shown;
    }
  }

  // Mark-up.
  for (int i = 0; i < count * 5; ++i) {
    RichLabel* label = RichLabel::create();
    label->setText(hostile.markup());
    game.scene().addChild(label);
    game.step();
    label->removeFromParent();
  }
  CfgMgr::destroy();
  std::printf("fuzz %u: %d spoilt tables, %d layouts of which %d showed, %d mark-up texts\n", gSeed, count, count,
              shown, count * 5);
}

TEST(Fuzz, JsonReplies) {
  test::Stage stage;
  test::WebPeer web;
  test::Hostile hostile(gSeed + 5);
  NetSettings::replace(NetSettings{{web.url("/first"), web.url("/second")}, web.url("/tag/"), "c2VjcmV0", {}});
  stage.atEnd([] {
    Http::destroy();
    HttpComm::destroy();
    DataMgr::destroy();
    BundleMgr::destroy();
    NetSettings::replace(std::nullopt);
  });
  const int count = std::max(20, gCount / 20);
  for (int i = 0; i < count; ++i) {
    web.answer(hostile.json(), hostile.chance(90) ? 200 : 500);
    HttpComm& comm = *HttpComm::getInstance();
    switch (hostile.roll(3)) {
      case 0: comm.getServerList({}, nullptr); break;
      case 1: comm.getServerTag({}, nullptr); break;
      default: comm.getUpdateInfo({}, nullptr); break;
    }
    stage.await([&] {
      stage.step();
      return !engine::HttpClient::getInstance().isBusy() && !(Http::existing() && Http::existing()->isBusy());
    });
  }
  std::printf("fuzz %u: %d JSON replies\n", gSeed, count);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED COUNT\n", argv[0]);
    return 2;
  }
  velmora::gSeed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  velmora::gCount = std::max(1, std::atoi(argv[2]));
  // Hostile input fills the logs with the errors that it should: they are printed only with VELMORA_LOG set.
  if (!std::getenv("VELMORA_LOG")) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char*, int, const std::string&) {});
  }
  return RUN_ALL_TESTS();
}
