#include "Classes/view/common/widget/button/ButtonSound.h"

#include "Classes/app/Sound.h"
#include "Classes/config/CfgMgr.h"

namespace velmora {

void playButtonSound() {
  const std::string file = CfgMgr::getInstance()->getSoundOptionSound("button");
  if (!file.empty()) Sound::getInstance()->playEffect(file);
}

}  // namespace velmora
