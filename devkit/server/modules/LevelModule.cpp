/*
 * Reports story progress by joining the player's saved story with the configured chapters and
 * levels. One handler copies the completed chapters; the other builds a single chapter's view, and
 * neither changes the player.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "devkit/server/modules/Modules.h"
#include "level.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace level = msg::level;

void listChapters(Call& call) {
  level::MessageAllChapterList reply;
  *reply.mutable_list() = call.player().data.story().completed_chapters();
  call.send(reply);
}

/// Lists the passed levels only.
void getChapter(Call& call, const level::MessageGetChapter& request) {
  const AreaCfg& chapter = need(cfgRow<AreaCfg>(request.chapter()), level::eErrorcodeLevel_InvalidChapterID);
  const Player& player = call.player();
  const saved::Story& story = player.data.story();

  level::MessageChapterInfo reply;
  reply.set_chapter(request.chapter());
  // The contains check must come first: at() on a protobuf map fails for a missing key. A chapter
  // without an entry reports 0.
  reply.set_gotreward(story.star_boxes().contains(request.chapter()) ? story.star_boxes().at(request.chapter()) : 0);
  for (const AreaZoneCfg* row : cfgRows<AreaZoneCfg>()) {
    const uint32_t levelId = row->getZone_id();
    // A level without a saved grade is skipped, which also keeps at() below valid: five configured
    // levels with two graded give two entries.
    if (row->getChapter_id() != chapter.getId() || !story.grades().contains(levelId)) continue;
    auto& entry = *reply.add_levellist();
    entry.set_levelid(levelId);
    entry.set_grade(story.grades().at(levelId));
    entry.set_times(player.today(msg::eDoneType_Level, levelId));
    entry.set_buytimes(player.today(kLevelPurchases, levelId));
  }
  call.send(reply);
}

}  // namespace

void addLevelRoutes(Routes& routes) {
  routes.add(eMessageLevel_ChapterList_C, listChapters);
  routes.add(eMessageLevel_Chapter_C, getChapter);
}

}  // namespace server
