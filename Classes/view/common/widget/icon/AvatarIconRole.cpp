/*
 * Builds a player's head as a single face for a button and changes its pictures afterwards. init()
 * stacks tile, clipped head, frame and VIP badge in a box and hands that to the button as its
 * first state. setVIP() and setHeroCID() then work through the pointers that init() and its
 * helpers stored, so they need init() to have run.
 */
#include "Classes/view/common/widget/icon/AvatarIconRole.h"

#include <cstdlib>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "engine/scene/StencilClip.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr char kTilePicture[] = "home_ui/head_frame_1.png";
constexpr char kPlainFramePicture[] = "home_ui/head_frame_2.png";
constexpr char kVipFramePicture[] = "home_ui/head_frame_3.png";

}  // namespace

bool AvatarIconRole::init() {
  lumo::Image* tile = lumo::Image::create(kTilePicture);
  tile->ignoreAnchorPointForPosition(true);
  // The tile's picture decides the size of the whole face and the places of head and badge.
  const engine::Size size = tile->getContentSize();
  vipFrame_ = lumo::Image::create(kPlainFramePicture);
  vipFrame_->ignoreAnchorPointForPosition(true);
  // Has to come before the face is filled, because it sets vipBadge_.
  createBadge(size);

  lumo::Box* face = lumo::Box::create();
  face->setContentSize(size);
  face->addWidget(tile);
  face->addChild(createHead(size));
  face->addWidget(vipFrame_);
  face->addWidget(vipBadge_);
  if (!initWithStates(face, nullptr, nullptr)) return false;

  setScaleMode(true);
  return true;
}

engine::Node* AvatarIconRole::createHead(engine::Size size) {
  // The stencil is the tile's own picture at nine tenths of its size, so the head is cut to the
  // tile's shape and leaves a rim of the tile free.
  lumo::Image* stencil = lumo::Image::create(kTilePicture);
  stencil->setScale(0.9f);
  head_ = lumo::Image::create();

  engine::StencilClip* clip = engine::StencilClip::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setCascadeColorEnabled(true);
  clip->setCascadeOpacityEnabled(true);
  clip->setPosition(size.center());
  clip->addChild(head_);
  return clip;
}

void AvatarIconRole::createBadge(engine::Size size) {
  vipLabel_ = lumo::Label::create("0", "art_vip", lumo::Label::kDefaultFontSize);
  vipBadge_ = lumo::HBox::create();
  vipBadge_->setHAlign(lumo::HAlign::Middle);
  vipBadge_->setVAlign(lumo::VAlign::Middle);
  vipBadge_->addWidget(lumo::Image::create("comm/VIP.png"));
  vipBadge_->addWidget(vipLabel_);
  vipBadge_->setPosition(size.width / 2, 0);
  vipBadge_->setScale(0.7f);
  vipBadge_->setVisible(false);
}

void AvatarIconRole::setVIP(int level) {
  vipBadge_->setVisible(level > 0);
  vipLabel_->setString(std::to_string(level));
  // The frame follows the same test as the badge: a level of 0 or less brings the plain one back.
  vipFrame_->setSource(level > 0 ? kVipFramePicture : kPlainFramePicture);
}

void AvatarIconRole::setHeroCID(int cid) {
  const RoleCfg* hero = cfgRow<RoleCfg>(cid);
  head_->setSource(hero ? IconStyle::resPicture(hero->getRole_battle_icon()) : IconStyle::kBlankPicture);
}

void AvatarIconRole::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  // atoi() gives 0 for text without a leading number, which setVIP() takes as no VIP.
  static const lumo::AttrTable<AvatarIconRole> kAttributes{
      {"vip", [](AvatarIconRole& icon, const Attr& attr) { icon.setVIP(std::atoi(attr.text.c_str())); }},
      {"cid", [](AvatarIconRole& icon, const Attr& attr) { icon.setHeroCID(std::atoi(attr.text.c_str())); }},
  };
  Button::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace velmora
