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
/// From the figure's left edge and the top of its head.
constexpr Vec2 kArrowAt{-23, 10};
constexpr Vec2 kRankAt{-40, 40};

}  // namespace

bool ArenaAvatar::initAvatar(uint32_t leaderId, bool isSelf) {
  if (!RolePlayer::init(static_cast<int>(leaderId), kWalkSpeed, isSelf)) return false;
  isSelf_ = isSelf;
  // The own figure swallows its taps, so that a tap on it does not walk it; an opponent's goes on to the field too.
  setTouchEnabled(true, isSelf);
  setTouchPlaySoundAction(isSelf);

  // Beside the name, on the figure's left: the arrow at the height of the name and the rank above it.
  const float height = getContentSize().height;
  arrowImage_ = lumo::Image::create("arena_2/arrow_level.png");
  arrowImage_->setId("img_rank_arrow");
  arrowImage_->ignoreAnchorPointForPosition(false);
  arrowImage_->setPosition(kArrowAt.x, height + kArrowAt.y);
  arrowImage_->setScale(0.7f);
  arrowImage_->setVisible(false);
  addChild(arrowImage_, kArrowZ);

  rankLabel_ = lumo::Label::create("0", "", 22);
  rankLabel_->setId("text_rank");
  rankLabel_->setTextColor(Color::kBlack);
  rankLabel_->enableOutline(Color::kWhite, 1);
  rankLabel_->setPosition(kRankAt.x, height + kRankAt.y);
  rankLabel_->setVisible(false);
  addChild(rankLabel_, kRankZ);
  return true;
}

void ArenaAvatar::setRank(uint32_t rank) {
  rankLabel_->setText(formatText("%d%s", rank, Lang::get("view", "battle", "label", "rankExt")));
}

Rect ArenaAvatar::getHeaderBox() const {
  Rect header = getNameBox();
  if (!isLoaded() || !rankLabel_) return header;
  // The rank and its arrow stand beside the name, so the header is what the three cover together.
  for (const Node* part : {static_cast<const Node*>(rankLabel_), static_cast<const Node*>(arrowImage_)}) {
    Rect box = part->getBoundingBox();
    box.origin.y -= headerLift_;
    box = getNodeToParentTransform().apply(box);
    if (header.size.isEmpty()) {
      header = box;
      continue;
    }
    const float left = std::min(header.getMinX(), box.getMinX());
    const float bottom = std::min(header.getMinY(), box.getMinY());
    header = {left, bottom, std::max(header.getMaxX(), box.getMaxX()) - left,
              std::max(header.getMaxY(), box.getMaxY()) - bottom};
  }
  return header;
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
