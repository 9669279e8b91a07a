#pragma once

#include "Classes/view/opactivity/OPAProtocol.h"

namespace velmora {

/// The page of a double-drop event: its dates, what it boosts, and the way to the boosted mode. What it shows is
/// decided as it is made; an announced event keeps its button closed until the page is made again.
class OPADiaoluoFanbei : public OPAProtocol {
 public:
  static OPADiaoluoFanbei* create(unsigned activityId) {
    return engine::makeWith<OPADiaoluoFanbei>([](OPADiaoluoFanbei& page, unsigned id) { return page.init(id); },
                                              activityId);
  }
  using OPAProtocol::init;
  bool init(unsigned activityId) override;
};

}  // namespace velmora
