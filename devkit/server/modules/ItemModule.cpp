#include "Classes/model/vo/ItemTypeEnum.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/modules/Modules.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;

/// The one reply that lists every item holds what the heroes wear first, as their screens need it, and then the bag's
/// stacks in the order they came, as far as one frame has room; the bag shows no more places than it has anyway. Those
/// beyond stay the player's, and are listed once the bag makes room for them.
void listItems(Call& call) {
  msg::item::MessageItemDetailInfos reply;
  ListRoom room(reply);
  const auto& items = call.player().data.items();
  for (const bool worn : {true, false}) {
    for (const Item& item : items) {
      if ((item.base().place() != kPlaceBag) != worn) continue;
      if (!room.take(item)) continue;
      *reply.add_items() = item;
    }
  }
  call.send(reply);
}

}  // namespace

void addItemRoutes(Routes& routes) { routes.add(eMessageItem_DetailInfos_C, listItems); }

VELMORA_SERVER_ROUTES(addItemRoutes);

}  // namespace server
