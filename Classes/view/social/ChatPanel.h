#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/TabHost.h"

namespace lumo {
class ListView;
class TextField;
}  // namespace lumo

namespace velmora {

class ChatVO;

/// The chat: the world, guild and whisper channels, newest line on top, and a line to type in with faces. Opened on
/// the tab to show first, `views.open<ChatPanel>(ChatPanel::kWhisperTab)`; by type, the null value shows the world and
/// any other value the whisper tab. Rows come only from the lines the server
/// sends, the player's own included.
class ChatPanel : public ViewPanel {
 public:
  using TabCallfunc = std::function<void()>;

  static ChatPanel* create(int firstTab = kWorldTab, TabCallfunc onTab = nullptr) {
    return engine::makeWith<ChatPanel>(static_cast<bool (ChatPanel::*)(int, TabCallfunc)>(&ChatPanel::init), firstTab,
                                       std::move(onTab));
  }
  using ViewPanel::init;
  bool init(int firstTab, TabCallfunc onTab);

  /// Acts as a touch on the tab.
  void onTabClicked(int index);
  /// Runs after every channel switch.
  void setCallfuncOnTabClick(TabCallfunc callback) { onTab_ = std::move(callback); }
  void setChannel(int tab);
  void updateRedTips();
  void initChatList();
  void addChatText(const ChatVO* message, bool scroll);
  void onSendClick();

  void onExit() override;

  /// The tab strip's channels.
  static constexpr int kWorldTab = 0;
  static constexpr int kGuildTab = 1;
  static constexpr int kWhisperTab = 2;

 protected:
  void onShowComplete() override;

 private:
  /// Adds the newest line, when it is on the channel shown.
  void showLatest();
  /// A channel with no lines says so.
  void showEmptyNote() const;
  struct Invitation {
    std::string senderName;
    int targetId = 0;
    uint64_t teamId = 0;
  };

  void onJoinClicked(const Invitation& invitation);
  /// Appends a face's tag to the input.
  void insertFace(int index);
  /// Takes a trailing face tag off whole when its closing bracket is deleted.
  bool deleteBackward(std::string_view deleted);

  bool listPending_ = true;
  lumo::ListView* list_ = nullptr;
  lumo::TextField* input_ = nullptr;
  TabHost tabs_;
  std::vector<lumo::Widget*> rows_;  ///< oldest first; the list owns them
  TabCallfunc onTab_;
};

}  // namespace velmora
