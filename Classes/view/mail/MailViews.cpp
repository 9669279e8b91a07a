#include <charconv>
#include <cstdint>
#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/mail/MailDetailUI.h"
#include "Classes/view/mail/MailPanel.h"

namespace velmora {

void registerMailViews(ViewMgr& views) {
  views.add<MailPanel>(PanelType::Mail, "Mail");
  // By type, the reader needs the mail's id (as text, as the tables write it); the box records its click itself.
  views.add<MailDetailUI>(PanelType::MailDetail, "MailDetail", [](const Value& mailId) -> ViewPanel* {
    const std::string text = mailId.isNull() ? std::string() : mailId.asString();
    uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return nullptr;
    return MailDetailUI::create(id);
  });
}

VELMORA_VIEWS(registerMailViews);

}  // namespace velmora
