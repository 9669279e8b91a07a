#include "Classes/view/entry/home/AccountUpgradePanel.h"

#include <algorithm>

#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/entry/home/HomeUILayer.h"
#include "engine/scene/RectClip.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr const char* kUpgradeLayout = "account/account_upgrade.xml";
constexpr uint8_t kMaskOpacity = 200;
constexpr const char* kBannerFile = "ui_effect/itemupgrade/data.xml";
constexpr const char* kBannerMovement = "ItemUpgrade";
const Rect kBannerClip(0, 0, 960, 400);
constexpr Vec2 kBannerPosition{480, 20};
constexpr const char* kBurstMovement = "ValueChange";

/// Heights of the root, of "box_all", and the bottom of "box_attr", without and with a row of new features.
struct Shape {
  float root;
  float all;
  float attrBottom;
};
constexpr Shape kShort{330, 286, 60};
constexpr Shape kTall{390, 346, 120};

constexpr Size kIconSize{89, 89};
constexpr int kIconFontSize = 22;
constexpr float kNameMargin = 8;
constexpr float kPressScale = 0.95f;

/// The guide rows that continue on this panel, with the step to show.
struct GuideStep {
  int guideId;
  int step;
};
constexpr GuideStep kGuideSteps[] = {{10301, 5}, {10401, 4}, {10901, 5}, {11401, 5}};
constexpr int kOwnGuide = 10701;

}  // namespace

bool AccountUpgradePanel::init(int newLevel) {
  if (!initPopup(kUpgradeLayout, {.maskOpacity = kMaskOpacity, .closeOutside = true, .effect = Effect::None})) {
    return false;
  }
  // A level is at least 1, so that the one before it is a level too.
  newLevel_ = std::max(newLevel, 1);

  if (lumo::Widget* box = find("box_anim")) {
    auto* clip = engine::RectClip::create(kBannerClip);
    clip->ignoreAnchorPointForPosition(true);
    auto* banner = Armature::create(kBannerFile, false);
    banner->ignoreAnchorPointForPosition(false);
    banner->setPosition(kBannerPosition);
    banner->play(kBannerMovement);
    clip->addChild(banner);
    box->addChild(clip);
  }

  // The strength as the level found and left it, also when the celebration comes again later; for a level reached
  // before the role was loaded, today's, less what the level brought, which the server gives only up to the new limit.
  const uint32_t today = player().getStrength();
  const auto [strengthBefore, strength] =
      account()
          .getLevelUpStrength(static_cast<uint32_t>(newLevel_))
          .value_or(UserRoleInfo::LevelUpStrength{today - std::min(today, account().getLevelUpStrength()), today});
  const int newLimit = rules::clampTo<int>(account().initRoleStrength(static_cast<uint32_t>(newLevel_)));
  const int oldLimit =
      rules::clampTo<int>(account().initRoleStrength(static_cast<uint32_t>(std::max(newLevel_ - 1, 0))));
  // Shown again for its guide, once it has shown, the panel tells what the level brought as it stands, without a
  // second celebration.
  again_ = account().isLevelCelebrated(static_cast<uint32_t>(newLevel_));
  riseLater(0.1f, "perv_lv", "perv_lv", 1, "cur_lv", newLevel_ - 1, newLevel_);
  riseLater(0.4f, "perv_strength", "perv_strength", 2, "cur_strength", rules::clampTo<int>(strengthBefore),
            rules::clampTo<int>(strength));
  riseLater(0.7f, "perv_strength_limit", "perv_strength_limit", 3, "cur_strength_limit", oldLimit, newLimit);
  riseLater(1.0f, "cur_hero_lv_limit", "perv_hero_lv_limit", 4, "cur_hero_lv_limit", newLevel_ - 1, newLevel_);
  creteOpenFun();
  return true;
}

void AccountUpgradePanel::riseLater(float delay, const char* key, const char* oldLabel, int burst,
                                    const char* numberLabel, int from, int to) {
  setText(oldLabel, from);
  // Until it rises, the new value reads as the old one.
  if (auto* number = find<lumo::IntLabel>(numberLabel)) number->setString(std::to_string(again_ ? to : from));
  if (again_) return;
  scheduleOnce(key, delay, [this, burst, numberLabel, from, to](float) {
    playSingleNumLabelEffect(burst);
    auto* number = find<lumo::IntLabel>(numberLabel);
    if (!number) return;
    number->setString(std::to_string(from));
    number->setNumber(to);
  });
}

void AccountUpgradePanel::playSingleNumLabelEffect(int index) {
  if (auto* burst = find<Armature>("anim_" + std::to_string(index))) {
    burst->setVisible(true);
    burst->play(kBurstMovement);
  }
}

std::vector<int> AccountUpgradePanel::newFeatures(int level) {
  const ExpLvCfg* row = cfgRow<ExpLvCfg>(level);
  std::vector<int> opened = row ? CfgUtil::readIntList(row->getOpenid()) : std::vector<int>();
  // What the town's buttons have offered all along is no news.
  std::erase_if(opened, [](int id) {
    const OpenfunCfg* feature = cfgRow<OpenfunCfg>(id);
    return !feature || feature->getShow() == 0 || HomeUILayer::opensBeforeItsLevel(static_cast<ViewFunc>(id));
  });
  return opened;
}

void AccountUpgradePanel::creteOpenFun() {
  const std::vector<int> opened = newFeatures(newLevel_);
  const Shape& shape = opened.empty() ? kShort : kTall;
  if (lumo::Widget* root = getUIReader() ? getUIReader()->getRootWidget() : nullptr) {
    root->setHeight(shape.root);
    // A tap anywhere on it closes it too, once it has appeared.
    root->setTouchEnabled(true);
    root->setTouchCallfunc([this](lumo::Widget*, lumo::TouchType type) {
      if (type == lumo::TouchType::Click) hide();
    });
  }
  if (lumo::Widget* all = find("box_all")) all->setHeight(shape.all);
  if (lumo::Widget* attr = find("box_attr")) attr->setBottom(shape.attrBottom);
  setShown("box_open", !opened.empty());
  for (const int id : opened) creteOpenFunToolFunc(id);
}

void AccountUpgradePanel::creteOpenFunToolFunc(int featureId) {
  const OpenfunCfg* feature = cfgRow<OpenfunCfg>(featureId);
  auto* row = find("box_open_pos");
  if (!feature || !row) return;

  auto* name = lumo::Label::create(feature->getId_name(), "kangtingliu", kIconFontSize);
  // A name wider than the icon widens its place in the row, so that neighbours' names never run together.
  auto* face = lumo::Box::create();
  face->setWidth(std::max(kIconSize.width, name->getWidth() + kNameMargin));
  face->setHeight(kIconSize.height);
  auto* icon = lumo::Image::create("res/" + feature->getIcon());
  icon->ignoreAnchorPointForPosition(false);
  icon->setPercentX(50);
  icon->setTop(0);
  face->addWidget(icon);
  name->ignoreAnchorPointForPosition(false);
  name->setTextColor(Color::kBlack);
  name->enableOutline(Color::kWhite, 2);
  name->setPercentX(50);
  name->setBottom(0);
  face->addWidget(name);

  HomeBtn* button = HomeBtn::create();
  button->ignoreAnchorPointForPosition(true);
  button->setScaleMode(true);
  button->setScaleModeFactor(kPressScale);
  button->setUpState(face);
  button->setTag(featureId);
  button->setTouchCallfunc([this](lumo::Widget* widget, lumo::TouchType type) { openCallback(widget, type); });
  row->addWidget(button);
}

void AccountUpgradePanel::openCallback(lumo::Widget*, lumo::TouchType type) {
  if (type == lumo::TouchType::Click) hide();
}

void AccountUpgradePanel::hide() {
  if (canHide_) ViewPanel::hide();
}

void AccountUpgradePanel::onShowAnimate() {
  popIn([this] { canHide_ = true; });
}

void AccountUpgradePanel::onHideAnimate() { popOut(); }

void AccountUpgradePanel::onShowComplete() {
  ViewPanel::onShowComplete();
  account().setLevelCelebrated(static_cast<uint32_t>(newLevel_));
  NewbieMgr* guide = NewbieMgr::getInstance();
  const bool here = guide->onOpenView(ViewFunc::LevelUp);
  if (!guide->isRunning()) return;
  if (here) {
    if (guide->getNewbieId() == kOwnGuide) guide->nextNewbie(1);
    return;
  }
  for (const GuideStep& row : kGuideSteps) {
    if (guide->isRunning() && guide->getNewbieId() == row.guideId) guide->nextNewbie(row.step);
  }
}

}  // namespace velmora
