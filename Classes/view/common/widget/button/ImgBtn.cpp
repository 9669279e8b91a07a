#include "Classes/view/common/widget/button/ImgBtn.h"

#include "Classes/view/common/widget/button/ButtonSound.h"

namespace velmora {

void ImgBtn::onClick() {
  ImageButton::onClick();
  playButtonSound();
}

}  // namespace velmora
