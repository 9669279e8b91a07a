#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/modes/ActivityVO.h"

namespace msg::activity {
class MessageBuyGoldExpTimesResponse;
class MessageGetActivityListResponse;
}  // namespace msg::activity

namespace velmora {

/// The screen that lists an activity.
enum class ActivityBeLongTo { Trust = 1, Guard = 3 };

/// The "sort" column of the activity table.
enum class ActivitySort { Story1 = 1, Story2, Guard1, Guard2, Guard3, HotPot, Quiz, WorldBoss };

/// The running activities with the player's counts, the checks before entering one, and the one selected.
class ActivityInfo : public FeatureModel<ActivityInfo> {
 public:
  struct ActivityData {
    int id = 0;
    ActivitySort sort{};
    std::shared_ptr<ActivityVO> entry;  ///< null for an activity that is listed from the table alone
    const ActivityCfg* cfg = nullptr;

    int getEnterCount() const { return entry ? entry->getEnterCount() : 0; }
    /// The entry if it is of that kind, else null.
    template <class Kind>
    Kind* entryAs() const {
      return dynamic_cast<Kind*>(entry.get());
    }
  };

  /// Every answer but Allowed leaves its text in the common tips.
  enum class Check { Allowed = 0, CanBuy, NoPurchaseLeft, TooExpensive, OutsideWindow, NotListed };

  bool init();

  void sync(const msg::activity::MessageGetActivityListResponse& reply);
  void sync(const msg::activity::MessageBuyGoldExpTimesResponse& reply);
  void onCrossDay();
  void cleanActivityData();

  /// Valid until the next list reply or getActivityShowList().
  const ActivityData* getActivityData(int id) const;
  /// Rebuilds the list for a screen; null for an unknown one.
  const std::vector<ActivityData>* getActivityShowList(ActivityBeLongTo owner);

  Check checkFightCount(int id);
  Check checkOpenTime(int id);
  /// Selects the activity when the checks pass, or when forced; forcing passes over the entry check.
  Check doOpenActivity(int id, bool force);
  Check doOpenSection(int zoneId);
  bool isOpenedWithActivityID(int id);
  bool isOpenedWithSectionID(int zoneId);

  /// As the server sent it.
  const std::vector<ActivityData>& getActivityList() const { return activityList_; }
  int getSectionID() const { return sectionId_; }
  int getActivityID() const { return activityId_; }
  const std::string& getCommonTips() const { return commonTips_; }
  bool getInited() const { return inited_; }
  void setInited(bool inited) { inited_ = inited; }
  bool getIsCrossDay() const { return isCrossDay_; }
  void setIsCrossDay(bool isCrossDay) { isCrossDay_ = isCrossDay; }

 private:
  std::vector<ActivityData> ownedBy(ActivityBeLongTo owner) const;
  std::vector<ActivityData> trustList() const;
  ActivityVOStory* storyEntry(int id) const;
  Check refuse(Check check, std::string tips);

  std::vector<ActivityData> showList_;
  std::vector<ActivityData> activityList_;
  int sectionId_ = 0;
  int activityId_ = 0;
  std::string commonTips_;
  bool inited_ = false;
  bool isCrossDay_ = false;
};

inline ActivityInfo& activities() { return *DataMgr::getInstance()->getActivityInfo(); }

}  // namespace velmora
