#pragma once

#include "Classes/view/opactivity/OPAProtocol.h"

namespace velmora {

/// The page of an item collection: every exchange of the table, each asking for so many of one item. A row whose
/// item the bag holds offers the exchange; a short one leads to where the item drops.
class OPADaojuShouji : public OPAProtocol {
 public:
  static OPADaojuShouji* create(unsigned activityId) {
    return engine::makeWith<OPADaojuShouji>([](OPADaojuShouji& page, unsigned id) { return page.init(id); },
                                            activityId);
  }
  using OPAProtocol::init;
  bool init(unsigned activityId) override;
};

/// One exchange.
class OPADaojuShoujiCell : public ViewCell {
 public:
  /// What a row offers: nothing while the event is only announced, else the way to the item or the exchange.
  enum class State { Announced = 1, Short = 2, Enough = 3 };

  static OPADaojuShoujiCell* create(unsigned activityId, int index) {
    return engine::makeWith<OPADaojuShoujiCell>(
        [](OPADaojuShoujiCell& cell, unsigned id, int at) { return cell.init(id, at); }, activityId, index);
  }
  using ViewCell::init;
  bool init(unsigned activityId, int index);
  void updateCell(unsigned index);

 private:
  unsigned activityId_ = 0;
};

}  // namespace velmora
