#pragma once

#include <string>
#include <vector>

#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// The page of one time-limited event, shown in the event panel beside its menu. The pages that talk to the server
/// declare their replies and hear them while they are on the stage.
class OPAProtocol : public Replying<ViewNode> {
 public:
  /// The page for the kind of event; null for another kind, or when the page cannot be made.
  static OPAProtocol* createActivity(OPAType type, unsigned activityId);

  virtual bool init(unsigned activityId) = 0;

  unsigned getActivityId() const { return activityId_; }

 protected:
  /// Loads the layout and keeps the event. False without either.
  bool initPage(const std::string& layout, unsigned activityId);
  const OperationTimeCfg* activity() const;
  bool isForecast() const { return opActivities().isInForecastTime(activityId_); }

  /// "text_time_1", "text_time_2" and "text_rule".
  void showDates();
  /// The page's "grid_view" scrolls its rows up and down and snaps to them; its arrows follow the scroll.
  template <class Cell>
  void bindRows(std::function<size_t()> count, std::function<Cell*()> make) {
    grid_ = GridBinder(*this, "grid_view");
    if (lumo::GridView* grid = grid_.get()) {
      grid->setScrollDirection(lumo::ScrollDirection::Vertical);
      grid->setSorptionMode(true);
      grid->setEndScrollCallfunc([this](lumo::ScrollView*) { updateArrow(); });
    }
    grid_.cells<Cell>(std::move(count), std::move(make), [](Cell& cell, unsigned index) { cell.updateCell(index); });
  }

 public:
  /// The arrows above and below the rows bounce while there is more on their side.
  void updateArrow();

 protected:
  unsigned activityId_ = 0;
  GridBinder grid_;
};

/// What the rows of the pages share.
namespace opa {

/// Replaces the strip "hbox_item" of a row with one small icon and count for each reward.
void showRewardStrip(const LayoutAccess& row, const std::vector<PrizeRes>& rewards);
/// Floats the rewards that have just been taken.
void floatRewards(const std::vector<PrizeRes>& rewards);
/// Takes the player where what he lacks can be had: a feature of the game, by its id. Others do nothing.
void jumpToSource(int source);
/// The count that turns green when the row is ready.
inline constexpr Color kReadyColour{137, 241, 45, 255};

}  // namespace opa

}  // namespace velmora
