/*
 * Turns an item-source id into a place, a stage or a feature, and draws that place as one row of
 * the list. The source row gives a kind and a target id, and both the open check and the drawing
 * branch on that kind. A row is wiped first, then filled by kind, and last marked as open or not,
 * so a cell can be used again for another source.
 */
#include "Classes/view/common/origin/ItemOriginGridCell.h"

#include "Classes/base/ViewFunc.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StencilClip.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr int kOrdinaryStageIcon = 1;
constexpr int kBossStageIcon = 2;

}  // namespace

// A missing row and a type other than stage or feature both end as the default origin, Unknown
// with target 0. A row of type 1 and id 305 gives {Stage, 305}.
ItemOrigin ItemOrigin::of(int sourceId) {
  const ItemSourceCfg* source = cfgRow<ItemSourceCfg>(sourceId);
  const auto kind = source ? static_cast<Kind>(source->getType1()) : Kind::Unknown;
  if (kind != Kind::Stage && kind != Kind::Feature) return {};
  return {kind, source->getId1()};
}

// An Unknown origin is never open: the kind is tested first, so its target of 0 is not looked up
// as a feature.
bool ItemOrigin::isOpen() const {
  if (kind == Kind::Stage) return story().hasOpened(static_cast<uint32_t>(target));
  return kind == Kind::Feature && features().getViewFuncIsOpen(static_cast<ViewFunc>(target));
}

// Fails when the layout lacks the icon box, which is why the drawing code can use `iconBox_`
// without a check.
bool ItemOriginGridCell::init() {
  if (!initWithLxml("itemorigin/itemOriginCell.xml")) return false;
  iconBox_ = find("box_icon");
  return iconBox_ != nullptr;
}

void ItemOriginGridCell::updateCell(const ItemOrigin& origin) {
  const bool isStage = origin.kind == ItemOrigin::Kind::Stage;
  setShown("type1", isStage);
  setShown("type2", !isStage);
  // The old icon and all three titles go before anything is drawn. If the stage or feature turns
  // out to have no config row, the cell stays blank instead of showing its previous source.
  iconBox_->removeAllChildren();
  for (const char* id : {"chapter_title", "level_title", "func_title"}) setText(id, "");

  if (isStage) showStage(origin.target);
  if (origin.kind == ItemOrigin::Kind::Feature) showFeature(origin.target);

  const bool open = origin.isOpen();
  setShown("open", open);
  setShown("not_open", !open);
}

void ItemOriginGridCell::showStage(int stageId) {
  const AreaZoneCfg* stage = cfgRow<AreaZoneCfg>(stageId);
  if (!stage) return;

  showLevelIcon(*stage);
  setText("level_title", stage->getName());
  // The level title does not depend on the chapter. Without a chapter row only the chapter title,
  // which also carries the attempts text, stays empty.
  if (const AreaCfg* chapter = cfgRow<AreaCfg>(stage->getChapter_id())) {
    setText("chapter_title", chapter->getTitle() + " " + story().getFmtStrLevelTimes(static_cast<uint32_t>(stageId)));
  }
}

void ItemOriginGridCell::showLevelIcon(const AreaZoneCfg& stage) {
  const Layout icon("itemorigin/itemOriginLevelIcon.xml");
  lumo::Widget* root = icon.getRoot();
  if (!root) return;

  // The picture names are put together from mode and rank: a boss stage in Elite mode gives
  // "story_2/hard_boss_bg.png", an ordinary one in another mode "story_2/normal_bg.png". The mode
  // comes from the story's current chapter type, not from the stage. For other icon types neither
  // background nor frame is set here.
  const bool isBoss = stage.getIcon_type() == kBossStageIcon;
  if (isBoss || stage.getIcon_type() == kOrdinaryStageIcon) {
    const std::string mode = story().getChapterType() == ChapterType::Elite ? "story_2/hard" : "story_2/normal";
    const std::string look = isBoss ? mode + "_boss" : mode;
    icon.setImage("level_bg", look + "_bg.png");
    icon.setImage("level_frame", look + "_frame.png");
  }
  icon.setImage("level_icon", IconStyle::resPicture(stage.getPicture()));
  icon.setShown("box_boss", isBoss);

  root->ignoreAnchorPointForPosition(false);
  root->setScale(isBoss ? 0.6f : 0.9f);
  root->setPosition(centreOf(*iconBox_));
  iconBox_->addChild(root);
}

void ItemOriginGridCell::showFeature(int featureId) {
  const OpenfunCfg* feature = cfgRow<OpenfunCfg>(featureId);
  if (!feature) return;

  // The stencil and the picture get no position of their own, so both sit at the clip's origin,
  // and placing the clip centres them together.
  auto* clip = engine::StencilClip::create(lumo::Image::createSprite("comm/clip_temp.png"));
  clip->setAlphaThreshold(0);
  clip->setPosition(centreOf(*iconBox_));
  clip->addChild(lumo::Image::createSprite(IconStyle::resPicture(feature->getIcon())));
  iconBox_->addChild(clip);
  setText("func_title", feature->getId_name());
}

}  // namespace velmora
