/*
 * Asks the player to confirm the price of clearing the wait, then sends the request and passes its
 * outcome to the caller.
 */
#include "Classes/view/tower/RobWait.h"

#include <utility>

#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/requests/Tower.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/TowerRules.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/tower/TowerTexts.h"

namespace velmora {

void confirmClearRobWait(engine::Node* owner, std::function<void(bool sent)> sent) {
  const uint32_t price = rules::towerRobResetPrice();
  AlertView::Alert(formatText(towerTip("clear_cd"), price), -1, true,
                   guarded(owner, [price, sent = std::move(sent)](int) {
                     // Money is compared on confirming, as it may change while the alert is open;
                     // the price stays the one shown. The callback may be empty.
                     if (player().getMoney() < price) return towerToast("money_not_enough");
                     const bool went = requests::clearRobCoolDown();
                     if (sent) sent(went);
                   }));
}

}  // namespace velmora
