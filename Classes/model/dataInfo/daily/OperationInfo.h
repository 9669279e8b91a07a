#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/daily/SignInVO.h"
#include "Classes/model/vo/daily/TotalSignInVO.h"
#include "engine/base/Handle.h"

namespace msg::operation {
class GardenItem;
class MessageGetGardenInfoResponse;
class MessageGetGardenItemRewardResponse;
class MessageGetGardenRewardResponse;
class MessageGetSevenOnlineInfoResponse;
class MessageGetSevenOnlineRewardResponse;
class MessageGetTotalSigninRewardResponse;
class MessageNotifyGardenItemInfo;
class MessageQuerySigninInfoResponse;
class MessageSigninResponse;
class SigninInfo;
class TotalSigninReward;
}  // namespace msg::operation

namespace velmora {

/// The rewards for coming back: the monthly and total sign-in, the seven-day login, and the garden, which is the task
/// board of a role's first week.
class OperationInfo : public FeatureModel<OperationInfo> {
 public:
  enum class SevenLoginState { NotYet = 0, Claimable, Taken, Missed };

  struct GardenItem {
    int id = 0;
    uint32_t count = 0;
    uint32_t state = 0;  ///< 0 until the reward is taken
    const CheckinGardenCfg* cfg = nullptr;
  };

  struct GardenSubMenu {
    int key = 0;
    std::string title;
    bool needRefresh = true;  ///< its tasks are to be sorted again
    std::vector<GardenItem> items;
  };

  /// A main menu: the tasks that open on one day.
  struct GardenData {
    int key = 0;  ///< the day
    std::string title;
    std::vector<GardenSubMenu> subMenus;
  };

  /// Where a task sits in the menus.
  struct GardenMenuData {
    int itemId = 0;
    int mainIndex = 0;
    int subIndex = 0;
  };

  bool init();
  void onCrossDay();

  // Sign-in.

  void sync(const msg::operation::MessageSigninResponse& reply);
  void sync(const msg::operation::MessageQuerySigninInfoResponse& reply);
  void sync(const msg::operation::MessageGetTotalSigninRewardResponse& reply);
  void parseSignIn(const msg::operation::SigninInfo& info);

  bool isTodaySignIn() const;
  const CheckinSigninCfg* getTodaySignCfg() const;
  /// Today's position in the month's list.
  int getTodayIndex() const;
  /// Whether today offers a double reward, and from which VIP level.
  bool isHasDoubleSignIn(int& vipLevel) const;
  bool isEnoughDoubleSignIn() const;
  /// A second sign-in on one day collects the double reward.
  bool canSignToday() const;
  /// Works out and stores whether today's sign-in would give the double reward.
  bool updateDouble();
  /// These two speak of a row of the total list.
  bool hasRecevied(int index) const;
  bool canRecevied(int index) const;
  int getTotalSignPercent() const;
  const CheckinTotalsigninCfg* getTotalSignCfg() const { return nullptr; }

  SignInVO* getSignInVO() const { return signIn_.get(); }
  TotalSignInVO* getTotalSignInVO() const { return totalSignIn_.get(); }
  const std::vector<const CheckinSigninCfg*>& getMonthList() const { return monthList_; }
  const std::vector<const CheckinTotalsigninCfg*>& getTotalList() const { return totalList_; }
  /// The length of one cycle of total rewards.
  uint32_t getDaysPerCycle() const { return daysPerCycle_; }
  /// The number of month lists.
  uint32_t getMaxGroup() const { return maxGroup_; }
  void setMaxGroup(uint32_t maxGroup) { maxGroup_ = maxGroup; }
  bool getIsDouble() const { return isDouble_; }
  void setIsDouble(bool isDouble) { isDouble_ = isDouble; }
  const std::string& getCommonTips() const { return commonTips_; }

  // Seven-day login.

  void sync(const msg::operation::MessageGetSevenOnlineInfoResponse& reply);
  void sync(const msg::operation::MessageGetSevenOnlineRewardResponse& reply);

  int getSevenLoginMaxNum() const;
  bool isCanReceiveReward() const;
  bool isShowSevenLogin() const;

  const std::vector<SevenLoginState>& getSevenloginList() const { return sevenloginList_; }
  uint32_t getSelectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(uint32_t index) { selectedIndex_ = index; }
  /// Days since the role was created.
  uint32_t getCreateDay() const { return createDay_; }

  // Garden. An index out of range gives 0, false, null or an empty text.

  void sync(const msg::operation::MessageGetGardenInfoResponse& reply);
  void sync(const msg::operation::MessageGetGardenItemRewardResponse& reply);
  void sync(const msg::operation::MessageNotifyGardenItemInfo& notice);
  void sync(const msg::operation::MessageGetGardenRewardResponse& reply);
  void parseGardenItem(const msg::operation::GardenItem& item);

  int getGardenMainMenuNum() const { return static_cast<int>(gardenMenus_.size()); }
  int getGardenSubMenuNum(int main) const;
  std::string getGardenMainMenuTitle(int main) const;
  std::string getGardenSubMenuTitle(int main, int sub) const;
  int getGardenItemNum(int main, int sub) const;
  const CheckinGardenCfg* getGardenItemCfg(int main, int sub, int task) const;
  /// Valid until the task's sub menu is next sorted.
  const GardenItem* getGardenItem(int id) const;
  /// Whether the main menu's day has come.
  bool isGardenInValidDay(int main) const;
  /// Whether the garden still runs.
  bool isGardenInValidDay() const;
  /// The points of the finished tasks.
  int getGardenTaskCollectedNum() const;
  bool isGardenBoxReceived(int boxId) const;
  bool isGardenBoxCanReceive(int boxId) const;
  bool isGardenCanReceiveReward() const;
  bool isGardenMainRedPoint(int main) const;
  bool isGardenSubRedPoint(int main, int sub) const;

  bool doGardenOpenMainMenu(int main);
  bool doGardenOpenSubMenu(int sub);
  /// Sorts the selected sub menu if it needs it: claimable tasks, unfinished ones, taken ones.
  void gardenSortTask();
  /// Marks a task's sub menu for sorting; the one on screen is sorted at once.
  void gardenSetNeedRefresh(int taskId, bool needRefresh);

  int getGardenMainMenuIndex() const { return gardenMainMenuIndex_; }
  int getGardenSubMenuIndex() const { return gardenSubMenuIndex_; }
  bool getGardenPanelShowing() const { return gardenPanelShowing_; }
  void setGardenPanelShowing(bool showing) { gardenPanelShowing_ = showing; }

 private:
  void readTableMaxima();
  void parseTotalSignIn(const msg::operation::TotalSigninReward& info);
  void markSevenLoginTaken(uint32_t mask);
  void buildGarden();
  void updateGardenTask(const msg::operation::GardenItem& item);
  bool isFinished(const GardenItem& task) const;

  engine::Handle<SignInVO> signIn_ = engine::makeHandle<SignInVO>();
  engine::Handle<TotalSignInVO> totalSignIn_ = engine::makeHandle<TotalSignInVO>();
  uint32_t totalGroups_ = 0;
  std::vector<GardenData> gardenMenus_;
  std::vector<GardenMenuData> gardenPlaces_;
  std::vector<uint32_t> gardenBoxesTaken_;
  std::vector<const CheckinSigninCfg*> monthList_;
  std::vector<const CheckinTotalsigninCfg*> totalList_;
  uint32_t daysPerCycle_ = 0;
  uint32_t maxGroup_ = 0;
  bool isDouble_ = false;
  std::string commonTips_;
  std::vector<SevenLoginState> sevenloginList_;
  uint32_t selectedIndex_ = 0;
  uint32_t createDay_ = 0;
  int gardenMainMenuIndex_ = -1;
  int gardenSubMenuIndex_ = -1;
  bool gardenPanelShowing_ = false;
};

inline OperationInfo& operations() { return *DataMgr::getInstance()->getOperationInfo(); }

}  // namespace velmora
