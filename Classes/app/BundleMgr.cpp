#include "Classes/app/BundleMgr.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Classes/app/TaskMgr.h"
#include "Classes/app/TimerMgr.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/platform/PlatformApi.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/comm/http/Http.h"
#include "Classes/comm/http/HttpComm.h"
#include "Classes/comm/requests/Utils.h"
#include "Classes/comm/transport/Socket.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/widget/WidgetCreator.h"
#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "lumo/core/LumoConfig.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/lxml/LXMLMgr.h"
#include "lumo/util/FileUtil.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr const char* kAppVersion = "0.6.62120";
constexpr const char* kPackagedResVersion = "0.6.62318";
constexpr int kPlatformId = 1;
constexpr float kPhoneDesignHeight = 640;
constexpr float kTabletDesignHeight = 768;
/// What a launch in a window without width or height lays the screens out for.
constexpr engine::Size kNarrowestDesign{kPhoneDesignHeight * 3 / 2, kPhoneDesignHeight};

constexpr const char* kMusicKey = "cache_bg_music_switch";
constexpr const char* kEffectKey = "cache_eff_music_switch";
constexpr const char* kResVersionKey = "cache_res_version";
constexpr const char* kAppVersionKey = "cache_app_version";
constexpr const char* kBackgroundTimeKey = "cache_enter_background_ts";

/// After a longer stay in the background the session is given up.
constexpr uint64_t kMaxBackgroundSeconds = 300;
constexpr float kLoginSceneDelay = 0.3f;

constexpr int kPressesToSkipGuide = 5;
constexpr uint64_t kPressWindowSeconds = 2;

/// Name and file.
constexpr std::pair<const char*, const char*> kBitmapFonts[] = {
    {"art_green", "num_green.fnt"},     {"art_red", "num_red.fnt"},
    {"art_combo", "num_combo.fnt"},     {"art_result_exp", "num_result_exp.fnt"},
    {"art_vip", "num_vip.fnt"},         {"art_power", "num_power.fnt"},
    {"art_blue", "num_blue.fnt"},       {"art_lift1", "num_lift1.fnt"},
    {"art_lift2", "num_lift2.fnt"},     {"battle_damage", "battle_damage.fnt"},
    {"battle_cure", "battle_cure.fnt"}, {"battle_combo", "battle_combo.fnt"},
    {"battle_sp", "battle_sp.fnt"},
};

void showScene(SceneType type) { ViewMgr::getInstance()->showScene(type); }

std::string asDirectory(std::string path) {
  if (!path.empty() && !path.ends_with('/')) path += '/';
  return path;
}

}  // namespace

std::optional<engine::Size> designSizeFor(engine::Size screen) {
  // A window folded away may report no width or height: it has no shape for a design to follow.
  if (!(screen.width > 0 && screen.height > 0) || !std::isfinite(screen.width) || !std::isfinite(screen.height)) {
    return std::nullopt;
  }
  // A tablet is 4:3 or taller. Its panel counts its pixels in pairs, so a 4:3 one is as wide as four thirds of its
  // height rounded up to a pair: 2732x2048 and 1366x1024 are 4:3 screens, though a shade below 0.75 high.
  const float fourThirdsInPairs = 2 * std::ceil(screen.height * 2 / 3);
  const bool isTablet = screen.width <= fourThirdsInPairs && screen.height >= kTabletDesignHeight;
  const float height = isTablet ? kTabletDesignHeight : kPhoneDesignHeight;
  const float narrowest = isTablet ? kTabletDesignHeight * 4 / 3 : kPhoneDesignHeight * 3 / 2;
  return engine::Size{std::max(narrowest, screen.width / (screen.height / height)), height};
}

void exeLaunch() { showScene(SceneType::Logo); }

void BundleMgr::init() {
  auto* listener = engine::KeyListener::create();
  listener->onPressed = [this](engine::KeyCode key, engine::Event* event) {
    handlerKeyRelease(static_cast<int>(key), event);
  };
  engine::eventDispatcher().addListener(listener, 1);
  keyListener_ = listener;
}

BundleMgr::~BundleMgr() {
  engine::eventDispatcher().removeListener(keyListener_);
  engine::scheduler().unscheduleAll(this);
}

void BundleMgr::onLaunchApp() {
  initLumoConfig();
  engine::director().setDesignSize(designSizeFor(engine::director().getFrameSize()).value_or(kNarrowestDesign));
  fittedShown_ = engine::director().getVisibleRect();

  readFromCache();
  conf_.pid = kPlatformId;
  conf_.loginMode = LoginMode::AppSdk;
  conf_.adminServer = 0;
  if (conf_.appVersion != kAppVersion) resetAfterAppUpdate();

  setSearchPath();
  Lang::parse();
  exeLaunch();
}

void BundleMgr::fitDesignToWindow() {
  engine::Director& director = engine::director();
  const engine::Size before = director.getWinSize();
  const std::optional<engine::Size> design = designSizeFor(director.getFrameSize());
  if (!design) return;  // the design stays as it was until the window has a shape again
  director.setDesignSize(*design);
  // A window of another shape may show more or less beyond the same design, which the backdrops cover.
  const engine::Rect shown = director.getVisibleRect();
  if (director.getWinSize() == before && shown == fittedShown_) return;
  fittedShown_ = shown;
  if (ViewMgr* views = ViewMgr::existing()) views->followWindow(before);
}

void BundleMgr::initLumoConfig() {
  lumo::LumoConfig& config = *lumo::LumoMgr::getInstance()->getConfig();
  config.setCustomWidgetCreator(std::make_unique<WidgetCreator>());

  config.setImageDir("image/");
  config.setResDir("image/res/");
  config.setAnimDir("animate/");
  config.setXmlDir("config/");
  config.setLxmlDir("lxml/");
  config.setFontDir("font/");
  config.setLangDir("lang/");
  config.setParticleDir("particle/");
  config.setShaderDir("shader/");
  config.setSoundDir("sound/");

  config.pushFontDef({"yuanti", lumo::LabelType::Ttf, "hkyt.ttf", true});
  config.pushFontDef({"kangtingliu", lumo::LabelType::Ttf, "hkktl.ttf"});
  for (const auto& [name, file] : kBitmapFonts) config.pushFontDef({name, lumo::LabelType::Bitmap, file});
}

void BundleMgr::resetAfterAppUpdate() {
  // What was downloaded for another version must not shadow this one's files.
  conf_.appVersion = kAppVersion;
  conf_.resVersion = kPackagedResVersion;
  lumo::FileUtil::delDirectory(getUpdateResDir());
  writeToCache();
}

std::string BundleMgr::getUpdateResDir() const {
  return asDirectory(engine::Files::getInstance().getWritablePath()) + "updateres/";
}

void BundleMgr::setSearchPath() {
  engine::Files& files = engine::Files::getInstance();
  const std::string packaged = asDirectory(files.getSearchPaths().front());
  const std::string updates = getUpdateResDir();
  files.setSearchPaths({"assets/", updates + "/zh-cn/", updates + "/common/", packaged + "zh-cn/", packaged + "common/",
                        getObbExtractPath() + "assets/zh-cn/"});
}

void BundleMgr::readFromCache() {
  const engine::Settings& settings = engine::Settings::getInstance();
  conf_.musicSwitch = settings.getBool(kMusicKey, true);
  conf_.effectSwitch = settings.getBool(kEffectKey, true);
  conf_.resVersion = settings.getString(kResVersionKey);
  conf_.appVersion = settings.getString(kAppVersionKey);
}

void BundleMgr::writeToCache() {
  engine::Settings& settings = engine::Settings::getInstance();
  settings.setBool(kMusicKey, conf_.musicSwitch);
  settings.setBool(kEffectKey, conf_.effectSwitch);
  settings.setString(kResVersionKey, conf_.resVersion);
  settings.setString(kAppVersionKey, conf_.appVersion);
  settings.setInt64(kBackgroundTimeKey, rules::clampTo<int64_t>(lumo::TimeUtil::getTimestamp()));
  settings.flush();
}

void BundleMgr::updateResourceVer(const std::string& version) {
  conf_.resVersion = version;
  writeToCache();
}

void BundleMgr::updateMusicSetting(bool music, bool effect) {
  conf_.musicSwitch = music;
  conf_.effectSwitch = effect;
  writeToCache();
}

void BundleMgr::initialization() {
  Lang::destroy();
  Lang::parse();
  CfgMgr::getInstance()->parse();

  if (conf_.loginMode != LoginMode::AppSdk) return showScene(SceneType::Login);
  engine::scheduler().scheduleOnce(this, "BundleMgr::initialization", kLoginSceneDelay,
                                   [](float) { showScene(SceneType::Login); });
}

void BundleMgr::onEnterBackground() {
  writeToCache();
  ViewMgr::getInstance()->blur();
}

void BundleMgr::onEnterForeground() {
  readFromCache();
  checkEnterForeground();
}

void BundleMgr::checkEnterForeground() {
  // The whole second, as the server's clock may run past 32 bits. Unsigned, so a clock that was set back counts as a
  // long absence.
  const auto leftAt = static_cast<uint64_t>(engine::Settings::getInstance().getInt64(kBackgroundTimeKey));
  const uint64_t away = lumo::TimeUtil::getTimestamp() - leftAt;
  if (away > kMaxBackgroundSeconds) return reLaunch();
  requests::ping();
}

void BundleMgr::reLaunch() {
  engine::logInfo("BundleMgr::reLaunch");
  relaunching_ = true;
  destroyMgrs();
  freeCaches();  // an update may have replaced the files behind them
  exeLaunch();
  relaunching_ = false;
}

void BundleMgr::logout() {
  engine::logInfo("BundleMgr::logout");
  if (relaunching_) return;
  destroyMgrs();
  freeCaches();
  showScene(SceneType::Login);
}

void BundleMgr::logoutFromSdk() {
  engine::logInfo("BundleMgr::logoutFromSdk");
  CfgMgr::destroy();
  destroyMgrs();
  freeCaches();
  showScene(SceneType::Sdk);
}

void BundleMgr::logoutWithoutDestory() {
  SocketComm::destroy();
  Socket::destory();
  showScene(SceneType::Login);
}

void BundleMgr::destroyMgrs() {
  TimerMgr::destroy();
  // The SDK layer reports the user only once, into the models.
  if (conf_.loginMode != LoginMode::AppSdk) DataMgr::destroy();
  SocketComm::destroy();
  Socket::destory();
  DialogueMgr::destroy();
  NewbieMgr::destroy();
  NotifyMgr::destroy();
}

void BundleMgr::freeCaches() {
  if (ArmatureLoader* loader = ArmatureLoader::existing()) loader->releaseKept();
  lumo::LXMLMgr::getInstance()->removeAllLXML();
  engine::GlyphAtlas::release();
  engine::director().getTextureCache().releaseKept();
}

void BundleMgr::onDestroy() {
  ViewMgr::destroy();
  // Then the stage, with every scene and popup on it, while the managers that their exits tell are still there: an
  // exit after them would bring one back to life, and what it holds would outlive the game. The view manager goes
  // before it, so that a screen that leaves opens no other.
  engine::director().runScene(nullptr);
  BattleMgr::destroy();  // one whose start was refused has no scene to end it
  Lang::destroy();
  DataMgr::destroy();
  SocketComm::destroy();
  CfgMgr::destroy();
  DialogueMgr::destroy();
  lumo::LumoMgr::destroy();
  ArmatureLoader::destroy();  // before the cache, which its workers read
  ArmatureCache::destroy();
  NotifyMgr::destroy();
  BuyMgr::destroy();
  TaskMgr::destroy();
  HttpComm::destroy();  // it holds the endpoints that it read when it was made
  Http::destroy();
  Socket::destory();
  TimerMgr::destroy();
}

void BundleMgr::handlerKeyRelease(int keyCode, engine::Event*) {
  engine::logInfo("BundleMgr::handlerKeyRelease %d", keyCode);
  if (keyCode != kMenuKey || !NewbieMgr::getInstance()->isRunning()) return;

  const uint64_t now = lumo::TimeUtil::getTimestamp();
  if (menuKeyCount_ == 0 || now - menuKeyFirstTs_ > kPressWindowSeconds) {
    menuKeyCount_ = 0;
    menuKeyFirstTs_ = now;
  }
  if (++menuKeyCount_ < kPressesToSkipGuide) return;

  engine::logInfo("BundleMgr::handlerKeyRelease success...");
  menuKeyCount_ = 0;
  menuKeyFirstTs_ = 0;
  AlertView::Alert("Skip the Newbie?", -1, true, [](int) { NewbieMgr::getInstance()->skip(); });
}

}  // namespace velmora
