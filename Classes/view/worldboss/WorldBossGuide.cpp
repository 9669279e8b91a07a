/*
 * Opens a framed panel with a horizontal grid of upcoming bosses. The grid's size and each card's
 * content are read from the world boss model's guide list when they are needed, so the panel keeps
 * no copy of its own. A card turns its index into a list entry and that entry's activity id into a
 * config row for the pictures. A tap passes the same index on to the introduction popup, which
 * looks it up in the same list.
 */
#include "Classes/view/worldboss/WorldBossGuide.h"

#include <string>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/worldboss/WorldBossIntroduce.h"
#include "lumo/widget/GridView.h"

namespace velmora {
namespace {

constexpr const char* kGuideLayout = "world_boss/bossGuide.xml";
constexpr const char* kGuideCellLayout = "world_boss/bossGuideCell.xml";
constexpr const char* kGuideBackground = "comm/rich_bg_1.png";
constexpr const char* kGuidePictures = "res/";

}  // namespace

void WorldBossGuide::Show() {
  if (WorldBossGuide* guide = create()) ViewMgr::getInstance()->showPanel(guide);
}

bool WorldBossGuide::init() {
  if (!initFramed(Lang::get("view", "world_boss", "label", "title"), kGuideLayout)) return false;
  setBgSrc(kGuideBackground);
  grid_ = GridBinder(*this, "boss_list");
  if (lumo::GridView* grid = grid_.get()) grid->setScrollDirection(lumo::ScrollDirection::Horizontal);
  // Cells are created for entry 0 and get their real index through the third callback, so
  // updateCell() must be able to run repeatedly on one cell.
  grid_
      .cells<WorldBossGuideCell>([] { return worldBoss().getBossGuideList().size(); },
                                 [] { return WorldBossGuideCell::create(0); },
                                 [](WorldBossGuideCell& cell, unsigned i) { cell.updateCell(static_cast<int>(i)); })
      .onClick([](unsigned i) { WorldBossIntroduce::Show(static_cast<int>(i)); })
      .load();
  return true;
}

bool WorldBossGuideCell::open(int index) {
  if (!initWithLxml(kGuideCellLayout)) return false;
  updateCell(index);
  return true;
}

void WorldBossGuideCell::updateCell(int index) {
  // An index outside the list or an entry without a config row ends the update early: the card
  // keeps what it showed before, and open() still succeeds.
  const auto* entry = rules::elementAt(worldBoss().getBossGuideList(), index);
  const auto* row = entry ? cfgRow<BossBossshowCfg>(entry->activityId) : nullptr;
  if (!row) return;
  setImage("boss_card", kGuidePictures + row->getArtcard_avatar());
  setImage("boss_name", kGuidePictures + row->getArt_name());
  setText("text_time",
          formatText("%s %s", Lang::get("view", "world_boss", "week", std::to_string(entry->day)), entry->startTime));
}

}  // namespace velmora
