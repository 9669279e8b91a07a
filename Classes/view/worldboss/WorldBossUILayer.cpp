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
#include "Classes/view/common/WindowFit.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/screen/Slide.h"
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

std::string hudText(const char* group, const char* key) { return Lang::get("view", "world_boss", group, key); }
uint32_t hallActivity() { return static_cast<uint32_t>(activities().getActivityID()); }

}  // namespace

/// What the ranking's frame shows through: the drawer's box, reaching down to the window's foot. The frame opens from
/// that foot and folds down to it: its top stands where the design has it, open or folded, and it is as much taller
/// than the design has it as the window shows below the drawer, so that in a window taller than the design it goes on
/// down to the window's foot, never stopping in mid-air. Laid again each time it is drawn and when the window is
/// fitted, so that it follows a resized window.
class RankDrawer : public engine::RectClip, public FollowsWindow {
 public:
  void hold(lumo::Widget* frame) {
    frame_ = frame;
    height_ = frame->getContentSize().height;
    fit();
  }
  /// How far the window shows below the drawer's foot.
  float below() const { return std::max(0.f, -convertToNodeSpace(shownRect().origin).y); }
  /// Where the frame stands off its open place in the design, open or folded, as the window is now.
  float standing(bool open) const { return (open ? 0 : kSlidOut) - below(); }

  void slide(bool open) {
    open_ = open;
    if (!frame_) return;
    frame_->stopAllActions();
    frame_->setPositionY(standing(!open));
    const auto at = [this](bool opened) { return [this, opened](Vec2) { return Vec2{0, standing(opened)}; }; };
    frame_->runAction(velmora::slide(kSlideSeconds, at(!open), at(open)));
  }

  void followWindow() override { fit(); }

  void visit(engine::Renderer& renderer, const engine::Transform& parent) override {
    fit();
    RectClip::visit(renderer, parent);
  }

 private:
  void fit() {
    const Size size = getContentSize();
    const float foot = std::min(0.f, convertToNodeSpace(shownRect().origin).y);
    setClippingRegion(Rect({0, foot}, Size{size.width, size.height - foot}));
    if (!frame_) return;
    frame_->setContentSize({frame_->getContentSize().width, height_ + below()});
    // A slide under way asks for its places anew itself.
    if (frame_->getNumberOfRunningActions() == 0) frame_->setPositionY(standing(open_));
  }

  lumo::Widget* frame_ = nullptr;
  float height_ = 0;
  bool open_ = false;
};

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
    auto* frameClip = engine::makePooled<RankDrawer>();
    frameClip->setContentSize(drawer->getContentSize());
    drawer->removeChild(frame, false);
    frameClip->addChild(frame);
    drawer->addChild(frameClip, -1);
    frameClip->hold(frame);
    rankDrawer_ = frameClip;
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
  if (rankDrawer_) rankDrawer_->slide(in);
  if (Node* rows = ranking_.getRoot()) {
    rows->runAction(act::moveTo(kSlideSeconds, {rows->getPositionX(), in ? 0 : kSlidOut}));
  }
  rankOpen_ = in;
  setShown("btn_arrow_down", in);
  setShown("btn_arrow_up", !in);
  if (in) pullDamageList();
}

}  // namespace velmora
