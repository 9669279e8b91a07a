#include "Classes/view/worldboss/WorldBossRevive.h"

#include "Classes/comm/requests/Activity.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "activity.pb.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr const char* kReviveLayout = "world_boss/bossRevive.xml";
constexpr uint8_t kReviveShade = 100;

}  // namespace

bool WorldBossRevive::init() {
  // The shade is a child of its own, over all that the window shows; the layer itself draws nothing.
  if (!ColorLayer::init(Color(0, 0, 0, kReviveShade), Size())) return false;
  addChild(ShownShade::create(Color(0, 0, 0, kReviveShade)), -1);
  layout_ = Layout(kReviveLayout);
  if (!layout_.getRoot()) return false;
  addChild(layout_.getRoot());
  if (auto* clock = layout_.find<TimeLabel>("label_time"))
    clock->setCallfuncOver([this](TimeLabel*) { setVisible(false); });
  layout_.onClick("btn_revive", [this] { onReviveClicked(); });
  onNotice(eMessageActivity_BossRevive_S, [this](CommData&) { setVisible(false); });
  updateUI();

  // The map under it hears no tap while it shows; the HUD lies above it.
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = [this](engine::Touch*, engine::Event*) { return isVisible(); };
  engine::eventDispatcher().addListener(listener, this);
  return true;
}

void WorldBossRevive::updateUI() {
  layout_.setText("label_damage", worldBoss().getPrevDamage());
  if (auto* clock = layout_.find<TimeLabel>("label_time")) {
    clock->countDownTo(worldBoss().getReviveTime());
  }
  layout_.setText("label_cost_cash", worldBoss().getReviveCostCash());
}

void WorldBossRevive::onReviveClicked() { requests::reviveAtBoss(static_cast<uint32_t>(activities().getActivityID())); }

void WorldBossRevive::onSocketData(CommData* data) {
  // The HUD has its own words for a failed inspire.
  if (isVisible() && data->getErrorCode() != static_cast<int>(msg::activity::eErrorcodeActivity_BossInspireFaild))
    toastIfRefused(data);
}

}  // namespace velmora
