/*
 * Runs the splash as a chain of one-shot timers: `init` shows the first picture and arms
 * `replaceLogo`, which swaps the picture and arms `replaceScene`. No step waits for a result, so
 * the scene asks for its successor after 2 × `kSplashSeconds`, about two seconds.
 */
#include "Classes/view/entry/login/LogoScene.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr float kSplashSeconds = 1.0f;

}  // namespace

bool LogoScene::init() {
  if (!ViewScene::init()) return false;
  addChild(ShownShade::create(Color::kWhite));
  logo_ = lumo::Image::create("login/splash1.png");
  // The anchor has to count for the position, or the picture's corner instead of its middle would
  // land on the window's centre.
  logo_->ignoreAnchorPointForPosition(false);
  logo_->setAnchorPoint({0.5f, 0.5f});
  logo_->setPosition(windowPoint(0.5f, 0.5f));
  addChild(logo_);

  // Tables are not loaded yet on a first start; the option then names nothing, and nothing is preloaded.
  const std::string music = CfgMgr::getInstance()->getSoundOptionBg("landing");
  if (!music.empty()) Sound::getInstance()->preloadMusic(music);
  scheduleOnce("LogoScene::replaceLogo", kSplashSeconds, [this](float elapsed) { replaceLogo(elapsed); });
  return true;
}

void LogoScene::replaceLogo(float) {
  logo_->setSource("login/splash2.png");
  scheduleOnce("LogoScene::replaceScene", kSplashSeconds, [this](float elapsed) { replaceScene(elapsed); });
}

void LogoScene::replaceScene(float) { ViewMgr::getInstance()->showScene(SceneType::Sdk); }

}  // namespace velmora
