#pragma once

#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/reward/CommonResult.h"
#include "lumo/widget/Box.h"

namespace lumo {
class Image;
class Label;
}  // namespace lumo

namespace velmora {

class Armature;

/// A closed prize box of a won team battle, which shakes and opens on its reward, and shows the price of opening it
/// while others have been opened.
class TeamwarFightWinPrizeItem : public lumo::Box {
 public:
  static TeamwarFightWinPrizeItem* create(CommonResourceType type) {
    return engine::make<TeamwarFightWinPrizeItem>(type);
  }
  using lumo::Box::init;
  bool init(CommonResourceType type);

  void open(bool animated);
  void showCost(int cost);
  bool getOpened() const { return opened_; }

 private:
  bool opened_ = false;
  lumo::Image* closed_ = nullptr;
  lumo::Image* open_ = nullptr;
  lumo::Image* costIcon_ = nullptr;
  lumo::Label* costLabel_ = nullptr;
  Armature* opening_ = nullptr;
};

/// The prize boxes of a won team battle: the first opens for nothing, each further one for a price. Once a reward has
/// shown, a touch anywhere returns to the team battle.
class TeamwarFightWinPanel : public CommonResult {
 public:
  static TeamwarFightWinPanel* create() { return engine::make<TeamwarFightWinPanel>(); }
  bool init() override;

  void onBoxClicked(int index);
  void showPrize();
  bool isBusy() const { return busy_; }

 protected:
  void showData(lumo::Box* box) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  int selected_ = -1;
  bool busy_ = true;
  lumo::Box* content_ = nullptr;
  std::vector<TeamwarFightWinPrizeItem*> boxes_;  // children of the content box
};

}  // namespace velmora
