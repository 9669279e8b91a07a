/*
 * Shows loading progress and tips while ArmatureLoader works through the files. init picks the
 * picture and shows the first tip; load starts the loader, whose reports go through
 * handlerLoadProgress to the widgets and, at 1, to the callback. progress_ keeps the last report
 * and tells onExit whether there may still be a task to give up.
 */
#include "Classes/battle/display/hud/BattleLoading.h"

#include <utility>

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {
namespace {

constexpr int kBackgrounds = 10;

/// The tips for a level: those up to the next multiple of ten above it.
std::vector<std::string> tipsFor(int level) {
  // Level 23 gives 23 - 3 + 10 = 30, and so does level 20.
  const int ceiling = level - level % 10 + 10;
  std::vector<std::string> tips;
  for (const TipsBattleCfg* row : cfgRows<TipsBattleCfg>()) {
    if (row->getLevel() <= ceiling) tips.push_back(row->getContent());
  }
  return tips;
}

void shuffle(std::vector<std::string>& tips) {
  // Swaps each tip, from the last down, with one at a random place up to its own. The size is made
  // signed first, so an empty list starts at -1 and makes no pass.
  for (int i = static_cast<int>(tips.size()) - 1; i > 0; --i) {
    std::swap(tips[static_cast<size_t>(i)], tips[static_cast<size_t>(lumo::MathUtil::random(0, i))]);
  }
}

}  // namespace

bool BattleLoading::init() {
  if (!initWithLxml("battle/loading.xml")) return false;
  if (auto* background = getUIReader()->findImageByID("imgBg")) {
    background->setSourceWithFormat("battle/loading_bg_%d.jpg", lumo::MathUtil::random(1, kBackgrounds));
  }
  const RoleDetailVO* role = account().getRoleDetail();
  tips_ = tipsFor(role ? static_cast<int>(role->getLv()) : 0);
  shuffle(tips_);
  handlerTips();
  return true;
}

void BattleLoading::load(const std::vector<std::string>& files) {
  files_ = files;
  ArmatureLoader::getInstance()->loadAsync(
      files_, 1, [this](float fraction) { handlerLoadProgress(fraction); }, this);
}

void BattleLoading::handlerLoadProgress(float fraction) {
  // progress_ must be up to date before the callback: if that takes the screen away, onExit then
  // sees 1 and leaves the finished task alone.
  updateProgress(fraction);
  if (fraction >= 1 && callback_) callback_();
}

void BattleLoading::updateProgress(float fraction) {
  progress_ = fraction;
  const lumo::WidgetReader* reader = getUIReader();
  if (auto* label = reader->findLabelByID("labelProgress")) {
    // The cast drops the fraction, so 0.996 reads 99% and not 100%.
    label->setString(lumo::StringUtil::format("%d%%", static_cast<int>(fraction * 100)));
  }
  if (auto* bar = reader->findProgressTimerByID("ptLoading")) bar->setPercentage(fraction * 100);
  if (auto* spark = reader->findWidgetByID("imgEffect")) spark->setPercentX(fraction * 100);
}

void BattleLoading::handlerTips(float) {
  if (tips_.empty()) return;
  // After the last tip the index wraps to the first.
  if (tipIndex_ < 0 || tipIndex_ >= static_cast<int>(tips_.size())) tipIndex_ = 0;
  if (auto* label = getUIReader()->findLabelByID("labelTips")) label->setString(tips_[static_cast<size_t>(tipIndex_)]);
  ++tipIndex_;
}

void BattleLoading::onExit() {
  LuNode::onExit();
  // An abandoned task gives back what it had loaded; the list is not to be released a second time here.
  if (ArmatureLoader* loader = ArmatureLoader::existing(); loader && progress_ < 1)
    loader->removeCallfuncForTarget(this);
}

}  // namespace velmora
