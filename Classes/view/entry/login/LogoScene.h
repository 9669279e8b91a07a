#pragma once

#include "Classes/view/common/ViewScene.h"

namespace velmora {

/// The first scene after the launch: two splash pictures, a second each, and then the loading scene.
class LogoScene : public ViewScene {
 public:
  static LogoScene* create() { return engine::make<LogoScene>(); }
  bool init() override;

  void replaceLogo(float elapsed);
  void replaceScene(float elapsed);

 private:
  lumo::Image* logo_ = nullptr;
};

}  // namespace velmora
