#include <gmock/gmock.h>

#include <set>
#include <vector>

#include "Classes/comm/MsgID.h"
#include "Classes/comm/messages/CommSendFactory.h"
#include "devkit/server/modules/Modules.h"

namespace {

using namespace velmora;

/// Requests that the client can build but that no screen sends, so the server has no reason to hear them.
const std::set<MsgID> kNeverSent{eMessageHero_ChangeState_C, eMessageItem_GetItemInfo_C, eMessageMail_RemoveMail_C};

TEST(Routes, EveryRequestThatTheClientSendsIsServed) {
  const server::Routes routes = server::allRoutes();
  std::vector<MsgID> unserved;
  std::vector<MsgID> sentAfterAll;
  for (const MsgID id : CommSendFactory::getIds()) {
    const bool served = routes.requests.contains(id);
    if (!served && !kNeverSent.contains(id)) unserved.push_back(id);
    if (served && kNeverSent.contains(id)) sentAfterAll.push_back(id);
  }
  EXPECT_THAT(unserved, testing::IsEmpty()) << "a request that a screen sends needs a module that serves it";
  EXPECT_THAT(sentAfterAll, testing::IsEmpty()) << "a served request is no longer one that nothing sends";

  // And the server hears nothing that the client cannot build.
  const std::vector<MsgID> built = CommSendFactory::getIds();
  for (const auto& [id, route] : routes.requests) EXPECT_TRUE(std::ranges::binary_search(built, id)) << id;
}

}  // namespace
