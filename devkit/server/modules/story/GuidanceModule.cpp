#include <unordered_set>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/modules/Modules.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace role = msg::role;

constexpr uint32_t kGuideStarted = 0;
constexpr uint32_t kGuideFinished = 1;

/// The newcomer guides, by the id of their first step, in the order in which a player meets them.
constexpr uint32_t kGuides[] = {10101, 10201, 10301, 10401, 10501, 10601, 10701, 10801, 11301,
                                11101, 11201, 10901, 11001, 11501, 11601, 12101, 11401, 12201,
                                11701, 11801, 11901, 12001, 12511, 12601, 12401, 12501, 12701};

/// A guide without steps in the guide table waits for its screens; until then it counts as done, so that the guides
/// that follow it are not held up.
bool awaitsScreens(uint32_t guide) { return cfgRow<NewbieCfg>(guide) == nullptr; }

/// A step of the guide table, or one of the guides that wait for their screens.
bool isGuide(uint32_t guide) { return cfgRow<NewbieCfg>(guide) != nullptr || rules::contains(kGuides, guide); }

/// A save point names such a guide as started or finished: nothing else is kept, so that what a player keeps of the
/// guides is bounded by the table.
bool isSavePoint(uint32_t guide, uint32_t state) {
  return isGuide(guide) && (state == kGuideStarted || state == kGuideFinished);
}

/// What may be seen to its end: a dialogue of the dialogue table, or a chapter whose introduction was shown.
bool isDialogue(uint32_t id) { return cfgRow<DialogueCfg>(id) != nullptr || cfgRow<AreaCfg>(id) != nullptr; }

void getGuide(Call& call) {
  const saved::Guidance& guidance = call.player().data.guidance();
  role::MessageGetTiroGuideInfoResponse reply;
  reply.set_guideid(guidance.guide());
  reply.set_state(guidance.state());
  // Room for the guides that wait for their screens, which follow those finished.
  for (const uint32_t guide : kGuides) {
    if (awaitsScreens(guide)) reply.add_finishlist(guide);
  }
  ListRoom room(reply);
  reply.clear_finishlist();
  listKnown(room, guidance.finished_guides(), *reply.mutable_finishlist(), isGuide);
  const std::unordered_set<uint32_t> finished(reply.finishlist().begin(), reply.finishlist().end());
  for (const uint32_t guide : kGuides) {
    if (awaitsScreens(guide) && !finished.contains(guide)) reply.add_finishlist(guide);
  }
  // A newcomer starts with the first guide, which the client would begin even without its steps.
  if (guidance.guide() == 0 && guidance.state() == kGuideStarted && awaitsScreens(kGuides[0])) {
    reply.set_guideid(kGuides[0]);
    reply.set_state(kGuideFinished);
  }
  call.send(reply);
}

void saveGuide(Call& call, const role::MessageUpdateTiroGuideRequest& request) {
  require(isSavePoint(request.guideid(), request.state()), genericError(eMessageRole_UpdateTiroGuide_C));
  saved::Guidance& guidance = *call.player().data.mutable_guidance();
  guidance.set_guide(request.guideid());
  guidance.set_state(request.state());
  if (request.state() == kGuideFinished && !rules::contains(guidance.finished_guides(), request.guideid())) {
    guidance.add_finished_guides(request.guideid());
  }
  role::MessageUpdateTiroGuideResponse reply;
  reply.set_guideid(guidance.guide());
  reply.set_state(guidance.state());
  call.send(reply);
}

/// Lists what was seen after the last dialogue that the client knows of.
void listDialogues(Call& call, const role::MessageGetDialogueRequest& request) {
  const auto& seen = call.player().data.guidance().seen_dialogues();
  const auto known = std::ranges::find(seen, request.index());
  role::MessageGetDialogueResponse reply;
  ListRoom room(reply);
  listKnown(room, known == seen.end() ? seen.begin() : known + 1, seen.end(), *reply.mutable_list(), isDialogue);
  call.send(reply);
}

void saveDialogue(Call& call, const role::MessageUpdateDialogueRequest& request) {
  require(isDialogue(request.dialogue()), genericError(eMessageRole_UpdateDialogue_C));
  saved::Guidance& guidance = *call.player().data.mutable_guidance();
  if (!rules::contains(guidance.seen_dialogues(), request.dialogue())) guidance.add_seen_dialogues(request.dialogue());
  role::MessageUpdateDialogueResponse reply;
  reply.set_dialogue(request.dialogue());
  reply.set_count(guidance.seen_dialogues_size());
  call.send(reply);
}

}  // namespace

void addGuidanceRoutes(Routes& routes) {
  routes.add(eMessageRole_GetTiroGuideInfo_C, getGuide);
  routes.add(eMessageRole_UpdateTiroGuide_C, saveGuide);
  routes.add(eMessageRole_GetDialogue_C, listDialogues);
  routes.add(eMessageRole_UpdateDialogue_C, saveDialogue);
}

VELMORA_SERVER_ROUTES(addGuidanceRoutes);

}  // namespace server
