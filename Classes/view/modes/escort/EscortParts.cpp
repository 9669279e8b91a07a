/*
 * Draws the pieces that the escort screens share: an animated sky, centred in the window as it is
 * when the call is made, and a row of prizes that replaces whatever its box held.
 */
#include "Classes/view/modes/escort/EscortParts.h"

#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"

namespace velmora::escortparts {
namespace {

constexpr int kPlainSize = 32;
constexpr int kFramedSize = 86;

}  // namespace

void addNightSky(engine::Node& panel) {
  const Size window = engine::director().getWinSize();
  for (const char* movement : {"EscortStarts", "EscortMeteor"}) {
    auto* sky = Armature::create("ui_effect/escort/data.xml");
    sky->setPosition({window.width * 0.5f, window.height * 0.5f});
    panel.addChild(sky);
    sky->play(movement);
  }
}

void showPrizes(lumo::Widget* box, const PrizeTriples& prizes, bool framed) {
  if (!box) return;
  // Emptied even when no prizes follow, so that a second call neither stacks rows nor leaves old
  // ones.
  box->removeAllWidget();
  auto* row = PrizeList::create(framed ? kFramedSize : kPlainSize, framed, false, PrizeList::Direction::Horizontal);
  row->ignoreAnchorPointForPosition(true);
  row->setData(prizes);
  box->addWidget(row);
}

}  // namespace velmora::escortparts
