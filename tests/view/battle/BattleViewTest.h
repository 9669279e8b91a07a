#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/modes/PveBattleMgr.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Game.h"

namespace velmora {

/// The running game with a bare scene, for the pieces that lie over a battle.
class BattleViewTest : public testing::Test {
 protected:
  // Heroes of the game's tables.
  static constexpr int kAren = 10001;
  static constexpr int kMira = 10002;
  static constexpr int kOrrin = 10003;
  static constexpr int kTea = 1001;
  static constexpr int kEmblem = 2011;
  static constexpr int kUnknownItem = 987654;

  BattleViewTest() {
    game_.launchBare();
    player().setLv(30);
    game_.atEnd([] { BattleMgr::destroy(); });
  }

  /// A story battle whose own side holds these heroes, from the tables.
  BattleMgr* installBattle(const std::vector<int>& heroes) {
    BattleMgr* battle = PveBattleMgr::getInstance();
    battle->getDS()->loadHeros(BattleSide::Own, heroes);
    return battle;
  }
  BattleRole* ownRole(int index) const {
    RoleList roles;
    BattleMgr::getInstance()->getDS()->getRoles(BattleSide::Own, roles);
    return roles.at(static_cast<size_t>(index));
  }

  /// As if the server had confirmed the battle with these rewards. Items are (id, count).
  static void confirm(uint32_t result, uint32_t grade, uint32_t coins, uint32_t exp, uint32_t heroExp,
                      const std::vector<std::pair<uint32_t, uint32_t>>& items = {},
                      const std::vector<std::pair<uint32_t, uint32_t>>& properties = {}) {
    msg::battle::MessageBattleResultResponse reply;
    reply.set_result(static_cast<msg::battle::BattleResult>(result));
    reply.set_grade(grade);
    const auto add = [&reply](msg::Resource::Type type, uint32_t object, uint32_t count) {
      auto& resource = *reply.add_basic();
      resource.set_type(type);
      resource.set_object(object);
      resource.set_count(count);
    };
    if (coins) add(msg::Resource::eResourceType_Props, 1, coins);
    if (exp) add(msg::Resource::eResourceType_Props, 3, exp);
    if (heroExp) add(msg::Resource::eResourceType_Props, 4, heroExp);
    for (const auto& [id, count] : items) add(msg::Resource::eResourceType_Item, id, count);
    for (const auto& [property, amount] : properties) add(msg::Resource::eResourceType_Props, property, amount);
    lastBattle().proProtocolBattleResult(reply);
  }

  /// Puts a node above everything, by default in the middle of the window.
  template <class T>
  T* place(T* node, std::optional<Vec2> position = std::nullopt) {
    const Size window = engine::director().getWinSize();
    node->setPosition(position.value_or(Vec2{window.width / 2, window.height / 2}));
    game_.scene().addChild(node, 100);
    return node;
  }

  /// The path of the picture that a sprite below the node shows, if one holds that text.
  engine::Sprite* picture(const Node* root, std::string_view part) {
    for (engine::Sprite* sprite : game_.findEvery<engine::Sprite>(root)) {
      if (sprite->getTexture() && sprite->getTexture()->getPath().find(part) != std::string::npos) return sprite;
    }
    return nullptr;
  }

  test::Game game_;
};

}  // namespace velmora
