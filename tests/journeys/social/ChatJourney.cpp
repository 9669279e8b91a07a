#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Classes/app/Lang.h"
#include "Classes/comm/MsgID.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/widget/rich/RichMarkup.h"
#include "Classes/view/common/widget/tab/TabMenu.h"
#include "Classes/view/social/ChatFace.h"
#include "Classes/view/social/ChatPanel.h"
#include "Classes/view/social/RoleMenu.h"
#include "lumo/widget/TextField.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

using Chat = msg::role::MessageRoleChat;

class ChatJourney : public testing::Test, protected test::Journey {
 protected:
  static std::optional<Chat> lineOf(const test::Bot& bot) {
    for (const test::Bot::Frame& frame : bot.inbox) {
      Chat line;
      if (frame.id == eMessageRole_Chat_CS && line.ParsePartialFromString(frame.body)) return line;
    }
    return std::nullopt;
  }
  std::string input() { return find<lumo::TextField>("input_normal")->getString(); }
  void tapTab(int index) { Stage::tap(find<TabMenu>("tabmenu")->getTab(index)); }
};

TEST_F(ChatJourney, ALineTypedWithAFaceReachesTheOtherPlayerAndHisAnswerOpensHisMenu) {
  server().createRole("bob", "Bob");
  enterAs();
  auto bob = std::make_unique<test::Bot>(server());
  const uint64_t bobId = bob->enterAs("bob");

  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat, 1));
  wait(0.5f);
  Stage::tap(centreOf(*find("input_normal")));
  type("  <font size='60'>yo</font>  ");
  tap("btn_face");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<ChatFaceCell>().empty(); }, 1));
  Stage::tap(findEvery<ChatFaceCell>().at(2));
  wait(0.2f);
  EXPECT_TRUE(findEvery<ChatFace>().empty()) << "a pick closes the picker";
  EXPECT_EQ(input(), "  <font size='60'>yo</font>  [emoji:3]");
  eraseTyped(1);
  EXPECT_EQ(input(), "  <font size='60'>yo</font>  ") << "a face goes whole";

  tap("btn_face");
  wait(0.3f);
  Stage::tap(findEvery<ChatFaceCell>().at(0));
  wait(0.2f);
  tap("btn_send");
  EXPECT_EQ(input(), "");
  ASSERT_TRUE(waitFor("text_self_name", 2)) << "the server's echo is the player's own row";
  std::vector<TagInfo> tags;
  Helper::searchTags(text("label_text"), &tags, nullptr);
  for (const TagInfo& tag : tags) EXPECT_EQ(tag.find("size"), nullptr) << "typed mark-up is only text";

  bob->poll();
  const auto heard = lineOf(*bob);
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(heard->channel(), Chat::eChatChannel_World);
  EXPECT_EQ(heard->senderid(), player().getRoleID());
  EXPECT_EQ(heard->sendername(), player().getRoleName());
  EXPECT_EQ(heard->content(), "<font size='60'>yo</font>  [emoji:1]\x01");

  Chat answer;
  answer.set_channel(Chat::eChatChannel_World);
  answer.set_senderid(player().getRoleID());
  answer.set_sendername("Not Bob");
  answer.set_content("Hello back!\x01");
  EXPECT_EQ(bob->send(answer), 0u);
  ASSERT_TRUE(waitForText("Hello back!", 2));
  EXPECT_EQ(text("text_role_name"), "Bob") << "the server names the sender";
  shot("chat/world");

  tap("avatar_icon");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<RoleMenu>().empty(); }, 1));
  RoleMenu* menu = findEvery<RoleMenu>().front();
  EXPECT_EQ(text("text_role_name", menu), "Bob");
  EXPECT_TRUE(isShown(find("btn_add", menu)));
  EXPECT_FALSE(isShown(find("btn_del", menu)));
  shot("chat/player_menu");
  Stage::tap(find("btn_chat", menu));
  EXPECT_TRUE(waitForText(Lang::get("view", "comm", "tips", "no_func"), 0.5f));
  EXPECT_EQ(otherRoles().getSltRoleData().roleId, bobId);
  closeKeyboard();
}

TEST_F(ChatJourney, ChannelsRefuseWhatTheyCannotSend) {
  enterAs();
  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat, 1));
  wait(0.5f);

  tap("btn_send");
  EXPECT_TRUE(waitForText(Lang::get("view", "chat", "msg", "input_null"), 0.5f));
  Stage::tap(centreOf(*find("input_normal")));
  type("*not a command");
  tap("btn_send");
  wait(0.3f);
  EXPECT_EQ(input(), "*not a command") << "an unknown command is neither sent nor cleared";
  EXPECT_FALSE(shows("text_self_name"));

  tapTab(ChatPanel::kGuildTab);
  EXPECT_TRUE(waitForText(Lang::get("view", "chat", "msg", "not_open"), 0.5f));
  EXPECT_TRUE(isShown(find("box_normal")));

  tapTab(ChatPanel::kWhisperTab);
  EXPECT_TRUE(isShown(find("box_private")));
  Stage::tap(centreOf(*find("input_private")));
  type("psst");
  tap("btn_send");
  EXPECT_TRUE(waitForText(Lang::get("view", "chat", "msg", "slt_player"), 0.5f));
  shot("chat/whisper");
  closeKeyboard();
}

}  // namespace
}  // namespace velmora
