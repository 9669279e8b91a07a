#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The requests of the activities and minigames. Each says whether it went out; while there is no connection nothing
/// does, and no reply comes.
namespace velmora::requests {

inline bool getActivityList() { return SocketComm::getInstance()->send(eMessageActivity_GetActivityList_C, true); }
/// More attempts at the gold and experience dungeons.
inline bool buyActivityTimes(uint32_t activityId) {
  return SocketComm::getInstance()->sendOnce(eMessageActivity_BuyGoldExpTimes_C, activityId);
}
inline bool startHotPot(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_HotPotReportStart_C, true, activityId);
}
/// The hot pot's score, in a report of that type.
inline bool reportHotPot(uint32_t type, uint32_t score, uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_HotPotReport_C, true, type, score, activityId);
}
inline bool startQuiz(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_AnswerActivityStart_C, true, activityId);
}
/// The quiz's questions and the answers given so far.
inline bool getQuizQuestions(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_AnswerActivityList_C, true, activityId);
}
/// An answer, by its position from 1.
inline bool answerQuestion(uint32_t activityId, uint32_t questionId, uint32_t answer) {
  return SocketComm::getInstance()->send(eMessageActivity_AnswerActivity_C, true, activityId, questionId, answer);
}
inline bool getQuizRewardList(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_AnswerRewardList_C, true, activityId);
}
inline bool takeQuizReward(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_AnswerGetReward_C, true, activityId);
}

/// The world boss's hall, which the server answers with its scene.
inline bool enterBossHall(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_EnterBossHall_C, true, activityId);
}
inline bool getBossInfo(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_GetBossInfo_C, true, activityId);
}
inline bool getBossDamageList(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageActivity_GetDamageList_C, true, activityId);
}
/// Ends the cool-down after a boss battle, for money.
inline bool reviveAtBoss(uint32_t activityId) {
  return SocketComm::getInstance()->sendOnce(eMessageActivity_BossRevive_C, activityId);
}
/// More attack for the next boss battles, for money.
inline bool inspireAtBoss(uint32_t activityId) {
  return SocketComm::getInstance()->sendOnce(eMessageActivity_BossInspire_C, activityId);
}

}  // namespace velmora::requests
