#include "Classes/view/worldboss/WorldBossUILayer.h"

#include <algorithm>
#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/comm/requests/Scene.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/worldboss/WorldBossLayer.h"
#include "activity.pb.h"
#include "engine/scene/RectClip.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/ProgressImage.h"

namespace velmora {
namespace {

constexpr const char* kHudLayout = "world_boss/bossUI.xml";
constexpr const char* kRankLayout = "world_boss/bossRankList.xml";
constexpr const char* kInspireFile = "ui_effect/inspire/data.xml";
constexpr const char* kInspireMovement = "WorldBossInspire";
constexpr uint32_t kTown = 1;
constexpr int kRankRows = 10;
/// The ranking lies this far below its place while it is slid out, and slides in this fast.
constexpr float kSlidOut = -380;
constexpr float kSlideSeconds = 0.1f;
constexpr Vec2 kClipOrigin{20, 62};
constexpr float kRankInterval = 10;
constexpr float kBackDelay = 0.2f;

/// What the ranking's frame shows through: the drawer's box, reaching down to the window's foot, so that in a window
/// taller than the design the folded frame goes on down out of sight as it does at the design's foot. Laid again each
/// time it is drawn, so that it follows a resized window.
class Drawer : public engine::RectClip {
 public:
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override {
    const Size size = getContentSize();
    const float foot = std::min(0.f, convertToNodeSpace(shownRect().origin).y);
    setClippingRegion(Rect({0, foot}, Size{size.width, size.height - foot}));
    RectClip::visit(renderer, parent);
  }
};

std::string hudText(const char* group, const char* key) { return Lang::get("view", "world_boss", group, key); }
uint32_t hallActivity() { return static_cast<uint32_t>(activities().getActivityID()); }

}  // namespace

bool WorldBossUILayer::init() {
  if (!initWithLxml(kHudLayout)) return false;
  onClick("btn_back", [this] { leave(); });
  onClick("btn_inspire", [this] { onInspireClicked(); });
  onClick("btn_team", [] { ViewMgr::getInstance()->showPanel(PanelType::Formation); });
  onClick("btn_arrow_down", [this] { slideRanking(false); });
  onClick("btn_arrow_up", [this] { slideRanking(true); });

  ranking_ = Layout(kRankLayout);
  auto* frame = find<lumo::Box>("box_rank");
  if (frame && frame->getParent() && ranking_.getRoot()) {
    // Slid out, the frame keeps only its head above the foot of its drawer, and only the rows inside the frame are
    // drawn.
    Node* drawer = frame->getParent();
    const Handle<Node> kept = frame;
    auto* frameClip = engine::makePooled<Drawer>();
    frameClip->setContentSize(drawer->getContentSize());
    drawer->removeChild(frame, false);
    frameClip->addChild(frame);
    drawer->addChild(frameClip, -1);
    auto* clip = engine::RectClip::create(Rect(kClipOrigin, frame->getContentSize()));
    drawer->addChild(clip);
    clip->addChild(ranking_.getRoot());
    ranking_.getRoot()->setPosition(0, kSlidOut);
  }
  setShown("btn_arrow_down", false);

  schedule("timer_pull_damage_list", kRankInterval, [this](float) {
    if (rankOpen_) pullDamageList();
  });
  if (lumo::Widget* button = find("btn_inspire")) {
    inspireEffect_ = Armature::create(kInspireFile, false);
    inspireEffect_->setPosition(button->getPosition() +
                                Vec2(button->getContentSize().width, button->getContentSize().height) * 0.5f);
    inspireEffect_->setMovementEventCallfunc([](Armature* effect, engine::MovementEventType type, const std::string&) {
      if (type == engine::MovementEventType::Complete) effect->setVisible(false);
    });
    inspireEffect_->setVisible(false);
    if (button->getParent()) button->getParent()->addChild(inspireEffect_);
  }
  scheduleOnce("delay_enable_back", kBackDelay, [this](float) { backEnabled_ = true; });

  // The leave is answered, done or refused, under its own id: either way the way back is open again.
  onNotice(eMessageScene_LeaveScene_C, [this](CommData&) { backEnabled_ = true; });
  onRefusal(eMessageScene_LeaveScene_C, [this](CommData& refusal) {
    backEnabled_ = true;
    leaving_ = false;
    toastIfRefused(&refusal);
  });
  // The role enters the game anew on a new connection, in the town: the hall waits for its news again.
  onNotice(eMessageRole_RoleDetail_S, [this](CommData&) { loaded_ = false; });
  onNotice(eMessageActivity_GetBossInfo_S, [this](CommData&) {
    loaded_ = true;
    updateUI();
  });
  onNotice(eMessageActivity_GetDamageList_S, [this](CommData&) { updateDamageList(); });
  onNotice(eMessageActivity_NotifyBossHp_S, [this](CommData&) { updateBossHp(); });
  onNotice(eMessageActivity_BossInspire_S, [this](CommData&) {
    if (inspireEffect_) {
      inspireEffect_->setVisible(true);
      inspireEffect_->play(kInspireMovement);
    }
    const int bonus = worldBoss().getInspireEffect(static_cast<int>(worldBoss().getInspireValue()));
    ToastView::Toast(formatText(hudText("tips", "inspire_succ"), bonus));
    updateInspireEffect();
  });
  return true;
}

void WorldBossUILayer::setWorldBossLayer(WorldBossLayer* container) {
  container_ = container;
  updateUI();
}

void WorldBossUILayer::onSocketData(CommData* data) {
  if (data->getErrorCode() == static_cast<int>(msg::activity::eErrorcodeActivity_BossInspireFaild)) {
    ToastView::Toast(hudText("tips", "inspire_fail"));
  } else {
    toastIfRefused(data);
  }
  // Back in the town after leaving the hall; an entry before the hall was ever shown is the way in.
  if (data->getErrorCode() == 0 && data->getMsgId() == eMessageScene_EnterScene_S &&
      sharedScene().getSceneResId() == kTown && (loaded_ || leaving_)) {
    ViewMgr::getInstance()->showSceneWithPanel(SceneType::Empty, PanelType::ActivityStory,
                                               Value(static_cast<int>(SceneType::Home)));
  }
}

void WorldBossUILayer::leave() {
  if (!backEnabled_) return;
  if (container_) container_->stopRole();
  backEnabled_ = false;
  leaving_ = requests::leaveScene();
}

void WorldBossUILayer::updateUI() {
  const int id = activities().getActivityID();
  const auto* data = activities().getActivityData(id);
  const auto* boss = data ? data->entryAs<ActivityVOWorldBoss>() : nullptr;
  const auto* row = cfgRow<ActivityCfg>(id);
  if (auto* clock = find<TimeLabel>("life_time"); clock && boss && row) {
    const int64_t end = rules::activityWindowOn(*row, boss->getBeginTime()).end - 1;
    clock->setCallfuncOver([this](TimeLabel*) {
      if (container_) container_->stopRole();
    });
    clock->countDownTo(static_cast<uint64_t>(std::max<int64_t>(end, 0)));
  }
  if (const auto* show = cfgRow<BossBossshowCfg>(id)) setText("text_name", show->getName());
  updateInspireEffect();
  updateBossHp();
  updateDamageList();
}

void WorldBossUILayer::updateInspireEffect() {
  setText("label_attack", formatText(hudText("label", "inspire"),
                                     worldBoss().getInspireEffect(static_cast<int>(worldBoss().getInspireValue()))));
}

void WorldBossUILayer::updateBossHp() {
  const int percent = rules::bossHpPercent(worldBoss().getBossHp(), worldBoss().getTotalHp());
  setText("text_hp", formatText("%d%%", percent));
  if (auto* bar = find<lumo::ProgressImage>("pb_hp")) bar->setPercent(static_cast<float>(percent));
}

void WorldBossUILayer::updateDamageList() {
  setText("label_my_damage", worldBoss().getDamage());
  const auto& rows = worldBoss().getDamageList();
  ranking_.setShown("text_rank_empty", rows.empty());
  for (int n = 1; n <= kRankRows; ++n) {
    const auto i = static_cast<size_t>(n - 1);
    const std::string box = formatText("rank_%d", n);
    const bool shown = i < rows.size();
    ranking_.setShown(box, shown);
    if (!shown) continue;
    ranking_.setText(formatText("rank_%d_name", n), rows[i].name);
    ranking_.setText(formatText("rank_%d_damage", n), rows[i].damage);
  }
}

void WorldBossUILayer::onInspireClicked() {
  int price = 0;
  if (!worldBoss().doInspire(price)) {
    ToastView::Toast(worldBoss().getCommonTips());
    return;
  }
  BuyMgr::getInstance()->Buy(
      BuyMgr::BuyType::Buy, Lang::get("view", "buy", "label", "word_boss"), worldBoss().getCommonTips(),
      guarded(this, [] { requests::inspireAtBoss(hallActivity()); }), static_cast<uint32_t>(price));
}

void WorldBossUILayer::pullDamageList() {
  if (worldBoss().isNeedPullDamageList()) requests::getBossDamageList(hallActivity());
}

void WorldBossUILayer::slideRanking(bool in) {
  const float y = in ? 0 : kSlidOut;
  for (Node* part : {static_cast<Node*>(find("box_rank")), static_cast<Node*>(ranking_.getRoot())}) {
    if (part) part->runAction(act::moveTo(kSlideSeconds, {part->getPositionX(), y}));
  }
  rankOpen_ = in;
  setShown("btn_arrow_down", in);
  setShown("btn_arrow_up", !in);
  if (in) pullDamageList();
}

}  // namespace velmora
