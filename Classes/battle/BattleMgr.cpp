/*
 * Takes a battle from its entry request to the result panel, around the turn rules of
 * BattleSimulation. A start operation calls prepare, and the entry reply reaches onSocketData,
 * which fields the sides, opens the scene and preloads the files. From start on, update runs once
 * a frame and steps the simulation whenever the display player is idle. exeResult sends the result
 * after a short delay, and the server's answer to it leads to a panel or straight out. The
 * player's story choices live outside the manager, so they pass from one battle to the next.
 */
#include "Classes/battle/BattleMgr.h"

#include "Classes/config/CfgMgr.h"

#include <algorithm>

#include "Classes/app/Sound.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/Prompts.h"
#include "Classes/battle/BattleGuides.h"
#include "Classes/battle/BattleLog.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Battle.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "engine/core/Services.h"
#include "google/protobuf/message.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr char kLoadResourcesKey[] = "PVE_MANAGER_SCHEDULE_LOAD_RESOURCES";
constexpr char kSendResultKey[] = "BATTLE_MANAGER_DELAY_SEND_RESULT";
constexpr float kLoadDelay = 0.1F;
constexpr float kResultDelay = 1.0F;
constexpr float kResultDelayWithDrop = 1.3F;
constexpr float kTimeScalePerSpeed = 0.3F;
constexpr int kBeforeWaveTag = 100001;
constexpr int kAfterWaveTag = 100002;

/// What the player last chose in a story battle, for as long as the same account is logged in.
struct RememberedChoices {
  // The account that the choices belong to. loadBattle compares it with the login and puts every
  // choice back to its default when it differs.
  std::string userId;
  bool autoFight = false;
  int speed = 1;
  bool debugMode = false;
};

RememberedChoices remembered;
engine::Handle<BattleMgr> installedManager;

void toastCannotStart() { prompts::toast(Lang::get("view", "battle", "toast", "cannotStart")); }

// A defeat starts the running guide over. A win completes the step of each listed guide that is
// running. After an escape the guides stay as they are.
void advanceGuide(EnumBattleResult result) {
  NewbieMgr* guides = NewbieMgr::getInstance();
  if (result == EnumBattleResult::Lose && guides->isRunning()) guides->reset(guides->getNewbieId());
  if (result != EnumBattleResult::Win) return;
  for (const auto& [guideId, step] : kBattleGuideSteps) {
    if (isGuideRunning(guideId)) guides->completeNewbie(step);
  }
}

// Reads the result stored from the server, not the simulation's own getResult(), so guides and
// panels follow what was confirmed.
EnumBattleResult confirmedResult() { return static_cast<EnumBattleResult>(lastBattle().getBattleResult().result); }

}  // namespace

BattleMgr* BattleMgr::getInstance() { return installedManager; }

void BattleMgr::setInstance(BattleMgr* manager) {
  // Installing the same manager again must not cut off its messages and timers.
  if (BattleMgr* previous = installedManager; previous && previous != manager) {
    // The frame's pool, or a callback that is under way, may keep it a little longer.
    previous->setReceiveSocketData(false);
    // The scheduled callbacks hold a bare `this`. Left in place, they would go on stepping a
    // replaced battle or send its result.
    engine::scheduler().unscheduleAll(previous);
  }
  installedManager = manager;
}

void BattleMgr::destroy() {
  if (!installedManager) return;
  // The time scale belongs to the director and would outlast the battle.
  engine::director().setTimeScale(1.0F);
  setInstance(nullptr);
}

BattleMgr::~BattleMgr() {
  displayMgr_.reset();
  ds_.reset();  // the figures go before their armatures
  // Only files that loadResource took on are unloaded, and no loader is created just for that.
  if (ArmatureLoader* loader = ArmatureLoader::existing(); loader && holdsResources_) loader->unload(resources_);
}

bool BattleMgr::init() {
  // The presenter comes first, because createDisplayMgr asks it for the player. With a null player
  // the battle counts as unwatched.
  presenter_ = BattlePresenter::create(*this);
  displayMgr_ = createDisplayMgr();
  setWatched(displayMgr_ != nullptr);
  return true;
}

std::unique_ptr<DisplayPlayer> BattleMgr::createDisplayMgr() { return presenter_->createDisplayMgr(); }

// The player's choices.

void BattleMgr::clearCache() { remembered = {remembered.userId}; }

void BattleMgr::setDebugMode(bool on) { remembered.debugMode = on; }

bool BattleMgr::getDebugMode() { return remembered.debugMode; }

bool BattleMgr::getCachedFightAuto() const { return battleType_ == EnumBattleType::Story && remembered.autoFight; }

int BattleMgr::getCachedBattleSpeed() const { return battleType_ == EnumBattleType::Story ? remembered.speed : 1; }

void BattleMgr::setAutoFight(bool on) {
  // While the switch is locked, or outside story battles, the setting reaches the simulation but
  // leaves the remembered choice alone.
  if (!autoLocked_ && battleType_ == EnumBattleType::Story) remembered.autoFight = on;
  BattleSimulation::setAutoFight(on);
}

void BattleMgr::setBattleSpeed(uint8_t speed, bool remember) {
  // Keeps the pace within 1 to 10: a speed of 0 becomes 1, and 200 becomes 10.
  battleSpeed_ = std::clamp<uint8_t>(speed, 1, kMaxBattleSpeed);
  if (remember && battleType_ == EnumBattleType::Story) remembered.speed = speed;
  applyTimeScale();
  if (battleSpeed_ > 1) Sound::getInstance()->stopAllEffects();
}

void BattleMgr::setEffectSpeed(float factor) {
  effectSpeed_ = factor > 0 ? factor : 0;
  applyTimeScale();
}

void BattleMgr::applyTimeScale() const {
  // Speed 1 gives 1.0, speed 3 gives 1.6 and speed 10 gives 3.7. The effect factor multiplies
  // that, so slow motion of 0.5 at speed 3 gives 0.8, and either can change without losing the
  // other.
  engine::director().setTimeScale(effectSpeed_ * (1.0F + kTimeScalePerSpeed * static_cast<float>(battleSpeed_ - 1)));
}

void BattleMgr::skip() {
  pause(true);
  skipped_ = true;
  // Set directly, not through setAutoFight, so that skipping one battle does not become the
  // remembered choice.
  autoFight_ = true;
  if (displayMgr_) displayMgr_->clear();
}

// Getting onto the field.

// The server keeps one open battle a player, the one that it dealt last, and plays the result's spells again on it.
// A second entry sent before the first is answered would have it keep another than the one fought here, and refuse
// the result that this one brings: so a battle sends its entry once.
bool BattleMgr::isEntering() const {
  const MsgID entry = static_cast<MsgID>(BattleMode::of(battleType_).request);
  const SocketComm* socket = SocketComm::existing();
  return entry != eMessage_None && socket && socket->isWaitingFor(entry);
}

bool BattleMgr::prepare(EnumBattleType type) {
  // Checked before anything changes, so a refused second start leaves the waiting battle's entry,
  // mode and zone intact.
  if (isEntering()) return false;
  entry_ = {.type = type};
  setMode(type);
  setZone(0);
  setReceiveSocketData(true);
  return true;
}

bool BattleMgr::prepare(EnumBattleType type, uint32_t zoneId) {
  if (!prepare(type)) return false;
  // Has to follow prepare(type), which blanks the entry and the zone.
  loadBattle(zoneId);
  if (!zoneCfg_) toastCannotStart();
  return zoneCfg_ != nullptr;
}

void BattleMgr::loadBattle(uint32_t zoneId) {
  entry_.zoneId = zoneId;
  setZone(zoneId);
  dialogues_.clear();
  BattleUtil::parseBattleDialogue(zoneCfg_, dialogues_);

  const LoginVO* login = account().getLoginVO();
  if (const std::string userId = login ? login->getUserId() : ""; userId != remembered.userId) remembered = {userId};
}

// A message bearing the request's own id means that the request failed; success comes under the
// response id. Result messages are handled in every mode. Entry answers count only until the sides
// are fielded, so a late one cannot reload a battle under way.
void BattleMgr::onSocketData(CommData* data) {
  const int id = data->getMsgId();
  const int request = BattleMode::of(battleType_).request;
  if (id == eMessageBattle_Result_S) {
    onResultConfirmed();
  } else if (id == eMessageBattle_Result_C) {
    // A result that the connection took is the battle scene's to settle, once the connection is back.
    if (!data->isConnectionLost()) onResultRefused(*data);
  } else if (request == eMessage_None || onField_) {
    return;
  } else if (id == request) {
    onEntryRefused(*data);
  } else if (id == CfgMgr::getInstance()->getResponseMsgId(request)) {
    if (const Reply* reply = data->getUserData<Reply>()) initBattleDataFromServerRes(reply);
  }
}

void BattleMgr::onEntryRefused(const CommData& refusal) { toastIfRefused(&refusal); }

void BattleMgr::initBattleDataFromServerRes(const Reply* reply) {
  entry_.read(*reply);
  // A mode prepared without a zone learns it from the reply. Otherwise the zone loaded at the
  // start stays.
  if (!zoneCfg_) loadBattle(entry_.zoneId);
  if (!loadEntry()) return;
  initDropInfo(*reply);
  linkBattleFieldAndLoadRes();
}

bool BattleMgr::loadEntry() {
  ds_->setFirstId(lumo::TimeUtil::getTimestamp());
  onField_ = load(entry_);
  entry_.own = entry_.other = nullptr;  // they go with the reply
  if (!onField_) toastCannotStart();
  return onField_;
}

// Reads the formations, so it has to run after loadEntry. Enemies come from the zone's own list
// or, when the zone's monsters are not used, from the fielded roles.
void BattleMgr::prepareResData() {
  presenter_->listEffectFiles(resources_);
  listRoleFiles(BattleSide::Own, EnumRoleType::Hero);
  if (useZoneMonsters_) {
    presenter_->listZoneMonsterFiles(entry_.zoneId, resources_);
  } else {
    listRoleFiles(BattleSide::Enemy, EnumRoleType::Hero);
  }
}

void BattleMgr::listRoleFiles(BattleSide side, EnumRoleType type) {
  std::vector<uint32_t> cids;
  for (const auto& [position, role] : ds_->getRoleFormation(side)) cids.push_back(role->getCID());
  presenter_->listRoleFiles(cids, type, resources_);
}

void BattleMgr::linkBattleFieldAndLoadRes() {
  prepareResData();
  presenter_->showScene();
  engine::scheduler().scheduleOnce(this, kLoadResourcesKey, kLoadDelay, [this](float) {
    holdsResources_ = presenter_->loadResource(resources_);
    // On true the scene calls start once the files are in. On false nobody else would, so the
    // battle starts here.
    if (!holdsResources_) start();
  });
}

// The fight.

void BattleMgr::start() {
  if (displayMgr_) presenter_->bindPlayer(*displayMgr_);
  // The log is set before the simulation starts, so that the trace covers its first steps.
  setLog(BattleLog::isEnabled() ? BattleLog::getInstance() : nullptr);
  engine::scheduler().scheduleUpdate(this, 0, [this](float seconds) { update(seconds); });
  BattleSimulation::start();
}

void BattleMgr::update(float seconds) {
  // The player moves on before it is asked whether it is busy, so a record that ends in this frame
  // lets the next step follow at once. Without a player, every frame takes a step.
  if (displayMgr_ && running_) displayMgr_->update(seconds);
  if (!displayMgr_ || !displayMgr_->isBusy()) step();
}

// True means that a dialogue has opened and paused the battle, which goes on only through
// onDialogueComplete. A dialogue opens only on the first visit to the zone, and only if it was not
// done before.
bool BattleMgr::needDialog(int wave, DialogueMoment moment) {
  const auto due = std::ranges::find_if(dialogues_, [&](const auto& entry) {
    return !entry.second.shown && entry.second.wave == wave && entry.second.moment == moment;
  });
  if (due == dialogues_.end() || !checkIfFirstEnterZone()) return false;
  StructBattleDialogue& dialogue = due->second;
  DialogueMgr* stage = DialogueMgr::getInstance();
  if (stage->hasDoneDialogue(dialogue.dialogueId)) return false;

  // Marked before it opens, so the same dialogue is not tried again when the wave is asked about
  // once more or when it fails to open.
  dialogue.shown = true;
  // The manager may be replaced while the dialogue is open; the weak handle then turns the
  // callback into nothing.
  const auto carryOn = [self = engine::WeakHandle<BattleMgr>(this)](int tag) {
    if (self) self->onDialogueComplete(tag);
  };
  const int tag = moment == DialogueMoment::BeforeWave ? kBeforeWaveTag : kAfterWaveTag;
  if (!stage->showDialogue(dialogue.dialogueId, tag, carryOn, -1, true, false)) return false;
  pause(false);
  return true;
}

void BattleMgr::onDialogueComplete(int tag) {
  Sound::getInstance()->resumeMusic();
  // Only the dialogue after the last wave leads to the result. One before a wave, or after an
  // earlier wave, leads on to nextWave.
  if (tag == kAfterWaveTag && isLastWave()) {
    exeResult();
  } else if (tag == kAfterWaveTag || tag == kBeforeWaveTag) {
    // The dialogue hid the guide's words for the fight, which come back with it.
    presenter_->focusScene();
    nextWave();
  }
}

bool BattleMgr::checkIfFirstEnterZone() const { return story().isFirstEnter(entry_.zoneId); }

// The result.

void BattleMgr::exeResult() {
  // Set directly, so the remembered speed survives for the next story battle.
  battleSpeed_ = 1;
  applyTimeScale();
  presenter_->battleEnd();
  if (!skipped_) presenter_->darkOut();
  if (BattleLog* log = getLog()) {
    log->saveLog(getWave());
    log->savePureLog();
  }

  // A win in a zone with a monster drop waits 1.3 before the result goes out, any other ending
  // 1.0. The result and its stars are worked out when the timer fires.
  const bool dropsTreasure = getResult() == EnumBattleResult::Win && zoneCfg_->getMonster_drop() > 0;
  engine::scheduler().scheduleOnce(this, kSendResultKey, dropsTreasure ? kResultDelayWithDrop : kResultDelay,
                                   [this](float) { sendResult(getResult(), calcResultStar()); });
  Sound::getInstance()->stopMusic(false);
  NotifyMgr::getInstance()->pauseNotify();
}

void BattleMgr::quit() {
  battleSpeed_ = 1;
  // Makes the server's confirmation lead straight out, without a panel.
  quitting_ = true;
  pause(true);
  sendResult(EnumBattleResult::Quit, 0);
}

void BattleMgr::sendResult(EnumBattleResult result, uint32_t grade) const {
  const auto code = static_cast<int32_t>(result);
  if (result == EnumBattleResult::Quit) {
    requests::reportBattleEnd(code, grade, entry_.zoneId);
  } else {
    ShotOrders orders;
    // Each entry maps the number of regular actions taken before to the casters in casting order:
    // role 12 casting after three actions gives orders[3] = {12}. An escape is reported without
    // orders.
    for (const auto& [index, casters] : getOrders()) orders[index].assign(casters.begin(), casters.end());
    requests::reportBattle(code, grade, entry_.zoneId, orders);
  }
}

void BattleMgr::onResultConfirmed() {
  // A player who quits during the delay leaves the timed report pending; it must not go out after
  // this answer.
  engine::scheduler().unschedule(this, kSendResultKey);
  advanceGuide(confirmedResult());
  if (quitting_) return leaveAsLoser();
  resultShown_ = true;
  showResult(true, engine::Value(static_cast<int>(entry_.zoneId)));
}

void BattleMgr::onResultRefused(const CommData& refusal) {
  engine::scheduler().unschedule(this, kSendResultKey);
  toastIfRefused(&refusal);
  leaveAsLoser();
}

// Also the way out after an escape or a refused result, so the screen behind is told of a defeat
// even if the simulation was won.
void BattleMgr::leaveAsLoser() { presenter_->doQuit(battleType_, EnumBattleResult::Lose, {}); }

bool BattleMgr::isConfirmedWin() { return confirmedResult() == EnumBattleResult::Win; }

// The grade shown is the server's, not calcResultStar(). The flag matters to the defeat panel
// only.
void BattleMgr::showResult(bool flag, const engine::Value& value) {
  if (isConfirmedWin()) {
    presenter_->showVictory(battleType_, lastBattle().getBattleResult().grade, value);
  } else {
    presenter_->showDefeat(battleType_, flag, value);
  }
}

}  // namespace velmora
