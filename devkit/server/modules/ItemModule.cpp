#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/forge/ForgeRoutes.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;

void listItems(Call& call) {
  msg::item::MessageItemDetailInfos reply;
  *reply.mutable_items() = call.player().data.items();
  call.send(reply);
}

}  // namespace

void addItemRoutes(Routes& routes) {
  routes.add(eMessageItem_DetailInfos_C, listItems);
  addEnhanceRoutes(routes);
  addExtraRoutes(routes);
  addGemRoutes(routes);
  addTreasureRoutes(routes);
  addUpgradeRoutes(routes);
}

}  // namespace server
