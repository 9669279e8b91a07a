#pragma once

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/reward/CommonResult.h"

namespace velmora {

/// What an arrived cargo brought: its rewards, fewer for each robbery, and each robber with what he took. Its OK takes
/// the escort screen back to its main view.
class EscortPrize : public CommonResult {
 public:
  static EscortPrize* create() { return engine::make<EscortPrize>(); }
  bool init() override;

 protected:
  void showData(lumo::Box* box) override;

 private:
  void addHeader(lumo::Box& box);
  void closeFunc();

  Layout layout_;
};

}  // namespace velmora
