// The stand-in for the game server and the two HTTP services. It listens on loopback only.

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "Classes/comm/NetSettings.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "control.pb.h"
#include "devkit/server/ControlChannel.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/net/Control.h"
#include "devkit/server/net/Sharing.h"
#include "engine/platform/Files.h"

namespace {

struct Options {
  std::string assets;
  std::string database;
  std::optional<uint16_t> httpPort;
  std::optional<uint16_t> gamePort;
  uint32_t seed = std::random_device()();
  bool controlled = false;
  bool shared = false;
};

/// The port of "http://host:port/...", or 0.
uint16_t portOf(const std::string& url) {
  uint16_t port = 0;
  std::sscanf(url.c_str(), "http://%*[^:/]:%hu", &port);
  return port;
}

/// `failure` learns the ports that it means to take as soon as they are known, for a reply that says why it cannot.
void serve(const Options& options, server::control::Reply& failure) {
  engine::Files& files = engine::Files::getInstance();
  files.setPackagedRoot(options.assets);
  files.setSearchPaths({"assets/zh-cn/"});
  velmora::CfgMgr::getInstance()->parse("config/cfg.zip");
  const velmora::NetSettings& settings = velmora::NetSettings::current();
  if (velmora::cfgRows<velmora::RoleCfg>().empty() || settings.tagCredential.empty()) {
    throw std::runtime_error("no tables or no network settings below " + options.assets);
  }

  // Both services share one port here, so the settings must send the client to that one port for all of them.
  const uint16_t usualHttpPort = portOf(settings.adminUrls[0]);
  for (const std::string& url : {settings.adminUrls[1], settings.tagUrl}) {
    if (portOf(url) != usualHttpPort) throw std::runtime_error("the network settings name two ports: " + url);
  }
  const uint16_t gamePort = options.gamePort.value_or(usualHttpPort + 1);
  const uint16_t httpPort = options.httpPort.value_or(usualHttpPort);
  failure.set_game_port(gamePort);
  failure.set_http_port(httpPort);
  // A shared server takes its meeting place first, where a second one started at the same moment then finds it.
  std::optional<server::Sharing::Place> meeting;
  if (options.shared) meeting.emplace(options.database);
  server::World world(options.database, server::allRoutes(), options.seed);
  server::Server server(world, settings.checkKey, gamePort);
  server::WebServices web(server, world.database(), settings.tagCredential, httpPort);
  std::optional<server::Sharing> sharing;
  if (meeting) sharing.emplace(server, web, std::move(*meeting));
  std::optional<server::Control> control;
  if (options.controlled) {
    failure.Clear();  // from here on the control channel answers for itself
    control.emplace(world, server, web,
                    sharing ? std::function<void()>([&sharing] { sharing->starterLeft(); }) : nullptr);
  }
  try {
    server.run();
  } catch (...) {
    server.stop();  // lets the other threads end
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app("The stand-in server of VelMoRa");
  app.add_option("--assets", options.assets, "The built asset tree")->required();
  app.add_option("--database", options.database, "The SQLite file; made when missing")->required();
  app.add_option("--http-port", options.httpPort, "By default that of the network settings; 0 takes a free one");
  app.add_option("--game-port", options.gamePort, "By default the one after that; 0 takes a free one");
  app.add_option("--seed", options.seed, "Of everything that is left to chance");
  app.add_flag("--controlled", options.controlled,
               "Take commands from the socket on the standard input, and end with it");
  app.add_flag("--shared", options.shared,
               "Let other copies of the game join, at the database's meeting place; end when the last copy has gone")
      ->needs("--controlled");
  CLI11_PARSE(app, argc, argv);

  server::control::Reply failure;
  try {
    serve(options, failure);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "server: %s\n", error.what());
    // The one who started it learns why in place of the greeting that it waits for, with the ports meant.
    if (options.controlled && failure.ByteSizeLong() > 0) {
      failure.set_error(error.what());
      server::ControlChannel(STDIN_FILENO).write(failure);
    }
    return 1;
  }
}
