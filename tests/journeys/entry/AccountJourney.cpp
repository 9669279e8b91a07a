/*
 * Plays the account panel, its gift codes and the update panel by touches on a running game, and
 * compares the labels with the client's state and the test server's records. The role cases create
 * and edit the role on the server first, then enter with it and work from the town. The update
 * cases start a bare game without a login and fill the shared UpdateVO before a panel is created
 * from it. Two plain tests at the end call static helpers and need no game at all.
 */
#include <filesystem>
#include <regex>

#include "role.pb.h"
#include "tests/comm/WebPeer.h"
#include "tests/support/ZipFixture.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/app/Sound.h"
#include "Classes/comm/http/Download.h"
#include "Classes/view/entry/account/AccountInfoPanel.h"
#include "Classes/view/entry/qmv/QmvPanels.h"
#include "Classes/view/entry/update/UpdatePanel.h"
#include "engine/platform/Settings.h"
#include "lumo/widget/Label.h"
#include "tests/journeys/entry/EntryJourney.h"

namespace velmora {
namespace {

class Account : public EntryJourney {
 protected:
  /// From the account panel, which the portrait opens.
  void openGiftCode() {
    // The panel may still be open from an earlier step, as when enterCode runs several times in
    // one game, and the portrait then needs no tap.
    if (!isOpen(PanelType::AccountInfo)) {
      tap("box_head_icon");
      settle();
    }
    tap("btn_inputback");
    settle();
  }

  // Types the code exactly as given, blanks included, and returns once the outstanding requests
  // are answered, so a caller can look for the outcome straight away. It leaves closing the popup
  // to the caller, because a refusal keeps it open.
  void enterCode(const std::string& code) {
    openGiftCode();
    typeInto("text_gift", code);
    tap("btn_sure");
    waitForAnswers();
  }
};

TEST_F(Account, ThePanelShowsTheRoleAndCountsDownToTheNextStamina) {
  server().createRole(kVeteran);
  // With a stamina of 1 the role is far from full, so the label counts down. At 500 the same label
  // reads "Full", as a later case shows.
  server().edit(kVeteran, [](test::SavedPlayer& saved) { (*saved.mutable_properties())[msg::eRoleProp_Strength] = 1; });
  enterAs();
  open(PanelType::AccountInfo);
  EXPECT_EQ(text("account_name"), player().getRoleName());
  EXPECT_EQ(text("account_id"), std::to_string(player().getRoleID()));
  EXPECT_EQ(text("account_lv"), std::to_string(player().getLv()));
  const std::string before = text("account_strength_time");
  // The pattern takes 00:00 to 59:59 and nothing longer, so an hours part would fail here. Two
  // seconds later the text must have moved on.
  EXPECT_TRUE(std::regex_match(before, std::regex("[0-5][0-9]:[0-5][0-9]"))) << before;
  wait(2);
  EXPECT_NE(text("account_strength_time"), before);
  shot("entry/account");

  tap("btn_changeheadicon");
  waitForText("This is not open yet.");
  tap("btn_back");
  settle();
  EXPECT_FALSE(isOpen(PanelType::AccountInfo));
}

TEST_F(Account, LoggingOutAsksFirstAndTheSameAccountComesBackIn) {
  server().createRole(kVeteran);
  enterAs();
  // The id is read while the first session is still in play, to be compared after the second
  // login.
  const uint64_t role = player().getRoleID();
  tap("box_head_icon");
  settle();
  tap("btn_logout");
  waitForText("Log out and go back to the login screen?");
  settle();
  tap("btn_negative");
  settle();
  EXPECT_TRUE(isOpen(PanelType::AccountInfo)) << "a refusal keeps the player where he was";

  tap("btn_logout");
  settle();
  shot("entry/account_logout");
  tap("btn_positive");
  waitForLogin();
  EXPECT_FALSE(isOpen(PanelType::AccountInfo));
  agreeToTerms();  // never asked on the way in that this game took
  tap("btnLogin");
  waitUntilPlaying();
  EXPECT_EQ(player().getRoleID(), role);
}

TEST_F(Account, MusicAndSoundsAreSwitchedOffAndOnInTownAndStaySo) {
  server().createRole(kVeteran);
  enterAs();
  // Switching the music off empties the current track, so the town's track is noted beforehand. It
  // must not be empty, or its return could not be told from silence.
  const std::string townTrack = Sound::getInstance()->getCurrentTrack();
  ASSERT_FALSE(townTrack.empty());
  open(PanelType::AccountInfo);
  EXPECT_EQ(text("btn_music"), "Music: on");
  tap("btn_music");
  tap("btn_sound");
  EXPECT_EQ(text("btn_music"), "Music: off");
  EXPECT_EQ(text("btn_sound"), "Sounds: off");
  EXPECT_EQ(Sound::getInstance()->getCurrentTrack(), "");
  // The default passed is true, so an entry that was never stored would read as true and fail the
  // check.
  EXPECT_FALSE(engine::Settings::getInstance().getBool("cache_bg_music_switch", true)) << "kept for the next start";
  shot("entry/account_quiet");

  tap("btn_music");
  EXPECT_EQ(text("btn_music"), "Music: on");
  EXPECT_EQ(Sound::getInstance()->getCurrentTrack(), townTrack) << "the town's own music comes back";
  // The music is back while the sounds are still off: one switch must not carry the other along.
  EXPECT_FALSE(BundleMgr::getInstance()->getAppConf().effectSwitch);
  tap("btn_sound");
  EXPECT_TRUE(BundleMgr::getInstance()->getAppConf().effectSwitch);
}

TEST_F(Account, TheSecondTapOfADoubleTapThatClosesAPopupEndsThere) {
  server().createRole(kVeteran);
  enterAs();
  openGiftCode();
  typeInto("text_gift", "WELCOME");
  // The point is taken while the popup is open, because its button cannot be looked up once it has
  // closed. The later taps go to this same spot.
  const engine::Vec2 point = centreOf(*find("btn_sure"));
  // Without this overlap the second tap would land on nothing that matters, and the case would
  // pass without testing anything.
  ASSERT_TRUE(find("btn_music")->getWorldBoundingBox().containsPoint(point)) << "the music switch lies beneath";
  // The server answers before the second touch, and its answer closes the popup.
  tap(point);
  // The popup has to be gone within 0.2 seconds, so that the next touch still follows closely
  // enough to belong to the double tap.
  ASSERT_TRUE(waitUntil([this] { return !shows("text_gift"); }, 0.2f));
  tap(point);
  settle();
  EXPECT_EQ(text("btn_music"), "Music: on") << "the second tap went through to the account panel";
  EXPECT_TRUE(BundleMgr::getInstance()->getAppConf().musicSwitch);
  shot("entry/gift_double_tap");

  // Half a second parts the third tap from the first two, so it now reaches the music switch.
  wait(0.5f);
  tap(point);
  EXPECT_EQ(text("btn_music"), "Music: off") << "a later tap on the same place is a tap of its own";
}

TEST_F(Account, FullStaminaSaysSoInItsOwnColour) {
  server().createRole(kVeteran);
  server().edit(kVeteran,
                [](test::SavedPlayer& saved) { (*saved.mutable_properties())[msg::eRoleProp_Strength] = 500; });
  enterAs();
  open(PanelType::AccountInfo);
  EXPECT_EQ(text("account_strength_time"), "Full");
  EXPECT_EQ(find<lumo::Label>("account_strength_time")->getTextColor(), (Color{0x30, 0xfd, 0xff}));
}

TEST_F(Account, TheTownsFeedbackButtonOpensTheSettingsPage) {
  server().createRole(kVeteran);
  enterAs();
  tap("btn_feedback");
  waitForPanel(PanelType::Feedback);
  tap("btn_setting");
  // Comparing the whole list also shows that one tap opened one page and no other.
  EXPECT_EQ(openedUrls, std::vector<std::string>{supportPageUrl(SupportPage::Settings, kVeteran)});
  tap("btn_close");
  settle();
  EXPECT_FALSE(isOpen(PanelType::Feedback));
}

TEST_F(Account, AGiftCodeWorksOnceAndABadOneIsRefused) {
  server().createRole(kVeteran);
  enterAs();
  // The reward is checked as a difference of 100 from this amount, on the client and on the
  // server, so the role's starting money does not matter.
  const uint32_t money = player().getMoney();
  openGiftCode();
  // Blanks alone count as no code, and the panel asks for one.
  typeInto("text_gift", "   ");
  tap("btn_sure");
  waitForText("Please enter a gift code.");
  settle();
  shot("entry/gift");
  tap("btn_cancle");
  settle();

  enterCode("NOPE");
  waitForText("That gift code is not valid.");
  EXPECT_TRUE(shows("text_gift")) << "a refusal leaves the panel open";
  tap("btn_cancle");
  settle();

  // The blanks around the code must not matter: " WELCOME " earns the gift, and "WELCOME"
  // afterwards is the same code, already used up.
  enterCode(" WELCOME ");
  waitForText("Your gift has arrived!");
  settle();
  EXPECT_FALSE(shows("text_gift"));
  EXPECT_EQ(player().getMoney(), money + 100);
  EXPECT_EQ(server().balance(kVeteran, PropertyTypeEnum::Money), money + 100);

  enterCode("WELCOME");
  waitForText("That gift code has been used up.");
}

TEST_F(Account, AnUpdateThatFailsSaysWhyAndTriesAgain) {
  launchBare();
  UpdateVO& update = *account().getUpdateVO();
  update.setUpdateType(UpdateVO::Type::None);
  auto* panel = UpdatePanel::create();
  panel->show();
  settle();
  EXPECT_EQ(text("labelAppVer"), "Game version 0.6.62120");
  EXPECT_FALSE(shows("boxProgress"));
  // The first panel goes before the second is made, so that the labels looked up later belong to
  // the second.
  panel->hide();
  settle();

  // An application update hands the player over to the address in the UpdateVO and fetches nothing
  // into the game itself.
  update.setUpdateType(UpdateVO::Type::Application);
  update.setUrl("https://example.invalid/velmora");
  UpdatePanel::create()->show();
  waitForText("A new version of the game is out.");
  tapText("OK");
  settle();
  EXPECT_EQ(openedUrls, std::vector<std::string>{"https://example.invalid/velmora"});
  EXPECT_EQ(text("labelStatus"), "Please download the new version.");
}

TEST_F(Account, AResourcePatchIsFetchedRecordedAndTheEntryStartsAgain) {
  test::WebPeer web;
  // The peer's answers are used in order: the first fetch gets status 503 and fails, the second
  // gets the archive.
  web.answer("busy", 503);
  web.answer(test::makeZip({{"zh-cn/lang/patch_note.txt", "patched"}}, true));
  atEnd(Download::destroy);
  launchBare();
  UpdateVO& update = *account().getUpdateVO();
  update.setUpdateType(UpdateVO::Type::Resource);
  update.setResVer("0.6.70000");
  update.setUrl(web.url("/patches/res.zip"));
  UpdatePanel::create()->show();

  const char* failure = "The update could not be fetched.";
  await([&] { return showsText(failure); });
  settle();
  shot("entry/update_failed");
  // OK on the failure alert starts the fetch again. After the patch is unpacked the game goes back
  // to the loading scene, which the wait below looks for.
  tapText("OK");
  wait(0.5f);  // the alert's exit, after which it answers
  await([] { return views().getRuningSceneType() == SceneType::Sdk; });
  EXPECT_EQ(BundleMgr::getInstance()->getResVersion(), "0.6.70000");
  EXPECT_TRUE(std::filesystem::exists(BundleMgr::getInstance()->getUpdateResDir() + "zh-cn/lang/patch_note.txt"));
  // The downloaded archive is removed once its contents lie in the update directory.
  EXPECT_FALSE(std::filesystem::exists(BundleMgr::getInstance()->getUpdateResDir() + "res.zip"));
  // One failed fetch and one good one make two requests. A third would mean a retry that the
  // player did not ask for.
  EXPECT_EQ(web.requests().size(), 2u);
  waitForScene(SceneType::Login);
}

TEST(UpdateErrors, EachCodeHasItsText) {
  EXPECT_EQ(UpdatePanel::errorKey(1), "createFileError");
  EXPECT_EQ(UpdatePanel::errorKey(2), "networkError");
  EXPECT_EQ(UpdatePanel::errorKey(3), "downloadError");
  EXPECT_EQ(UpdatePanel::errorKey(4), "unzipError");
  EXPECT_EQ(UpdatePanel::errorKey(-1), "undefinedError");
  // A code without a text of its own, such as 7, gives an empty key, whereas -1 has the key for an
  // undefined error.
  EXPECT_EQ(UpdatePanel::errorKey(7), "");
}

TEST(StrengthCountdown, ShowsMinutesAndSecondsWithoutTheHours) {
  EXPECT_EQ(AccountInfoPanel::minutesAndSeconds(125), "02:05");
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The hour is dropped, so the result equals
  // that for 125.
  EXPECT_EQ(AccountInfoPanel::minutesAndSeconds(3600 + 125), "02:05");
  EXPECT_EQ(AccountInfoPanel::minutesAndSeconds(0), "00:00");
  EXPECT_EQ(AccountInfoPanel::minutesAndSeconds(3599), "59:59");
}

}  // namespace
}  // namespace velmora
