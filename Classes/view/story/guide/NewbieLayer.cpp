#include "Classes/view/story/guide/NewbieLayer.h"
#include "Classes/base/Actions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>

#include "Classes/base/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/entry/role/HomeRole.h"
#include "Classes/view/story/guide/Bob.h"
#include "Classes/view/story/guide/GuidePlacement.h"
#include "engine/core/Services.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StencilClip.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/TextField.h"

namespace velmora {
namespace {

constexpr float kFocusSide = 75;
constexpr float kAboveAll = 2;
constexpr int kTallWindow = 768;
constexpr int kBlocksBetweenSteps = 1;  // a row's type

constexpr float kBreathIn = guide::kRingBreathIn;
constexpr float kBreathOut = guide::kRingBreathOut;

/// A step that cannot be done for this long gives way: long enough for a panel to pop in or a list to settle.
constexpr float kHeldGrace = 1.0f;
/// A touch on the hole that has led nowhere after this long did not do what the step asks.
constexpr float kLeadOnTime = 5.0f;
constexpr const char* kGuardKey = "NewbieLayer_guard";
/// What a touch does may ask the server a moment after a toast of its own: the refusal is the toast that stands so
/// long with nothing asked.
constexpr float kRefusalGrace = 0.3f;
constexpr float kPlaceAgainEvery = 0.25f;
/// Of a card, a part this large or larger is its backdrop.
constexpr float kLargestPartOfACard = 0.8f;
/// Of a card, a picture this small or smaller is a badge, which is read as its words are.
constexpr float kLargestBadgeOfACard = 0.2f;
/// How much larger than the card of a step's widget another may be and still be one of its row.
constexpr float kCardsOfARowDiffer = 1.5f;
/// How long the text of a step that asks for no tap stands before it gives way to what it speaks of, as the battle
/// that it stands over: long enough to be read twice.
constexpr float kLeastReadingTime = 3.0f;
constexpr float kReadingTimePerLetter = 0.06f;

unsigned requestsSent() {
  const SocketComm* socket = SocketComm::existing();
  return socket ? socket->getRequestsSent() : 0;
}

bool showsWithAncestors(const Node& node) {
  for (const Node* at = &node; at; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return node.isRunning();
}

bool isWithin(const Node* node, const Node& root) {
  for (; node; node = node->getParent()) {
    if (node == &root) return true;
  }
  return false;
}

/// What a touch that began at that window point would reach first, past the overlay: a widget that takes it, a panel
/// that swallows it, another node that listens for touches there, or null.
const Node* touchTakerAt(Vec2 point, const Node& overlay) {
  for (const engine::TouchListener* listener : engine::eventDispatcher().touchListenersInOrder()) {
    const Node* node = listener->getNode();
    if (!node || !node->isRunning() || isWithin(node, overlay)) continue;
    if (const auto* panel = dynamic_cast<const ViewPanel*>(node)) {
      if (showsWithAncestors(*panel) && panel->takesTouchAt(point)) return panel;
    } else if (const auto* widget = dynamic_cast<const lumo::Widget*>(node)) {
      const bool interactive = widget->isEnabled() && lumo::Widget::isAncestorsEnabled(widget);
      if (interactive && showsWithAncestors(*widget) && widget->hitTest(point)) return widget;
    } else if (showsWithAncestors(*node) &&
               (node->getContentSize().width <= 0 || node->getContentSize().height <= 0 ||
                Rect({}, node->getContentSize()).containsPoint(node->convertToNodeSpace(point)))) {
      // A node of a size of its own, as a hero's frame in a battle, listens within it; one without, everywhere.
      return node;
    }
  }
  return nullptr;
}

/// An alert or the waiting indicator has the player's attention, above the guide. A toast takes no touch, and a
/// touch on the hole that only brings a toast leads nowhere.
bool somethingAboveTheGuide() {
  return std::ranges::any_of(ViewPanel::getPanels(), [](const ViewPanel* panel) {
    return panel->getModalType() > ViewPanel::ModalType::Guide &&
           panel->getModalType() != ViewPanel::ModalType::Toast && panel->isVisible();
  });
}

Rect worldBoundsOf(const Node& node) {
  const Vec2 low = node.convertToWorldSpace({});
  const Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
  return {Vec2{std::min(low.x, high.x), std::min(low.y, high.y)},
          Size{std::abs(high.x - low.x), std::abs(high.y - low.y)}};
}

/// Where the letters of a text stand on the window: a text box wider or taller than its text leaves the rest bare.
Rect lettersOf(const lumo::Label& label) {
  const engine::Label* inner = label.getInnerLabel();
  if (!inner) return worldBoundsOf(label);
  const Rect letters = inner->getLettersRect();
  const Vec2 low = inner->convertToWorldSpace(letters.origin);
  const Vec2 high = inner->convertToWorldSpace({letters.getMaxX(), letters.getMaxY()});
  return {Vec2{std::min(low.x, high.x), std::min(low.y, high.y)},
          Size{std::abs(high.x - low.x), std::abs(high.y - low.y)}};
}

bool contains(const Rect& outer, const Rect& inner) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

/// Whether the node or one within it draws an opaque picture over all of the window.
bool paintsTheWindow(const Node& node, const Rect& window) {
  if (!node.isVisible() || !contains(worldBoundsOf(node), window)) return false;
  if (dynamic_cast<const engine::Sprite*>(&node) && node.getDisplayedOpacity() == 255) return true;
  const engine::Vector<Node> children = node.getChildren();
  return std::ranges::any_of(children,
                             [&window](const Handle<Node>& child) { return paintsTheWindow(*child, window); });
}

/// Of the children, the place of the one drawn last of those that paint over all that the window shows, as the
/// reveal of a hero over the page that opened it, which hides what is drawn before it; none when no child does.
std::optional<size_t> overlayAmong(const engine::Vector<Node>& children, const Node& skipped) {
  const Rect window = engine::director().getVisibleRect();
  std::optional<size_t> overlay;
  for (size_t i = 0; i < children.size(); ++i) {
    const Node& child = *children[i];
    if (&child == &skipped || !paintsTheWindow(child, window)) continue;
    if (!overlay || child.getLocalZOrder() >= children[*overlay]->getLocalZOrder()) overlay = i;
  }
  return overlay;
}

/// Whether of two children the first is drawn before the second: by their order, and then by their arrival.
bool drawnBefore(const engine::Vector<Node>& children, size_t first, size_t second) {
  return std::pair{children[first]->getLocalZOrder(), first} < std::pair{children[second]->getLocalZOrder(), second};
}

/// The letters of the texts that show within the node.
void gatherLetters(const Node& node, std::vector<Rect>& words) {
  for (const Node* child : node.getChildren()) {
    if (!child->isVisible()) continue;
    if (const auto* label = dynamic_cast<const lumo::Label*>(child);
        label && label->getString().find_first_not_of(" \n") != std::string::npos) {
      if (const Rect letters = lettersOf(*label); letters.size.width > 0) words.push_back(letters);
    }
    gatherLetters(*child, words);
  }
}

/// The texts, buttons and figures that show below `root`, outside `skipped`, each smaller than `largest`: the texts,
/// where their letters stand, into `words`, the rest into `into`; the icons go to `icons` when it is given.
void gatherReadable(const Node& root, const Node& skipped, float largest, std::vector<Rect>& into,
                    std::vector<Rect>& words, std::vector<Rect>* icons) {
  const engine::Vector<Node> children = root.getChildren();
  const std::optional<size_t> overlay = overlayAmong(children, skipped);
  for (size_t i = 0; i < children.size(); ++i) {
    const Node* child = children[i].get();
    if (child == &skipped || !child->isVisible() || (overlay && drawnBefore(children, i, *overlay))) continue;
    const auto* label = dynamic_cast<const lumo::Label*>(child);
    const auto* widget = dynamic_cast<const lumo::Widget*>(child);
    // Figures count too: a text over the player's own character hides where he stands; and so do the icons, of heroes
    // and of what is won, which a step shows as much as its texts.
    const bool icon = dynamic_cast<const AvatarIcon*>(child) || dynamic_cast<const ItemIcon*>(child) ||
                      dynamic_cast<const PropIcon*>(child) || dynamic_cast<const ResIcon*>(child);
    const bool readable = icon || (label && !label->getString().empty()) ||
                          (widget && !label && widget->isTouchEnabled() && widget->isEnabled()) ||
                          dynamic_cast<const HomeRole*>(child) != nullptr;
    const Rect bounds = readable ? worldBoundsOf(*child) : Rect();
    if (readable && bounds.size.width * bounds.size.height < largest) {
      if (icon && icons) {
        icons->push_back(bounds);
      } else if (label && !icon) {
        if (const Rect letters = lettersOf(*label); letters.size.width > 0) words.push_back(letters);
      } else {
        into.push_back(bounds);
      }
    }
    if (!icon) {
      gatherReadable(*child, skipped, largest, into, words, icons);
    } else if (readable && bounds.size.width * bounds.size.height < largest) {
      // The words drawn on an icon, as the count of a piece of gear, are read as the screen's other words are.
      gatherLetters(*child, words);
    }
  }
}

/// The rects as seen from that corner.
std::vector<Rect> fromCorner(std::vector<Rect> rects, Vec2 corner) {
  for (Rect& rect : rects) rect.origin = rect.origin - corner;
  return rects;
}

Node* stencilOf(const lumo::Widget* clipView) {
  if (!clipView) return nullptr;
  for (Node* child : clipView->getChildren()) {
    if (auto* clip = dynamic_cast<engine::StencilClip*>(child)) return clip->getStencil();
  }
  return nullptr;
}

}  // namespace

bool NewbieLayer::init() {
  if (!initWithLxml("guider/newbie.xml", {.modalType = ModalType::Guide, .maskOpacity = 0})) return false;
  textBox_ = find("boxDialogue");
  hole_ = stencilOf(find("clipview"));
  glow_ = find("imgGlow");
  arrow_ = find("imgArr");
  tapHint_ = find("imgClick");
  if (!textBox_ || !hole_ || !glow_ || !arrow_ || !tapHint_) return false;
  for (Node* part : textBox_->getChildren()) {
    if (part != tapHint_) besideText_.emplace_back(part, part->getPosition());
  }

  hole_->ignoreAnchorPointForPosition(false);
  return true;
}

void NewbieLayer::onEnter() {
  ViewPanel::onEnter();
  setForceSwallow(true);
  setReceiveSocketData(true);  // to hear what the server says to what a step has asked for
}

void NewbieLayer::onExit() {
  setReceiveSocketData(false);
  ViewPanel::onExit();
}

void NewbieLayer::onSocketData(CommData* data) {
  // Of what was asked since the touch. Left for the guard: the screen that sent the request hears the refusal too,
  // and may take the guide on.
  if (data && data->getErrorCode() != 0 && tappedRow_ != 0 && requestsSent() != sentBeforeTap_ && refusal_.empty()) {
    refusal_ = CfgMgr::getInstance()->getErrorcodeDesc(data->getErrorCode());
  }
}

void NewbieLayer::setForceSwallow(bool force) {
  const float z = force ? kAboveAll : 0;
  setGlobalZOrder(z);
  for (const char* id : {"txtStep", "btnClose", "btnGoto", "btnSkip"}) {
    if (auto* control = find(id)) control->setGlobalZOrder(z);
  }
}

NewbieLayer::Mask NewbieLayer::mask() const { return row_ ? static_cast<Mask>(row_->getMask()) : Mask::None; }

bool NewbieLayer::hasPosition() const { return row_ && row_->getPosition() != Vec2(); }

void NewbieLayer::load(uint32_t rowId, Node* focus) {
  row_ = cfgRow<NewbieCfg>(rowId);
  if (!row_) return fadeOut();

  showChildren(true);
  setText("labelContent", row_->getText());
  textBox_->setVisible(!row_->getText().empty());
  showPointer(false);
  setShown("clipview", mask() > Mask::None);
  setShown("clipMask", mask() != Mask::ClearThrough && mask() != Mask::ClearTap);
  coverWindow();

  focusNode_ = focus;
  focusGiven_ = focus != nullptr;
  heldFor_ = 0;
  sincePassed_ = -1;
  readFor_ = 0;
  // A screen may show the same step again as it hears a refusal: what was asked for is still refused.
  if (tappedRow_ != static_cast<int>(rowId)) forgetTap();
  schedule(kGuardKey, 0, [this](float seconds) { guard(seconds); });

  placeFocus();

  tapHint_->stopAllActions();
  tapHint_->setVisible(false);
  tapHint_->setPositionY(30);
  if (row_->getAuto_next() == 1 && completesOnTap()) playImgClick();
  active_ = true;
}

void NewbieLayer::placeFocus() {
  if (focusGiven_) {
    if (const Node* focus = focusNode_.get()) focusWithNode(*focus);
  } else if (const Vec2 point = translatePos(*row_); point != Vec2()) {
    focusWithPos(point);
  } else {
    centreTextBox(true);
  }
}

void NewbieLayer::onWindowResized(Size before) {
  ViewPanel::onWindowResized(before);
  // The step was placed from the window as it was: its corner offsets, the middle and the widget's place all move
  // with it, and a hole left where the window was holds the player on nothing.
  coverWindow();
  if (active_ && row_) placeFocus();
}

void NewbieLayer::fadeOut() {
  active_ = false;
  heldFor_ = 0;
  sincePassed_ = -1;
  showChildren(false);
}

void NewbieLayer::coverWindow() {
  // All that the window shows, also beyond the design in a window of another shape, as the dimming mask does.
  if (lumo::Widget* shade = find("clipMask")) {
    const Rect shown = engine::director().getVisibleRect();
    shade->setContentSize(shown.size);
    shade->setPosition(shown.origin);
  }
}

void NewbieLayer::showChildren(bool shown) {
  for (Node* child : getChildren()) child->setVisible(shown);
}

void NewbieLayer::showPointer(bool shown) {
  hole_->setVisible(shown);
  arrow_->setVisible(shown);
  glow_->setVisible(shown);
}

void NewbieLayer::centreTextBox(bool anew) {
  const Size window = engine::director().getWinSize();
  const Size box = textBox_->getContentSize();
  const Size room = window - box;
  // A step that points at nothing asks the player to read what lies beneath it all the same.
  std::vector<Rect> readable;
  std::vector<Rect> words;
  collectShown(screenBeneath(nullptr), readable, words);
  const Rect shown = engine::director().getVisibleRect();
  const Vec2 centred{room.width / 2, room.height / 2};
  const Vec2 place = guide::placeAside(centred - shown.origin, box, shown.size, fromCorner(readable, shown.origin),
                                       fromCorner(words, shown.origin)) +
                     shown.origin;
  // Once placed, the text moves only to uncover what has come into the screen beneath it since, as the figures of a
  // town that is still loading.
  if (anew || guide::coverage(place, box, {}, readable, {}, words) <
                  guide::coverage(textBox_->getPosition(), box, {}, readable, {}, words)) {
    textBox_->setPosition(place);
  }
  keepFigureInWindow();
}

void NewbieLayer::keepFigureInWindow() {
  // Reckoned where the box is placed, on all that the window shows.
  const Rect shown = engine::director().getVisibleRect();
  const Vec2 box = textBox_->getBoundingBox().origin - shown.origin;
  for (const auto& [part, laidOut] : besideText_) {
    part->setPosition(laidOut);
    const Rect bounds = part->getBoundingBox();
    part->setPosition(laidOut + guide::intoWindow({bounds.origin + box, bounds.size}, shown.size));
  }
}

const Node* NewbieLayer::screenBeneath(const Node* focus) const {
  for (const Node* at = focus; at; at = at->getParent()) {
    if (dynamic_cast<const ViewPanel*>(at)) return at;
  }
  const Node* screen = nullptr;
  for (const ViewPanel* panel : ViewPanel::getPanels()) {
    if (panel != this && panel->getModalType() < ModalType::Guide && showsWithAncestors(*panel)) screen = panel;
  }
  return screen ? screen : engine::director().getRunningScene();
}

void NewbieLayer::collectReadable(const Node* screen, std::vector<Rect>& readable, std::vector<Rect>& words,
                                  std::vector<Rect>* icons) const {
  const Size window = engine::director().getWinSize();
  // A backdrop behind the whole screen is no more in sight than the rest.
  if (screen) gatherReadable(*screen, *this, window.width * window.height / 2, readable, words, icons);
}

void NewbieLayer::collectShown(const Node* screen, std::vector<Rect>& readable, std::vector<Rect>& words,
                               std::vector<Rect>* icons) const {
  collectReadable(screen, readable, words, icons);
  // The panels drawn over that screen beneath the guide show too: a bar, a popup over the page.
  const auto& panels = ViewPanel::getPanels();
  const auto at = std::ranges::find(panels, screen);
  for (auto above = at == panels.end() ? panels.begin() : std::next(at); above != panels.end(); ++above) {
    if (*above != this && (*above)->getModalType() < ModalType::Guide && showsWithAncestors(**above)) {
      collectReadable(*above, readable, words, icons);
    }
  }
}

Vec2 NewbieLayer::translatePos(const NewbieCfg& row) {
  if (row.getPosition() == Vec2() && row.getPosition_type() == 0) return {};
  const Size window = engine::director().getWinSize();
  if (static_cast<int>(window.height) == kTallWindow && row.getPosition2() != Vec2()) {
    return guide::toWindow(row.getPosition2(), guide::Origin{row.getPosition_type2()}, window);
  }
  return guide::toWindow(row.getPosition(), guide::Origin{row.getPosition_type()}, window);
}

void NewbieLayer::focusWithNode(const Node& node) {
  const Size size = node.getContentSize();
  focusWithPos(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

void NewbieLayer::focusWithPos(Vec2 point) {
  focusRect_ = Rect(point - Vec2{kFocusSide / 2, kFocusSide / 2}, Size{kFocusSide, kFocusSide});
  setFocusPosition(point);
}

std::vector<Rect> NewbieLayer::keptInSight(std::vector<Rect>& readable, std::vector<Rect>& words,
                                           std::vector<Rect>& spokenOf) const {
  std::vector<Rect> rects{focusRect_};
  const Size window = engine::director().getWinSize();
  // A backdrop behind the whole screen is no more in sight than the rest.
  const float largest = window.width * window.height / 2;
  const Node* focus = focusNode_.get();
  const bool focusShows = focus && showsWithAncestors(*focus);
  // What the step points at first, its hole for a step that names no widget, then what stands beside it: the other
  // cards of its row, the figures above an OK.
  rects.insert(rects.begin(), focusShows ? worldBoundsOf(*focus) : focusRect_);
  if (focusShows) {
    if (const Node* parent = focus->getParent()) {
      const Vec2 centre{focusRect_.getMidX(), focusRect_.getMidY()};
      for (const Node* sibling : parent->getChildren()) {
        if (sibling == focus || !sibling->isVisible()) continue;
        // What lies behind the widget, as its card, is a backdrop too.
        const Rect bounds = worldBoundsOf(*sibling);
        if (bounds.size.width * bounds.size.height < largest && !bounds.containsPoint(centre)) rects.push_back(bounds);
      }
    }
  }
  // Then what a player reads or taps on the screen beneath: the panel of the step's widget, or the topmost one, or
  // the scene.
  const Node* screen = screenBeneath(focusShows ? focus : nullptr);
  // The icons of heroes and of what is won are what a step shows the player, as much as its widget's card.
  collectShown(screen, readable, words, &spokenOf);
  // And the cards that stand beside the one that holds the step's widget, as the other pool of a draw: a text over
  // one of them seems to speak of it, as much as a text over its words would.
  // A step that names no widget points at the one beneath its hole all the same.
  const Node* pointedAt = focusShows ? focus : nullptr;
  if (!focusGiven_ && hasPosition()) {
    const Node* beneath = touchTakerAt({focusRect_.getMidX(), focusRect_.getMidY()}, *this);
    const Rect bounds = beneath ? worldBoundsOf(*beneath) : Rect();
    if (dynamic_cast<const lumo::Widget*>(beneath) && bounds.size.width * bounds.size.height < largest) {
      pointedAt = beneath;
    }
  }
  if (pointedAt) {
    besideTheFocusCard(*pointedAt, screen, largest, readable);
    whatTheFocusCardShows(*pointedAt, screen, spokenOf, rects);
  }
  // What the card shows is weighed as such, and once.
  std::vector<Rect> spoken;
  for (const Rect& rect : spokenOf) {
    if (std::ranges::find(spoken, rect) == spoken.end()) spoken.push_back(rect);
  }
  spokenOf = std::move(spoken);
  const auto ofTheCard = [&spokenOf](const Rect& rect) { return std::ranges::find(spokenOf, rect) != spokenOf.end(); };
  std::erase_if(readable, ofTheCard);
  std::erase_if(words, ofTheCard);
  // A picture drawn within another, as a crown in its glow, or found twice, is covered once.
  const size_t targets = 2;
  if (rects.size() > targets) {
    std::vector<Rect> apart(rects.begin(), rects.begin() + static_cast<std::ptrdiff_t>(targets));
    for (size_t i = targets; i < rects.size(); ++i) {
      const bool within = std::ranges::any_of(
          rects.begin() + static_cast<std::ptrdiff_t>(targets), rects.end(), [&, i](const Rect& other) {
            const size_t j = static_cast<size_t>(&other - rects.data());
            return j != i && contains(other, rects[i]) && (!contains(rects[i], other) || j < i);
          });
      if (!within) apart.push_back(rects[i]);
    }
    rects = std::move(apart);
  }
  return rects;
}

const Node* NewbieLayer::cardOf(const Node& focus, const Node* screen) {
  const Size window = engine::director().getWinSize();
  // A card is a small part of the screen: a row of a list, a pool of a draw, a hero's cell.
  const float largestCard = window.width * window.height / 4;
  const Node* card = nullptr;
  for (const Node* at = focus.getParent(); at && at != screen; at = at->getParent()) {
    const Rect bounds = worldBoundsOf(*at);
    if (bounds.size.width * bounds.size.height > largestCard) break;
    card = at;
  }
  return card;
}

void NewbieLayer::whatTheFocusCardShows(const Node& focus, const Node* screen, std::vector<Rect>& read,
                                        std::vector<Rect>& pictured) const {
  const Node* card = cardOf(focus, screen);
  if (!card) return;
  const Rect whole = worldBoundsOf(*card);
  const Vec2 centre{focusRect_.getMidX(), focusRect_.getMidY()};
  // Its words and icons, which the step speaks of, and its pictures; not its backdrop, nor the widget itself, but
  // what the widget draws beyond its edge, as the mark over a boss's level.
  const Rect widget = worldBoundsOf(focus);
  const std::function<void(const Node&, bool)> gather = [&](const Node& node, bool ofTheWidget) {
    for (const Node* child : node.getChildren()) {
      if (!child->isVisible()) continue;
      if (child == &focus) {
        gather(*child, true);
        continue;
      }
      const Rect bounds = worldBoundsOf(*child);
      const float area = bounds.size.width * bounds.size.height;
      if (ofTheWidget && widget.containsPoint({bounds.getMidX(), bounds.getMidY()})) {
        gather(*child, true);
        continue;
      }
      const auto* label = dynamic_cast<const lumo::Label*>(child);
      const bool icon = dynamic_cast<const AvatarIcon*>(child) || dynamic_cast<const ItemIcon*>(child) ||
                        dynamic_cast<const PropIcon*>(child) || dynamic_cast<const ResIcon*>(child);
      if (area > 0 && area < whole.size.width * whole.size.height * kLargestPartOfACard &&
          !bounds.containsPoint(centre)) {
        // A small picture of the card, as its badge or its stars, says as much as its words.
        const bool badge = !label && area < whole.size.width * whole.size.height * kLargestBadgeOfACard;
        if (label && !label->getString().empty()) {
          read.push_back(lettersOf(*label));
        } else if (icon || badge) {
          read.push_back(bounds);
        } else if (!label) {
          pictured.push_back(bounds);
        }
      }
      if (!icon) gather(*child, ofTheWidget);
    }
  };
  gather(*card, false);
}

void NewbieLayer::besideTheFocusCard(const Node& focus, const Node* screen, float largest,
                                     std::vector<Rect>& beside) const {
  const Node* card = cardOf(focus, screen);
  if (!card || !card->getParent()) return;
  const Vec2 centre{focusRect_.getMidX(), focusRect_.getMidY()};
  // The cards of a row are much of a size; a page beside the card, as the details of what it holds, is not one.
  const Rect whole = worldBoundsOf(*card);
  const float largestCard = std::min(largest, whole.size.width * whole.size.height * kCardsOfARowDiffer);
  for (const Node* holder = focus.getParent(); holder && holder != card->getParent(); holder = holder->getParent()) {
    for (const Node* other : holder->getParent()->getChildren()) {
      if (other == holder || other == this || !other->isVisible()) continue;
      const Rect bounds = worldBoundsOf(*other);
      const float area = bounds.size.width * bounds.size.height;
      if (area > 0 && area <= largestCard && !bounds.containsPoint(centre)) beside.push_back(bounds);
    }
  }
}

std::vector<Rect> NewbieLayer::ownTexts(Vec2 point) const {
  const Node* widget = focusNode_.get();
  if (!widget || !showsWithAncestors(*widget)) widget = dynamic_cast<const lumo::Widget*>(touchTakerAt(point, *this));
  std::vector<Rect> texts;
  if (!widget) return texts;
  // Its own, and those drawn over it by the card that holds it, as the count on a piece of gear.
  const Rect bounds = worldBoundsOf(*widget);
  const std::function<void(const Node&, bool)> gather = [&](const Node& node, bool within) {
    for (const Node* child : node.getChildren()) {
      if (!child->isVisible() || child == this) continue;
      const bool own = within || child == widget;
      const auto* label = dynamic_cast<const lumo::Label*>(child);
      if (label && !label->getString().empty()) {
        // Its whole box: a ring that passes beside it is sure to leave each of its letters clear, as it must.
        const Rect text = worldBoundsOf(*label);
        if (own || bounds.containsPoint({text.getMidX(), text.getMidY()})) texts.push_back(text);
      }
      gather(*child, own);
    }
  };
  const Node* holder = widget->getParent() ? widget->getParent() : widget;
  gather(holder->getParent() ? *holder->getParent() : *holder, false);
  return texts;
}

std::vector<Rect> NewbieLayer::textsNear(Vec2 point, float reach, const std::vector<Rect>& own) const {
  const Rect around(point - Vec2{reach, reach}, Size{2 * reach, 2 * reach});
  const Node* screen = screenBeneath(focusNode_ && showsWithAncestors(*focusNode_) ? focusNode_.get() : nullptr);
  std::vector<Rect> texts;
  const std::function<void(const Node&)> gather = [&](const Node& node) {
    for (const Node* child : node.getChildren()) {
      // Not the names of the townsfolk, who walk in and out of it.
      if (!child->isVisible() || child == this || dynamic_cast<const HomeRole*>(child)) continue;
      if (const auto* label = dynamic_cast<const lumo::Label*>(child);
          label && label->getString().find_first_not_of(" \n") != std::string::npos) {
        // Where its letters are drawn: a ring over the bare part of a wide text's box hides none of it.
        const Rect text = lettersOf(*label);
        if (text.size.width > 0 && text.intersectsRect(around) &&
            std::ranges::find(own, worldBoundsOf(*label)) == own.end())
          texts.push_back(text);
      }
      gather(*child);
    }
  };
  // The screen, and the panels drawn over it beneath the guide.
  if (screen) gather(*screen);
  const auto& panels = ViewPanel::getPanels();
  const auto at = std::ranges::find(panels, screen);
  for (auto above = at == panels.end() ? panels.begin() : std::next(at); above != panels.end(); ++above) {
    if (*above != this && (*above)->getModalType() < ModalType::Guide && showsWithAncestors(**above)) gather(**above);
  }
  return texts;
}

guide::Ring NewbieLayer::ringAround(Vec2 point) const {
  // In a window of another shape the ring may lie in the room beyond the design too.
  const Rect shown = engine::director().getVisibleRect();
  const float picture = glow_->getContentSize().width;
  ownTextsPlaced_ = ownTexts(point);
  // As far as the widest ring reaches, moved as far as it may be.
  const float reach = picture * 1.2f + 60;
  guide::Ring ring =
      guide::placeRing(point - shown.origin, picture, shown.size, fromCorner(ownTextsPlaced_, shown.origin),
                       fromCorner(textsNear(point, reach, ownTextsPlaced_), shown.origin),
                       fromCorner({focusRect_}, shown.origin).front());
  ring.centre = ring.centre + shown.origin;
  return ring;
}

Vec2 NewbieLayer::ringRadii() const { return guide::ringRadii(ring_, glow_->getContentSize().width, 1); }

guide::Callout NewbieLayer::placeTextBox(Vec2 point, bool anew) {
  std::vector<Rect> readable;
  std::vector<Rect> words;
  std::vector<Rect> spokenOf;
  const std::vector<Rect> keepClear = keptInSight(readable, words, spokenOf);
  const Size box = textBox_->getContentSize();
  // In a window of another shape the text may lie in the room beyond the design too: the places are reckoned on all
  // that the window shows, from its lower-left corner.
  const Rect shown = engine::director().getVisibleRect();
  auto callout = guide::placeCalloutClear(point - shown.origin, box, shown.size, fromCorner(keepClear, shown.origin),
                                          fromCorner(readable, shown.origin), fromCorner(spokenOf, shown.origin),
                                          fromCorner(words, shown.origin));
  callout.boxPosition = callout.boxPosition + shown.origin;
  // Once placed, the text moves only to uncover what has come into the screen beneath it since.
  if (anew || guide::coverage(callout.boxPosition, box, keepClear, readable, spokenOf, words) <
                  guide::coverage(textBox_->getPosition(), box, keepClear, readable, spokenOf, words)) {
    textBox_->setPosition(callout.boxPosition);
  }
  keepFigureInWindow();
  // The arrow comes from a side where it covers none of that either, nor the text: what the card of the step's
  // widget shows, and the icons, it keeps in sight as it does the screen's words.
  std::vector<Rect> read = words;
  read.insert(read.end(), spokenOf.begin(), spokenOf.end());
  const Vec2 corner = textBox_->getPosition() - shown.origin;
  // It points at the ring, from beyond its line, and leaves the words of what the ring goes round readable.
  callout.arrowAngle =
      guide::pointArrow(ring_.centre - shown.origin, arrow_->getContentSize(), shown.size, callout.arrowAngle,
                        textBox_->isVisible() ? corner : Vec2{-1e6f, -1e6f}, box, fromCorner(readable, shown.origin),
                        fromCorner({focusRect_}, shown.origin).front(), fromCorner(ownTexts(point), shown.origin),
                        ringRadii(), &arrowInset_, fromCorner(read, shown.origin));
  return callout;
}

Rect NewbieLayer::wordsShown() const {
  if (!showsStep() || !showsWithAncestors(*textBox_)) return {};
  Rect shown = worldBoundsOf(*textBox_);
  for (const Node* part : textBox_->getChildren()) {
    if (part->isVisible()) shown = shown.unionWith(worldBoundsOf(*part));
  }
  return shown;
}

void NewbieLayer::setFocusPosition(Vec2 point) {
  ring_ = ringAround(point);
  const guide::Callout callout = placeTextBox(point, true);
  sincePlaced_ = 0;
  hole_->setPosition(ring_.centre);
  glow_->setPosition(ring_.centre);
  arrow_->setRotation(callout.arrowAngle);
  arrow_->setPosition(arrowPositionAt(true));
  showPointer(mask() > Mask::None && hasPosition());
  play();
}

Vec2 NewbieLayer::arrowPositionAt(bool far) const {
  const float angle = arrow_->getRotation();
  const float radians = -angle * std::numbers::pi_v<float> / 180;
  const float distance = guide::arrowDistance(ringRadii(), angle, arrow_->getContentSize().width, far, arrowInset_);
  return glow_->getPosition() + Vec2{std::cos(radians), std::sin(radians)} * distance;
}

void NewbieLayer::play() {
  const auto firstBreath = [this] {
    return act::sequence(act::backInOut(act::scaleTo(0.2f, kBreathIn * ring_.scale.x, kBreathIn * ring_.scale.y)),
                         act::scaleTo(0.5f, kBreathOut * ring_.scale.x, kBreathOut * ring_.scale.y));
  };
  hole_->stopAllActions();
  hole_->runAction(act::sequence(firstBreath(), act::call([this] { handlerActionRepeat(); })));
  glow_->stopAllActions();
  glow_->runAction(firstBreath());
  arrow_->stopAllActions();
  arrow_->runAction(act::moveTo(0.2f, arrowPositionAt(false)));
}

void NewbieLayer::handlerActionRepeat() {
  const bool shrinks = hole_->getScaleX() > ring_.scale.x;
  const auto breath = [this, shrinks] {
    return shrinks ? act::scaleTo(0.25f, kBreathIn * ring_.scale.x, kBreathIn * ring_.scale.y)
                   : act::scaleTo(0.5f, kBreathOut * ring_.scale.x, kBreathOut * ring_.scale.y);
  };
  hole_->runAction(act::sequence(breath(), act::call([this] { handlerActionRepeat(); })));
  glow_->runAction(breath());
  arrow_->runAction(act::moveTo(0.2f, arrowPositionAt(!shrinks)));
}

void NewbieLayer::playImgClick() { startBobbing(*tapHint_); }

bool NewbieLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisible() || !row_) return false;
  if (!active_) return row_->getType() == kBlocksBetweenSteps;
  if (mask() == Mask::None) return false;
  const bool onHole = focusRect_.containsPoint(touch->getLocation());
  // A control beside the hole looks as live as ever: a tap on it is told why nothing happens. A step without a place of
  // its own that any tap completes holds nothing back.
  const bool pointsSomewhere = hasPosition() || (focusGiven_ && !completesOnTap());
  heldOnControl_ = !onHole && pointsSomewhere &&
                   dynamic_cast<const lumo::Widget*>(touchTakerAt(touch->getLocation(), *this)) != nullptr;
  if (completesOnTap() || !onHole) return true;
  // Counted from the first touch that went through: a player who taps again and again is still held.
  if (sincePassed_ < 0) {
    sincePassed_ = 0;
    passedTo_ = touchTakerAt({focusRect_.getMidX(), focusRect_.getMidY()}, *this);
  }
  tappedRow_ = static_cast<int>(row_->getId());
  toastsBeforeTap_ = ToastView::lastShown().count;
  sentBeforeTap_ = requestsSent();
  sinceToast_ = 0;
  return false;
}

void NewbieLayer::forgetTap() {
  tappedRow_ = 0;
  sinceToast_ = 0;
  refusal_.clear();
}

bool NewbieLayer::giveWayIfRefused(float seconds) {
  if (tappedRow_ == 0) return false;
  const NewbieMgr& guides = *NewbieMgr::getInstance();
  // Done, or another step shows: the touch led on.
  if (guides.getSubNewbieId() != tappedRow_ || guides.isStepComplete() || !guides.isRunning()) {
    forgetTap();
    return false;
  }
  // A toast from a touch that has asked the server nothing, a moment later, comes from one of the game's own checks:
  // not enough of something, or not open yet.
  const ToastView::Shown& toast = ToastView::lastShown();
  std::string why = refusal_;
  if (why.empty() && toast.count != toastsBeforeTap_ && requestsSent() == sentBeforeTap_) {
    sinceToast_ += seconds;
    if (sinceToast_ >= kRefusalGrace) why = toast.text;
  }
  if (why.empty()) return false;
  forgetTap();
  NewbieMgr::getInstance()->giveWay(("what its hole asked for was refused: " + why).c_str());
  return true;
}

bool NewbieLayer::passesOnFocus() const { return mask() != Mask::None && !completesOnTap(); }

const char* NewbieLayer::whyHeld() const {
  if (!row_ || mask() == Mask::None) return nullptr;
  if (focusGiven_ && (!focusNode_ || !showsWithAncestors(*focusNode_))) return "the widget it means does not show";
  if (!passesOnFocus() || (!hasPosition() && !focusGiven_)) return nullptr;

  const Node* taker = touchTakerAt({focusRect_.getMidX(), focusRect_.getMidY()}, *this);
  if (!taker) return "nothing beneath its hole takes a touch";
  // A panel that finds its places itself takes the touch on them: whether it leads on, the lead-on time tells.
  if (const auto* panel = dynamic_cast<const ViewPanel*>(taker)) {
    return panel->handlesTouchAt({focusRect_.getMidX(), focusRect_.getMidY()}) ? nullptr : "its hole lies on no widget";
  }
  if (focusGiven_ && !isWithin(taker, *focusNode_) && !isWithin(focusNode_.get(), *taker)) {
    return "another widget lies over the one it means";
  }
  return nullptr;
}

void NewbieLayer::guard(float seconds) {
  const Handle<NewbieLayer> alive = this;
  // Also while the step is faded out, as a screen does that waits for the answer to what the step asked.
  if (giveWayIfRefused(seconds)) return;
  if (active_ && row_ && mask() == Mask::None) {
    letTheTextGoOnceRead(seconds);
    // Its text stands over a screen that is still coming in, as the loading of a battle, then its field.
    if (isVisible()) placeAgain(seconds);
  }
  if (!active_ || !row_ || !isVisible() || mask() == Mask::None) return;
  if (somethingAboveTheGuide()) {
    heldFor_ = 0;
    return;
  }
  // The widget may still be moving into its place as its panel opens.
  if (focusNode_ && showsWithAncestors(*focusNode_)) {
    const Size size = focusNode_->getContentSize();
    const Vec2 centre = focusNode_->convertToWorldSpace({size.width / 2, size.height / 2});
    if (centre.distance({focusRect_.getMidX(), focusRect_.getMidY()}) > 1) focusWithPos(centre);
  }
  placeAgain(seconds);

  const char* why = whyHeld();
  heldFor_ = why ? heldFor_ + seconds : 0;
  // A touch that put another screen's widget under the hole has led on, as to the list beneath a page whose back
  // button the step points at on both: the player may take his time on the new screen.
  if (sincePassed_ >= 0 && touchTakerAt({focusRect_.getMidX(), focusRect_.getMidY()}, *this) != passedTo_.get()) {
    sincePassed_ = -1;
  }
  if (sincePassed_ >= 0) sincePassed_ += seconds;
  if (why && heldFor_ >= kHeldGrace) {
    NewbieMgr::getInstance()->giveWay(why);
  } else if (!why && sincePassed_ >= kLeadOnTime) {
    NewbieMgr::getInstance()->giveWay("a touch on its hole led nowhere");
  }
}

void NewbieLayer::placeAgain(float seconds) {
  // What the text should keep clear of may come after the step: the rows of a list that its server fills, a page
  // that slides in.
  sincePlaced_ += seconds;
  // The words of what the step points at, come or moved since, as a button of a town that is still loading: the ring
  // and the arrow make room for them at once.
  if (hasPosition() && ownTexts({focusRect_.getMidX(), focusRect_.getMidY()}) != ownTextsPlaced_) {
    sincePlaced_ = kPlaceAgainEvery;
  }
  if (sincePlaced_ >= kPlaceAgainEvery && !hasPosition() && !focusGiven_) {
    sincePlaced_ = 0;
    centreTextBox(false);
  } else if (sincePlaced_ >= kPlaceAgainEvery && hasPosition()) {
    sincePlaced_ = 0;
    // What the ring goes round may come after the step, as the buttons of a town that is still loading, or leave the
    // screen as a panel over it closes.
    const Vec2 point{focusRect_.getMidX(), focusRect_.getMidY()};
    if (const guide::Ring ring = ringAround(point);
        ring.centre != ring_.centre || ring.scale.x != ring_.scale.x || ring.scale.y != ring_.scale.y) {
      ring_ = ring;
      hole_->setPosition(ring_.centre);
      glow_->setPosition(ring_.centre);
      arrow_->setPosition(arrowPositionAt(true));
      play();
    }
    const float inset = arrowInset_;
    const guide::Callout callout = placeTextBox(point, false);
    if (callout.arrowAngle != arrow_->getRotation() || inset != arrowInset_) {
      arrow_->stopAllActions();
      arrow_->setRotation(callout.arrowAngle);
      arrow_->setPosition(arrowPositionAt(true));
    }
  }
}

void NewbieLayer::letTheTextGoOnceRead(float seconds) {
  if (!textBox_->isVisible()) return;
  readFor_ += seconds;
  const auto letters = static_cast<float>(row_->getText().size());
  if (readFor_ >= kLeastReadingTime + kReadingTimePerLetter * letters) textBox_->setVisible(false);
}

void NewbieLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  ViewPanel::onTouchEnded(touch, event);
  // Unless what a touch through the hole asked for has just been refused: that toast says more, and the step gives way.
  const bool refusalShows = tappedRow_ != 0 && ToastView::lastShown().count != toastsBeforeTap_;
  if (std::exchange(heldOnControl_, false) && active_ && !refusalShows &&
      !focusRect_.containsPoint(touch->getLocation())) {
    ToastView::Toast(Lang::get("view", "story", "guide", "held"));
    toastsBeforeTap_ = ToastView::lastShown().count;  // not an answer to a touch through the hole
  }
  if (!active_ || !completesOnTap()) return;
  if (hasPosition() && !focusRect_.containsPoint(touch->getLocation())) return;

  const Handle<NewbieLayer> alive = this;
  if (row_->getAuto_next() != 0) {
    NewbieMgr::getInstance()->completeAndNextNewbie();
  } else {
    NewbieMgr::getInstance()->completeNewbie();
  }
}

void NewbieLayer::handlerButton(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  const std::string& id = button->getId();
  if (id == "btnGoto") return jumpToTypedGuide();
  if (id == "btnClose" || id == "btnSkip") closeDebugBox();
  if (id == "btnSkip") NewbieMgr::getInstance()->skip();
}

void NewbieLayer::jumpToTypedGuide() {
  const auto* field = find<lumo::TextField>("txtStep");
  const auto guideId = field ? static_cast<uint32_t>(std::strtol(field->getString().c_str(), nullptr, 10)) : 0;
  if (guideId == 0) return;
  closeDebugBox();
  NewbieMgr::getInstance()->skipTo(guideId, NewbieMgr::kStarted);
  NewbieMgr::getInstance()->hideNewbie();
}

void NewbieLayer::closeDebugBox() {
  setShown("boxOperate", false);
  setShown("maskOperate", false);
}

}  // namespace velmora
