/*
 * Runs a whole timed show from one call of play(): after the delay the shade darkens and the
 * banner starts, then the cards cross the screen at intervals of 0.2 s. The banner removes itself
 * on its completion event, and the last card's sequence calls handlerComplete() to lighten the
 * screen. init() loads both armature files and the destructor gives them back, so they stay loaded
 * between shows for as long as the node lives.
 */
#include "Classes/battle/display/effect/PursueAtkAnim.h"

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/base/Actions.h"
#include "Classes/battle/display/effect/SkillPrepare.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"
#include "engine/scene/ColorLayer.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {
namespace {

constexpr const char* kBannerFile = "battle_effect/pursueArchieve/data.xml";
constexpr const char* kCardFile = "battle_effect/pursueeffect/data.xml";
constexpr const char* kBannerMovement = "PursueArchieve";
constexpr int kBannerZ = 3;
constexpr int kCardZ = 2;
constexpr uint8_t kDimmed = 200;

std::string animPath(const char* file) { return lumo::LumoMgr::getInstance()->getAnimFullPath(file); }

// The more cards there are, the narrower each is, which limits the width of the row: 2 of 300 take
// 600, 3 of 250 take 750 and 4 of 200 take 800.
SkillPrepare::Size cardSizeFor(size_t count) {
  if (count <= 2) return SkillPrepare::Size::Large;
  return count == 3 ? SkillPrepare::Size::Medium : SkillPrepare::Size::Small;
}

}  // namespace

bool PursueAtkAnim::init() {
  if (!Node::init()) return false;
  ArmatureLoader::getInstance()->load(animPath(kBannerFile));
  ArmatureLoader::getInstance()->load(animPath(kCardFile));
  // Set after both loads, so that a node whose init() failed before them does not unload files it
  // never loaded.
  holdsFiles_ = true;

  // It dims all that the window shows, also beyond the design.
  background_ = ShownShade::create(Color::kBlack);
  background_->setOpacity(0);
  addChild(background_);
  container_ = Node::create();
  addChild(container_);
  return true;
}

PursueAtkAnim::~PursueAtkAnim() {
  // At the end of the process the loader may have gone first, and taken the files with it.
  ArmatureLoader* loader = ArmatureLoader::existing();
  if (!holdsFiles_ || !loader) return;
  loader->unload(animPath(kBannerFile));
  loader->unload(animPath(kCardFile));
}

void PursueAtkAnim::play(const std::vector<uint32_t>& cids, EnumRoleType type, float delay) {
  const Size window = engine::director().getWinSize();
  const size_t count = cids.size();

  auto* banner = Armature::create(kBannerFile);
  banner->setMovementEventCallfunc([this](Armature* armature, engine::MovementEventType event,
                                          const std::string& movement) { handlerArmature(armature, event, movement); });
  banner->setPosition(window.width * 0.5f, window.height - 100);
  banner->setVisible(false);
  container_->addChild(banner, kBannerZ);
  banner->stopAllActions();
  banner->runAction(
      act::sequence(act::delay(delay), act::show(), act::call([banner] { banner->play(kBannerMovement); })));

  const SkillPrepare::Size size = cardSizeFor(count);
  for (size_t i = 0; i < count; ++i) {
    // Card numbers start at 1 and choose the background picture: the first card shows
    // pursue_effect_bg1.png.
    SkillPrepare* card = SkillPrepare::create(size, static_cast<uint8_t>(i + 1));
    card->load(cids[i], type);
    container_->addChild(card, kCardZ);
    const float width = card->getWidth();
    // Half a width past the right edge, so the card is just out of sight before it slides in.
    card->setPosition(window.width + width * 0.5f, window.height * 0.5f);
    // The cards stand side by side, centred, in the window as it is when each comes in; and leave it on its left.
    const float fromLeft = (static_cast<float>(i) + 0.5f) * width - width * static_cast<float>(count) * 0.5f;
    const auto inPlace = [fromLeft] {
      const Size now = engine::director().getWinSize();
      return Vec2{now.width * 0.5f + fromLeft, now.height * 0.5f};
    };
    const auto gone = [width] { return Vec2{-width * 0.5f, engine::director().getWinSize().height * 0.5f}; };
    // Each card takes equally long, so the last to enter is also the last to leave, and its end is
    // the end of the show.
    const bool last = i + 1 == count;
    // A card is on screen for 0.1 + 0.8 + 0.1 = 1 s. Without a delay, the third of three enters at
    // 0.4 + 0.4 = 0.8 s and is gone at 1.8 s.
    card->runAction(act::sequence(
        act::delay(static_cast<float>(i) * 0.2f + delay + 0.4f), act::call([card] { card->play(); }),
        act::sineIn(act::moveToLatest(0.1f, inPlace)), act::moveBy(0.8f, {-10, 0}), act::moveToLatest(0.1f, gone),
        act::call([card] { card->stop(); }), last ? act::call([this] { handlerComplete(); }) : nullptr));
  }

  background_->runAction(
      act::sequence(act::delay(delay), act::call([this] { background_->setOpacity(0); }), act::fadeTo(0.3f, kDimmed)));
}

void PursueAtkAnim::handlerArmature(Armature* banner, engine::MovementEventType event, const std::string&) {
  if (event != engine::MovementEventType::Complete) return;
  banner->removeFromParent();
  // While cards remain, handlerComplete() sees to the shade. With an empty cids no card ever calls
  // it, and the banner's end lightens the screen here.
  if (container_->getChildrenCount() == 0) background_->runAction(act::fadeOut(0.1f));
}

void PursueAtkAnim::handlerComplete() {
  // A darkening still under way would otherwise work against the fade-out on the same opacity.
  background_->stopAllActions();
  background_->runAction(act::fadeOut(0.1f));
  for (engine::Node* child : container_->getChildren()) {
    if (dynamic_cast<SkillPrepare*>(child)) child->removeFromParent();
  }
}

}  // namespace velmora
