/*
 * Walks a new player from the login through the creation of a role into the town, and checks on
 * their own some helpers used around entry. The RoleCreation journeys each reach the creation
 * screen with a user of their own, enter a name, then either close the refusal or wait until play
 * begins. OfflineCreation shows the same screen directly, with no login behind it. The plain tests
 * at the end call static or free functions and set up no client.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/entry/login/CreateRoleScene.h"
#include "Classes/view/entry/login/GameServerPanel.h"
#include "Classes/view/entry/login/SdkScene.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/TextField.h"
#include "tests/comm/ClientFixture.h"
#include "tests/journeys/entry/EntryJourney.h"
#include "tests/support/Folders.h"

namespace velmora {
namespace {

class RoleCreation : public EntryJourney {
 protected:
  // Follows the order in which the client puts its steps before a new player: the terms, the
  // login, the tutorial. It returns once the waiting indicator is gone, so a test starts on a
  // screen that is ready for input.
  void reachCreation(const std::string& user) {
    launch(user);
    waitForScene(SceneType::Login);
    agreeToTerms();
    waitForLogin();
    tap("btnLogin");
    playTutorial();
    waitUntil([this] { return !indicatorShows(); });
  }
  // Sets the text directly instead of typing it, because typing stops at the field's own limit.
  // Only so can a name of thirteen letters reach the check behind the button.
  void tryName(const std::string& name) {
    find<lumo::TextField>("tfRolename")->setString(name);
    tap("btnCreate");
    settle();
  }
};

TEST_F(RoleCreation, NamesAreCheckedBeforeTheyAreSent) {
  reachCreation("eve");
  // Both long names are one character over. Twelve letters pass in a later test and six Chinese
  // characters pass below, so thirteen and seven are the first lengths to be refused.
  const struct {
    const char* name;
    const char* refusal;
  } refused[] = {
      {"   ", "Please choose your name."},
      {"ABCDEFGHIJKLM", "That name is too long"},
      {"一二三四五六七", "That name is too long"},
      {"Mi\xe2\x80\x8bra", "a character the game cannot show"},
      // Drawn by the font, but showing nothing: the server's rule, which the screen shares.
      {"\xc2\xa0\xc2\xa0", "a character the game cannot show"},
  };
  for (const auto& [name, refusal] : refused) {
    SCOPED_TRACE(name);
    tryName(name);
    EXPECT_TRUE(showsText(refusal));
    // The refusal has to be closed before the next round, which uses the same screen and the same
    // button.
    tapText("OK");
    settle();
  }
  // Counted after all the refusals: zero shows that the client itself turned the names down,
  // without asking the server.
  EXPECT_EQ(server().countRequests(eMessageRole_CreateRole_C), 0);

  // The space inside is dropped before the name is saved, which leaves six characters.
  tryName("一二 三四五六");
  waitUntilPlaying();
  EXPECT_EQ(server().player("eve").name(), "一二三四五六");
}

// The name is the player's own, which the town shows on his portrait, while the heroes keep theirs: the screen that
// asks for it says so, and speaks of no hero.
TEST_F(RoleCreation, TheScreenSaysWhoseNameItAsks) {
  reachCreation("tobin");
  std::string words;
  for (const lumo::Label* label : findEvery<lumo::Label>()) {
    if (isShown(label)) words += label->getString() + "\n";
  }
  words += find<lumo::TextField>("tfRolename")->getPlaceHolder();
  EXPECT_NE(words.find("Your Name"), std::string::npos) << words;
  // A lowered copy is searched, so that a failure still prints the words as the screen shows them.
  std::string lower = words;
  // The parameter is an unsigned char because tolower is undefined for negative values, which the
  // bytes of UTF-8 text can be where char is signed.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_EQ(lower.find("hero"), std::string::npos) << words;

  tryName("Tobin");
  waitUntilPlaying();
  EXPECT_TRUE(showsText("Tobin")) << "on the portrait in the town";
}

TEST_F(RoleCreation, TwelveLettersAreEnoughAndTheFieldTakesNoMore) {
  reachCreation("fay");
  auto* field = find<lumo::TextField>("tfRolename");
  field->setString("");
  tap(static_cast<const engine::Node*>(field));
  // Fourteen letters are typed into the emptied field and the last two, M and N, are not taken.
  type("ABCDEFGHIJKLMN");
  EXPECT_EQ(field->getString(), "ABCDEFGHIJKL");
  tap("btnCreate");
  waitUntilPlaying();
  EXPECT_EQ(player().getRoleName(), "ABCDEFGHIJKL");
}

/// The creation scene with no connection.
class OfflineCreation : public test::ClientFixture {};

TEST_F(OfflineCreation, ANameThatCannotBeSentLeavesTheButtonUsable) {
  // No login has run here, so the user id is filled in by hand.
  account().getLoginVO()->setUserId("ann");
  auto* scene = dynamic_cast<CreateRoleScene*>(game.views().showScene(SceneType::CreateRole));
  ASSERT_TRUE(scene);
  game.wait(0.2f);
  auto* name = game.find<lumo::TextField>("tfRolename");
  lumo::Widget* create = game.find("btnCreate");
  ASSERT_TRUE(name && create);
  name->setString("Ann");
  // The handler is called directly with the button as its sender. With no connection no reply can
  // come, so the button must be usable as soon as the call returns.
  scene->handerBtn(create, lumo::TouchType::Click);
  EXPECT_TRUE(create->isEnabled()) << "no answer would ever make it usable again";
}

TEST(UnpackProgress, TheEntryUnderWayCountsFromOne) {
  EXPECT_EQ(SdkScene::percentFor(0), 1);
  // Half way gives 50 and one more for the entry under way, 51. At 1 the same sum would be 101,
  // and the result stays at 100.
  EXPECT_EQ(SdkScene::percentFor(0.5f), 51);
  EXPECT_EQ(SdkScene::percentFor(0.999f), 100);
  EXPECT_EQ(SdkScene::percentFor(1), 100);
}

TEST(UnpackFolders, AreMadeAsTheProcessAllowsAndAnExistingOneIsFine) {
  const test::TempFolder root;
  // The mask belongs to the whole process, so the old one is kept and put back below. With 022, a
  // folder asked for with 0777 comes out as 0755.
  const mode_t before = umask(022);
  const std::string folder = root / "assets";
  EXPECT_TRUE(_createDirectory(folder.c_str()));
  EXPECT_TRUE(_createDirectory(folder.c_str())) << "already there";
  // Only the last folder of a path is made: a missing parent is a failure.
  EXPECT_FALSE(_createDirectory((root / "missing/assets").c_str()));
  // umask returns the mask it replaces, so this one call both restores the old value and shows
  // that 022 was still in force.
  EXPECT_EQ(umask(before), 022) << "the process's own setting stays";
  EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms(0755));
}

TEST(ServerPages, EveryStartedTenHasAPageOfFullRange) {
  using Labels = std::vector<std::string>;
  EXPECT_EQ(GameServerPanel::pageLabels(0, "+"), Labels{});
  EXPECT_EQ(GameServerPanel::pageLabels(10, "+"), Labels{"1-10+"});
  // The eleventh server opens a second page, labelled up to 20 although only one server is on it.
  EXPECT_EQ(GameServerPanel::pageLabels(11, "+"), (Labels{"1-10+", "11-20+"}));
  EXPECT_EQ(GameServerPanel::pageLabels(23, "+"), (Labels{"1-10+", "11-20+", "21-30+"}));
}

TEST(NameCharacters, EachCharacterStandsAloneAndNothingReadsPastTheEnd) {
  using Characters = std::vector<std::string>;
  const auto split = [](std::string_view text) {
    Characters characters;
    CreateRoleScene::buildUTF8Vec(characters, text);
    return characters;
  };
  EXPECT_EQ(split("a一é"), (Characters{"a", "一", "é"}));
  // A continuation byte with no lead byte before it becomes an entry of its own, and the split
  // goes on with the next letter.
  EXPECT_EQ(split("a\x80z"), (Characters{"a", "\x80", "z"}));
  // The lead byte announces three bytes and only two are left, so the last entry is cut at the end
  // of the text.
  EXPECT_EQ(split("ab\xe4\xb8"), (Characters{"a", "b", "\xe4\xb8"}));
  EXPECT_EQ(split(""), Characters{});
}

}  // namespace
}  // namespace velmora
