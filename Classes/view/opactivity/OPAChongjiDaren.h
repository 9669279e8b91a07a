#pragma once

#include "Classes/view/opactivity/OPAProtocol.h"

namespace velmora {

/// The twin pages of goals: the level rush, whose goals are role levels, and the arena rank, whose goals are places of
/// the arena's ladder. Which goals are reached or drawn is the server's word; a page asks for it as it enters, and
/// stays hidden until the answer, unless the event is only announced. An answer lost with the connection is asked for
/// again when the connection is back.
class OPAGoalPage : public OPAProtocol {
 public:
  /// What tells the two kinds apart.
  struct Kind {
    const char* layout;
    const char* rowLayout;
    MsgID info;
    MsgID draw;
  };

  void onEnter() override;
  void updateGridView();
  void updateCountdown();
  const Kind& getKind() const { return *kind_; }

 protected:
  bool initGoals(const Kind& kind, unsigned activityId);
  /// Floats the rewards of the goal at that place, when there is one.
  void showDrawn(uint32_t index);

 private:
  void askGoals();

  const Kind* kind_ = nullptr;
};

/// One goal: what it asks, what it gives, and its button or the mark of a goal drawn.
class OPAGoalCell : public ViewCell {
 public:
  bool init(const OPAGoalPage::Kind& kind, unsigned activityId);
  void updateCell(unsigned index);

 private:
  /// Shows what the goal asks; the page's own part of the row.
  void showGoal(int goalId, uint32_t state);

  const OPAGoalPage::Kind* kind_ = nullptr;
  unsigned activityId_ = 0;
};

class OPAChongjiDarenCell : public OPAGoalCell {
 public:
  static OPAChongjiDarenCell* create(unsigned activityId, int index) {
    return engine::makeWith<OPAChongjiDarenCell>(
        [](OPAChongjiDarenCell& cell, unsigned id, int at) { return cell.init(id, at); }, activityId, index);
  }
  using ViewCell::init;
  bool init(unsigned activityId, int index);
};

class OPAJingjichangPaimingCell : public OPAGoalCell {
 public:
  static OPAJingjichangPaimingCell* create(unsigned activityId, int index) {
    return engine::makeWith<OPAJingjichangPaimingCell>(
        [](OPAJingjichangPaimingCell& cell, unsigned id, int at) { return cell.init(id, at); }, activityId, index);
  }
  using ViewCell::init;
  bool init(unsigned activityId, int index);
};

/// The level rush.
class OPAChongjiDaren : public OPAGoalPage {
 public:
  static const Kind kKind;
  static OPAChongjiDaren* create(unsigned activityId) {
    return engine::makeWith<OPAChongjiDaren>([](OPAChongjiDaren& page, unsigned id) { return page.init(id); },
                                             activityId);
  }
  using OPAGoalPage::init;
  bool init(unsigned activityId) override;
};

/// The arena rank.
class OPAJingjichangPaiming : public OPAGoalPage {
 public:
  static const Kind kKind;
  static OPAJingjichangPaiming* create(unsigned activityId) {
    return engine::makeWith<OPAJingjichangPaiming>(
        [](OPAJingjichangPaiming& page, unsigned id) { return page.init(id); }, activityId);
  }
  using OPAGoalPage::init;
  bool init(unsigned activityId) override;
};

}  // namespace velmora
