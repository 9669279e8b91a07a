/*
 * Holds the quiz counts, reward flag and question ids for the screens, filled by one overload of
 * parseMsg and advanced by the other.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"

namespace msg::activity {
class MessageAnswerActivityListResponse;
class MessageAnswerActivityResponse;
}  // namespace msg::activity

namespace velmora {

/// The player's state in the quiz.
class ActivityAnswerInfo : public FeatureModel<ActivityAnswerInfo> {
 public:
  // Clears just the loaded flag; counts and questions keep their values until the next list
  // replaces them.
  bool init();

  void parseMsg(const msg::activity::MessageAnswerActivityListResponse& reply);
  void parseMsg(const msg::activity::MessageAnswerActivityResponse& reply);

  uint32_t getRightCount() const { return rightCount_; }
  uint32_t getWrongCount() const { return wrongCount_; }
  /// The state of the reward, as the server sent it.
  uint32_t getGotFlag() const { return gotFlag_; }
  void setGotFlag(uint32_t flag) { gotFlag_ = flag; }
  // True once a full list has arrived. The reply to a single answer does not set it.
  bool getInited() const { return inited_; }
  const std::vector<uint32_t>& getQuestions() const { return questions_; }

 private:
  uint32_t rightCount_ = 0;
  uint32_t wrongCount_ = 0;
  uint32_t gotFlag_ = 0;
  bool inited_ = false;
  std::vector<uint32_t> questions_;
};

inline ActivityAnswerInfo& quiz() { return *DataMgr::getInstance()->getActivityAnswer(); }

}  // namespace velmora
