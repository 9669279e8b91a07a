// Battles whose window changes its size while they run, against battles begun in a window of that size.
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/display/effect/RoleBar.h"
#include "Classes/battle/modes/FirstBattleMgr.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"
#include "tests/view/battle/BattleFixture.h"

namespace velmora {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

enum class Mode { Opening, Story };

/// Where a battle shows a figure that stands at its home.
struct Standing {
  Vec2 home;
  Rect body;
  Rect bar;
};

/// What a battle begun in a window shows: every figure, by its role, and the field.
struct Launched {
  std::map<uint32_t, Standing> figures;
  std::map<uint32_t, Vec2> homes;
  float airZoom = 0;  ///< how far the field draws back for a role in the air; 0 while none was thrown up
  Rect ground;        ///< the near picture, with the camera at rest
};

/// When the window changes.
enum class Moment {
  Entering,     ///< the figures jump in
  WalkingOut,   ///< a figure runs at its target
  WalkingBack,  ///< and back
  InTheAir,     ///< a role has been thrown up, and the field draws back
  NextWave,     ///< the enemies of a later wave jump in
};

struct Resize {
  Moment moment;
  Size window;
};

std::string named(Size window) {
  return std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height));
}

std::string named(Moment moment) {
  static constexpr const char* kNames[] = {"entering", "walking out", "walking back", "in the air", "a wave entering"};
  return kNames[static_cast<int>(moment)];
}

std::string named(Rect box) {
  return "(" + std::to_string(box.getMinX()) + ", " + std::to_string(box.getMinY()) + ")-(" +
         std::to_string(box.getMaxX()) + ", " + std::to_string(box.getMaxY()) + ")";
}

bool near(Vec2 a, Vec2 b) { return a.distance(b) < 0.5F; }

bool near(const Rect& a, const Rect& b) {
  return near(a.origin, b.origin) && near(Vec2{a.getMaxX(), a.getMaxY()}, Vec2{b.getMaxX(), b.getMaxY()});
}

bool inside(const Rect& box, const Rect& shown) {
  return box.getMinX() >= shown.getMinX() - 0.5F && box.getMaxX() <= shown.getMaxX() + 0.5F &&
         box.getMinY() >= shown.getMinY() - 0.5F && box.getMaxY() <= shown.getMaxY() + 0.5F;
}

/// The first of the faults seen since the last window change, and how many more.
struct Faults {
  std::string first;
  int more = 0;
  void note(bool holds, const std::function<std::string()>& what) {
    if (holds) return;
    if (first.empty()) {
      first = what();
    } else {
      ++more;
    }
  }
};

class ResizedBattle : public BattleFixture {
 protected:
  /// Opens the opening battle with a fight in which a role is thrown up.
  static constexpr long kOpeningSeed = 7;

  BattleScene* start(Mode mode) {
    if (mode == Mode::Opening) {
      // Its seeds are drawn at random: the same ones each time, for the same fight.
      lumo::MathUtil::seed(kOpeningSeed);
      FirstBattleMgr::getInstance()->startBattle();
    } else {
      startStory();
    }
    scene_ = waitForField();
    if (scene_) BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    seen_.clear();
    return scene_;
  }

  void leave() {
    BattleMgr::destroy();
    // Back to the bare game's own scene: a town with nothing of a player's to show draws nothing.
    game_.views().showScene(engine::make<ViewScene>());
    game_.wait(1);
    scene_ = nullptr;
  }

  std::vector<BattleDO*> figures() const {
    std::vector<BattleDO*> found;
    for (engine::Node* child : scene_->getFieldLayer()->getChildren()) {
      auto* figure = dynamic_cast<BattleDO*>(child);
      if (figure && figure->getSoul() && figure->isVisible() && !figure->isRemoveWhenIdle()) found.push_back(figure);
    }
    return found;
  }

  /// Idle at the end of what it was told, and not thrown up out of the window.
  static bool atRest(const BattleDO& figure) {
    return !figure.isActing() && figure.getQueueLength() == 0 &&
           figure.getPositionY() < engine::director().getVisibleRect().getMaxY();
  }

  bool zoomSettled() const { return !scene_->getStage()->getActionByTag(BattleScene::kScaleTag); }

  /// The camera neither zoomed, panned nor jumped.
  bool cameraAtRest() const {
    const engine::Node& stage = *scene_->getStage();
    const Size window = engine::director().getWinSize();
    return stage.getNumberOfRunningActions() == 0 && stage.getScale() == 1 &&
           near(stage.getPosition(), {window.width / 2, window.height / 2}) &&
           near(scene_->getFieldLayer()->getPosition(), {}) && near(scene_->getPosition(), {});
  }

  /// Plays on, reading the dialogues and following the guide as the player does, until the condition holds; each
  /// frame is looked at first. False when the battle ends first.
  bool playUntil(const std::function<bool()>& condition, const std::function<void()>& look) {
    bool reached = false;
    game_.waitUntil(
        [&] {
          BattleMgr* battle = BattleMgr::getInstance();
          if (!battle || battle->isDecided()) return true;
          look();
          if (condition()) return reached = true;
          if (DialogueMgr::getInstance()->isDialogue()) {
            game_.tap(windowPoint(0.5F, 0.6F));
          } else {
            for (NewbieLayer* layer : game_.findEvery<NewbieLayer>()) {
              if (!layer->isActive() || !layer->getRow()) continue;
              game_.tap(Vec2{layer->getFocusRect().getMidX(), layer->getFocusRect().getMidY()});
              break;
            }
          }
          return false;
        },
        600);
    return reached;
  }

  /// A whole battle begun in a window of that size.
  Launched launchedAt(Mode mode, Size window) {
    game_.resize(window);
    Launched launched;
    if (!start(mode)) return launched;
    launched.ground = test::Stage::worldBox(*scene_->getFrontImage());
    playUntil([] { return false; },
              [&] {
                for (BattleDO* figure : figures()) {
                  const uint32_t id = figure->getSoul()->getID();
                  launched.homes.emplace(id, figure->getOriginPosition());
                  if (!launched.figures.contains(id) && atRest(*figure) && cameraAtRest() &&
                      near(figure->getPosition(), figure->getOriginPosition())) {
                    launched.figures[id] = {figure->getOriginPosition(), test::Stage::worldBox(*figure),
                                            test::Stage::worldBox(*figure->getHpBar())};
                  }
                }
                const float zoom = scene_->getStage()->getScale();
                if (zoomSettled() && zoom < 1) launched.airZoom = zoom;
              });
    leave();
    return launched;
  }

  /// Whether the moment has come, judged on this frame.
  bool hasCome(Moment moment) {
    bool come = false;
    const Rect shown = engine::director().getVisibleRect();
    for (BattleDO* figure : figures()) {
      const uint32_t id = figure->getSoul()->getID();
      const float away = figure->getPosition().distance(figure->getOriginPosition());
      const auto before = distances_.find(id);
      const bool known = before != distances_.end();
      const bool grounded = figure->getPositionY() < shown.getMaxY();
      const bool jumpingIn = figure->isActing() && away < 1 && !seen_.contains(id);
      switch (moment) {
        case Moment::Entering: come = come || jumpingIn; break;
        case Moment::WalkingOut: come = come || (known && grounded && away > 40 && away > before->second + 0.5F); break;
        case Moment::WalkingBack:
          come = come || (known && grounded && away > 40 && away < before->second - 0.5F);
          break;
        case Moment::InTheAir: come = come || scene_->getStage()->getScale() < 0.99F; break;
        case Moment::NextWave:
          come = come || (jumpingIn && figure->getSoul()->getSide() == BattleSide::Enemy &&
                          BattleMgr::getInstance()->getWave() > waveAtLastResize_);
          break;
      }
      distances_[id] = away;
    }
    for (BattleDO* figure : figures()) seen_.insert(figure->getSoul()->getID());
    return come;
  }

  /// What a battle begun in this window would show, looked at on this frame. A figure that stands at its home shows
  /// it as that battle does, inside the window, and counts as come home.
  void compare(const Launched& launched, Faults& faults) {
    const Rect shown = engine::director().getVisibleRect();
    for (BattleDO* figure : figures()) {
      const uint32_t id = figure->getSoul()->getID();
      const auto home = launched.homes.find(id);
      faults.note(home != launched.homes.end(), [&] { return "role " + std::to_string(id) + " never fought there"; });
      if (home == launched.homes.end()) continue;
      faults.note(near(figure->getOriginPosition(), home->second), [&] {
        return "role " + std::to_string(id) + " has its home at " + named(Rect(figure->getOriginPosition(), {})) +
               " for " + named(Rect(home->second, {}));
      });
      if (!atRest(*figure)) continue;
      lastRest_[id] = figure->getPosition();
      if (!near(figure->getPosition(), figure->getOriginPosition())) continue;
      cameHome_.insert(id);
      const auto standing = launched.figures.find(id);
      if (standing == launched.figures.end() || !cameraAtRest()) continue;
      const Rect body = test::Stage::worldBox(*figure);
      const Rect bar = test::Stage::worldBox(*figure->getHpBar());
      faults.note(near(body, standing->second.body) && near(bar, standing->second.bar), [&] {
        return "role " + std::to_string(id) + " stands at " + named(body) + " with its bar at " + named(bar) + " for " +
               named(standing->second.body) + " and " + named(standing->second.bar);
      });
      faults.note(inside(body, shown) && inside(bar, shown),
                  [&] { return "role " + std::to_string(id) + " at " + named(body) + " is cut by the window"; });
    }
    const float zoom = scene_->getStage()->getScale();
    if (zoomSettled() && zoom != 1) {
      faults.note(zoom == launched.airZoom, [&] {
        return "the field draws back to " + std::to_string(zoom) + " for " + std::to_string(launched.airZoom);
      });
    }
    if (cameraAtRest()) {
      const Rect ground = test::Stage::worldBox(*scene_->getFrontImage());
      faults.note(near(ground, launched.ground),
                  [&] { return "the ground lies at " + named(ground) + " for " + named(launched.ground); });
    }
  }

  /// The figures that stood on the field when the window changed, are still there, and have not come home since,
  /// with where they last stood still.
  std::string notComeHome() const {
    std::string missing;
    for (BattleDO* figure : figures()) {
      const uint32_t id = figure->getSoul()->getID();
      if (!due_.contains(id) || cameHome_.contains(id)) continue;
      const auto rest = lastRest_.find(id);
      missing += " role " + std::to_string(id) + " (home " + named(Rect(figure->getOriginPosition(), {})) + ", " +
                 (rest == lastRest_.end() ? std::string("never still") : "still at " + named(Rect(rest->second, {}))) +
                 ")";
    }
    return missing;
  }

  void windowChanged() {
    due_.clear();
    cameHome_.clear();
    lastRest_.clear();
    for (BattleDO* figure : figures()) due_.insert(figure->getSoul()->getID());
  }

  BattleScene* scene_ = nullptr;
  std::map<uint32_t, float> distances_;
  std::set<uint32_t> seen_;
  int waveAtLastResize_ = 0;
  std::set<uint32_t> due_;       ///< on the field when the window last changed
  std::set<uint32_t> cameHome_;  ///< seen standing at home since
  std::map<uint32_t, Vec2> lastRest_;
};

// The opening battle and a story battle of three waves, each resized as its figures jump in, walk out, walk back,
// fly up or come in a later wave: from then on every figure has the home, the bar and the place that a battle begun
// in the new window gives it, walks back to that home, and stands inside the window; the field draws back for a role
// in the air as far as that battle does, and its ground lies where that battle's does.
TEST_F(ResizedBattle, EveryFigureFollowsTheWindowAsABattleBegunInItPlacesIt) {
  const struct {
    Mode mode;
    const char* name;
    std::vector<Resize> resizes;
  } battles[] = {
      {Mode::Opening,
       "the opening battle",
       {{Moment::Entering, {1301, 517}},
        {Moment::WalkingOut, {1024, 768}},
        {Moment::WalkingBack, {960, 640}},
        {Moment::WalkingOut, {2400, 1080}},
        {Moment::InTheAir, {2048, 1536}}}},
      {Mode::Story,
       "a story battle",
       {{Moment::Entering, {2048, 1536}},
        {Moment::WalkingOut, {960, 640}},
        {Moment::WalkingBack, {2400, 1080}},
        {Moment::NextWave, {1301, 517}},
        {Moment::WalkingOut, {1024, 768}},
        {Moment::NextWave, {960, 640}}}},
  };
  const Size launchSize = test::Stage::defaultSize();
  for (const auto& battle : battles) {
    const Mode mode = battle.mode;
    const std::string name = battle.name;
    const std::vector<Resize>& resizes = battle.resizes;
    std::map<std::string, Launched> launched;
    for (const Resize& resize : resizes) {
      if (launched.contains(named(resize.window))) continue;
      launched[named(resize.window)] = launchedAt(mode, resize.window);
      ASSERT_FALSE(launched[named(resize.window)].figures.empty()) << name << " at " << named(resize.window);
    }

    game_.resize(launchSize);
    ASSERT_TRUE(start(mode)) << name;
    distances_.clear();
    waveAtLastResize_ = 0;
    const Launched* now = nullptr;
    Faults faults;
    std::string since = "launched at " + named(launchSize);
    const auto look = [&] {
      if (now) compare(*now, faults);
    };
    const auto report = [&] {
      if (!faults.first.empty()) {
        ADD_FAILURE() << name << " " << since << ": " << faults.first << " (and " << faults.more << " more)";
      }
      faults = {};
    };
    for (const Resize& resize : resizes) {
      // Once every figure has come home since the last change, as a rule.
      const bool came = playUntil(
          [&] {
            const bool come = hasCome(resize.moment);  // looked for on every frame, to see who moves which way
            // A role is thrown up when the fight says, whoever is still on his way home; he comes home in the next
            // window instead.
            return come && (resize.moment == Moment::InTheAir || notComeHome().empty());
          },
          look);
      report();
      ASSERT_TRUE(came) << name << " " << since << ", ended before " << named(resize.moment) << ";" << notComeHome();
      game_.resize(resize.window);
      windowChanged();
      waveAtLastResize_ = BattleMgr::getInstance()->getWave();
      since = "resized to " + named(resize.window) + " " + named(resize.moment);
      now = &launched[named(resize.window)];
      compare(*now, faults);
      if (mode == Mode::Opening && resize.moment == Moment::InTheAir) game_.shot("battle/resized_in_the_air");
    }
    const bool settled = playUntil([&] { return notComeHome().empty(); }, look);
    report();
    EXPECT_TRUE(settled) << name << " " << since << ", ended with figures away from home:" << notComeHome();
    leave();
  }
}

}  // namespace
}  // namespace velmora
