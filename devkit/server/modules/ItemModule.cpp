#include "devkit/server/modules/Modules.h"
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

void addItemRoutes(Routes& routes) { routes.add(eMessageItem_DetailInfos_C, listItems); }

VELMORA_SERVER_ROUTES(addItemRoutes);

}  // namespace server
