#pragma once

#include <map>
#include <set>
#include <string>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/social/ChatVO.h"
#include "engine/base/Containers.h"

namespace velmora {

/// The latest chat messages of every channel, and which channels have unseen ones.
class ChatInfo : public FeatureModel<ChatInfo> {
 public:
  using ChannelType = ChatVO::ChannelType;
  static constexpr size_t kMaxMessages = 50;

  bool init();

  void sync(const msg::role::MessageRoleChat& message);
  /// An operator's notice, which goes to the world channel if `show` is set.
  void addNotice(bool show, const std::string& text);

  /// Oldest first.
  const engine::Vector<ChatVO>& getMsgList(ChannelType channel) { return messages_[channel]; }
  ChatVO* getLatestMsg() const { return latest_.get(); }
  /// Whether the last notice was one for the chat.
  bool isShowInChat() const { return showInChat_; }
  bool doOpenChannel(ChannelType channel);
  void setDefaultChannel() { channelType_ = ChannelType::None; }
  bool haveRedTips(ChannelType channel) const { return redTips_.contains(channel); }
  bool isHaveRedTips() const { return !redTips_.empty(); }
  /// Appends the type byte to a text that is about to be sent.
  static void setMsgType(std::string& text, char type) { text += type; }

  ChannelType getChannelType() const { return channelType_; }

 private:
  void append(engine::Handle<ChatVO> message);

  std::map<ChannelType, engine::Vector<ChatVO>> messages_;
  std::set<ChannelType> redTips_;
  engine::Handle<ChatVO> latest_;
  bool showInChat_ = false;
  ChannelType channelType_ = ChannelType::None;
};

inline ChatInfo& chat() { return *DataMgr::getInstance()->getChatInfo(); }

}  // namespace velmora
