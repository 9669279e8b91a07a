/*
 * Checks that a summons bringing a hero of three stars is announced to other players, and that
 * lesser ones are not. One bot draws until such a hero comes, while a second one listens and
 * compares after each draw.
 */
#include <gtest/gtest.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"
#include "utils.pb.h"

namespace {
namespace bulletins {

using namespace velmora;
namespace role = msg::role;

constexpr uint32_t kRoyalSummons = 3;

TEST(Bulletins, AHeroOfThreeStarsRecruitedIsToldToEveryoneInTheGame) {
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  test::TestServer server;
  server.createRole("ann", "Ann");
  server.createRole("bob", "Bob");
  server.edit("ann", [](test::SavedPlayer& player) {
    (*player.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::Money)] = 100'000;
  });
  test::Bot ann{server};
  test::Bot bob{server};
  ann.enterAs("ann");
  bob.enterAs("bob");

  role::MessageRoleGachaRequest draw;
  draw.set_gachaid(kRoyalSummons);
  draw.set_method(role::MessageRoleGachaRequest::eMethod_Pay);
  bool recruited = false;
  // The summons now and then brings a hero of three stars; the others are told of nothing.
  for (int summons = 0; summons < 200 && !recruited; ++summons) {
    ASSERT_EQ(ann.send(draw), 0u);
    const auto reply = ann.got<role::MessageRoleGachaResponse>();
    for (const auto& reward : reply.rewards()) {
      const RoleCfg* hero = reward.type() == msg::Resource::eResourceType_Hero
                                ? cfgRow<RoleCfg>(static_cast<int>(reward.object()))
                                : nullptr;
      // Keeps a hit from an earlier reward, which a later one in the same draw would otherwise
      // undo.
      recruited = recruited || (hero && hero->getStar() >= 3);
    }
    // Bob sends nothing himself, so he has to poll for what was pushed to him.
    bob.poll();
    const auto heard = bob.inboxIds();
    const bool told = std::ranges::find(heard, eMessageUtils_Bulletin_S) != heard.end();
    // Checked in both directions: no bulletin without such a hero, and none missing when he comes.
    ASSERT_EQ(told, recruited) << "summons " << summons;
  }
  ASSERT_TRUE(recruited);
  const auto bulletin = bob.got<msg::utils::MessageUtilsBulletin>();
  EXPECT_EQ(bulletin.message(), "Ann has recruited a hero of three stars!");
  EXPECT_TRUE(bulletin.showinchat());
  CfgMgr::destroy();
}

}  // namespace bulletins
}  // namespace
