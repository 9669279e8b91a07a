/*
 * Plays the escort feature end to end against a test server: two bots send requests, and the tests
 * compare the replies, the refusal codes and the saved balances. The tests move the server's clock
 * forward by a voyage's length instead of waiting for it. A cargo goes from idle to under way to
 * paid, and what may be asked depends on that state, so the order of the sends matters. A robbery
 * and its revenge add a battle: the server deals it, fightOut plays it in the simulation, and the
 * reported outcome brings the final reply.
 */
#include <gmock/gmock.h>

#include "Classes/base/ViewFunc.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/BagRules.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "battle.pb.h"
#include "escort.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace escort = msg::escort;
namespace battle = msg::battle;
using Property = PropertyTypeEnum;

// googletest builds a new fixture for each test, so money, cargo and clock changes do not carry
// over from one test to the next.
class Escort : public testing::Test {
 protected:
  Escort() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.setClock(1'800'000'000);
    server.createRole("pirate", "Pirate");
    // The feature is opened on the saved role before he enters, since the robbery test has him
    // send out a cargo of his own.
    server.edit("pirate", [](test::SavedPlayer& role) { role.add_features(static_cast<uint32_t>(ViewFunc::Escort)); });
    veteranId = veteran.enterAs("veteran");
    pirateId = pirate.enterAs("pirate");
  }
  // The body runs before the members are destroyed, so the server and the bots go after the tables
  // and cannot count on them while they do.
  ~Escort() override { CfgMgr::destroy(); }

  // Uses EXPECT because the fatal ASSERT macros return without a value and so do not compile in a
  // function that returns one.
  static escort::MessageGetEscortInfoResponse info(test::Bot& bot) {
    EXPECT_EQ(bot.send(eMessageEscort_GetEscortInfo_C), 0u);
    return bot.got<escort::MessageGetEscortInfoResponse>();
  }

  /// Fights the dealt battle with auto fight on and reports it.
  template <class Dealt>
  static battle::MessageBattleResultResponse fightOut(test::Bot& bot, EnumBattleType type) {
    // The request that deals the battle must have been answered already; Dealt is the type of that
    // answer.
    const auto dealt = bot.got<Dealt>();
    // The same zone loads the simulation and names the level in the report, so both speak of one
    // battle.
    const auto zone = static_cast<uint32_t>(rules::optionInt("escortzoneid"));
    BattleEntry entry{.type = type, .zoneId = zone};
    entry.read(dealt);
    BattleSimulation fought;
    EXPECT_TRUE(fought.load(entry));
    fought.setAutoFight(true);
    EXPECT_TRUE(fought.runToEnd());
    battle::MessageBattleResultRequest report;
    report.set_levelid(zone);
    report.set_result(static_cast<battle::BattleResult>(fought.getResult()));
    report.set_grade(fought.calcResultStar());
    // The orders recorded in the fight go into the report under their own index, casters in the
    // order they acted, next to the result and the grade that came of them.
    for (const auto& [index, casters] : fought.getOrders()) {
      auto& order = *report.add_orders();
      order.set_index(index);
      for (const uint32_t caster : casters) order.add_orderlist(caster);
    }
    EXPECT_EQ(bot.send(report), 0u);
    return bot.got<battle::MessageBattleResultResponse>();
  }

  // Widened before the multiplication, so the product is made in 64 bits and adds to the clock
  // without a cast: 30 minutes would give 1800.
  int64_t voyageSeconds(uint32_t quality) const { return int64_t{rules::escortMinutes(quality)} * 60; }

  // Must stay above the bots: members are built in this order and destroyed in reverse, so the
  // server outlives the bots that refer to it.
  test::TestServer server;
  test::Bot veteran{server};
  test::Bot pirate{server};
  uint64_t veteranId = 0;
  uint64_t pirateId = 0;
};

TEST_F(Escort, TheCargoIsRefreshedFreeThenForMoneyAndPaysWhenItArrives) {
  const auto idle = info(veteran);
  EXPECT_EQ(idle.status(), 0u);
  EXPECT_EQ(idle.quality(), 1u);
  const uint32_t money = server.balance("veteran", Property::Money);
  const int free = rules::optionInt("escortfreerefresh");
  uint32_t quality = 1;
  // Runs one refresh past the free ones: with 3 free, refresh goes 0 to 3 and the fourth is paid.
  // Quality 5 ends it early.
  for (int refresh = 0; refresh <= free && quality < 5; ++refresh) {
    ASSERT_EQ(veteran.send(eMessageEscort_RefreshCargo_C), 0u);
    const auto refreshed = veteran.got<escort::MessageRefreshCargoResponse>();
    EXPECT_EQ(refreshed.times(), static_cast<uint32_t>(refresh + 1));
    // A refresh may leave the quality as it is but never lowers it.
    EXPECT_GE(refreshed.quality(), quality);
    quality = refreshed.quality();
    if (refresh < free) {
      EXPECT_EQ(server.balance("veteran", Property::Money), money) << "free";
    }
  }
  // Below 5 the loop can only have ended by its count, so the paid refresh did take place. At 5 it
  // may have stopped while still free, and nothing can be said of the money.
  if (quality < 5) {
    EXPECT_LT(server.balance("veteran", Property::Money), money) << "paid past the free ones";
  }

  ASSERT_EQ(veteran.send(eMessageEscort_StartEscort_C), 0u);
  const auto started = veteran.got<escort::MessageStartEscortResponse>();
  EXPECT_EQ(started.status(), 1u);
  EXPECT_EQ(started.escorttimes(), 1u);
  // Refreshing and starting are both refused under way, but with different codes.
  EXPECT_EQ(veteran.send(eMessageEscort_RefreshCargo_C), escort::eErrorcodeEscort_Escorting1);
  EXPECT_EQ(veteran.send(eMessageEscort_StartEscort_C), escort::eErrorcodeEscort_Escorting2);
  EXPECT_EQ(veteran.send(eMessageEscort_GetReward_C), escort::eErrorcodeEscort_EscortNotEnd);
  // Still 1 after the second start above, since a refused start does not count.
  EXPECT_EQ(server.deedsCounted("veteran", server::QuestGoal::Escorts), 1u) << "as it sets out; once";
  ASSERT_EQ(veteran.send(eMessageEscort_GetCargoInfo_C), 0u);
  EXPECT_EQ(veteran.got<escort::MessageGetCargoInfoResponse>().quality(), quality);

  // Lands exactly on the last second of the voyage, so arrival includes that second. The length
  // depends on the quality the refreshes ended with.
  server.setClock(server.clock() + voyageSeconds(quality));
  const uint32_t gold = server.balance("veteran", Property::GameCoin);
  ASSERT_EQ(veteran.send(eMessageEscort_GetReward_C), 0u);
  const auto paid = veteran.got<escort::MessageGetRewardResponse>();
  EXPECT_EQ(paid.robbedtimes(), 0u);
  EXPECT_EQ(paid.status(), 0u);
  EXPECT_GT(server.balance("veteran", Property::GameCoin), gold);
  EXPECT_EQ(veteran.send(eMessageEscort_GetReward_C), escort::eErrorcodeEscort_EscortNot1) << "paid once";
  EXPECT_EQ(info(veteran).quality(), 1u) << "the next cargo starts plain";
}

TEST_F(Escort, ABagWhoseStacksFillEveryPlaceRefusesTheRewardAndKeepsTheCargoWaiting) {
  // The bag holds one item, in stacks of its row's size: one place short of full, then full.
  const auto fillBag = [this](uint32_t places) {
    // A count of size * (places - 1) + 1 needs exactly that many places: with size 99 and 3 places
    // it is 199, two full stacks and one over.
    server.edit("veteran", [places](test::SavedPlayer& role) {
      msg::item::ItemDetailInfo stack;
      int32_t size = 0;
      // The last stacking item in the bag wins. On later calls that is the stack left by the call
      // before, so the helper can be repeated.
      for (const auto& item : role.items()) {
        const ItemCfg* row = cfgRow<ItemCfg>(item.base().baseid());
        if (item.base().place() == kPlaceBag && row && row->getNum() > 1) {
          stack = item;
          size = row->getNum();
        }
      }
      // Leaves only this inner lambda when it fails; the test itself runs on.
      ASSERT_GT(size, 1) << "the veteran has an item that stacks";
      auto& items = *role.mutable_items();
      // The chosen stack was copied above, so it survives this. Items kept elsewhere than in the
      // bag stay.
      items.erase(
          std::remove_if(items.begin(), items.end(), [](const auto& item) { return item.base().place() == kPlaceBag; }),
          items.end());
      // Two stacks of the same item, the last one part full.
      stack.mutable_base()->set_count(static_cast<uint32_t>(size) * (places - 1) + 1);
      *role.add_items() = stack;
    });
  };
  ASSERT_EQ(veteran.send(eMessageEscort_StartEscort_C), 0u);
  server.setClock(server.clock() + voyageSeconds(1));

  // Goes from overfull down to one free place with the same cargo, which works only because a
  // refusal leaves it unpaid.
  fillBag(static_cast<uint32_t>(rules::kBagPlaces) + 1);
  EXPECT_EQ(veteran.send(eMessageEscort_GetReward_C), escort::eErrorcodeEscort_BagNotEnough) << "more than full";
  fillBag(static_cast<uint32_t>(rules::kBagPlaces));
  EXPECT_EQ(veteran.send(eMessageEscort_GetReward_C), escort::eErrorcodeEscort_BagNotEnough) << "every place filled";
  EXPECT_EQ(info(veteran).status(), 1u);

  fillBag(static_cast<uint32_t>(rules::kBagPlaces) - 1);
  EXPECT_EQ(veteran.send(eMessageEscort_GetReward_C), 0u) << "one place free";
}

TEST_F(Escort, ARobberyTakesLootTheOwnerKeepsItAndAvengesItOnceTheCargoHasArrived) {
  ASSERT_EQ(pirate.send(eMessageEscort_StartEscort_C), 0u);
  // Nothing has been detected yet and the request names no owner.
  EXPECT_EQ(veteran.send(battle::MessageStartRobRequest()), battle::eErrorcodeBattle_TargetInvalid) << "not found yet";

  ASSERT_EQ(veteran.send(eMessageEscort_Detect_C), 0u);
  const auto found = veteran.got<escort::MessageDetectResponse>();
  ASSERT_GT(found.cargos_size(), 1) << "the pirate's cargo and invented ones";
  EXPECT_EQ(found.cargos(0).id(), pirateId) << "real cargos first";
  EXPECT_EQ(found.detecttimes(), 1u);

  battle::MessageStartRobRequest rob;
  rob.set_owner(veteranId);
  // The veteran's own id is refused as a target.
  EXPECT_EQ(veteran.send(rob), battle::eErrorcodeBattle_TargetCanNotRobbed);
  rob.set_owner(pirateId);
  ASSERT_EQ(veteran.send(rob), 0u);
  EXPECT_EQ(veteran.got<escort::MessageNotifyRobTimes>().times(), 1u);
  const auto won = fightOut<battle::MessageStartRobResponse>(veteran, EnumBattleType::EscortRob);
  ASSERT_EQ(won.result(), battle::eBattleResult_Win);
  EXPECT_GT(won.basic_size(), 0) << "the loot";
  // The pirate sent nothing himself, so the notice has to be fetched.
  pirate.poll();
  EXPECT_EQ(pirate.got<escort::MessageNotifyRobbedTimes>().times(), 1u);

  ASSERT_EQ(pirate.send(eMessageEscort_GetRobRecord_C), 0u);
  const auto records = pirate.got<escort::MessageGetRobRecordResponse>();
  ASSERT_EQ(records.records_size(), 1);
  const auto& record = records.records(0);
  EXPECT_EQ(record.id(), veteranId);
  EXPECT_EQ(record.result(), 1u);
  EXPECT_EQ(record.times(), 1u);
  EXPECT_EQ(record.status(), 0u);

  battle::MessageRevengeRequest revenge;
  revenge.set_robber(veteranId);
  revenge.set_times(record.times());
  // The robber, times and robtimes together point at the record to avenge, so they are copied from
  // it.
  revenge.set_robtimes(record.robtimes());
  EXPECT_EQ(pirate.send(revenge), battle::eErrorcodeBattle_EscortNotEnd) << "the cargo is still at sea";
  server.setClock(server.clock() + voyageSeconds(1));
  // The owner is still paid after a robbery; the reply adds how often he was robbed and by whom.
  ASSERT_EQ(pirate.send(eMessageEscort_GetReward_C), 0u);
  const auto paid = pirate.got<escort::MessageGetRewardResponse>();
  EXPECT_EQ(paid.robbedtimes(), 1u);
  EXPECT_THAT(paid.robber(), testing::ElementsAre("Aren"));
  // The robber cannot be called in as helper against himself; 0 below means no helper.
  revenge.set_helper(veteranId);
  EXPECT_EQ(pirate.send(revenge), battle::eErrorcodeBattle_FriendCanNotRobber);

  revenge.set_helper(0);
  ASSERT_EQ(pirate.send(revenge), 0u);
  // The outcome is not compared; fightOut checks that the battle can be played and that its report
  // is accepted.
  fightOut<battle::MessageRevengeResponse>(pirate, EnumBattleType::EscortRevenge);
  // The pirate has one record, with times 1, so 2 matches none.
  revenge.set_times(2);
  EXPECT_EQ(pirate.send(revenge), battle::eErrorcodeBattle_RobbedRecordNotFind);
}

TEST_F(Escort, InspiringIsPaidEvenWhenItFailsAndEndsAtTheHighestLevel) {
  int failures = 0, level = 0;
  // Success is a matter of chance, so the attempts are capped: bad luck ends in a failed check
  // instead of an endless loop.
  for (int attempt = 0; attempt < 40; ++attempt) {
    const uint32_t code = veteran.send(eMessageEscort_Inspire_C);
    if (code == escort::eErrorcodeEscort_BuffLevelMax) break;
    if (code == escort::eErrorcodeEscort_InspireFailed) {
      ++failures;
    } else {
      ASSERT_EQ(code, 0u);
      level = static_cast<int>(veteran.got<escort::MessageInspireResponse>().level());
    }
  }
  // The fourth entry of the option is the highest level, which must have been reached before the
  // refusal.
  EXPECT_EQ(level, rules::optionList("escortinspire").at(3));
  EXPECT_EQ(info(veteran).bufflevel(), static_cast<uint32_t>(level)) << "failures kept nothing back: " << failures;
}

}  // namespace
