#pragma once

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

class OperationTimeCfg;

/// One event of the menu: its name, its corner banner and its red tip.
class OpactivityLeftItem : public ViewCell {
 public:
  static OpactivityLeftItem* create() { return engine::make<OpactivityLeftItem>(); }
  bool init() override;

  void load(int activityId);
  void onSelected(bool selected) override;
  int getActivityId() const { return activityId_; }

 private:
  const OperationTimeCfg* row() const;

  int activityId_ = 0;
};

/// The time-limited events: a menu of those announced or running, and the page of the chosen one beside it. The menu
/// is the one of the latest list that the server sent; it waits for the first list after the panel opens, and asks
/// again when that list was lost with the connection.
class OPActivityPanel : public BasePanel {
 public:
  /// Opens the event of that id first, once the menu is there; 0 opens the menu's first. By type, the id or null.
  static OPActivityPanel* create(int firstActivity = 0);
  using BasePanel::init;
  bool init(int firstActivity);

  /// Opens the event as soon as the menu is there; an id not on the menu opens nothing.
  void selectedActivity(int activityId);
  void exeSelectActivity(int activityId);
  /// Shows the page of the menu's row.
  void handlerSelect(unsigned index);
  void loadActivityList(bool fresh);
  void showAssignActivity();

  void onEnter() override;
  void onShowComplete() override;

  int getSelectedActivity() const { return selectedId_; }

 private:
  bool isReady() const { return shown_ && dataReady_; }

  Layout body_;
  GridBinder menu_;
  bool shown_ = false;
  bool dataReady_ = false;
  int pendingId_ = 0;   ///< to open once the menu is there
  int selectedId_ = 0;  ///< whose page is open
};

}  // namespace velmora
