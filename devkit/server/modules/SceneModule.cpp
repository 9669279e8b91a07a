#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "devkit/server/modules/Modules.h"
#include "scene.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace scene = msg::scene;

constexpr uint32_t kTown = 1;

void enterTown(Call& call) {
  const SceneCfg& town = need(cfgRow<SceneCfg>(kTown), scene::eErrorcodeScene_InvalidScene);
  const Session::Spot spot{rules::cellAt(town.getBornpos(), 0, 0), rules::cellAt(town.getBornpos(), 0, 1)};
  call.session.inTown = spot;

  scene::MessageEnterScene arrival;
  arrival.set_sceneid(kTown);
  arrival.set_resource(kTown);
  arrival.set_pos_x(spot.x);
  arrival.set_pos_y(spot.y);
  call.send(arrival);
  call.send(scene::MessageUnitList());
}

}  // namespace

void addSceneRoutes(Routes& routes) { routes.onEnter.emplace_back(enterTown); }

}  // namespace server
