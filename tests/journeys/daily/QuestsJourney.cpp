// The veteran's afternoon of quests: each quest is followed from its row's Go button to the screen where its deed is
// done, the deed is done there by touches, and the quest is seen complete and handed in on the Quests panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/model/rules/GrowthRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/arena/ArenaAvatar.h"
#include "Classes/view/arena/ArenaBattleResult.h"
#include "Classes/view/arena/ArenaMapLayer.h"
#include "Classes/view/arena/ArenaScene.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/daily/task/TaskItem.h"
#include "Classes/view/daily/task/TaskPanel.h"
#include "Classes/view/entry/role/MonsterPlayer.h"
#include "Classes/view/equip/panel/EquipPanel.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/list/HeroPanelEx.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"
#include "Classes/view/hero/operate/HeroPage.h"
#include "Classes/view/hero/skill/HeroSkillCell.h"
#include "Classes/view/minigame/rich/RichEvents.h"
#include "Classes/view/minigame/rich/RichMapLayer.h"
#include "Classes/view/minigame/rich/RichPanel.h"
#include "Classes/view/minigame/rich/RichPopups.h"
#include "Classes/view/shop/gacha/GachaField.h"
#include "Classes/view/shop/gacha/GachaPanel.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "Classes/view/shop/store/ExchangePanel.h"
#include "Classes/view/shop/store/ShopCell.h"
#include "Classes/view/shop/store/ShopPanel.h"
#include "Classes/view/social/friends/FriendsCell.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/tower/TowerFloor.h"
#include "devkit/server/core/Numbering.h"
#include "engine/core/Services.h"
#include "lumo/widget/GridView.h"
#include "quest.pb.h"
#include "rich.pb.h"
#include "scene.pb.h"
#include "social.pb.h"
#include "tests/journeys/longplay/WayBack.h"
#include "tests/journeys/minigame/DiceTurn.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr uint32_t kContender = 109;       ///< two arena fights
constexpr uint32_t kHighRoller = 110;      ///< three throws of the trail's die
constexpr uint32_t kSafePassage = 111;     ///< one escort
constexpr uint32_t kAFriendInNeed = 107;   ///< one gift of stamina
constexpr uint32_t kClimber = 1501;        ///< the fifth floor of the tower reached
constexpr uint32_t kGoodCustomer = 106;    ///< one purchase in a shop
constexpr uint32_t kMidas = 104;           ///< one exchange of diamonds for gold
constexpr uint32_t kNewFaces = 102;        ///< one recruiting draw
constexpr uint32_t kPractice = 103;        ///< two skill upgrades
constexpr uint32_t kSparksFly = 105;       ///< three enhancements
constexpr uint32_t kEvolution = 1401;      ///< one evolution
constexpr uint32_t kOnTheRoad = 101;       ///< five story levels won
constexpr uint32_t kTheHardWay = 108;      ///< two elite levels won
constexpr uint32_t kReportForDuty = 1051;  ///< a talk to the captain in town
/// What the veteran has already: a cleared level, his level, his heroes, his stars.
constexpr uint32_t kStanding[] = {1001, 1101, 1201, 1301};
constexpr uint32_t kMeadowRoad = 101;
constexpr uint32_t kMoonlitPond = 1101;  ///< the first elite level
constexpr uint32_t kLeader = 10001;
constexpr uint32_t kSword = 60104;

class QuestsJourney : public testing::Test, protected test::Journey {
 protected:
  // The Quests panel

  static bool isDaily(uint32_t questId) { return cfgRow<TaskCfg>(static_cast<int>(questId))->getType() == 1; }

  /// From the town's button, on the tab of that quest.
  void openQuests(uint32_t questId) {
    ASSERT_TRUE(waitForScene(SceneType::Home)) << describe();
    settle();
    tap("btn_task");
    ASSERT_TRUE(waitForPanel(PanelType::Task));
    waitForAnswers();
    settle();
    if (isDaily(questId)) {
      tapText("Daily");
      settle();
    }
  }

  TaskItem* rowOf(uint32_t questId) {
    for (TaskItem* row : findEvery<TaskItem>()) {
      if (row->getQuestId() == questId && row->isVisible()) return row;
    }
    return nullptr;
  }

  /// The quest's row, scrolled until the whole of it lies inside the list.
  TaskItem* rowInView(uint32_t questId) {
    const lumo::Widget* grid = find("grid_view");
    if (!grid) return nullptr;
    const float gridFoot = grid->convertToWorldSpace({}).y;
    const float gridTop = grid->convertToWorldSpace({0, grid->getContentSize().height}).y;
    for (int swipes = 0; swipes < 12; ++swipes) {
      TaskItem* row = rowOf(questId);
      if (!row) {
        swipe("grid_view", {0, 200});
        settle();
        continue;
      }
      const float foot = row->convertToWorldSpace({}).y;
      const float top = row->convertToWorldSpace({0, row->getContentSize().height}).y;
      if (foot >= gridFoot - 1 && top <= gridTop + 1) return row;
      swipe("grid_view", {0, foot < gridFoot ? 120.f : -120.f});
      settle();
    }
    return nullptr;
  }

  /// Opens the Quests panel and follows the quest's Go button to where its deed is done.
  void goFor(uint32_t questId) {
    ASSERT_NO_FATAL_FAILURE(openQuests(questId));
    TaskItem* row = rowInView(questId);
    ASSERT_TRUE(row) << describe();
    ASSERT_TRUE(find("btn_goto", row)) << "not yet done";
    tap(find("btn_goto", row));
    ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Task); }, 5));
    waitForAnswers();
    settle();
  }

  /// Opens the Quests panel, sees the quest complete and hands it in; the server keeps it handed in.
  void handIn(uint32_t questId, const std::string& picture) {
    ASSERT_NO_FATAL_FAILURE(openQuests(questId));
    TaskItem* row = rowInView(questId);
    ASSERT_TRUE(row) << describe();
    const std::string goal = std::to_string(cfgRow<TaskCfg>(static_cast<int>(questId))->getGoal_num());
    EXPECT_EQ(text("info_num", row), goal + "/" + goal);
    ASSERT_TRUE(find("btn_get", row)) << describe();
    EXPECT_FALSE(find("btn_goto", row));
    shot(picture);
    // Tapped twice, quickly: the rows move up as this one goes, and the second touch claims none of them.
    const size_t before = handedIn();
    const engine::Vec2 claim = centreOf(*find("btn_get", row));
    Stage::tap(claim);
    wait(0.15f);
    Stage::tap(claim);
    waitForAnswers();
    settle();
    EXPECT_EQ(handedIn(), before + 1) << "one quest handed in";
    EXPECT_FALSE(quests().findTask(questId));
    const test::SavedPlayer saved = server().player(kVeteran);
    if (isDaily(questId)) {
      const auto& daily = saved.daily();
      const auto handedIn = daily.find(server::dailyKey(server::kQuestsHandedIn, questId));
      EXPECT_TRUE(handedIn != daily.end() && handedIn->second == 1) << questId;
    } else {
      EXPECT_TRUE(rules::contains(saved.quests().achieved(), questId)) << questId;
    }
    tap("btn_back");
    ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Task); }, 5));
    settle();
  }

  /// The quests that the server keeps handed in: today's and the achievements.
  size_t handedIn() {
    const test::SavedPlayer saved = server().player(kVeteran);
    size_t count = static_cast<size_t>(saved.quests().achieved().size());
    for (const auto& [key, times] : saved.daily()) count += (key >> 32 == server::kQuestsHandedIn && times > 0);
    return count;
  }

  /// The counter that the Quests panel shows for the quest, as the model holds it.
  uint32_t progressOf(uint32_t questId) {
    const TaskVO* quest = quests().findTask(questId);
    return quest ? quest->getCounter() : 0;
  }

  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  /// Closes the screen that a Go button opened, and what it opened in turn, by their back arrows.
  void leave(PanelType panel) {
    for (int screens = 0; screens < 3 && isOpen(panel); ++screens) {
      settle();
      tap("btn_back");
      settle();
    }
    ASSERT_FALSE(isOpen(panel)) << describe();
    settle();
    if (isOpen(PanelType::ActivityStory)) {  // the modes lead back through the adventures
      tap("btn_back");
      ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::ActivityStory); }, 2));
      settle();
    }
  }

  // The shops

  /// Taps the article of the shop's first shelf and buys it.
  void buyTheFirstArticle() {
    if (waitFor("list_view", 1) && shows("btn_close")) {  // the valuables that might be sold first
      tap("btn_close");
      settle();
    }
    ASSERT_TRUE(waitFor("grid_view/text_item_price")) << describe();
    settle();
    auto* shelf = dynamic_cast<ShopCell*>(find<lumo::GridView>("grid_view")->getCellByIndex(0));
    ASSERT_TRUE(shelf);
    tap(shelf);
    ASSERT_TRUE(waitFor("btn_buy")) << describe();
    settle();
    tap("btn_buy");
    EXPECT_TRUE(waitForText("Bought"));
    waitForAnswers();
    settle();
  }

  /// Chooses the hall's first pool and lifts its cards, which draws; the result is confirmed.
  void recruit() {
    ASSERT_TRUE(waitFor("btn_buy_one")) << describe();
    settle();
    tap(find("btn_buy_one", findEvery<GachaField>().at(0)));
    wait(0.6f);  // the cards are dealt
    const engine::Vec2 cards = centreOf(*views().getPanel(PanelType::Gacha)) - engine::Vec2(0, 80);
    drag(cards, cards + engine::Vec2(0, 200));
    ASSERT_TRUE(waitFor("btn_sure")) << describe();
    wait(0.3f);
    tap("btn_sure");
    waitForAnswers();
    ASSERT_TRUE(waitUntil([this] { return findEvery<GachaShowHero>().empty(); }, 3)) << "the hero shown goes";
    settle();
  }

  // The heroes

  HeroCellEx* cellOf(uint32_t heroId) {
    for (int page = 0; page < 10; ++page) {
      for (HeroCellEx* cell : findEvery<HeroCellEx>()) {
        if (cell->getHeroID() == heroId) return cell;
      }
      if (!shows("btn_arrow_right")) break;
      tap("btn_arrow_right");
      settle();
    }
    return nullptr;
  }

  /// From the hero list, the hero's page turned to one of its pages.
  HeroPage* openPage(uint32_t heroId, std::string_view pageButton, HeroOperatePanel::Page kind) {
    HeroCellEx* cell = cellOf(heroId);
    if (!cell) return nullptr;
    tap(cell);
    waitForPanel(PanelType::HeroOperate);
    settle();
    auto* page = dynamic_cast<HeroOperatePanel*>(views().getPanel(PanelType::HeroOperate));
    if (!page) return nullptr;
    for (lumo::Widget* button : findAll(pageButton, page)) {
      if (dynamic_cast<HomeBtn*>(button)) {
        tap(button);
        settle();
        break;
      }
    }
    return page->getPageWidget(kind);
  }

  /// A skill of the hero that may rise now.
  lumo::Widget* raisableSkill(uint32_t heroId, const HeroPage& skills) {
    for (HeroSkillCell* cell : findEvery<HeroSkillCell>(&skills)) {
      const auto terms = heroes().querySkillUpgradedInfo(heroId, cell->getSkillID());
      if (find("btn_upgrade", cell) && terms.count("status") && terms.at("status").asBool())
        return find("btn_upgrade", cell);
    }
    return nullptr;
  }

  // The story

  void tapDialogue() {
    const auto dialogues = findEvery<DialogueLayer>();
    if (!dialogues.empty() && isShown(dialogues.front())) tap(windowPoint(0.5f, 0.5f));
  }
  void readDialogues() {
    for (int quiet = 0; quiet < 4; ++quiet) {
      const auto dialogues = findEvery<DialogueLayer>();
      if (!dialogues.empty() && isShown(dialogues.front())) quiet = 0;
      tapDialogue();
      settle();
    }
  }

  /// Pages back to the level's chapter in the story scene, and opens its panel.
  void openLevel(uint32_t level) {
    readDialogues();
    const std::string id = "level_" + std::to_string(level);
    for (int page = 0; page < 5 && !shows(id) && shows("btn_arrow_l"); ++page) {
      tap("btn_arrow_l");
      waitForAnswers();
      readDialogues();
    }
    ASSERT_TRUE(waitFor(id)) << describe();
    tap(id + "/btn_level");
    ASSERT_TRUE(waitForPanel(PanelType::Level)) << describe();
    waitForAnswers();
    settle();
  }

  /// Fights the level panel's level, and comes back out of a won battle to the story.
  void fightAndWin() {
    tap("btn_fight");
    ASSERT_TRUE(waitUntil(
        [this] {
          tapDialogue();
          return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning();
        },
        30))
        << describe();
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitUntil(
        [this] {
          tapDialogue();
          return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr;
        },
        400))
        << describe();
    ASSERT_TRUE(waitFor("btnQuit", 5));
    wait(3);
    tap("btnQuit");
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 10));
    ASSERT_TRUE(waitForScene(SceneType::Story)) << describe();
    waitForAnswers();
    readDialogues();
  }

  /// From the story scene, by its back arrows, to the town.
  void backToTown() {
    for (int back = 0; back < 3 && (views().getRuningSceneType() != SceneType::Home || views().getTopPanel()); ++back) {
      readDialogues();
      tap("btn_back");
      settle();
    }
    ASSERT_TRUE(waitForScene(SceneType::Home)) << describe();
    settle();
  }

  // The tower

  TowerFloor* floorCell(unsigned floor) {
    for (TowerFloor* cell : findEvery<TowerFloor>()) {
      if (cell->getFloorID() == floor) return cell;
    }
    return nullptr;
  }

  /// Taps the current floor's monster, and fights and wins the floor from its story.
  void climb(unsigned floor) {
    TowerFloor* current = floorCell(floor);
    ASSERT_TRUE(current && current->getMonster()) << describe();
    tap(current->getMonster());
    ASSERT_TRUE(waitForPanel(PanelType::TowerStory, 3)) << describe();
    settle();
    tap("btn_fight");
    ASSERT_TRUE(waitUntil(
        [this] { return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30))
        << describe();
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr; }, 400))
        << describe();
    ASSERT_TRUE(waitFor("btnQuit", 5));
    wait(2);
    tap("btnQuit");
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 10));
    ASSERT_TRUE(waitForPanel(PanelType::Tower));
    waitForAnswers();
    wait(2);  // the lift rises
    settle();
  }

  // The arena

  ArenaAvatar* figureOf(uint64_t roleId) {
    for (ArenaAvatar* figure : findEvery<ArenaAvatar>()) {
      if (figure->getRoleId() == roleId) return figure;
    }
    return nullptr;
  }

  /// The nearest opponent above the player.
  const ArenaUserVO* nearestAbove() {
    const ArenaUserVO* nearest = nullptr;
    for (const ArenaUserVO* opponent : arena().getOpponents()) {
      if (opponent->getRank() < arena().getRank() && (!nearest || opponent->getRank() > nearest->getRank()))
        nearest = opponent;
    }
    return nearest;
  }

  /// Taps the opponent's figure, first walking the own figure away from him when it stands in front, and then his
  /// popup's fight button.
  void challenge(const ArenaUserVO* opponent) {
    ASSERT_NE(opponent, nullptr);
    ArenaAvatar* figure = figureOf(opponent->getRoleId());
    ASSERT_NE(figure, nullptr);
    auto* scene = dynamic_cast<ArenaScene*>(views().getRunningScene());
    ASSERT_TRUE(scene && scene->getMapLayer());
    ArenaAvatar* own = scene->getMapLayer()->getOwnAvatar();
    const float width = engine::director().getWinSize().width;
    const float theirs = figure->convertToWorldSpace({}).x;
    if (own && std::abs(own->convertToWorldSpace({}).x - theirs) < 150) {
      tap(engine::Vec2{theirs < width / 2 ? width - 120 : 120.f, 30.f});
      wait(3);
    }
    tap(figure);
    ASSERT_TRUE(waitForPanel(PanelType::PlayerInfo));
    settle();
    tap("btn_fight");
  }

  /// Lets the battle fight itself at its quickest, leaves it, and closes the exchange of places.
  void fightInTheArena() {
    ASSERT_TRUE(waitUntil(
        [this] { return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30))
        << describe();
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitFor("btnQuit", 400)) << describe();
    wait(1);
    tap("btnQuit");
    ASSERT_TRUE(waitForScene(SceneType::Arena));
    ASSERT_TRUE(waitFor("text_fight_count"));
    if (waitUntil([this] { return !findEvery<ArenaBattleResult>().empty(); }, 2)) {
      ASSERT_TRUE(waitFor("touch_tips", 2));
      tap("touch_tips");
      ASSERT_TRUE(waitUntil([this] { return findEvery<ArenaBattleResult>().empty(); }, 2));
    }
    settle();
  }

  // The treasure trail

  static bool turnIsBack() { return diceTurnIsBack(); }

  /// A throw at random, and its turn played out as a player who takes whatever comes: dialogues read, the coin die
  /// thrown, the first box opened, the shop and the chest's prizes closed.
  void throwTheDie() {
    ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
    tap("btn_rand_dice");
    waitForAnswers();
    playDiceTurn(*this);
  }
};

TEST_F(QuestsJourney, ArenaFightsAndThrowsOfTheDieFinishTheirQuests) {
  server().createRole(kVeteran);
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    auto& trail = *saved.mutable_dice_board();  // the first cell of the first floor, waiting for a throw
    trail.set_floor(1);
    trail.set_slot(1);
    trail.set_state(msg::rich::eRichState_Throw);
  });
  enterAs();

  // Contender: two fights, the wait between them skipped for its price.
  ASSERT_NO_FATAL_FAILURE(goFor(kContender));
  ASSERT_TRUE(waitForScene(SceneType::Arena)) << describe();
  ASSERT_TRUE(waitFor("text_fight_count")) << describe();
  settle();
  ASSERT_NO_FATAL_FAILURE(challenge(nearestAbove()));
  ASSERT_NO_FATAL_FAILURE(fightInTheArena());
  EXPECT_EQ(progressOf(kContender), 1u);
  ASSERT_NO_FATAL_FAILURE(challenge(nearestAbove()));
  ASSERT_TRUE(waitFor("btn_positive")) << describe();
  settle();
  tap("btn_positive");
  ASSERT_NO_FATAL_FAILURE(fightInTheArena());
  EXPECT_EQ(progressOf(kContender), 2u);
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory)) << describe();
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::ActivityStory));
  // A claim refused for a full bag leaves the quest to be claimed again.
  ASSERT_NO_FATAL_FAILURE(openQuests(kContender));
  server().refuseNext(eMessageQuest_SubmitQuest_C, msg::quest::eErrorcodeQuest_BagNotSpace);
  ASSERT_TRUE(rowInView(kContender));
  tap(find("btn_get", rowInView(kContender)));
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::quest::eErrorcodeQuest_BagNotSpace), 2));
  waitForAnswers();
  settle();
  ASSERT_TRUE(rowInView(kContender));
  EXPECT_TRUE(find("btn_get", rowInView(kContender))) << describe();
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Task); }, 5));
  ASSERT_NO_FATAL_FAILURE(handIn(kContender, "quests/contender"));

  // High Roller: three throws of the die, whatever they meet.
  ASSERT_NO_FATAL_FAILURE(goFor(kHighRoller));
  ASSERT_TRUE(waitForPanel(PanelType::Rich)) << describe();
  waitForAnswers();
  for (uint32_t thrown = 1; thrown <= 3; ++thrown) {
    ASSERT_NO_FATAL_FAILURE(throwTheDie());
    EXPECT_EQ(progressOf(kHighRoller), thrown);
  }
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Rich));
  ASSERT_NO_FATAL_FAILURE(handIn(kHighRoller, "quests/high_roller"));
}

TEST_F(QuestsJourney, AnEscortAGiftToAFriendAndAFloorOfTheTowerFinishTheirQuests) {
  server().createRole(kVeteran);
  server().edit(kVeteran, [](test::SavedPlayer& saved) { saved.mutable_tower()->set_cleared(4); });
  server().createRole("bob", "Bob");
  enterAs();
  test::Bot bob(server());
  bob.enterAs("bob");

  // Safe Passage: the cargo is looked at and set out from the escort's hub.
  ASSERT_NO_FATAL_FAILURE(goFor(kSafePassage));
  ASSERT_TRUE(waitForPanel(PanelType::Escort)) << describe();
  waitForAnswers();
  settle();
  tap("btn_escort");
  ASSERT_TRUE(waitFor("btn_fresh"));
  waitForAnswers();
  settle();
  tap("btn_escort");
  waitForAnswers();
  ASSERT_TRUE(waitFor("text_countdown")) << describe();
  EXPECT_EQ(progressOf(kSafePassage), 1u);
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Escort));
  ASSERT_NO_FATAL_FAILURE(handIn(kSafePassage, "quests/safe_passage"));

  // A Friend in Need: Bob's request is accepted, and he is given stamina.
  msg::social::MessageSendFriendInvitation invitation;
  invitation.set_roleid(player().getRoleID());
  ASSERT_EQ(bob.send(invitation), 0u);
  ASSERT_NO_FATAL_FAILURE(goFor(kAFriendInNeed));
  ASSERT_TRUE(waitForPanel(PanelType::Friends)) << describe();
  waitForAnswers();
  settle();
  tap(find<TabMenuGroup>("menu_group")->getButton(2));
  waitForAnswers();
  settle();
  ASSERT_EQ(findEvery<FriendsCell>().size(), 1u) << describe();
  tap(find("btn_agree", findEvery<FriendsCell>().front()));
  EXPECT_TRUE(waitForText("You are friends now."));
  tap(find<TabMenuGroup>("menu_group")->getButton(0));
  waitForAnswers();
  settle();
  ASSERT_EQ(findEvery<FriendsCell>().size(), 1u) << describe();
  tap(find("btn_gift", findEvery<FriendsCell>().front()));
  waitForAnswers();
  EXPECT_EQ(progressOf(kAFriendInNeed), 1u);
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Friends));
  ASSERT_NO_FATAL_FAILURE(handIn(kAFriendInNeed, "quests/a_friend_in_need"));

  // Climber: the fifth floor, fought and won.
  ASSERT_NO_FATAL_FAILURE(openQuests(kClimber));
  ASSERT_TRUE(rowInView(kClimber));
  EXPECT_EQ(text("info_num", rowInView(kClimber)), "4/5") << "the floors won before";
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Task); }, 5));
  ASSERT_NO_FATAL_FAILURE(goFor(kClimber));
  ASSERT_TRUE(waitForPanel(PanelType::Tower)) << describe();
  waitForAnswers();
  settle();
  ASSERT_NO_FATAL_FAILURE(climb(5));
  EXPECT_EQ(progressOf(kClimber), 5u);
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Tower));
  ASSERT_NO_FATAL_FAILURE(handIn(kClimber, "quests/climber"));
}

TEST_F(QuestsJourney, APurchaseAnExchangeAndADrawInTheShopsFinishTheirQuests) {
  enterAs();

  // Good Customer: the first article of the store.
  ASSERT_NO_FATAL_FAILURE(goFor(kGoodCustomer));
  ASSERT_TRUE(waitForPanel(PanelType::Shop)) << describe();
  ASSERT_NO_FATAL_FAILURE(buyTheFirstArticle());
  EXPECT_EQ(progressOf(kGoodCustomer), 1u);
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Shop));
  ASSERT_NO_FATAL_FAILURE(handIn(kGoodCustomer, "quests/good_customer"));

  // Midas: one touch of gold.
  ASSERT_NO_FATAL_FAILURE(goFor(kMidas));
  ASSERT_TRUE(waitForPanel(PanelType::Exchange)) << describe();
  ASSERT_TRUE(waitFor("btn_exchange1th"));
  settle();
  tap("btn_exchange1th");
  waitForAnswers();
  settle();
  EXPECT_EQ(progressOf(kMidas), 1u);
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Exchange); }, 3));
  ASSERT_NO_FATAL_FAILURE(handIn(kMidas, "quests/midas"));

  // New Faces: one draw in the recruiting hall.
  ASSERT_NO_FATAL_FAILURE(goFor(kNewFaces));
  ASSERT_TRUE(waitForPanel(PanelType::Gacha)) << describe();
  ASSERT_NO_FATAL_FAILURE(recruit());
  EXPECT_EQ(progressOf(kNewFaces), 1u);
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Gacha));
  ASSERT_NO_FATAL_FAILURE(handIn(kNewFaces, "quests/new_faces"));
}

TEST_F(QuestsJourney, SkillsAnEvolutionAndEnhancementsFinishTheirQuests) {
  server().createRole(kVeteran);
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    for (auto& item : *saved.mutable_items()) {  // the leader wears his sword
      if (item.base().baseid() != kSword) continue;
      item.mutable_base()->set_place(kPlaceWorn);
      item.mutable_equip()->set_heroid(kLeader);
      item.mutable_equip()->set_level(1);
    }
  });
  enterAs();

  // Practice: two skills of the leader raised from his page.
  ASSERT_NO_FATAL_FAILURE(goFor(kPractice));
  ASSERT_TRUE(waitForPanel(PanelType::Hero)) << describe();
  settle();
  HeroPage* skills = openPage(kLeader, "btn_skill", HeroOperatePanel::Page::Skills);
  ASSERT_TRUE(skills) << describe();
  for (uint32_t raised = 1; raised <= 2; ++raised) {
    lumo::Widget* upgrade = raisableSkill(kLeader, *skills);
    ASSERT_TRUE(upgrade) << describe();
    wait(0.5f);  // a second tap so soon after the first would be taken for a double tap
    tap(upgrade);
    waitForAnswers();
    settle();
    EXPECT_EQ(progressOf(kPractice), raised);
  }

  // Evolution: the leader, with the materials his next step needs.
  const HeroVO* leader = heroes().findHeroByID(kLeader);
  ASSERT_TRUE(leader);
  const auto cost = rules::evolveCost(kLeader, static_cast<uint32_t>(leader->getQuality()));
  ASSERT_TRUE(cost);
  server().grant(kVeteran, cost->materials);
  waitForAnswers();
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Hero));
  ASSERT_NO_FATAL_FAILURE(goFor(kEvolution));
  ASSERT_TRUE(waitForPanel(PanelType::Hero)) << describe();
  settle();
  HeroPage* evolve = openPage(kLeader, "btn_evolve", HeroOperatePanel::Page::Evolve);
  ASSERT_TRUE(evolve) << describe();
  tap(find("btn_evolve", evolve));
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_ok", 5)) << describe();
  settle();
  tap("btn_ok");
  settle();
  EXPECT_EQ(progressOf(kEvolution), 1u);
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Hero));

  // Sparks Fly: the sword enhanced three times in the workshop.
  ASSERT_NO_FATAL_FAILURE(goFor(kSparksFly));
  ASSERT_TRUE(waitForPanel(PanelType::Equip)) << describe();
  ASSERT_TRUE(waitFor("btn_enhance")) << describe();
  settle();
  for (uint32_t enhanced = 1; enhanced <= 3; ++enhanced) {
    wait(1.5f);  // the effect of the last one plays out first, and the button waits for it
    tap("btn_enhance");
    waitForAnswers();
    settle();
    EXPECT_EQ(progressOf(kSparksFly), enhanced);
  }
  ASSERT_NO_FATAL_FAILURE(leave(PanelType::Equip));

  ASSERT_NO_FATAL_FAILURE(handIn(kPractice, "quests/practice"));
  ASSERT_NO_FATAL_FAILURE(handIn(kSparksFly, "quests/sparks_fly"));
  ASSERT_NO_FATAL_FAILURE(handIn(kEvolution, "quests/evolution"));
}

TEST_F(QuestsJourney, StoryWinsEliteWinsATalkAndWhatTheVeteranHasFinishTheirQuests) {
  enterAs();

  // On the Road: Meadow Road, three-starred long ago, swept for the day's entries.
  ASSERT_NO_FATAL_FAILURE(goFor(kOnTheRoad));
  ASSERT_TRUE(waitForScene(SceneType::Story)) << describe();
  ASSERT_NO_FATAL_FAILURE(openLevel(kMeadowRoad));
  tap("btn_sweep_n");
  ASSERT_TRUE(waitForPanel(PanelType::StoryHosting)) << describe();
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_close", 30)) << describe();
  wait(5);  // the rounds of loot roll in
  EXPECT_GE(progressOf(kOnTheRoad), 5u);
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::StoryHosting); }, 5));
  settle();
  ASSERT_NO_FATAL_FAILURE(backToTown());
  ASSERT_NO_FATAL_FAILURE(handIn(kOnTheRoad, "quests/on_the_road"));

  // The Hard Way: the first elite level, fought and won twice.
  ASSERT_NO_FATAL_FAILURE(goFor(kTheHardWay));
  ASSERT_TRUE(waitForScene(SceneType::Story)) << describe();
  for (uint32_t won = 1; won <= 2; ++won) {
    ASSERT_NO_FATAL_FAILURE(openLevel(kMoonlitPond));
    ASSERT_NO_FATAL_FAILURE(fightAndWin());
    EXPECT_EQ(progressOf(kTheHardWay), won);
  }
  ASSERT_NO_FATAL_FAILURE(backToTown());
  ASSERT_NO_FATAL_FAILURE(handIn(kTheHardWay, "quests/the_hard_way"));

  // Report for Duty: the Go button walks the player to the captain, who speaks; the story follows.
  ASSERT_NO_FATAL_FAILURE(goFor(kReportForDuty));
  ASSERT_TRUE(waitUntil([this] { return server().countRequests(eMessageScene_TalkNPC_C) > 0; }, 30)) << describe();
  ASSERT_TRUE(waitUntil(
      [this] {
        tapDialogue();
        return views().getRuningSceneType() == SceneType::Story;
      },
      30))
      << describe();
  ASSERT_NO_FATAL_FAILURE(backToTown());
  ASSERT_NO_FATAL_FAILURE(handIn(kReportForDuty, "quests/report_for_duty"));

  // What follows from what he has is complete already, and handed in.
  for (const uint32_t quest : kStanding) ASSERT_NO_FATAL_FAILURE(handIn(quest, "quests/standing"));
}

// Each kind of quest's Go leads where its deed can be done for the player as he stands: a leader who wears no gear
// beside a hero who wears the sword, and heroes to compose that the heroes' list shows before his own.
TEST_F(QuestsJourney, EveryKindOfGoLeadsWhereItsDeedCanBeDone) {
  server().createRole(kVeteran);
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  uint32_t wearer = 0;
  std::vector<PrizeRes> fragments;
  server().edit(kVeteran, [&](test::SavedPlayer& saved) {
    for (const auto& hero : saved.heroes()) {
      if (hero.heroid() != kLeader && wearer == 0) wearer = hero.heroid();
    }
    for (auto& item : *saved.mutable_items()) {
      if (item.has_equip() && item.equip().heroid() != 0) {  // nobody else wears anything
        item.mutable_base()->set_place(1);
        item.mutable_equip()->set_heroid(0);
      }
      if (item.base().baseid() != kSword) continue;
      item.mutable_base()->set_place(kPlaceWorn);
      item.mutable_equip()->set_heroid(wearer);
    }
    for (const RoleCfg* row : cfgRows<RoleCfg>()) {
      const bool owned = std::ranges::any_of(
          saved.heroes(), [row](const auto& hero) { return std::cmp_equal(hero.heroid(), row->getId()); });
      if (row->getOpen() != 0 && !owned)
        fragments.push_back({CommonResourceType::Item, static_cast<uint32_t>(row->getDebris_id()),
                             static_cast<uint32_t>(row->getDebris_num())});
    }
  });
  ASSERT_NE(wearer, 0u);
  ASSERT_GE(fragments.size(), HeroPanelEx::columnsFor(engine::director().getWinSize().width))
      << "a whole page of heroes to compose comes before the player's own";
  server().grant(kVeteran, fragments);
  enterAs();

  // The first quest of each kind that the veteran has yet to do.
  ASSERT_NO_FATAL_FAILURE(openQuests(kClimber));
  ASSERT_TRUE(backToTheTown(*this));
  std::map<int, uint32_t> questOfKind;
  for (const TaskCfg* row : cfgRows<TaskCfg>()) {
    const TaskVO* quest = quests().findTask(static_cast<uint32_t>(row->getId()));
    if (!quest || quest->isComplete() || row->getInterface().empty() || row->getNpc() != 0) continue;
    questOfKind.try_emplace(row->getInterface().front(), row->getId());
  }
  EXPECT_GE(questOfKind.size(), 12u) << "the walk meets nearly every kind";

  for (const auto& [kind, questId] : questOfKind) {
    SCOPED_TRACE("quest " + std::to_string(questId));
    ASSERT_NO_FATAL_FAILURE(goFor(questId));
    EXPECT_FALSE(findText("not open")) << describe();
    switch (static_cast<ViewFunc>(kind)) {
      case ViewFunc::HeroEvolve:
      case ViewFunc::HeroStar:
      case ViewFunc::HeroGrowth:
      case ViewFunc::HeroSkill: {
        // The list begins at the player's own heroes.
        ASSERT_TRUE(isOpen(PanelType::Hero)) << describe();
        const Rect view = find<lumo::GridView>("hero_gridview")->getViewRect();
        const HeroCellEx* first = nullptr;
        for (HeroCellEx* cell : findEvery<HeroCellEx>()) {
          if (!isShown(cell) || !view.containsPoint(centreOf(*cell))) continue;
          if (!first || centreOf(*cell).x < centreOf(*first).x) first = cell;
        }
        ASSERT_TRUE(first) << describe();
        EXPECT_TRUE(heroes().findHeroByID(first->getHeroID())) << "the first hero in view is the player's own";
        shot("quests/go_heroes");
        break;
      }
      case ViewFunc::EquipEnhance: {
        // The workshop shows the hero who wears the sword, and the sword.
        ASSERT_TRUE(waitForPanel(PanelType::Equip)) << describe();
        const auto* workshop = dynamic_cast<EquipPanel*>(views().getPanel(PanelType::Equip));
        ASSERT_TRUE(workshop);
        EXPECT_EQ(workshop->getHeroId(), wearer);
        EXPECT_NE(workshop->getItemId(), 0u);
        EXPECT_FALSE(findText("wears no gear")) << describe();
        shot("quests/go_forge");
        break;
      }
      default: EXPECT_FALSE(inTheTown()) << "the Go leads out of the town"; break;
    }
    readDialogues();
    ASSERT_TRUE(backToTheTown(*this));
  }
}

}  // namespace
}  // namespace velmora
