/*
 * Loads the quiz state from the full list, then counts single answers locally until the next list.
 */
#include "Classes/model/dataInfo/minigame/ActivityAnswerInfo.h"

#include "activity.pb.h"

namespace velmora {

bool ActivityAnswerInfo::init() {
  inited_ = false;
  return true;
}

void ActivityAnswerInfo::parseMsg(const msg::activity::MessageAnswerActivityListResponse& reply) {
  rightCount_ = reply.rightcount();
  wrongCount_ = reply.wrongcount();
  gotFlag_ = reply.gotflag();
  questions_.assign(reply.questions().begin(), reply.questions().end());
  inited_ = true;
}

void ActivityAnswerInfo::parseMsg(const msg::activity::MessageAnswerActivityResponse& reply) {
  // A nonzero index counts as a right answer, zero as a wrong one.
  ++(reply.index() != 0 ? rightCount_ : wrongCount_);
}

}  // namespace velmora
