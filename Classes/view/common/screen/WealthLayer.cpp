#include "Classes/view/common/screen/WealthLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Classes/app/TaskMgr.h"
#include "Classes/app/TimerMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/core/Services.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressImage.h"

namespace velmora {
namespace {

constexpr Color kOverLimitColor{27, 236, 255};

void addStrength() {
  std::string refusal;
  if (!account().doBuyStrenght(refusal)) ToastView::Toast(refusal);
}

void addCash() { ToastView::Toast(Lang::get("view", "buy", "tips", "notOpenPay")); }

/// In whole percent, 100 at most.
float fullness(uint32_t value, uint32_t limit) {
  if (limit == 0) return 0;
  return std::min(std::trunc(static_cast<float>(value) * 100 / static_cast<float>(limit)), 100.0f);
}

/// The bar's lower-left corner: a fifth of the way across and 55 below the top, as the framed screens' plaque allows;
/// 76 further left beside a corner button; or centred with a gap of 10 above.
Vec2 placeOf(WealthLayer::Place place, const Size& bar) {
  const Size window = engine::director().getWinSize();
  switch (place) {
    case WealthLayer::Place::BesideCornerButton: return windowPoint(0.2f, 1) - Vec2(76, 55);
    case WealthLayer::Place::Middle: return {(window.width - bar.width) * 0.5f, window.height - (bar.height + 10)};
    case WealthLayer::Place::Corner: break;
  }
  return windowPoint(0.2f, 1) - Vec2(0, 55);
}

/// How high the screen that holds the bar stands among the panels: -1 for a scene or a panel not yet on the stack.
int heightOf(const engine::Node& bar) {
  for (const engine::Node* node = bar.getParent(); node; node = node->getParent()) {
    const auto* screen = dynamic_cast<const ViewPanel*>(node);
    if (!screen) continue;
    const std::vector<ViewPanel*>& panels = ViewPanel::getPanels();
    const auto found = std::ranges::find(panels, screen);
    return found == panels.end() ? -1 : static_cast<int>(found - panels.begin());
  }
  return -1;
}

bool isShown(const engine::Node& node) {
  for (const engine::Node* at = &node; at; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return true;
}

/// What a pill gives to other than its amount: its icon (24 from 3 in) and its add-button (22 from 3 in), and a room of
/// 6 on either side of the amount that keeps it from touching them.
constexpr float kBesideIconAndButton = 3 + 24 + 6 + 6 + 22 + 3;

/// An amount wider than the room in its pill is drawn smaller, so that it touches neither the icon nor the button.
void fitInPill(lumo::Widget* amount) {
  const lumo::Widget* pill = amount ? amount->getWidgetParent() : nullptr;
  if (!pill) return;
  const float room = pill->getContentSize().width - kBesideIconAndButton;
  const float width = amount->getContentSize().width;
  amount->setScale(width > room && room > 0 ? room / width : 1);
}

/// The groups, their pills as the layout makes them, the gaps between them and their margin at the bar's right end.
constexpr std::array<std::string_view, 4> kGroupBoxes{"box_strength", "box_coin", "box_cash", "box_rich_score"};
constexpr float kPillsPerWindow = 8.3f;
/// The pills grow with the window no further than on the widest phones, two and a half times as wide as high: a wider
/// window leaves them that size at the right end of its longer bar.
constexpr float kWidestPill = 640 * 2.5f / kPillsPerWindow;
constexpr float kStrengthBarsPerWindow = 8.9f;
constexpr float kGroupGap = 3;
constexpr float kRightMargin = 6;
/// The room between a framed screen's plaque and the groups on its right.
constexpr float kClearOfPlaque = 10;

}  // namespace

WealthLayer* WealthLayer::addTo(Node* screen, int groups, int z, Place place) {
  WealthLayer* bar = create(groups);
  if (!bar) return nullptr;
  bar->placeBy([place](const WealthLayer& self) { return placeOf(place, self.getContentSize()); });
  screen->addChild(bar, z);
  return bar;
}

WealthLayer* WealthLayer::addFrom(Node* screen, WindowSpot from, int groups, int z) {
  WealthLayer* bar = addTo(screen, groups, z);
  if (bar) {
    bar->placeBy([from](const WealthLayer& self) {
      const Vec2 start = from.now();
      return Vec2(start.x - self.groupsBox().getMinX(), start.y);
    });
  }
  return bar;
}

WealthLayer* WealthLayer::addAt(Node* screen, WindowSpot corner, int groups, int z) {
  WealthLayer* bar = addTo(screen, groups, z);
  if (bar) bar->placeBy([corner](const WealthLayer&) { return corner.now(); });
  return bar;
}

WealthLayer* WealthLayer::addCentredTo(Node* screen, float belowTop, int groups, int z) {
  WealthLayer* bar = addTo(screen, groups, z);
  if (bar) {
    bar->placeBy([belowTop](const WealthLayer& self) {
      const Rect box = self.groupsBox();
      return Vec2((windowPoint(1, 0).x - box.size.width) / 2 - box.getMinX(), windowPoint(0, 1).y - belowTop);
    });
  }
  return bar;
}

void WealthLayer::placeBy(std::function<Vec2(const WealthLayer&)> spot) {
  spot_ = std::move(spot);
  setPosition(spot_(*this));
}

bool WealthLayer::init(int groups) {
  if (!initWithLxml("home/wealth.xml")) return false;
  ignoreAnchorPointForPosition(true);
  groups_ = groups;

  bindAddButton(kStrength, "btn_add_strength", addStrength);
  bindAddButton(kCoin, "btn_add_coin", TaskMgr::showExchangePanel);
  bindAddButton(kCash, "btn_add_cash", addCash);

  fitGroups();
  updateValue();
  updateCoin();
  updateRichScore();
  setContentSize(getUIReader()->getRootWidget()->getContentSize());
  onNotice(eMessageRole_PropChange_S, [this](CommData&) { showChange(); });
  return true;
}

void WealthLayer::bindAddButton(Group group, std::string_view id, void (*action)()) {
  if (!(groups_ & group)) return;
  onClick(id, [this, action] {
    if (m_addEnabled) action();
  });
}

void WealthLayer::onEnter() {
  DataNode::onEnter();
  onStage_.push_back(this);
  TimerMgr::getInstance()->regCallFunc([this](TimerType) { updateValue(); }, this);
}

void WealthLayer::onExit() {
  DataNode::onExit();
  std::erase(onStage_, this);
  if (TimerMgr* timer = TimerMgr::existing()) timer->unRegCallFunc(this);
}

void WealthLayer::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  if (!isCovered()) DataNode::visit(renderer, parent);
}

bool WealthLayer::isCovered() const {
  const int own = heightOf(*this);
  return std::ranges::any_of(onStage_, [this, own](const WealthLayer* other) {
    return other != this && isShown(*other) && heightOf(*other) > own;
  });
}

void WealthLayer::showChange() {
  updateValue();

  if (richScore_.manual) {
    richScore_.values.push_back(player().getRichScore());
  } else {
    updateRichScore();
  }
  if (coin_.manual) {
    coin_.values.push_back(player().getGameCoin());
  } else {
    updateCoin();
  }
}

Rect WealthLayer::groupsBox() const {
  const lumo::Widget* groups = find("hbox_groups");
  return groups ? groups->getBoundingBox() : Rect({}, getContentSize());
}

bool WealthLayer::showGroup(Group group, std::string_view id) const {
  const bool shown = groups_ & group;
  setShown(id, shown);
  return shown;
}

void WealthLayer::followWindow() {
  // Each is placed anew from the place that its screen gave it, with the groups as wide as they are now: the fit of its
  // screen, which keeps the bar's distance to the nearer edge, knows nothing of where its groups begin.
  for (WealthLayer* bar : onStage_) {
    bar->fitGroups();
    if (bar->spot_) bar->setPosition(bar->spot_(*bar));
  }
}

void WealthLayer::fitGroups() {
  const float window = engine::director().getWinSize().width;
  int shown = 0;
  for (const int group : {kStrength, kCoin, kCash, kRichScore}) shown += (groups_ & group) ? 1 : 0;
  if (shown == 0) return;
  // Ending at the window's right edge, the groups stay right of the middle, clear of the plaque of a framed screen
  // that the bar stands over: its own, or that of the screen beneath its popup. Narrow windows make the pills
  // narrower, and their amounts smaller.
  const float room = window / 2 - BasePanel::kPlaqueWidth / 2 - kClearOfPlaque - kRightMargin;
  const float width =
      std::min({window / kPillsPerWindow, kWidestPill, (room - kGroupGap * static_cast<float>(shown - 1)) / shown});
  for (const std::string_view id : kGroupBoxes) {
    if (lumo::Widget* pill = find(id)) pill->setContentSize({width, pill->getContentSize().height});
  }
  if (lumo::Widget* bar = find("pb_strength")) {
    bar->setContentSize({width * kPillsPerWindow / kStrengthBarsPerWindow, bar->getContentSize().height});
  }
  for (const std::string_view id : {"text_coin", "text_cash", "text_rich_score"}) fitInPill(find(id));
  if (lumo::Widget* strength = find("text_strength")) fitInPill(strength->getWidgetParent());
}

void WealthLayer::updateValue() {
  if (showGroup(kStrength, "box_strength")) updateStrength();
  if (showGroup(kCash, "box_cash")) showAmount("text_cash", player().getMoney());
}

void WealthLayer::updateStrength() {
  const uint32_t strength = player().getStrength();
  const uint32_t limit = player().getStrengthLimit();
  setText("text_strength", strength);
  setTextColor("text_strength", strength > limit ? kOverLimitColor : Color::kWhite);
  setText("text_strength_max", "/" + std::to_string(limit));
  if (auto* bar = find<lumo::ProgressImage>("pb_strength")) bar->setPercent(fullness(strength, limit));
  if (lumo::Widget* label = find("text_strength")) fitInPill(label->getWidgetParent());
}

void WealthLayer::updateCoin() {
  if (showGroup(kCoin, "box_coin")) showAmount("text_coin", player().getGameCoin());
}

void WealthLayer::updateRichScore() {
  if (showGroup(kRichScore, "box_rich_score")) showAmount("text_rich_score", player().getRichScore());
}

void WealthLayer::showAmount(std::string_view id, uint32_t amount) const {
  setText(id, amount);
  fitInPill(find<lumo::Label>(id));
}

void WealthLayer::sync(HeldBack& held, std::string_view id, bool pop) {
  if (held.values.empty()) return;
  showAmount(id, held.values.back());
  if (pop) held.values.pop_front();
}

}  // namespace velmora
