#pragma once

#include <vector>

#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/reward/CommonResult.h"

namespace velmora {

/// What a gift for days signed in total holds, and the button that claims it once enough days are signed.
class SignInPrize : public RightClosePanel {
 public:
  static SignInPrize* create() { return engine::make<SignInPrize>(); }
  using RightClosePanel::init;
  bool init() override;

  /// The gift's position among the cycle's gifts. The popup shows it as it stands now and does not follow replies.
  void load(unsigned index);

 protected:
  /// Closes at once.
  void onHideAnimate() override { onHideComplete(); }

 private:
  void claim();

  unsigned index_ = 0;
  int days_ = 0;
};

/// The rewards of a gift that the server has just handed over.
class SignInPrizeResult : public CommonResult {
 public:
  static SignInPrizeResult* create() { return engine::make<SignInPrizeResult>(); }
  bool init() override;

  /// [type, id, count] entries. Before `show`.
  void loadData(const std::vector<std::vector<int>>& prizes) { prizes_ = prizes; }

 protected:
  /// Closes at once.
  void onHideAnimate() override { onHideComplete(); }
  void showData(lumo::Box* box) override;

 private:
  std::vector<std::vector<int>> prizes_;
};

/// A day's reward: its name, picture and description, how many the bag holds, and on which day it is given.
class SignObjDesc : public ViewPanel {
 public:
  static SignObjDesc* create() { return engine::make<SignObjDesc>(); }
  bool init() override;

  /// `reward` is the day's [type, id, …]; `index` its position in the month's list.
  void load(const std::vector<int>& reward, unsigned index);
};

}  // namespace velmora
