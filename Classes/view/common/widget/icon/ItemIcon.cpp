/*
 * Shows an item as a tile with a clipped picture, frame, count, level and marks, and answers
 * touches with a callback or a tip. init() makes the fixed nodes and lays them out; after that the
 * setters refresh the parts they affect at once. Stars, selection effect and tips are made on
 * first use and may be null until then. setIcon() clears level, stars and fragment mark, so it,
 * setCid() and setData() have to come before the setters for these.
 */
#include "Classes/view/common/widget/icon/ItemIcon.h"

#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIconTips.h"
#include "engine/event/Event.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StencilClip.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/RepeatImage.h"

namespace velmora {
namespace {

constexpr char kSelectionArmature[] = "ui_effect/iconframe/data.xml";
constexpr int kSelectionZ = 1;
constexpr int kStarsZ = 2;
/// Items of this type have frames and tiles of their own.
constexpr int kShardType = 8;

// Measures that do not simply follow the icon's side: a medium picture takes 72 of 86 points, a
// small one all 54.
struct Proportions {
  float pictureSide;
  float tileScale;
  float markScale;  ///< of the selection frame and the fragment mark
  Vec2 fragmentNudge;
};

Proportions proportionsOf(IconSize size) {
  switch (size) {
    case IconSize::Small: return {54, 0.75f, 0.658f, {-4, 4}};
    case IconSize::Medium: return {72, 1, 0.87f, {}};
    default: return {82, 1, 1, {}};
  }
}

std::string imagePath(const std::string& name) { return lumo::LumoMgr::getInstance()->getImageFullPath(name); }

}  // namespace

bool ItemIcon::init() {
  if (!Widget::init()) return false;
  createTile();
  createMarks();
  // Comes after both helpers, because it uses their nodes without null checks.
  updateLayout();
  setTouchEnabled(true);
  return true;
}

void ItemIcon::createTile() {
  background_ = engine::Sprite::create();
  picture_ = engine::Sprite::create();
  stencil_ = engine::Sprite::create();
  frame_ = engine::Sprite::create();

  clip_ = engine::StencilClip::create(stencil_);
  clip_->setAnchorPoint(engine::kAnchorMiddle);
  clip_->setAlphaThreshold(0);
  clip_->setCascadeColorEnabled(true);
  clip_->setCascadeOpacityEnabled(true);
  clip_->addChild(picture_);

  addChild(background_);
  addChild(clip_);
  addChild(frame_);
}

void ItemIcon::createMarks() {
  countLabel_ = IconStyle::createNumberLabel(static_cast<int>(countFontSize_));
  countLabel_->setAnchorPoint({1, 0});
  countLabel_->setRight(10);
  countLabel_->setBottom(8);
  countLabel_->setHorizontalAlignment(engine::TextHAlign::Right);
  countLabel_->setVerticalAlignment(engine::TextVAlign::Bottom);
  countLabel_->setVisible(false);
  addWidget(countLabel_);

  levelLabel_ = IconStyle::createNumberLabel(20);
  levelLabel_->setAnchorPoint({0, 0.5f});
  levelLabel_->setPosition(8, 33);
  levelLabel_->setVisible(false);
  addWidget(levelLabel_);

  fragmentMark_ = engine::Sprite::create();
  fragmentMark_->setTexture(imagePath("comm/debris_icon.png"));
  fragmentMark_->setVisible(false);
  addChild(fragmentMark_);
}

void ItemIcon::setSize(IconSize size) {
  if (std::exchange(iconSize_, size) != size) updateLayout();
}

void ItemIcon::updateLayout() {
  const float side = IconStyle::sideOf(iconSize_);
  const Size size(side, side);
  const float pictureSide = proportionsOf(iconSize_).pictureSide;
  // The size is set first, because the steps below that place the marks, the stars and the
  // selection read it back.
  setContentSize(size);

  for (Node* centred : std::initializer_list<Node*>{background_, clip_, frame_}) centred->setPosition(size.center());
  clip_->setContentSize({pictureSide, pictureSide});
  stencil_->setPosition(clip_->getContentSize().center());
  picture_->setPosition(clip_->getContentSize().center());
  countLabel_->setContentSize({side - 10, 35});
  countLabel_->updateRelativeLayout();

  updateFrame();
  updateBg();
  updateIcon();
  updateAnim();
  updateDeBris();
  placeStars();
}

void ItemIcon::setCid(int cid) {
  // Stored before anything is redrawn, since getQualitySelected() and getQualityStr() look the
  // item up by this field when setQuality() renews the frame. Without a row the old quality number
  // stays, but its name becomes "empty".
  cid_ = cid;
  const ItemCfg* item = cid != 0 ? cfgRow<ItemCfg>(cid) : nullptr;
  setQuality(item ? item->getQuality() : quality_);
  setIcon(item ? IconStyle::resPicture(item->getIcon()) : IconStyle::kBlankPicture);
  // Has to follow setIcon(), which hides this mark.
  fragmentMark_->setVisible(item && item->getType() == static_cast<int>(ItemTypeEnum::Fragment));
  if (tips_) tips_->setCId(cid);
}

void ItemIcon::setData(const BaseItemVO* item) {
  if (!item) return;
  // setCid() applies the table's quality and clears level and stars, so the item's own quality,
  // level and awakening are set after it.
  setCid(static_cast<int>(item->getCid()));
  setQuality(static_cast<int>(item->getQuality()));
  if (const auto* worn = dynamic_cast<const DressItemVO*>(item)) setLevel(worn->getLevel());
  if (const auto* treasure = dynamic_cast<const TreasureItemVO*>(item)) {
    setShowStar(true);
    setStar(static_cast<int>(treasure->getAwakeLevel()));
  }
}

void ItemIcon::setIcon(const std::string& picture) {
  setLevel(0);
  setShowStar(false);
  fragmentMark_->setVisible(false);
  picture_->setTexture(picture.empty() ? picture : imagePath(picture));
  // The new texture may have another width, on which the fitting scale depends.
  updateIcon();
}

void ItemIcon::setAutoScale(bool fit) {
  autoScale_ = fit;
  updateIcon();
}

void ItemIcon::setExtraScale(float scale) {
  extraScale_ = scale;
  updateIcon();
}

void ItemIcon::setQuality(int quality) {
  quality_ = static_cast<uint8_t>(quality);
  updateFrame();
  updateBg();
  updateAnim();
}

void ItemIcon::setLevel(unsigned level) {
  if (std::exchange(level_, level) != level) updateLevel();
}

void ItemIcon::setShowLevel(bool show) {
  showLevel_ = show;
  updateLevel();
}

void ItemIcon::setShowStar(bool show) {
  if (show && !stars_) {
    stars_ = lumo::RepeatImage::create(IconStyle::kStarPicture);
    stars_->setGap(-10);
    addWidget(stars_, kStarsZ);
    // Stars made just now were not there for the last layout, so they are placed here.
    placeStars();
  }
  if (stars_) stars_->setVisible(show);
}

void ItemIcon::setStar(int stars) {
  // A count given while the stars are hidden or not yet made is dropped, so setShowStar(true) has
  // to come first.
  if (stars_ && stars_->isVisible()) stars_->setRepeatCnt(stars);
}

void ItemIcon::setSelected(bool selected) {
  selected_ = selected;
  if (selected && !selection_) {
    selection_ = Armature::create(kSelectionArmature);
    addChild(selection_, kSelectionZ);
  }
  updateAnim();
}

void ItemIcon::setTipsType(TipsType type) {
  if (tips_) return tips_->setTipsType(type);
  // The tip starts with the current item, and setCid() passes later ones on to it. Further calls
  // of this method only switch the type.
  tips_ = ItemIconTips::create(type, cid_);
  tips_->setAttachedNode(this);
  addWidget(tips_);
}

std::string ItemIcon::getQualitySelected() const {
  return std::string(IconStyle::qualityName(cfgRow<ItemCfg>(cid_) ? quality_ : 0));
}

std::string ItemIcon::getQualityStr() const {
  const ItemCfg* item = cfgRow<ItemCfg>(cid_);
  // A blue item of this type gives "blue_debris", which at medium size leads to the frame
  // "comm/iconframe_blue_debris_m.png".
  return getQualitySelected() + (item && item->getType() == kShardType ? "_debris" : "");
}

void ItemIcon::updateFrame() {
  const bool hasFrame = iconSize_ != IconSize::Small;
  frame_->setTexture(hasFrame ? imagePath(IconStyle::framePicture(getQualityStr(), iconSize_)) : "");
}

void ItemIcon::updateBg() {
  background_->setTexture(imagePath(IconStyle::backgroundPicture(getQualityBgStr(), iconSize_)));
  background_->setScale(proportionsOf(iconSize_).tileScale);
  // The stencil takes over the tile's texture and scale, so that the picture is cut to the tile's
  // shape. The two have to change together.
  stencil_->setTexture(background_->getTexture());
  stencil_->setScale(background_->getScale());
}

void ItemIcon::updateIcon() {
  // On a medium icon a picture 96 wide is fitted by 72 / 96 = 0.75, and the extra scale multiplies
  // that. The height is not looked at.
  const float fit = rules::safeRatio(proportionsOf(iconSize_).pictureSide, picture_->getContentSize().width, 1);
  picture_->setScale((autoScale_ ? fit : 1) * extraScale_);
}

void ItemIcon::updateAnim() {
  if (!selection_) return;
  selection_->setVisible(selected_);
  // The effect is stopped on every refresh, so a selected icon whose quality changes starts again
  // in the new colour. An "empty" quality plays the white one.
  selection_->stop();
  if (!selected_) return;

  const std::string color = getQualitySelected();
  selection_->setPosition(getContentSize().center());
  selection_->setScale(proportionsOf(iconSize_).markScale);
  selection_->play("Selected_" + (color == "empty" ? "white" : color));
}

void ItemIcon::updateDeBris() {
  const Proportions proportions = proportionsOf(iconSize_);
  // Measured from the upper left corner: on a small icon (0, 54) + (13.16, -13.16) + (-4, 4) gives
  // about (9.2, 44.8).
  fragmentMark_->setPosition(Vec2(0, getHeight()) + Vec2(20, -20) * proportions.markScale + proportions.fragmentNudge);
  fragmentMark_->setScale(proportions.markScale);
}

void ItemIcon::updateLevel() {
  levelLabel_->setVisible(showLevel_ && level_ != 0);
  levelLabel_->setString('+' + std::to_string(level_));
}

void ItemIcon::updateCount() {
  countLabel_->setString(std::to_string(count_));
  countLabel_->setFontSize(static_cast<int>(countFontSize_));
  // With hidesSingles_ set, 0 is hidden as well as 1; without it even 0 shows.
  countLabel_->setVisible(!hidesSingles_ || count_ > 1);
}

void ItemIcon::placeStars() {
  if (!stars_) return;
  // Scale and place follow the icon's side: a medium icon scales the stars by 86 * 0.67 / 96 = 0.6
  // and puts them at about (43, 7.7).
  stars_->setScale(getHeight() * 0.67f / IconStyle::sideOf(IconSize::Large));
  stars_->setPosition(getWidth() * 0.5f, getHeight() * 0.09f);
}

// Frame, stars, fragment mark and selection effect keep their colours.
void ItemIcon::tint(Color color) {
  for (Node* part : std::initializer_list<Node*>{background_, picture_, countLabel_, levelLabel_})
    part->setColor(color);
}

void ItemIcon::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  static const lumo::AttrTable<ItemIcon> kAttributes{
      {"iconsize", [](ItemIcon& icon, const Attr& attr) { icon.setSize(parseSize(attr.text)); }},
      {"cid", &ItemIcon::setCid},
      {"itemicon", &ItemIcon::setIcon},
      {"autoscale", [](ItemIcon& icon, const Attr& attr) { icon.setAutoScale(attr.as<float>() != 0); }},
      {"extrascale", &ItemIcon::setExtraScale},
      {"quality", [](ItemIcon& icon, const Attr& attr) { icon.setQuality(attr.as<uint8_t>()); }},
      {"num", &ItemIcon::setNum},
      {"numswitch", &ItemIcon::setNumSwitch},
      {"selected", &ItemIcon::setSelected},
      {"showdetail", &ItemIcon::setShowDetail},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

bool ItemIcon::isUnder(const engine::Touch& touch) const {
  return Rect({}, getContentSize()).containsPoint(convertToNodeSpace(touch.getLocation()));
}

bool ItemIcon::hasTips(TipsType type) const { return showDetail_ && tips_ && tips_->getTipsType() == type; }

bool ItemIcon::takesTouch(const engine::Touch& touch) const {
  // A callback or a tip that can show is enough to claim the touch; TipsType::None is not, and
  // then the base class decides.
  return callfunc_ || hasTips(TipsType::Floating) || hasTips(TipsType::Intro) || hasTips(TipsType::Origin) ||
         Widget::takesTouch(touch);
}

bool ItemIcon::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (!Widget::onTouchBegan(touch, event)) return false;
  // Only the floating tip shows while the finger is down; the other two kinds wait for the
  // release.
  if (hasTips(TipsType::Floating)) tips_->show();
  return true;
}

void ItemIcon::onTouchMoved(engine::Touch* touch, engine::Event*) {
  // Coming back onto the icon restores the focus, but not a tip that was hidden on the way out.
  if (isUnder(*touch)) return setFocus();
  if (tips_) tips_->hide();
  setBlur();
}

void ItemIcon::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // The callback may drop the last other reference to the icon; the handle keeps the object alive
  // until this method ends.
  const Handle<ItemIcon> keepAlive(this);
  setBlur();
  if (tips_) tips_->hide();
  if (!isUnder(*touch)) return;

  // Called through a copy, so that a callback which replaces callfunc_ does not destroy itself
  // while it runs. It takes precedence over the introduction and origin tips.
  if (const Callfunc callback = callfunc_) {
    callback(this);
  } else if (hasTips(TipsType::Intro) || hasTips(TipsType::Origin)) {
    tips_->show();
  }
}

}  // namespace velmora
