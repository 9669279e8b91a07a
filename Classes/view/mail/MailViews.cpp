#include <charconv>
#include <cstdint>
#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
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
  // The tools read the box's first mail, once the server has listed the box.
  views.addExample(PanelType::MailDetail, {[]() -> std::optional<Value> {
                                             if (mailbox().getMailList().empty()) return std::nullopt;
                                             return Value(std::to_string(mailbox().getMailList().at(0)->getId()));
                                           },
                                           PanelType::Mail});
}

VELMORA_VIEWS(registerMailViews);

}  // namespace velmora
