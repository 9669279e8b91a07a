// The layers that cover a battle's field or its whole window, in windows of other shapes than the design's.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/battle/display/effect/PursueAtkAnim.h"
#include "Classes/battle/display/effect/PursueEffect.h"
#include "Classes/battle/display/effect/SkillPrepare.h"
#include "Classes/battle/modes/FirstBattleMgr.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/scene/ColorLayer.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"
#include "tests/support/Covers.h"
#include "tests/view/battle/BattleFixture.h"

namespace velmora {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

std::string shapeName(Size window) {
  return std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height));
}

std::string boxName(const Rect& box) {
  return "(" + std::to_string(static_cast<int>(box.getMinX())) + ", " +
         std::to_string(static_cast<int>(box.getMinY())) + ")-(" + std::to_string(static_cast<int>(box.getMaxX())) +
         ", " + std::to_string(static_cast<int>(box.getMaxY())) + ")";
}

/// Where a node's content is drawn in the world, mirrored or not.
Rect coverBox(const engine::Node& node) {
  const Size size = node.getContentSize();
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;
  bool first = true;
  for (const Vec2 corner : {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
    const Vec2 at = node.convertToWorldSpace(corner);
    left = first ? at.x : std::min(left, at.x);
    right = first ? at.x : std::max(right, at.x);
    bottom = first ? at.y : std::min(bottom, at.y);
    top = first ? at.y : std::max(top, at.y);
    first = false;
  }
  return {left, bottom, right - left, top - bottom};
}

bool spansAcross(const Rect& box, const Rect& shown) {
  return box.getMinX() <= shown.getMinX() + 0.5F && box.getMaxX() >= shown.getMaxX() - 0.5F;
}

bool spansUpAndDown(const Rect& box, const Rect& shown) {
  return box.getMinY() <= shown.getMinY() + 0.5F && box.getMaxY() >= shown.getMaxY() - 0.5F;
}

/// The opening battle of a new account, played as a player does, in a window of that shape.
class BattleCovers : public BattleFixture, public testing::WithParamInterface<Size> {
 protected:
  /// Opens the opening battle with a pursuit, a spell and a last blow.
  static constexpr long kOpeningSeed = 7;

  BattleCovers() : BattleFixture(GetParam()) {}

  /// How often a cover showed, and the first frame on which it left some of the window bare.
  struct Seen {
    int frames = 0;
    int bare = 0;
    std::string first;
  };

  void note(const std::string& cover, bool covers, const std::function<std::string()>& what) {
    Seen& seen = seen_[cover];
    ++seen.frames;
    if (!covers && seen.bare++ == 0) seen.first = what();
  }

  /// Every cover that this frame draws.
  void look(const BattleScene& scene) {
    const Rect shown = engine::director().getVisibleRect();
    const std::string frame = " on frame " + std::to_string(frame_++);
    const auto drawn = [](const engine::Node* node) {
      return node && test::Stage::isShown(node) && node->getDisplayedOpacity() > 0;
    };
    const auto whole = [&](const std::string& cover, const engine::Node* node) {
      if (!drawn(node)) return;
      const Rect box = coverBox(*node);
      note(cover, spansAcross(box, shown) && spansUpAndDown(box, shown),
           [&] { return boxName(box) + " of " + boxName(shown) + frame; });
    };
    whole("the dark", scene.getDarkLayer());
    whole("the flash", scene.getFlashLayer());
    for (PursueEffect* streaks : game_.findEvery<PursueEffect>()) {
      for (engine::Node* child : streaks->getChildren()) {
        if (dynamic_cast<lumo::Image*>(child)) whole("the streaks", child);
      }
    }
    for (PursueAtkAnim* pursuit : game_.findEvery<PursueAtkAnim>())
      whole("the pursuit's dim", pursuit->getBackground());
    // A card is a band from the top of the window to its bottom.
    for (SkillPrepare* card : game_.findEvery<SkillPrepare>()) {
      if (!drawn(card)) continue;
      const Rect box = coverBox(*card);
      note("a pursuer's card", spansUpAndDown(box, shown),
           [&] { return boxName(box) + " of " + boxName(shown) + frame; });
    }
    // A dialogue's dim, a guide's, the closing film and every other shade or backdrop.
    const std::string bare = test::bareCovers(game_.scene());
    note("the other shades and backdrops", bare.empty(), [&] { return bare + frame; });
  }

  /// Plays the battle out to the role creation, reading the dialogues and following the guide as the player does,
  /// and looks at every frame, taking pictures of the streaks' first and last and of the pursuers' cards.
  void playThrough(const BattleScene& scene) {
    const engine::WeakHandle<const BattleScene> battle(&scene);
    game_.waitUntil(
        [&] {
          if (!battle || game_.views().getRuningSceneType() == SceneType::CreateRole) return true;
          look(scene);
          picture();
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
  }

  void picture() {
    constexpr int kCardsInPlace = 12;
    const std::vector<PursueEffect*> streaks = game_.findEvery<PursueEffect>();
    if (!streaks.empty() && streaks.front()->getDisplayedOpacity() > 0) {
      // The first frame fades in, the last fades out once the flicker has stopped.
      const bool fading = !streaks.front()->isScheduled("PursueEffect_schedule");
      if (pictured_.insert("first").second) game_.shot("battle/streaks_first");
      if (fading && pictured_.insert("last").second) game_.shot("battle/streaks_last");
    }
    if (!game_.findEvery<SkillPrepare>().empty() && ++cardFrames_ == kCardsInPlace) game_.shot("battle/pursuers_cards");
    // The closing film's halves as they set out, half way, and closed.
    if (game_.shows("filmMask")) {
      ++filmFrames_;
      if (filmFrames_ == 1) game_.shot("battle/film_first");
      if (filmFrames_ == 7) game_.shot("battle/film_half");
      if (filmFrames_ == 16) game_.shot("battle/film_closed");
    }
  }

  std::map<std::string, Seen> seen_;
  std::set<std::string> pictured_;
  int frame_ = 0;
  int cardFrames_ = 0;
  int filmFrames_ = 0;
};

// The layers that cover the field or the window lie over all that the window shows, whatever its shape, on every
// frame that draws them: the dark of a spell, the last blow's flash, the pursuit's streaks as they fade in, pulse and
// fade out, the pursuit's dim and its pursuers' cards, and every other shade.
TEST_P(BattleCovers, EveryCoverOfTheBattleLiesOverAllThatTheWindowShows) {
  lumo::MathUtil::seed(kOpeningSeed);
  FirstBattleMgr::getInstance()->startBattle();
  const BattleScene* scene = waitForField();
  ASSERT_NE(scene, nullptr);
  playThrough(*scene);
  for (const char* cover : {"the dark", "the flash", "the streaks", "the pursuit's dim", "a pursuer's card"}) {
    EXPECT_GT(seen_[cover].frames, 0) << cover << " never showed";
  }
  for (const auto& [cover, seen] : seen_) {
    EXPECT_EQ(seen.bare, 0) << cover << " left the window bare on " << seen.bare << " of its " << seen.frames
                            << " frames, first " << seen.first;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BattleCovers,
                         testing::Values(Size{1080, 1920}, Size{1536, 2048}, Size{2400, 1080}, Size{1136, 640}),
                         [](const testing::TestParamInfo<Size>& size) { return shapeName(size.param); });

}  // namespace
}  // namespace velmora
