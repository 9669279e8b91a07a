/*
 * Recruits heroes by dragging cards in the hall and checks what is revealed, what it costs and how
 * many requests reach the server. A test picks a pool, which brings up the cards, and lifts them;
 * the answer then opens a hero reveal or a list of prizes, closed with the confirm button. Where
 * the outcome matters, the test edits the saved role before entering or pushes a prepared answer.
 * Other tests refuse, delay or cut off an answer and expect the hall to stay usable.
 */
#include <map>
#include <string>
#include <vector>

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/shop/gacha/GachaField.h"
#include "Classes/view/shop/gacha/GachaPanel.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "Classes/view/shop/gacha/GachaShowResult.h"
#include "base.pb.h"
#include "devkit/server/core/Numbering.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/Label.h"
#include "role.pb.h"
#include "tests/journeys/shop/ShopJourney.h"
#include "tests/support/Covers.h"

namespace velmora {
namespace {

class GachaJourney : public ShopJourney {
 protected:
  static constexpr size_t kTavern = 0;
  static constexpr size_t kRoyal = 1;
  static constexpr uint32_t kRoyalTen = 4;

  // Waits for the pools, which come with the server's answer. A test that withholds that answer
  // opens the panel itself.
  void openHall() {
    open(PanelType::Gacha);
    waitFor("btn_buy_one");
  }
  // Pools are told apart by their order in the hall, and at() throws when there are too few of
  // them.
  GachaField* pool(size_t index) { return findEvery<GachaField>().at(index); }
  // The pools name their buttons alike, so the search is kept inside one pool.
  void choose(size_t index) { tap(find("btn_buy_one", pool(index))); }
  Vec2 cards() { return centreOf(*views().getPanel(PanelType::Gacha)) - Vec2(0, 80); }
  // Drags upwards from the cards. The first test places the least height that draws above 140 and
  // no higher than 160.
  void lift(float height) { drag(cards(), cards() + Vec2(0, height)); }
  int drawRequests() { return server().countRequests(eMessageRole_Gacha_C); }
  bool revealsHero() { return !findEvery<GachaShowHero>().empty(); }
  void confirm() {
    waitFor("btn_sure");
    wait(0.3f);
    act("btn_sure");
  }
  /// Answers the next draw with these prizes, whatever the server would have drawn.
  void pushPrizes(const std::vector<PrizeRes>& prizes) {
    msg::role::MessageRoleGachaResponse reply;
    reply.set_gachaid(1);
    for (const PrizeRes& prize : prizes) {
      auto& reward = *reply.add_rewards();
      reward.set_type(static_cast<decltype(reward.type())>(prize.type));
      reward.set_object(prize.object);
      reward.set_count(prize.count);
    }
    server().push(reply);
  }
};

TEST_F(GachaJourney, OnlyALongDragDrawsAndTheFirstFreeDrawIsANewHero) {
  static constexpr uint32_t kGiftedHero = 10003;
  server().createRole(kVeteran);
  // The free draw is to give this hero as a new one, so the veteran must not own it. It is swapped
  // for another both in the roster and in the formation, which would otherwise name a hero that is
  // gone.
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    for (auto& hero : *saved.mutable_heroes()) {
      if (hero.heroid() == kGiftedHero) hero.set_heroid(30007);
    }
    std::ranges::replace(*saved.mutable_formation(), kGiftedHero, 30007);
  });
  enterAs();
  const uint32_t money = balance(Property::Money);
  openHall();
  EXPECT_EQ(text("label_cost", pool(kRoyal)), "Free");
  EXPECT_EQ(text("label_times", pool(kTavern)), "3/3");
  shot("gacha/pools");

  choose(kRoyal);
  wait(0.6f);
  shot("gacha/draw");
  // Three drags that must not draw: one too short, one that goes far enough but is released back
  // at 100, and one of full length that starts beside the cards.
  lift(140);
  press(cards());
  moveTo(cards() + Vec2(0, 200));
  shot("gacha/drag");
  moveTo(cards() + Vec2(0, 100));
  release();
  drag(cards() + Vec2(150, 0), cards() + Vec2(150, 200));
  wait(1);
  EXPECT_EQ(drawRequests(), 0);

  lift(160);
  waitFor("btn_sure");
  wait(0.5f);
  shot("gacha/hero");
  EXPECT_EQ(text("label_name"), "Orrin");
  EXPECT_FALSE(shows("has_hero_tips"));
  EXPECT_NE(heroes().findHeroByID(kGiftedHero), nullptr);
  EXPECT_EQ(balance(Property::Money), money);

  confirm();
  EXPECT_EQ(text("label_cost", pool(kRoyal)), "100");
  EXPECT_NE(find("label_cutdown", pool(kRoyal)), nullptr);
}

TEST_F(GachaJourney, ARefusedDrawLeavesTheCardsReadyAndDrawingAgainIsPaid) {
  enterAs();
  const uint32_t coins = balance(Property::GameCoin);
  openHall();
  choose(kTavern);
  // A refused draw uses up nothing: the next lift is still the free one, and the coins stay as
  // they were.
  server().refuseNext(eMessageRole_Gacha_C, msg::role::eErrorcodeRole_GachaBagFull);
  lift(200);
  expectRefusal(msg::role::eErrorcodeRole_GachaBagFull);

  lift(200);
  waitFor("btn_again");
  EXPECT_TRUE(shows("has_hero_tips")) << "the veteran has that hero";
  wait(1);
  shot("gacha/hero_owned");
  const uint32_t price = number("box_again/label_cost");
  // This refusal falls on the repeated draw, so the price is taken once, for the lift that
  // follows.
  server().refuseNext(eMessageRole_Gacha_C, msg::role::eErrorcodeRole_GachaBagFull);
  act("btn_again");
  EXPECT_FALSE(revealsHero());
  EXPECT_EQ(balance(Property::GameCoin), coins);

  lift(200);
  confirm();
  EXPECT_EQ(balance(Property::GameCoin), coins - price);
  EXPECT_NE(find("label_cutdown", pool(kTavern)), nullptr);
  // After the wait the pool is free again with 2 of 3 left: one free draw was used, and the paid
  // one does not count against them.
  clock().advance(300);
  wait(2);
  EXPECT_EQ(text("label_cost", pool(kTavern)), "Free");
  EXPECT_EQ(text("label_times", pool(kTavern)), "2/3");
}

TEST_F(GachaJourney, GoingBackWhileTheCardsFlyDrawsNothing) {
  enterAs();
  openHall();
  choose(kTavern);
  // There is no wait between the lift and the tap on the back button. The request has not gone out
  // while the cards are in flight, and going back must cancel it.
  lift(200);
  tap("btn_back");
  wait(1);
  EXPECT_EQ(drawRequests(), 0);
  choose(kTavern);
  lift(200);
  waitFor("btn_sure");
}

TEST_F(GachaJourney, ATenDrawWaitsForEachHeroAndCannotBeRepeatedWithoutMoney) {
  setBalance(Property::Money, 1000);
  enterAs();
  openHall();
  // The draw of ten is started by a direct call to the panel, with payment chosen, and not through
  // a button of the hall.
  views().getPanel<GachaPanel>(PanelType::Gacha)->lotteryFunc(kRoyalTen, DrawMethod::Pay);
  wait(0.6f);
  shot("gacha/draw_ten");
  lift(200);

  const auto cellCount = [this] { return find("item_list")->getWidgetChildren().size(); };
  size_t reveals = 0;
  // Each pass waits for a reveal or for the button under the finished list. The loop ends when no
  // reveal is open, be it that the list is complete or that the wait ran out.
  while (waitUntil([this] { return revealsHero() || shows("btn_buy"); }) && revealsHero()) {
    // While a hero is on show the list behind it must not grow, however long the player looks.
    const size_t shown = cellCount();
    wait(3);
    EXPECT_EQ(cellCount(), shown);
    EXPECT_FALSE(shows("btn_again"));
    confirm();
    ++reveals;
  }
  wait(0.6f);
  shot("gacha/ten");
  EXPECT_EQ(cellCount(), 10u);
  EXPECT_GE(reveals, 2u) << "the first draw and the tenth";
  EXPECT_EQ(findAll("avatar_icon").size(), reveals);
  EXPECT_EQ(balance(Property::Money), 1000 - number("vbox_bottom/label_cost"));

  // What is left of the 1000 diamonds does not pay for a second ten, so the button leads to the
  // shortage and the count of requests stays at one.
  act("btn_buy");
  EXPECT_TRUE(showsText("enough diamonds"));
  act("btn_negative");
  confirm();
  EXPECT_TRUE(shows("btn_buy_one"));
  EXPECT_EQ(drawRequests(), 1);
}

// A hero drawn twice in one draw joins once; the other copy, like a hero owned before, comes as fragments.
// The stage that reveals a hero and the dark behind the ten prizes lie over all that the window shows, however far
// beyond the design, as the screens that they open over do.
TEST_F(GachaJourney, TheRevealAndTheTenPrizesCoverAllThatTheWindowShows) {
  setBalance(Property::Money, 1000);
  enterAs();
  openHall();
  views().getPanel<GachaPanel>(PanelType::Gacha)->lotteryFunc(kRoyalTen, DrawMethod::Pay);
  wait(0.6f);
  lift(200);
  // Tries narrow, wide and small windows in turn. An empty text from bareCovers is the pass, and
  // any other text is printed with the window's size.
  const auto expectCovered = [this](const std::string& what) {
    for (const Size window : {Size(640, 960), Size(333, 777), Size(1301, 517), Size(800, 600)}) {
      resize(window);
      step();
      EXPECT_EQ(test::bareCovers(scene()), "")
          << what << " at " << static_cast<int>(window.width) << "x" << static_cast<int>(window.height);
    }
    resize(defaultSize());
    step();
  };
  ASSERT_TRUE(waitUntil([this] { return revealsHero(); }));
  expectCovered("the reveal");
  while (revealsHero()) {
    confirm();
    waitUntil([this] { return revealsHero() || shows("btn_buy"); });
  }
  ASSERT_TRUE(shows("btn_buy"));
  expectCovered("the ten prizes");
}

TEST_F(GachaJourney, AHeroDrawnTwiceJoinsOnceAndTheOtherCopyIsFragments) {
  setBalance(Property::Money, 1000);
  enterAs();
  uint32_t stranger = 0;
  for (const RoleCfg* row : cfgRows<RoleCfg>()) {
    if (row->getOpen() != 0 && !heroes().findHeroByID(static_cast<uint32_t>(row->getId()))) {
      stranger = static_cast<uint32_t>(row->getId());
      break;
    }
  }
  ASSERT_NE(stranger, 0u) << "a hero that the veteran lacks";
  const uint32_t owned = heroes().getHeroList().front()->getHeroId();
  // The reveals are told apart by name below, so two heroes of one name would be counted as one.
  ASSERT_NE(cfgRow<RoleCfg>(owned)->getName(), cfgRow<RoleCfg>(stranger)->getName());
  openHall();
  views().getPanel<GachaPanel>(PanelType::Gacha)->lotteryFunc(kRoyalTen, DrawMethod::Pay);
  wait(0.6f);
  using enum CommonResourceType;
  // Three heroes and an item give three reveals, as the item has none. The stranger joins whole
  // the first time; the owned hero and the stranger's second copy show the tips for fragments.
  pushPrizes({{Hero, stranger, 1}, {Item, 7003, 1}, {Hero, owned, 1}, {Hero, stranger, 1}});
  std::map<uint32_t, std::vector<bool>> asFragments;
  while (waitUntil([this] { return revealsHero() || shows("btn_buy"); }) && revealsHero()) {
    wait(1);
    const std::string name = text("label_name", findEvery<GachaShowHero>().front());
    asFragments[name == cfgRow<RoleCfg>(stranger)->getName() ? stranger : owned].push_back(shows("has_hero_tips"));
    confirm();
  }
  EXPECT_EQ(asFragments[stranger], (std::vector<bool>{false, true}));
  EXPECT_EQ(asFragments[owned], (std::vector<bool>{true}));
}

TEST_F(GachaJourney, ASingleDrawShowsWhateverItGives) {
  using enum CommonResourceType;
  enterAs();
  openHall();
  // One item, a property, two prizes together and none at all. The empty answer must still open
  // the result, or the player would be left without a way on.
  const std::pair<std::vector<PrizeRes>, std::string> cases[] = {
      {{{Item, 7003, 1}}, "Warding Eye"},
      {{{Property, 2, 50}}, "Diamonds"},
      {{{Item, 1001, 3}, {Pack, 1011, 1}}, "Coin Purse"},
      {{}, "Recruit again"},
  };
  for (const auto& [prizes, expected] : cases) {
    choose(kTavern);
    pushPrizes(prizes);
    waitFor("btn_buy");
    EXPECT_TRUE(showsText(expected)) << expected;
    wait(0.6f);
    // The binding refers to the array's own element, so its address marks the first case and one
    // picture is taken.
    if (&prizes == &cases[0].first) shot("gacha/item");
    confirm();
  }
}

TEST_F(GachaJourney, APushBeforeThePoolsAreKnownShowsNone) {
  enterAs();
  // With the pools refused the hall has nothing to list. The grant then changes a property while
  // the hall is open, which must not bring up pools that the client does not know.
  server().refuseNext(eMessageRole_GachaInfo_C, msg::role::eErrorcodeRole_GachaIsnotOpened);
  open(PanelType::Gacha);
  expectRefusal(msg::role::eErrorcodeRole_GachaIsnotOpened);
  server().grant(kVeteran, {{CommonResourceType::Property, 1, 5}});
  wait(0.2f);
  EXPECT_FALSE(shows("btn_buy_one"));
}

TEST_F(GachaJourney, TheHallLetsGoOfNoEffectThatAnotherScreenHolds) {
  enterAs();
  std::vector<std::string> effects;
  for (const char* file : {kDrawArmature, kItemGlowArmature, kResultArmature}) {
    effects.push_back(lumo::LumoMgr::getInstance()->getAnimFullPath(file));
  }
  const auto holds = [&] {
    std::vector<int> counts;
    counts.reserve(effects.size());
    for (const std::string& file : effects) counts.push_back(ArmatureLoader::getInstance()->getHoldCount(file));
    return counts;
  };
  ArmatureLoader::getInstance()->load(effects);  // as a screen below the hall would
  // Taken after the load above, so it includes this test's own hold. A lower count later would
  // mean that the hall released too much, a higher one that it kept a hold.
  const std::vector<int> before = holds();

  openHall();
  choose(kTavern);
  lift(200);
  confirm();
  tap("btn_back");
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::Gacha); }));
  wait(0.5f);
  EXPECT_EQ(holds(), before);
  ArmatureLoader::getInstance()->unload(effects);
}

TEST_F(GachaJourney, TheRewardPopupRevealsItsHeroesInTurn) {
  enterAs();
  showRewardPopup({{CommonResourceType::Hero, 30007, 1}, {CommonResourceType::Hero, 10002, 1}});
  for (const char* name : {"Ember", "Mira"}) {
    // The second hero waits until the first is confirmed, and they come in the order of the
    // rewards.
    waitFor("btn_sure");
    EXPECT_EQ(text("label_name", findEvery<GachaShowHero>().at(0)), name);
    confirm();
  }
  wait(2);
  EXPECT_FALSE(revealsHero());
}

TEST_F(GachaJourney, ADrawWhoseAnswerIsLostWithTheConnectionLeavesTheHallUsable) {
  enterAs();
  openHall();
  choose(kTavern);
  // The answer is held back for five seconds and the connection goes after half a second, so the
  // server has the request but the client is cut off before its answer.
  server().delayNext(eMessageRole_Gacha_C, 5);
  lift(200);
  wait(0.5f);
  ASSERT_EQ(drawRequests(), 1);
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  wait(3);
  settle();
  if (!shows("btn_buy_one")) {
    // Still on the cards: they can be drawn again, or the hall is one step back.
    if (shows("btn_back")) tap("btn_back");
    wait(1);
    settle();
  }
  ASSERT_TRUE(waitFor("btn_buy_one")) << describe();
  // The lost answer must not leave the panel waiting: a second draw has to run to its end.
  choose(kTavern);
  lift(200);
  confirm();
  EXPECT_TRUE(waitFor("btn_buy_one")) << describe();
}

// A day's count of free draws comes in 32 unsigned bits, and one beyond the allowance, however far, leaves none:
// the pool shows none left, in the colour for none, from the saved count and from any later answer alike.
TEST_F(GachaJourney, ACountOfFreeDrawsBeyondTheAllowanceLeavesNone) {
  static constexpr uint32_t kTavernFree = 1;
  server().createRole(kVeteran);
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    (*saved.mutable_daily())[server::dailyKey(msg::eDoneType_Gacha, kTavernFree)] = 1U << 31;
  });
  enterAs();
  openHall();
  // Looked up anew at each call, so no pointer is kept across an answer that may rebuild the
  // pools.
  const auto times = [this] { return find<lumo::Label>("label_times", pool(kTavern)); };
  ASSERT_NE(times(), nullptr);
  EXPECT_EQ(times()->getString(), "0/3");
  EXPECT_EQ(times()->getTextColor(), getColorWithBool(false));

  // What is left is 3 less the used count, and not below zero: 2 used leaves 1. Plain unsigned
  // arithmetic would turn 4 used into 4294967295 left, and UINT32_MAX read as a signed -1 would
  // give 4.
  const struct {
    uint32_t used;
    const char* shown;
  } cases[] = {{0, "3/3"}, {2, "1/3"}, {3, "0/3"}, {4, "0/3"}, {1U << 31, "0/3"}, {UINT32_MAX, "0/3"}};
  for (const auto& [used, shown] : cases) {
    msg::role::MessageRoleGachaInfoResponse reply;
    auto& state = *reply.add_list();
    state.set_id(kTavernFree);
    state.set_times(used);
    state.set_timestamp(used < 3 ? 0 : -1);
    state.set_goodtimes(3);
    server().push(reply);
    settle();
    ASSERT_NE(times(), nullptr) << used;
    EXPECT_EQ(times()->getString(), shown) << used;
    EXPECT_EQ(times()->getTextColor(), getColorWithBool(used < 3)) << used;
  }
}

TEST_F(GachaJourney, AConnectionCutBeforeThePoolsAreToldAsksAgain) {
  enterAs();
  // The first request for the pools loses its answer with the connection, so the hall stays empty
  // until the client asks again.
  server().delayNext(eMessageRole_GachaInfo_C, 5);
  open(PanelType::Gacha);
  wait(0.5f);
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::Gacha));
  EXPECT_TRUE(waitFor("btn_buy_one")) << "the pools show once the connection is back: " << describe();
}

}  // namespace
}  // namespace velmora
