#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/entry/role/HomeRole.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"
#include "tests/support/Journey.h"

namespace velmora {

/// The veteran among the hero screens.
class HeroJourney : public testing::Test, protected test::Journey {
 protected:
  using Property = PropertyTypeEnum;

  uint32_t number(std::string_view path, const Node* root = nullptr) { return std::stoul("0" + text(path, root)); }

  /// Taps, and lets the answer come and popups open or close.
  void act(std::string_view path, Where where = Where::current()) {
    tap(path, where);
    waitForAnswers();
    settle();
  }

  void expectRefusal(uint32_t code, Where where = Where::current()) {
    waitForText(CfgMgr::getInstance()->getErrorcodeDesc(code), 2, where);
  }

  /// One of the hero page's buttons that choose its pages; the pages have buttons of the same names.
  void choosePage(HeroOperatePanel& panel, std::string_view id) {
    for (lumo::Widget* button : findAll(id, &panel)) {
      if (dynamic_cast<HomeBtn*>(button)) {
        tap(button);
        settle();
        return;
      }
    }
    ADD_FAILURE() << "no page button " << id;
  }

  /// The hero page of an owned hero, as the hero list opens it.
  HeroOperatePanel* openHero(uint32_t heroId) {
    auto* panel = dynamic_cast<HeroOperatePanel*>(open(PanelType::HeroOperate));
    if (panel) panel->load(heroId);
    settle();
    return panel;
  }

  /// The picture, once the figures on the screen stand in it: the hero page loads its hero in the background.
  engine::Bitmap shot(const std::string& name, Where where = Where::current()) {
    waitUntil([this] { return std::ranges::all_of(findEvery<HomeRole>(), &HomeRole::isLoaded); }, 3, where);
    return Journey::shot(name);
  }

  /// The formation as the server holds it.
  std::vector<uint32_t> savedFormation() {
    const auto saved = server().player(kVeteran).formation();
    return {saved.begin(), saved.end()};
  }
};

}  // namespace velmora
