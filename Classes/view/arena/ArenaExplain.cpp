/*
 * Builds a row of cards, one for each arena group in the config, and marks the player's own.
 * updateUI looks up his group and creates the cards, and each card fills itself from its group's
 * row and its own layout.
 */
#include "Classes/view/arena/ArenaExplain.h"

#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/view/common/Layout.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr int kTopGroup = 1;

}  // namespace

bool ArenaPhase::initCard(int group, int own) {
  if (!Widget::init()) return false;
  const ArenaCfg* row = cfgRow<ArenaCfg>(group);
  const Layout card("arena/arenaPhase.xml");
  lumo::Widget* root = card.getRoot();
  // Without a config row or a layout there is nothing to fill, so the card fails before it adds
  // anything.
  if (!row || !root) return false;
  addWidget(root);
  setContentSize(root->getContentSize());
  card.setShown("img_slt_bp", group == own);
  card.setImage("img_phase", formatText("arena_2/icon_phase_%d.png", group));
  card.setImage("txt_phase", formatText("arena_2/text_phase_%d.png", group));
  card.setText("text_top", formatText("%d", row->getVolume()));
  card.setText("text_rank", formatText("%d", row->getPromotion()));
  // The same test decides both boxes, so just one of them shows, though both texts are filled.
  card.setShown("vbox_rank", group != kTopGroup);
  card.setShown("vbox_top", group == kTopGroup);
  return true;
}

bool ArenaExplain::init() {
  if (!initPopup("arena/arenaExplain.xml")) return false;
  updateUI();
  return true;
}

void ArenaExplain::updateUI() {
  auto* cards = find<lumo::HBox>("hbox_root");
  if (!cards) return;
  const int own = static_cast<int>(arena().convertRank2GroupRank().groupId);
  // Old cards go first, or a second call would show each group twice.
  cards->removeAllWidget();
  const auto& rows = cfgRows<ArenaCfg>();
  // Walked from the back: rows listed as 1, 2, 3 are added as 3, 2, 1, which puts the top group
  // last.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (ArenaPhase* card = ArenaPhase::create((*row)->getGroups_id(), own)) cards->addWidget(card);
  }
}

}  // namespace velmora
