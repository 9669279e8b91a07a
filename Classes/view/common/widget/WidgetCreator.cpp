#include "Classes/view/common/widget/WidgetCreator.h"

#include <string_view>
#include <unordered_map>

#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/ArrowMove.h"
#include "Classes/view/common/widget/DrawLine.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/common/widget/button/ImgBtn.h"
#include "Classes/view/common/widget/button/ItemIconBtn.h"
#include "Classes/view/common/widget/button/SoulBtn.h"
#include "Classes/view/common/widget/grid/GridViewEx.h"
#include "Classes/view/common/widget/grid/GridViewEx2.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/common/widget/label/AttrLabel.h"
#include "Classes/view/common/widget/label/HeroLabel.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/common/widget/label/ResLabel.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/common/widget/tab/TabMenu.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"

namespace velmora {
namespace {

template <class T>
lumo::Widget* plain() {
  return T::create();
}

const std::unordered_map<std::string_view, lumo::Widget* (*)()> kElements{
    {"armature", plain<Armature>},       {"arrowmove", plain<ArrowMove>},
    {"artfontbtn", plain<ArtFontBtn>},   {"attrlabel", plain<AttrLabel>},
    {"avataricon", plain<AvatarIcon>},   {"avatariconrole", plain<AvatarIconRole>},
    {"drawline", plain<DrawLine>},       {"gridviewex", plain<GridViewEx>},
    {"gridviewex2", plain<GridViewEx2>}, {"herolabel", plain<HeroLabel>},
    {"homebtn", plain<HomeBtn>},         {"imgbtn", plain<ImgBtn>},
    {"itemicon", plain<ItemIcon>},       {"itemiconbtn", plain<ItemIconBtn>},
    {"itemlabel", plain<ItemLabel>},     {"propicon", plain<PropIcon>},
    {"resicon", plain<ResIcon>},         {"reslabel", plain<ResLabel>},
    {"richlabel", plain<RichLabel>},     {"soulbtn", plain<SoulBtn>},
    {"tabmenu", plain<TabMenu>},         {"tabmenugroup", plain<TabMenuGroup>},
    {"timelabel", plain<TimeLabel>},
};

}  // namespace

lumo::Widget* WidgetCreator::createWidget(const std::string& name) {
  const auto found = kElements.find(name);
  return found == kElements.end() ? nullptr : found->second();
}

std::vector<std::string> WidgetCreator::elementNames() const {
  std::vector<std::string> names;
  for (const auto& [name, create] : kElements) names.emplace_back(name);
  return names;
}

}  // namespace velmora
