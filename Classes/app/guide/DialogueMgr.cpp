/*
 * Runs one dialogue chain at a time through a single overlay and keeps the lists of finished ids.
 * A chain starts in showDialogue, moves on with each completeDialogue and finishes in endChain,
 * which records the first row's id and then calls back. A non-null dialogueLayer_ is what lets a
 * chain advance. Reported ids also go to the settings store, under a key that depends on the
 * login.
 */
#include "Classes/app/guide/DialogueMgr.h"

#include <algorithm>

#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/DialogueOverlay.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/platform/Settings.h"
#include "lumo/util/StringUtil.h"
#include "role.pb.h"

namespace velmora {

bool DialogueMgr::init() {
  readCachedList();
  return true;
}

// The refusals come before the chain's fields are touched, so a running chain keeps its callback
// and id. A chain that is replaced goes unrecorded and can play again.
bool DialogueMgr::showDialogue(uint32_t id, int callbackArg, Callback callback, int, bool onlyOnce, bool report) {
  if (onlyOnce && hasDoneDialogue(id)) return false;
  if (!cfgRow<DialogueCfg>(id)) {
    ToastView::Toast(formatText("Dialogue %d dose not Exsits!", id));
    return false;
  }
  if (!dialogueLayer_ && layerFactory_) dialogueLayer_ = layerFactory_();
  if (!dialogueLayer_) return false;

  NewbieMgr::getInstance()->hideNewbie();
  isReport_ = report;
  callbackArg_ = callbackArg;
  callback_ = SceneCallback(std::move(callback));
  dialogueId_ = id;

  // dialogueLayer_ can be nulled by hide or layerDestroyBefore, so both calls go through a local
  // handle.
  const Handle<DialogueOverlay> layer = dialogueLayer_;
  layer->load(id);
  layer->show();
  return true;
}

void DialogueMgr::completeDialogue(uint32_t rowId) {
  if (!dialogueLayer_) return;  // the chain has ended, or was dropped
  const DialogueCfg* row = cfgRow<DialogueCfg>(rowId);
  const int next = row ? row->getNext() : 0;
  // A next id without a row ends the chain just as 0 does.
  if (next != 0 && cfgRow<DialogueCfg>(next)) return dialogueLayer_->load(next);
  endChain();
}

// The callback comes last because it may start another chain: by then the old layer is let go, the
// id counts as done, and the local copy survives callback_ being overwritten.
void DialogueMgr::endChain() {
  hide();
  doneList_.push_back(dialogueId_);
  if (isReport_) completeVirtualDialogue(dialogueId_);
  if (const Callback callback = callback_.ifStillValid()) callback(callbackArg_);
}

void DialogueMgr::completeVirtualDialogue(uint32_t id) {
  cachedList_.push_back(id);
  writeCachedList();
  requests::reportDialogue(id);
}

// A played chain calls back with -1 at its end, so 0 tells the caller that nothing was played.
bool DialogueMgr::onOpenView(ViewFunc feature, const Callback& callback) {
  if (showFeatureDialogue(feature, callback) || showChapterDialogue(feature, callback)) return true;
  if (callback) callback(0);
  return false;
}

bool DialogueMgr::showFeatureDialogue(ViewFunc feature, const Callback& callback) {
  const OpenfunCfg* row = cfgRow<OpenfunCfg>(static_cast<int>(feature));
  if (!row || row->getDialogue() <= 0) return false;
  // Role creation comes before there is a role to remember it for.
  const bool once = feature != ViewFunc::CreateRole;
  return showDialogue(row->getDialogue(), -1, callback, static_cast<int>(feature), once, once);
}

bool DialogueMgr::showChapterDialogue(ViewFunc feature, const Callback& callback) {
  if (feature != ViewFunc::Story && feature != ViewFunc::StoryHard) return false;
  const AreaCfg* area = cfgRow<AreaCfg>(story().getChapterID());
  const StoryInfo::ChapterCfg* chapter = story().getChapterCfg();
  if (!area || area->getDialogue() == 0 || !chapter || chapter->mainLevels.empty()) return false;

  // The chapter counts as new while the zone of its first main level has not been entered.
  return story().isFirstEnter(chapter->mainLevels.front()->getZone_id()) &&
         showDialogue(area->getDialogue(), -1, callback, static_cast<int>(feature), true, true);
}

void DialogueMgr::hide() {
  // The pointer is cleared before the layer hides, so a completeDialogue arriving during that call
  // finds no chain to advance.
  if (DialogueOverlay* layer = std::exchange(dialogueLayer_, nullptr)) layer->hide();
}

bool DialogueMgr::isDialogue() const { return dialogueLayer_ && dialogueLayer_->isVisible(); }

bool DialogueMgr::hasDoneDialogue(uint32_t id) const {
  return std::ranges::count(doneList_, id) > 0 || std::ranges::count(cachedList_, id) > 0;
}

// Appends without removing duplicates, which hasDoneDialogue tolerates; the reply's last id
// becomes lastDialogueId().
void DialogueMgr::proProtocolDialogueInfo(const msg::role::MessageGetDialogueResponse& reply) {
  cachedList_.insert(cachedList_.end(), reply.list().begin(), reply.list().end());
  writeCachedList();
}

void DialogueMgr::layerDestroyBefore(const DialogueOverlay* layer) {
  DialogueMgr* manager = existing();
  // A layer that has already been replaced must not clear the pointer to its successor.
  if (manager && manager->dialogueLayer_ == layer) manager->dialogueLayer_ = nullptr;
}

// Role 42 gives "DialogueCacheList_42" once logged in; before that the bare key is used, so the
// two states have separate lists.
std::string DialogueMgr::getCacheKey() const {
  const std::string key = "DialogueCacheList";
  return account().getLoginVO() ? key + "_" + std::to_string(player().getRoleID()) : key;
}

// Adds to the list in memory rather than replacing it, so a second read repeats ids.
void DialogueMgr::readCachedList() {
  std::vector<int> ids;
  lumo::StringUtil::split2i(engine::Settings::getInstance().getString(getCacheKey()), ",", &ids);
  cachedList_.insert(cachedList_.end(), ids.begin(), ids.end());
}

void DialogueMgr::writeCachedList() const {
  std::string ids;
  // Ids are written as signed ints to match the parsing above: 3000000000 is stored as -1294967296
  // and converts back to the same uint32_t.
  for (const uint32_t id : cachedList_) ids.append(ids.empty() ? "" : ",").append(std::to_string(static_cast<int>(id)));
  engine::Settings::getInstance().setString(getCacheKey(), ids);
  engine::Settings::getInstance().flush();
}

}  // namespace velmora
