/*
 * Registers the chat with the view manager, so that it can be opened by panel type with an
 * optional value.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/social/ChatPanel.h"

namespace velmora {

void registerSocialViews(ViewMgr& views) {
  views.add<ChatPanel>(PanelType::Chat, "Chat", [](const Value& tab) {
    return ChatPanel::create(tab.isNull() ? ChatPanel::kWorldTab : ChatPanel::kWhisperTab);
  });
}

VELMORA_VIEWS(registerSocialViews);

}  // namespace velmora
