#pragma once
// The newcomer's road through the guides, by touches, shared by the journeys that play a new account.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/guide/Guides.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/hud/AvatarFrame.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/entry/home/AccountUpgradePanel.h"
#include "Classes/view/entry/role/HomeRole.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/story/chapter/ChapterCompleteTips.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/core/Services.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/Label.h"
#include "tests/journeys/entry/EntryJourney.h"
#include "tests/support/LogCapture.h"

namespace velmora {

/// A new account played by touches through the newcomer guides, as a player follows them, at a window size.
class GuidedPlay : public EntryJourney {
 protected:
  static constexpr const char* kNewcomer = "nova";
  static constexpr uint32_t kFirstChapter = 1;

  explicit GuidedPlay(engine::Size pixels) : EntryJourney(pixels) {}

  /// The overlay, while a step is on screen.
  NewbieLayer* guideStep() {
    for (NewbieLayer* layer : findEvery<NewbieLayer>()) {
      if (layer->isActive() && layer->getRow()) return layer;
    }
    return nullptr;
  }

  bool dialogueShows() {
    const auto dialogues = findEvery<DialogueLayer>();
    return !dialogues.empty() && isShown(dialogues.front());
  }

  BattleScene* battle() { return dynamic_cast<BattleScene*>(views().getRunningScene()); }

  Vec2 windowCentre() const {
    const Size window = engine::director().getWinSize();
    return {window.width / 2, window.height / 2};
  }

  /// Whether the guide that comes next, or the one that runs still at its first step, starts on that screen.
  static bool nextGuideStartsIn(ViewFunc screen) {
    const NewbieMgr& guides = *NewbieMgr::getInstance();
    const int next = guides.getNextNewbieId() > 0                        ? guides.getNextNewbieId()
                     : guides.isRunning() && guides.getNewbieStep() <= 1 ? guides.getNewbieId()
                                                                         : 0;
    const NewbieCfg* row = next > 0 ? cfgRow<NewbieCfg>(next) : nullptr;
    return row && row->getOpen_func() == static_cast<int>(screen);
  }

  std::string levelShown() { return text("level_name"); }

  bool guideDone(int guide) {
    return rules::contains(server().player(kNewcomer).guidance().finished_guides(), static_cast<uint32_t>(guide));
  }

  bool chapterWon() { return rules::contains(server().player(kNewcomer).story().completed_chapters(), kFirstChapter); }

  static engine::Rect worldBounds(const engine::Node& node) {
    const Vec2 low = node.convertToWorldSpace({0, 0});
    const Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
    return {Vec2{std::min(low.x, high.x), std::min(low.y, high.y)},
            Size{std::abs(high.x - low.x), std::abs(high.y - low.y)}};
  }

  /// Notes the icons of heroes and of what is won, on the screen that a step points into, that the step's text lies
  /// over, or its hole: what the step shows the player.
  void noteWhatTheTextCovers(NewbieLayer& layer, int row) {
    const engine::Node* box = layer.find("boxDialogue");
    if (!box || !isShown(box)) return;
    const engine::Rect text = worldBounds(*box);
    const auto liesOver = [&text](const engine::Rect& bounds) {
      const float w = std::min(text.getMaxX(), bounds.getMaxX()) - std::max(text.getMinX(), bounds.getMinX());
      const float h = std::min(text.getMaxY(), bounds.getMaxY()) - std::max(text.getMinY(), bounds.getMinY());
      constexpr float kGraze = 4;  // an edge's antialiasing
      return w > kGraze && h > kGraze;
    };
    const std::vector<const engine::Node*> shown = iconsShown();
    // Those of the screen that the step points into, the topmost panel beneath the guide.
    const engine::Node* top = nullptr;
    for (const ViewPanel* panel : ViewPanel::getPanels()) {
      if (panel->getModalType() < ViewPanel::ModalType::Guide && isShown(panel)) top = panel;
    }
    const auto within = [top](const engine::Node* node) {
      for (; node; node = node->getParent()) {
        if (node == top) return true;
      }
      return false;
    };
    // A step that points at nothing keeps the text in the middle, unless that covers what it lies over: it has no
    // one thing to keep in sight.
    const engine::Rect hole = layer.getFocusRect();
    if (hole.size.width <= 0 || layer.getRow()->getPosition() == Vec2()) return;
    for (const engine::Node* node : shown) {
      const engine::Rect bounds = worldBounds(*node);
      if (within(node) && liesOver(bounds)) {
        textOver_.push_back(std::to_string(row) + " over an icon at " + std::to_string(int(bounds.getMidX())) + ", " +
                            std::to_string(int(bounds.getMidY())));
      }
    }
    if (liesOver(hole)) textOver_.push_back(std::to_string(row) + " over its hole");
    // The mark over the boss's level on the chapter's map, which the step that points at that level speaks of.
    if (const lumo::Widget* boss = find("box_boss");
        boss && !top && worldBounds(*boss).containsPoint({hole.getMidX(), hole.getMidY()})) {
      for (const engine::Node* mark : boss->getChildren()) {
        if (isShown(mark) && liesOver(worldBounds(*mark))) textOver_.push_back(std::to_string(row) + " over the boss");
      }
    }
  }

  /// Notes the texts of the screen beneath the guide that the step's text box or its arrow lies over, besides those
  /// of what the step points at: its widget and what its hole shows. The screen is the topmost panel beneath the
  /// guide and the panel of the step's widget, or the scene when no panel shows. The text box is looked at `settled`,
  /// the arrow at any moment of its breath.
  void noteTextsTheGuideCovers(NewbieLayer& layer, int row, bool settled) {
    constexpr float kGraze = 4;  // an edge's antialiasing
    const auto meets = [](const engine::Rect& a, const engine::Rect& b) { return Game::meets(a, b, kGraze); };
    const auto within = [](const engine::Node* node, const engine::Node* root) {
      for (; root && node; node = node->getParent()) {
        if (node == root) return true;
      }
      return false;
    };
    const auto panelOf = [](const engine::Node* node) -> const ViewPanel* {
      for (; node; node = node->getParent()) {
        if (const auto* panel = dynamic_cast<const ViewPanel*>(node)) return panel;
      }
      return nullptr;
    };
    const engine::Node* top = nullptr;
    for (const ViewPanel* panel : ViewPanel::getPanels()) {
      if (panel->getModalType() < ViewPanel::ModalType::Guide && isShown(panel)) top = panel;
    }
    const engine::Node* target = layer.getFocusNode();
    const engine::Node* targetsPanel = panelOf(target);
    const engine::Rect hole = layer.getFocusRect();

    // The text box with the figure beside it, and the arrow's points as it breathes in and out.
    std::vector<std::pair<const char*, engine::Rect>> parts;
    std::optional<engine::Rect> ownText;
    if (const engine::Node* box = layer.find("boxDialogue"); box && isShown(box)) {
      engine::Rect bounds = worldBounds(*box);
      for (const engine::Node* child : box->getChildren()) {
        if (child->isVisible()) bounds = bounds.unionWith(worldBounds(*child));
      }
      ownText = bounds;
      if (settled) parts.emplace_back("text box", bounds);
    }
    const engine::Node* arrow = layer.find("imgArr");
    const auto arrowPoints = [&]() {
      std::vector<Vec2> points;
      if (!arrow || !isShown(arrow)) return points;
      const Size size = arrow->getContentSize();
      for (int i = 0; i <= kArrowSteps; ++i) {
        for (int j = 0; j <= kArrowSteps; ++j) {
          points.push_back(arrow->convertToWorldSpace({size.width * i / kArrowSteps, size.height * j / kArrowSteps}));
        }
      }
      return points;
    }();

    // What moves comes under a text that was placed clear of it: the name of a passer-by in the town, who has left
    // the place where he stood as the step showed, and a number that rises from a hit or a title that fades in.
    if (row != walkersOfRow_) {
      walkersOfRow_ = row;
      walkersFrom_.clear();
    }
    const auto moving = [this](const engine::Node* node) {
      if (node->getNumberOfRunningActions() > 0 ||
          (node->getParent() && node->getParent()->getNumberOfRunningActions() > 0))
        return true;
      for (; node; node = node->getParent()) {
        if (const auto* role = dynamic_cast<const HomeRole*>(node)) {
          const Vec2 at = role->convertToWorldSpace({});
          return role->getCurrentAction() == HomeRole::kMove || walkersFrom_.try_emplace(role, at).first->second != at;
        }
      }
      return false;
    };
    // The screen beneath: the topmost panel beneath the guide and the panel of the step's widget, or the scene.
    const auto beneath = [&](const engine::Node& node) {
      const ViewPanel* panel = panelOf(&node);
      return top ? panel && (panel == top || panel == targetsPanel)
                 : !panel || panel->getModalType() < ViewPanel::ModalType::Guide;
    };
    std::vector<std::pair<std::string, engine::Rect>> texts;
    for (const lumo::Label* label : findEvery<lumo::Label>()) {
      if (label->getString().find_first_not_of(" \n") == std::string::npos || label->getDisplayedOpacity() == 0 ||
          within(label, &layer) || within(label, target) || moving(label))
        continue;
      const engine::Rect shown = lettersShown(*label);
      if (!beneath(*label) || shown.size.width <= 0 || meets(shown, hole) || drawnOver(*label, layer)) continue;
      texts.emplace_back(label->getString(), shown);
    }
    // The text box covers a text only where every place of its size on the window covers one too, and then as few as
    // the best of them: of the places that leave in sight the hole, what the step points at and what stands beside it
    // and its holders within a card's size, as the other places of a team, the icons, and the buttons of the screen
    // beneath, as the other tabs of its row.
    std::vector<engine::Rect> inSight{hole};
    const Size window = engine::director().getWinSize();
    const float largestCard = window.width * window.height / 4;
    const auto area = [](const engine::Rect& rect) { return rect.size.width * rect.size.height; };
    if (target && isShown(target)) {
      inSight.push_back(worldBounds(*target));
      for (const engine::Node* holder = target; holder->getParent() && area(worldBounds(*holder)) < largestCard;
           holder = holder->getParent()) {
        for (const engine::Node* beside : holder->getParent()->getChildren()) {
          const engine::Rect bounds = worldBounds(*beside);
          if (beside != holder && isShown(beside) && area(bounds) > 0 && area(bounds) < largestCard &&
              !bounds.containsPoint({hole.getMidX(), hole.getMidY()}))
            inSight.push_back(drawnBounds(*beside));
        }
      }
    }
    for (const lumo::Widget* widget : findEvery<lumo::Widget>()) {
      const engine::Rect bounds = worldBounds(*widget);
      if (widget->isTouchEnabled() && isShown(widget) && !dynamic_cast<const ViewPanel*>(widget) &&
          !within(widget, &layer) && beneath(*widget) && area(bounds) < largestCard &&
          !bounds.containsPoint({hole.getMidX(), hole.getMidY()}))
        inSight.push_back(bounds);
    }
    for (const engine::Node* icon : iconsShown()) inSight.push_back(worldBounds(*icon));
    // And the marks beside the words of the screen, as the badge beside a hero's name: pictures no larger than a word
    // is high that stand with a text.
    constexpr float kMark = 48;
    const auto besideAText = [](const engine::Node& node) {
      for (const engine::Node* other : node.getParent()->getChildren()) {
        const auto* label = dynamic_cast<const lumo::Label*>(other);
        if (label && label->isVisible() && label->getString().find_first_not_of(" \n") != std::string::npos)
          return true;
      }
      return false;
    };
    for (const engine::Node* node : findEvery<engine::Node>()) {
      const engine::Rect bounds = worldBounds(*node);
      if (node->getChildrenCount() == 0 && !dynamic_cast<const engine::Label*>(node) && bounds.size.width > 0 &&
          bounds.size.height > 0 && bounds.size.width <= kMark && bounds.size.height <= kMark && node->getParent() &&
          !within(node, &layer) && isShown(node) && beneath(*node) && besideAText(*node))
        inSight.push_back(bounds);
    }
    // The arrow covers a text only where it would from every side of the ring that keeps it whole in the window, its
    // tip at the least reach over the ring's line, and clear of what the text box keeps clear of and of the step's
    // own text; and then as few as the best of those sides.
    if (!arrowPoints.empty()) {
      const auto under = [&texts](const std::vector<Vec2>& points) {
        std::vector<std::string> over;
        for (const auto& [words, shown] : texts) {
          const engine::Rect inner(shown.origin + Vec2{kArrowGraze, kArrowGraze},
                                   Size{shown.size.width - 2 * kArrowGraze, shown.size.height - 2 * kArrowGraze});
          if (std::ranges::any_of(points, [&inner](Vec2 point) { return inner.containsPoint(point); }))
            over.push_back(words);
        }
        return over;
      };
      const std::vector<std::string> over = under(arrowPoints);
      size_t least = over.size();
      const engine::Rect shownWindow = engine::director().getVisibleRect();
      for (const float angle : {0.f, 45.f, 90.f, 135.f, 180.f, -135.f, -90.f, -45.f}) {
        std::vector<Vec2> points;
        for (const bool far : {false, true}) {
          const std::vector<Vec2> side = arrowPointsFrom(layer, *arrow, angle, far);
          points.insert(points.end(), side.begin(), side.end());
        }
        // But what the step points at, which its tip reaches from any side.
        const Vec2 middle{hole.getMidX(), hole.getMidY()};
        const auto clear = [&inSight, &ownText, middle](Vec2 point) {
          const bool overOwnText = ownText && engine::Rect(ownText->origin + Vec2{kArrowGraze, kArrowGraze},
                                                           Size{ownText->size.width - 2 * kArrowGraze,
                                                                ownText->size.height - 2 * kArrowGraze})
                                                  .containsPoint(point);
          return !overOwnText && std::ranges::none_of(inSight, [point, middle](const engine::Rect& rect) {
            return !rect.containsPoint(middle) && rect.containsPoint(point);
          });
        };
        if (std::ranges::all_of(points, [&](Vec2 point) { return shownWindow.containsPoint(point) && clear(point); }))
          least = std::min(least, under(points).size());
      }
      if (over.size() > least) {
        for (const std::string& words : over) {
          textsCovered_.insert(std::to_string(row) + ": its arrow over \"" + words + "\", where another side covers " +
                               std::to_string(least) + " texts");
        }
      }
    }
    for (const auto& [what, bounds] : parts) {
      std::vector<std::string> over;
      for (const auto& [words, shown] : texts) {
        if (meets(bounds, shown)) over.push_back(words);
      }
      if (over.empty()) continue;
      const auto [least, best] = fewestTextsCovered(bounds.size, texts, inSight);
      if (least >= over.size()) continue;
      for (const std::string& words : over) {
        textsCovered_.insert(std::to_string(row) + ": its " + what + " over \"" + words + "\", where one at " +
                             std::to_string(int(best.x)) + ", " + std::to_string(int(best.y)) + " covers " +
                             std::to_string(least) + " texts");
      }
    }
  }

  static constexpr int kArrowSteps = 6;
  static constexpr float kArrowGraze = 4;  // an edge's antialiasing

  /// The points of the arrow as it would stand at that side of the ring, breathing far or near, its tip over the
  /// ring's line by the least reach.
  static std::vector<Vec2> arrowPointsFrom(const NewbieLayer& layer, const engine::Node& arrow, float angle, bool far,
                                           float inset = guide::kArrowInsets[0]) {
    const guide::Ring& ring = layer.getRing();
    const engine::Node* glow = layer.find("imgGlow");
    const Size size = arrow.getContentSize();
    const float radians = -angle * std::numbers::pi_v<float> / 180;
    const Vec2 way{std::cos(radians), std::sin(radians)};
    const Vec2 radii = guide::ringRadii(ring, glow ? glow->getContentSize().width : 0, 1);
    const Vec2 at = ring.centre + way * guide::arrowDistance(radii, angle, size.width, far, inset);
    // Turned clockwise by the angle about its anchor.
    const Vec2 anchor{size.width * arrow.getAnchorPoint().x, size.height * arrow.getAnchorPoint().y};
    std::vector<Vec2> points;
    for (int i = 0; i <= kArrowSteps; ++i) {
      for (int j = 0; j <= kArrowSteps; ++j) {
        const Vec2 local = Vec2{size.width * i / kArrowSteps, size.height * j / kArrowSteps} - anchor;
        points.push_back(at + Vec2{local.x * way.x - local.y * way.y, local.x * way.y + local.y * way.x});
      }
    }
    return points;
  }

  /// Whether a picture drawn after the node, besides the guide, hides all that the window shows, as the backdrop of
  /// the reveal of a hero over the page that opened it.
  static bool drawnOver(const engine::Node& node, const engine::Node& guide) {
    const engine::Rect window = engine::director().getVisibleRect();
    const auto hidesTheWindow = [&window](const engine::Node& over) {
      const auto fills = [&window](const engine::Node& at) {
        const engine::Rect bounds = worldBounds(at);
        return bounds.getMinX() <= window.getMinX() && bounds.getMinY() <= window.getMinY() &&
               bounds.getMaxX() >= window.getMaxX() && bounds.getMaxY() >= window.getMaxY();
      };
      const std::function<bool(const engine::Node&)> opaque = [&](const engine::Node& at) {
        if (!at.isVisible() || !fills(at)) return false;
        if (dynamic_cast<const engine::Sprite*>(&at) && at.getDisplayedOpacity() == 255) return true;
        const auto children = at.getChildren();
        return std::ranges::any_of(children, [&opaque](const auto& child) { return opaque(*child); });
      };
      return opaque(over);
    };
    for (const engine::Node* at = &node; at->getParent(); at = at->getParent()) {
      const auto siblings = at->getParent()->getChildren();
      const auto place = [&siblings](const engine::Node* child) {
        const auto index = std::ranges::find_if(siblings, [child](const auto& held) { return held.get() == child; });
        return std::pair{child->getLocalZOrder(), index - siblings.begin()};
      };
      for (const auto& other : siblings) {
        if (other.get() != &guide && other.get() != at && place(other.get()) > place(at) && hidesTheWindow(*other))
          return true;
      }
    }
    return false;
  }

  /// All that the node and what it holds draw, as a hero standing on his place and his name above it.
  static engine::Rect drawnBounds(const engine::Node& node) {
    engine::Rect bounds = worldBounds(node);
    for (const engine::Node* child : node.getChildren()) {
      const engine::Rect drawn = child->isVisible() ? drawnBounds(*child) : engine::Rect();
      if (drawn.size.width > 0 && drawn.size.height > 0) bounds = bounds.unionWith(drawn);
    }
    return bounds;
  }

  /// Where the letters of a text show on the window: its text box beyond them is bare.
  static engine::Rect lettersShown(const lumo::Label& label) {
    const engine::Label* inner = label.getInnerLabel();
    const engine::Rect part = shownPart(label);
    if (!inner || part.size.width <= 0) return part;
    const engine::Rect letters = inner->getLettersRect();
    const Vec2 low = inner->convertToWorldSpace(letters.origin);
    const Vec2 high = inner->convertToWorldSpace({letters.getMaxX(), letters.getMaxY()});
    const float x = std::max({std::min(low.x, high.x), part.getMinX()});
    const float y = std::max({std::min(low.y, high.y), part.getMinY()});
    const float w = std::min(std::max(low.x, high.x), part.getMaxX()) - x;
    const float h = std::min(std::max(low.y, high.y), part.getMaxY()) - y;
    return w > 0 && h > 0 ? engine::Rect(Vec2{x, y}, Size{w, h}) : engine::Rect();
  }

  std::vector<const engine::Node*> iconsShown() {
    std::vector<const engine::Node*> shown;
    for (const auto* icon : findEvery<AvatarIcon>()) shown.push_back(icon);
    for (const auto* icon : findEvery<ItemIcon>()) shown.push_back(icon);
    for (const auto* icon : findEvery<ResIcon>()) shown.push_back(icon);
    std::erase_if(shown, [this](const engine::Node* icon) { return !isShown(icon); });
    return shown;
  }

  /// Of the places of a box of that size wholly on the window and clear of `inSight`, the fewest texts that one
  /// touches at all, and the lower-left corner of the first such place.
  static std::pair<size_t, Vec2> fewestTextsCovered(Size box,
                                                    const std::vector<std::pair<std::string, engine::Rect>>& texts,
                                                    const std::vector<engine::Rect>& inSight) {
    const engine::Rect window = engine::director().getVisibleRect();
    constexpr float kStep = 4;
    size_t least = texts.size() + 1;
    Vec2 best;
    for (float y = window.getMinY(); y + box.height <= window.getMaxY() && least > 0; y += kStep) {
      for (float x = window.getMinX(); x + box.width <= window.getMaxX() && least > 0; x += kStep) {
        const engine::Rect place(Vec2{x, y}, box);
        if (std::ranges::any_of(inSight, [&place](const engine::Rect& rect) { return Game::meets(place, rect, 0); }))
          continue;
        const auto count = static_cast<size_t>(
            std::ranges::count_if(texts, [&place](const auto& text) { return Game::meets(place, text.second, 0); }));
        if (count < least) {
          least = count;
          best = {x, y};
        }
      }
    }
    return {least, best};
  }

  /// Notes a step whose ring or arrow runs past what the window shows, or lies over a word of what the step points
  /// at: of its widget, or of the button that takes a touch on its hole; a ring whose line runs over a word of the
  /// screen beneath beside it; and an arrow over the step's own text. The ring's line is looked at as it breathes, the
  /// arrow where it stands and, over its own text, at both ends of its breath.
  void noteRingAndArrow(NewbieLayer& layer, int row) {
    const engine::Node* glow = layer.find("imgGlow");
    const engine::Node* arrow = layer.find("imgArr");
    const engine::Rect window = engine::director().getVisibleRect();
    const auto note = [&](const std::string& what) { ringsAndArrows_.insert(std::to_string(row) + ": " + what); };
    if (!glow || !isShown(glow) || !arrow) return;
    // The step's own words, its text box with the guide beside it: the arrow, from near to far as it breathes, stays
    // off them.
    if (const engine::Node* box = layer.find("boxDialogue"); box && isShown(box) && isShown(arrow)) {
      engine::Rect text = worldBounds(*box);
      for (const engine::Node* part : box->getChildren()) {
        if (part->isVisible()) text = text.unionWith(worldBounds(*part));
      }
      const engine::Rect inner(text.origin + Vec2{kArrowGraze, kArrowGraze},
                               Size{text.size.width - 2 * kArrowGraze, text.size.height - 2 * kArrowGraze});
      for (const bool far : {false, true}) {
        for (const Vec2 at : arrowPointsFrom(layer, *arrow, arrow->getRotation(), far, layer.getArrowInset())) {
          if (inner.containsPoint(at)) note("its arrow over its own text");
        }
      }
    }
    const engine::Rect hole = layer.getFocusRect();
    const Vec2 point{hole.getMidX(), hole.getMidY()};
    // What the step points at, and its words: its widget, or the smallest button beneath its hole on the screen that
    // it points into, the topmost panel beneath the guide, or the scene when none shows.
    const engine::Node* own = layer.getFocusNode();
    if (!own) {
      const engine::Node* top = nullptr;
      for (const ViewPanel* panel : ViewPanel::getPanels()) {
        if (panel->getModalType() < ViewPanel::ModalType::Guide && isShown(panel)) top = panel;
      }
      const auto onTop = [top](const engine::Node* node) {
        for (; node; node = node->getParent()) {
          if (node == top) return true;
          if (!top && dynamic_cast<const ViewPanel*>(node)) return false;
        }
        return !top;
      };
      float least = 0;
      for (const lumo::Widget* widget : findEvery<lumo::Widget>()) {
        const engine::Rect bounds = worldBounds(*widget);
        const float area = bounds.size.width * bounds.size.height;
        if (isShown(widget) && widget->isTouchEnabled() && bounds.containsPoint(point) && area > 0 &&
            (!own || area < least) && !dynamic_cast<const ViewPanel*>(widget) && onTop(widget)) {
          own = widget;
          least = area;
        }
      }
    }
    // Its own, and those that the card of it draws over it, on its screen; and the others of the screen beneath.
    std::vector<std::pair<std::string, engine::Rect>> words;
    std::vector<std::pair<std::string, engine::Rect>> near;
    const auto walks = [](const engine::Node& label) {
      for (const engine::Node* at = &label; at; at = at->getParent()) {
        if (at->getNumberOfRunningActions() > 0 || dynamic_cast<const HomeRole*>(at)) return true;
      }
      return false;
    };
    // The screen beneath, as the texts that the guide covers are looked for: the topmost panel beneath the guide and
    // the panel of what the step points at, or the scene when no panel shows.
    const engine::Node* topPanel = nullptr;
    for (const ViewPanel* panel : ViewPanel::getPanels()) {
      if (panel->getModalType() < ViewPanel::ModalType::Guide && isShown(panel)) topPanel = panel;
    }
    const auto panelOfNode = [](const engine::Node* node) -> const ViewPanel* {
      for (; node; node = node->getParent()) {
        if (const auto* panel = dynamic_cast<const ViewPanel*>(node)) return panel;
      }
      return nullptr;
    };
    const auto beneathTheGuide = [&](const engine::Node& label) {
      const ViewPanel* panel = panelOfNode(&label);
      return topPanel ? panel && (panel == topPanel || panel == panelOfNode(own))
                      : !panel || panel->getModalType() < ViewPanel::ModalType::Guide;
    };
    const engine::Rect ownBounds = own ? worldBounds(*own) : engine::Rect();
    const auto panelOf = [](const engine::Node* node) -> const engine::Node* {
      for (; node; node = node->getParent()) {
        if (dynamic_cast<const ViewPanel*>(node)) return node;
      }
      return nullptr;
    };
    for (const lumo::Label* label : findEvery<lumo::Label>()) {
      bool mine = false;
      for (const engine::Node* at = label; at && own && !mine; at = at->getParent()) mine = at == own;
      const engine::Rect bounds = worldBounds(*label);
      bool ofTheGuide = false;
      for (const engine::Node* at = label; at && !ofTheGuide; at = at->getParent()) ofTheGuide = at == &layer;
      mine = mine || (own && !ofTheGuide && panelOf(label) == panelOf(own) &&
                      ownBounds.containsPoint({bounds.getMidX(), bounds.getMidY()}));
      if (!isShown(label) || label->getString().find_first_not_of(" \n") == std::string::npos) continue;
      constexpr float kGraze = 2;
      const auto within = [](const engine::Rect& rect) {
        return engine::Rect(rect.origin + Vec2{kGraze, kGraze},
                            Size{rect.size.width - 2 * kGraze, rect.size.height - 2 * kGraze});
      };
      // The words beside are measured where their letters are drawn: a ring over the bare part of a wide text's box
      // hides none of it.
      const engine::Rect letters = lettersShown(*label);
      if (mine) {
        words.emplace_back(label->getString(), within(bounds));
      } else if (letters.size.width > 0 && !ofTheGuide && !walks(*label) && beneathTheGuide(*label)) {
        // The words of what stands beside, as the count above a button: the ring that crosses them seems to point
        // at them too.
        near.emplace_back(label->getString(), within(letters));
      }
    }
    // The ring's line, at both ends of its breath.
    const guide::Ring& ring = layer.getRing();
    const float radius = glow->getContentSize().width / 2 * guide::kRingLine;
    constexpr float kLineHalfWidth = 2;
    constexpr int kPoints = 72;
    for (const float breath : {guide::kRingBreathIn, guide::kRingBreathOut}) {
      for (int i = 0; i < kPoints; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
        const Vec2 way{std::cos(angle), std::sin(angle)};
        const Vec2 at = ring.centre + Vec2{way.x * radius * ring.scale.x, way.y * radius * ring.scale.y} * breath;
        const Vec2 outer = at + way * kLineHalfWidth;
        if (!window.containsPoint(outer)) note("its ring runs past the window's edge");
        for (const auto& [text, bounds] : words) {
          if (bounds.containsPoint(at)) note("its ring over \"" + text + "\"");
        }
        for (const auto& [text, bounds] : near) {
          if (bounds.containsPoint(at)) note("its ring over \"" + text + "\" beside it");
        }
      }
    }
    // What the step points at, its hole, lies within the ring's line at its narrowest, as much of it as a ring inside
    // the window and beside its words can hold: the oval drawn within it, on the part of it that lies clear of the
    // window's edges, and of those of its words that reach out of it, by the room that the breathing line needs.
    const engine::Rect& target = hole;
    const Vec2 narrowest = Vec2{radius * ring.scale.x, radius * ring.scale.y} * guide::kRingBreathIn;
    std::vector<engine::Rect> ownWords;
    ownWords.reserve(words.size());
    for (const auto& [text, bounds] : words) ownWords.emplace_back(bounds.origin - window.origin, bounds.size);
    engine::Rect held = guide::heldPart({target.origin - window.origin, target.size}, window.size, ownWords);
    held.origin = held.origin + window.origin;
    const float left = held.getMinX();
    const float right = held.getMaxX();
    const float bottom = held.getMinY();
    const float top = held.getMaxY();
    // Where the ring round the hole as it is would run past the window's edge: there it was once moved off the hole.
    const float plain = radius * guide::kRingBreathOut + kLineHalfWidth;
    const bool byTheEdge = point.x - plain < window.getMinX() || point.x + plain > window.getMaxX() ||
                           point.y - plain < window.getMinY() || point.y + plain > window.getMaxY();
    if (byTheEdge && right > left && top > bottom) {
      constexpr float kOutsideBy = 3;  // the line's half width, and an edge's antialiasing
      for (int i = 0; i < kPoints; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
        const Vec2 at{(left + right) / 2 + std::cos(angle) * (right - left) / 2,
                      (bottom + top) / 2 + std::sin(angle) * (top - bottom) / 2};
        const Vec2 from = at - ring.centre;
        const float reach = std::hypot(from.x / (narrowest.x + kOutsideBy), from.y / (narrowest.y + kOutsideBy));
        if (reach > 1) note("its ring leaves some of what it points at outside");
      }
    }
    if (!isShown(arrow)) return;
    const Size size = arrow->getContentSize();
    // The arrow's tip, which its picture points with, reaches over the ring's line and no further in, where it would
    // hide what the step points at: no deeper than the least reach and half the way to the next.
    const Vec2 tip = arrow->convertToWorldSpace({0, size.height / 2}) - ring.centre;
    const Vec2 radii = guide::ringRadii(ring, glow->getContentSize().width, guide::kRingBreathOut);
    if (const float length = tip.length(); length > 0 && radii.x > 0 && radii.y > 0) {
      const float line = length / std::hypot(tip.x / radii.x, tip.y / radii.y);
      if (length < line - (guide::kArrowInsets[0] + guide::kArrowInsets[1]) / 2)
        note("its arrow within the ring over what it points at");
    }
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps; ++i) {
      for (int j = 0; j <= kSteps; ++j) {
        const Vec2 at = arrow->convertToWorldSpace({size.width * i / kSteps, size.height * j / kSteps});
        if (!window.containsPoint(at)) note("its arrow runs past the window's edge");
        for (const auto& [text, bounds] : words) {
          if (bounds.containsPoint(at)) note("its arrow over \"" + text + "\"");
        }
      }
    }
  }

  /// Notes a step whose text box, or what it draws beside it (the guide's figure, the tap hint), runs past what the
  /// window shows, by how far and over which edge: the box is kept in the window, and what stands beside it must be
  /// too.
  void noteTextBoxInWindow(NewbieLayer& layer, int row) {
    const engine::Node* box = layer.find("boxDialogue");
    if (!box || !isShown(box)) return;
    const engine::Rect window = engine::director().getVisibleRect();
    constexpr float kEdgeGrace = 0.5f;  // rounding of the window's shape
    const auto outside = [&](const engine::Node& part, const std::string& what) {
      const engine::Rect bounds = worldBounds(part);
      const std::pair<const char*, float> edges[] = {{"left", window.getMinX() - bounds.getMinX()},
                                                     {"right", bounds.getMaxX() - window.getMaxX()},
                                                     {"bottom", window.getMinY() - bounds.getMinY()},
                                                     {"top", bounds.getMaxY() - window.getMaxY()}};
      for (const auto& [edge, by] : edges) {
        if (by > kEdgeGrace) {
          ringsAndArrows_.insert(std::to_string(row) + ": its " + what + " runs past the window's edge, " +
                                 std::to_string(static_cast<int>(std::round(by))) + " over its " + edge);
        }
      }
    };
    outside(*box, "text box");
    for (const engine::Node* part : box->getChildren()) {
      if (!part->isVisible()) continue;
      const auto* picture = dynamic_cast<const lumo::Image*>(part);
      outside(*part, part == layer.find("imgClick") ? "tap hint"
                     : picture && picture->getSource().find("fairy") != std::string::npos
                         ? "figure"
                         : "text box's " + part->getName());
    }
  }

  /// The steps whose ring or arrow ran past the window or over words, or whose text box or figure ran past the window:
  /// with the words beside measured where their letters stand, every ring of the first hour finds its place clear of
  /// them.
  const std::set<std::string>& ringsAndArrowsThatHadRoom() const { return ringsAndArrows_; }

  /// Notes a step whose hole, and so its ring and arrow, stands beside the widget that its screen names: a window of
  /// another shape places the widget where it lays out there, and the step must point there, not where its row's own
  /// place would be.
  void noteHoleBesideItsWidget(const NewbieLayer& layer, int row) {
    const engine::Node* named = layer.getFocusNode();
    const engine::Rect hole = layer.getFocusRect();
    if (!named || !isShown(named) || layer.getRow()->getMask() == 0) return;
    const engine::Rect bounds = worldBounds(*named);
    constexpr float kReach = 30;  // as near its middle as a touch there goes through the hole
    const Vec2 off{std::abs(hole.getMidX() - bounds.getMidX()), std::abs(hole.getMidY() - bounds.getMidY())};
    if (!bounds.containsPoint({hole.getMidX(), hole.getMidY()}) || off.x > kReach || off.y > kReach) {
      holesBeside_.insert(std::to_string(row) + ": its hole at " + std::to_string(int(hole.getMidX())) + ", " +
                          std::to_string(int(hole.getMidY())) + ", its widget at " +
                          std::to_string(int(bounds.getMidX())) + ", " + std::to_string(int(bounds.getMidY())));
    }
  }

  /// Follows the step on screen as a player would: a tap on what its hole shows, or anywhere when it asks for a tap.
  /// The step of the drag lets every touch through, and the cards are drawn by a drag.
  void followStep(NewbieLayer& layer) {
    const int row = layer.getRow()->getId();
    if (beforeFollowing_) {
      const Handle<NewbieLayer> alive = &layer;
      beforeFollowing_(layer);
      if (guideStep() != &layer || layer.getRow()->getId() != row) return;
    }
    if (rowsSeen_.insert(row).second) {
      if (const auto* words = layer.find<lumo::Label>("labelContent"); words && isShown(words))
        wordsOfRow_[row] = words->getString();
      noteWhatTheTextCovers(layer, row);
      shot(shots_ + "/guide_" + std::to_string(row));
      // A player who reads each step before the touch, and sees what its text and arrow lie over once they have
      // settled on what the screen brought in after the step, the arrow at two moments of its breath.
      if (readsFirst_ && layer.getRow()->getMask() != 0) {
        const Handle<NewbieLayer> alive = &layer;
        constexpr int kLooks = 4;
        for (int look = 0; look < kLooks; ++look) {
          wait(kReadingTime / kLooks);
          if (guideStep() != &layer || !layer.isActive() || layer.getRow()->getId() != row) return;
          if (look >= kLooks / 2) noteTextsTheGuideCovers(layer, row, look == kLooks - 1);
          noteRingAndArrow(layer, row);
          noteTextBoxInWindow(layer, row);
        }
      }
    } else if (readsFirst_ && layer.getRow()->getMask() == 0) {
      noteTextsTheGuideCovers(layer, row, true);
    }
    if (layer.getRow()->getMask() != 0) noteRingAndArrow(layer, row);
    noteTextBoxInWindow(layer, row);
    const engine::Rect hole = layer.getFocusRect();
    noteHoleBesideItsWidget(layer, row);
    for (const HeroCellEx* cell : findEvery<HeroCellEx>()) {
      if (hole.size.width > 0 &&
          Rect({}, cell->getContentSize()).containsPoint(cell->convertToNodeSpace({hole.getMidX(), hole.getMidY()}))) {
        heroOfStep_.try_emplace(row, cell->getHeroID(), cell->isOwned());
      }
    }
    if (layer.getRow()->getMask() == 0) {
      if (isOpen(PanelType::Gacha)) {
        wait(0.6f);
        const Vec2 cards = centreOf(*views().getPanel(PanelType::Gacha)) - Vec2(0, 80);
        drag(cards, cards + Vec2(0, 160));
      }
      return;
    }
    Stage::tap(hole.size.width > 0 ? Vec2{hole.getMidX(), hole.getMidY()} : windowCentre());
  }

  /// A battle by hand: each hero's skill as soon as it is ready, at the fastest speed the battle offers.
  void fightByHand() {
    if (shows("btnSpeed1")) tap("btnSpeed1");
    for (AvatarFrame* frame : findEvery<AvatarFrame>()) {
      if (frame->getStatus() == AvatarFrame::Status::Ready && isShown(frame)) {
        tap(frame);
        return;
      }
    }
  }

  /// On the chapter's map, with nothing over it and no step or dialogue on screen: where a player may stray.
  bool freeOnTheMap() {
    return views().getRuningSceneType() == SceneType::Story && !views().getTopPanel() && !guideStep() &&
           !dialogueShows() && findEvery<ChapterCompleteTips>().empty();
  }

  /// Plays on from the town until the first chapter is won. False, with the place described, when the road stops.
  /// `arrived` says where the road ends instead.
  bool playThroughTheGuides(float seconds, const std::function<bool()>& arrived = {}) {
    float idle = 0;
    for (float played = 0; played < seconds; played += kStep) {
      // The chapter ends in the town, with the farewell of its last guide.
      if (arrived ? arrived()
                  : views().getRuningSceneType() == SceneType::Home && chapterWon() && guideDone(guide::kFarewell))
        return true;
      for (AccountUpgradePanel* shown : findEvery<AccountUpgradePanel>()) {
        const auto* before = find<lumo::Label>("perv_strength", shown);
        if (!before) continue;
        const int level = shown->getNewLevel();
        const bool again = shown != lastLevelUp_ && strengthBeforeLevel_.contains(level) && guideStep();
        if (again) shownAgain_ = shown;
        lastLevelUp_ = shown;
        strengthBeforeLevel_[level].insert(before->getString());
        // Shown again, it celebrates the level no second time: its numbers stand risen from the first moment.
        const auto* number = find<lumo::IntLabel>("cur_lv", shown);
        const engine::Node* burst = find("anim_1", shown);
        if (shown == shownAgain_ && ((number && number->getString() != std::to_string(level)) || isShown(burst)))
          celebratedAgain_.insert(level);
        if (again) {
          wait(1.5f);  // once its numbers have risen
          shot(shots_ + "/level_up_again");
        }
        break;
      }
      if (stray_ && stray_()) {
        idle = 0;
      } else if (dialogueShows()) {
        Stage::tap(windowCentre());
        idle = 0;
      } else if (NewbieLayer* layer = guideStep(); layer && (layer->getRow()->getMask() != 0 || !battle())) {
        followStep(*layer);
        idle = 0;
      } else if (battle() && BattleMgr::getInstance() && !BattleMgr::getInstance()->isDecided()) {
        if (layer) followStep(*layer);
        // Following the step may take a moment, in which the battle's dialogue comes.
        if (!dialogueShows()) fightByHand();
        idle = 0;
      } else if (const auto tips = findEvery<ChapterCompleteTips>();
                 !tips.empty() && isShown(tips.front()) && !guideStep()) {
        wait(1);
        if (!std::exchange(tipsClosed_, true)) shot(shots_ + "/chapter_complete");
        Stage::tap(windowCentre() - Vec2(0, 200));  // every touch beside it closes it
        idle = 0;
      } else if (isOpen(PanelType::AccountUpgrade)) {
        wait(2);
        if (guideStep()) continue;  // the panel has a step of its own
        if (levelUps_++ == 0) shot(shots_ + "/level_up");
        Stage::tap(Vec2{20, 20});  // beside it, which closes it
        idle = 0;
      } else if (battle() && shows("btnQuit")) {
        wait(2);
        if (isOpen(PanelType::AccountUpgrade)) continue;
        shot(shots_ + "/won_" + std::to_string(++battlesWon_));
        tap("btnQuit");
        idle = 0;
      } else if (!battle() && (shows("btn_sure") || shows("btn_ok"))) {
        // A reward's popup, when no guide says more; a hero among the rewards shows above it, its OK coming last.
        wait(1);
        if (shows("box_hero")) {
          waitUntil([this] {
            const engine::Node* sure = find("btn_sure");
            return sure && engine::director().getVisibleRect().containsPoint(centreOf(*sure));
          });
        }
        shot(shots_ + "/popup_" + std::to_string(++popups_));
        tap(shows("btn_sure") ? "btn_sure" : "btn_ok");
        idle = 0;
      } else if (isOpen(PanelType::Level) && views().getTopPanel() == views().getPanel(PanelType::Level) &&
                 (idle += kStep) > kLookAround) {
        // A level that no guide leads into, as the hidden cache: the player fights it.
        ownFights_.push_back(levelShown());
        tap("btn_fight");
        idle = 0;
      } else if (views().getRuningSceneType() == SceneType::Story && !views().getTopPanel() &&
                 nextGuideStartsIn(ViewFunc::Home) && (idle += kStep) > kLookAround) {
        // No step leads from the chapter's map back to the town, where the next guide starts: the player goes there
        // alone. A touch on what still lies over the button does nothing, and is tried again.
        if (const engine::Node* back = find("btn_back")) {
          Stage::tap(centreOf(*back));
          if (views().getRuningSceneType() == SceneType::Home)
            ownWayHome_.push_back(NewbieMgr::getInstance()->getNewbieId());
        }
        idle = 0;
      } else if (views().getRuningSceneType() == SceneType::Home && nextGuideStartsIn(ViewFunc::Story) &&
                 (idle += kStep) > kLookAround) {
        ADD_FAILURE() << "no step leads from the town to the chapter's map, where the next guide starts; "
                      << describe();
        tap("btn_explore");
        idle = 0;
      } else if ((idle += kStep) > kPatience) {
        const NewbieMgr& guides = *NewbieMgr::getInstance();
        ADD_FAILURE() << "nothing leads on; guide " << guides.getNewbieId() << " at step " << guides.getNewbieStep()
                      << (guides.isRunning() ? "" : " (closed)") << ", next " << guides.getNextNewbieId() << "; seen "
                      << testing::PrintToString(std::vector<int>(rowsSeen_.begin(), rowsSeen_.end())) << "; "
                      << describe();
        shot(shots_ + "/stuck");
        return false;
      }
      wait(kStep);
    }
    ADD_FAILURE() << "the road did not end in time; " << describe();
    return false;
  }

  void startAndCreateTheRole() {
    startFromInstall(kNewcomer);
    waitThroughLoading();
    waitForScene(SceneType::Login);
    agreeToTerms();
    waitForLogin();
    tap("btnLogin");
    playTutorial();
    tap("btnRandom");
    tap("btnCreate");
    waitUntilPlaying();
  }

  void startAgain() { EntryJourney::startAgain(kNewcomer); }

  /// The restarts of the journeys that leave the game at some moments of the guides: once the requests are
  /// answered, quits and starts again, `times` over, and notes the row of the step that the town shows each time
  /// (0: none). True when it did, which it does once a `moment`.
  bool quitThere(int moment, int times) {
    if (!quitAt_.insert(moment).second) return false;
    for (int time = 0; time < times; ++time) {
      waitForAnswers();
      startAgain();
      const NewbieLayer* town = waitUntil([this] { return guideStep() != nullptr; }, 5) ? guideStep() : nullptr;
      shownAfterwards_.push_back(town ? town->getRow()->getId() : 0);
    }
    return true;
  }

  /// A popup over the screen, as a player sees it: a panel of the game's own beneath the guide's step.
  bool popupUnderTheStep() {
    const ViewPanel* top = views().getTopPanel();
    return top && top->getModalType() < ViewPanel::ModalType::Guide && guideStep() && !battle();
  }

  std::vector<std::string> guidesThatGaveWay() const {
    std::vector<std::string> lines;
    for (const std::string& line : log_.lines(engine::LogLevel::Warning)) {
      if (line.find("gives way") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  /// What the player does off the road, looked at before anything else; true when it did something.
  std::function<bool()> stray_;
  /// What happens to a step as the player is about to follow it, each time that he does.
  std::function<void(NewbieLayer&)> beforeFollowing_;
  /// The folder of the pictures of the road.
  std::string shots_ = "firsthour";
  test::LogCapture log_;
  static constexpr float kStep = 0.25f;
  static constexpr float kPatience = 20;
  /// A little longer than the guide's check waits for a hole to settle before it gives way.
  static constexpr float kReadingTime = 1.1f;
  bool readsFirst_ = false;
  /// How long a player looks for a way on before taking it alone.
  static constexpr float kLookAround = 3;
  std::set<int> rowsSeen_;
  /// The steps whose ring or arrow ran past the window's edge or lay over a word of what they point at.
  std::set<std::string> ringsAndArrows_;
  /// The steps whose hole stood beside the widget that their screen names.
  std::set<std::string> holesBeside_;
  /// The words of each step, as it first showed.
  std::map<int, std::string> wordsOfRow_;
  /// The steps whose text lay over what they show, as they first showed.
  std::vector<std::string> textOver_;
  /// The texts of the screen beneath that a step's text box or arrow lay over, as the player read the step.
  std::set<std::string> textsCovered_;
  int walkersOfRow_ = 0;
  std::map<const engine::Node*, Vec2> walkersFrom_;
  /// The hero whose card lay under a step's hole, and whether the player owns it.
  std::map<int, std::pair<uint32_t, bool>> heroOfStep_;
  int battlesWon_ = 0;
  int levelUps_ = 0;
  /// What each level's celebration read as the strength before it, every time that it showed.
  std::map<int, std::set<std::string>> strengthBeforeLevel_;
  const AccountUpgradePanel* lastLevelUp_ = nullptr;
  const AccountUpgradePanel* shownAgain_ = nullptr;
  /// The levels whose panel, shown again for its guide, celebrated them a second time.
  std::set<int> celebratedAgain_;
  int popups_ = 0;
  bool tipsClosed_ = false;
  /// The guides that the player reached by going back to the town alone.
  std::vector<int> ownWayHome_;
  /// The levels that the player fought with no guide leading in.
  std::vector<std::string> ownFights_;
  /// Where the journey has quit, and the steps that the town showed after each start.
  std::set<int> quitAt_;
  std::vector<int> shownAfterwards_;
};

}  // namespace velmora
