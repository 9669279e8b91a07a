/*
 * Fills and places the one panel that describes a battle-wide status. getShared makes it, load
 * writes the texts for a status and its round, and show hangs it on an icon, whose position
 * placeInWindow reads. The file-level handle keeps the panel alive between uses until
 * destroyShared drops it.
 */
#include "Classes/battle/display/hud/BuffDesc.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

Handle<BuffDesc> shared;

/// The number that a status's description shows for its round: only the statuses that grow by the round have one.
int valueFor(const SkillStatusCfg& status, uint16_t round) {
  const int effect = status.getEffect1();
  // Effects 105 to 107 multiply: round 3 with a constant of 2.5 is 7.5, cut to 7.
  if (effect < 105 || effect > 107) return 0;
  return static_cast<int>(static_cast<float>(round) * status.getEffect1_constant1());
}

}  // namespace

BuffDesc* BuffDesc::getShared() {
  if (!shared) shared = create();
  return shared;
}

BuffDesc* BuffDesc::findShared() { return shared; }

void BuffDesc::destroyShared() {
  if (!shared) return;
  if (shared->getParent()) shared->removeFromParent();
  shared.reset();
}

bool BuffDesc::init() { return initWithLxml("battle/battleBuffDesc.xml", {.maskOpacity = 0, .swallow = false}); }

void BuffDesc::load(uint32_t statusId, uint16_t round) {
  const SkillStatusCfg* status = cfgRow<SkillStatusCfg>(static_cast<int>(statusId));
  if (!status) return;
  const std::string rounds = lumo::StringUtil::format("%d", static_cast<int>(round));
  std::string title = status->getBuff_title();
  lumo::StringUtil::replace(&title, "##round##", rounds);
  setText("labelTitle", title);

  std::string description = status->getDescription();
  // The marker carries the status's own id: for status 42, ##42## becomes the number.
  lumo::StringUtil::replace(&description, lumo::StringUtil::format("##%d##", static_cast<int>(statusId)),
                            lumo::StringUtil::format("%d", valueFor(*status, round)));
  setText("labelDesc", description);
}

void BuffDesc::show(engine::Node* anchor) {
  anchor_ = anchor;
  ViewPanel::show();
}

Vec2 BuffDesc::placeInWindow() const {
  const engine::Node* anchor = anchor_.get();
  // The handle is weak: once the icon is gone, the base class places the panel.
  if (!anchor) return ViewPanel::placeInWindow();
  // A corner at (100, 400), a 200 x 80 panel and a pivot in its middle give (200, 340): left edge
  // at 100, top edge at 380.
  const Vec2 corner = anchor->convertToWorldSpace({0, 0});
  const Size size = getContentSize();
  const Vec2 pivot = getAnchorPoint();
  // Its top-left corner 20 below the icon's lower-left one, wherever a resized window has put the icon.
  return {corner.x + size.width * pivot.x, corner.y - size.height * (1 - pivot.y) - 20};
}

}  // namespace velmora
