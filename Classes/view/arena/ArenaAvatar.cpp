#include "Classes/view/arena/ArenaAvatar.h"

#include <algorithm>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kWalkSpeed = 300;
constexpr int kArrowZ = 4, kRankZ = 5;

}  // namespace

bool ArenaAvatar::initAvatar(uint32_t leaderId, bool isSelf) {
  if (!RolePlayer::init(static_cast<int>(leaderId), kWalkSpeed, isSelf)) return false;
  isSelf_ = isSelf;
  // The own figure swallows its taps, so that a tap on it does not walk it; an opponent's goes on to the field too.
  setTouchEnabled(true, isSelf);
  setTouchPlaySoundAction(isSelf);

  // Over the name, which stands over the head.
  const float middle = getContentSize().width * 0.5f;
  const float height = getContentSize().height;
  arrowImage_ = lumo::Image::create("arena_2/arrow_level.png");
  arrowImage_->ignoreAnchorPointForPosition(false);
  arrowImage_->setPosition(middle, height + 42);
  arrowImage_->setScale(0.7f);
  arrowImage_->setVisible(false);
  addChild(arrowImage_, kArrowZ);

  rankLabel_ = lumo::Label::create("0", "", 22);
  rankLabel_->setTextColor(Color::kBlack);
  rankLabel_->enableOutline(Color::kWhite, 1);
  rankLabel_->setPosition(middle, height + 66);
  rankLabel_->setVisible(false);
  addChild(rankLabel_, kRankZ);
  return true;
}

void ArenaAvatar::setRank(uint32_t rank) {
  rankLabel_->setText(formatText("%d%s", rank, Lang::get("view", "battle", "label", "rankExt")));
}

Rect ArenaAvatar::getHeaderBox() const {
  const Rect name = getNameBox();
  if (!isLoaded() || !rankLabel_) return name;
  Rect rank = rankLabel_->getBoundingBox();
  rank.origin.y -= headerLift_;
  rank = getNodeToParentTransform().apply(rank);
  if (name.size.isEmpty()) return rank;
  const float left = std::min(name.getMinX(), rank.getMinX());
  const float bottom = std::min(name.getMinY(), rank.getMinY());
  return {left, bottom, std::max(name.getMaxX(), rank.getMaxX()) - left,
          std::max(name.getMaxY(), rank.getMaxY()) - bottom};
}

void ArenaAvatar::liftHeader(float by) {
  if (by == headerLift_) return;
  liftName(by);
  for (Node* part : {static_cast<Node*>(arrowImage_), static_cast<Node*>(rankLabel_)}) {
    if (part) part->setPositionY(part->getPositionY() - headerLift_ + by);
  }
  headerLift_ = by;
}

void ArenaAvatar::onClick() {
  RolePlayer::onClick();
  if (clickCallback_ && !isSelf_) clickCallback_(roleId_);
}

void ArenaAvatar::onLoaded() {
  arrowImage_->setVisible(true);
  rankLabel_->setVisible(true);
}

}  // namespace velmora
