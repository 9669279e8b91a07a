#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace velmora {

/// For eMessageItem_Sell_C: the entity id and count of each stack to sell.
using SellList = std::vector<std::pair<uint64_t, uint32_t>>;

/// For eMessageItem_TrumpUpLevel_C: a treasure and what is fed to it.
struct TreasureMaterials {
  uint64_t entityid = 0;
  std::map<uint64_t, uint32_t> materials;  ///< counts by entity id
};

/// For eMessageBattle_Result_C: by turn, the fighters that cast their spell then.
using ShotOrders = std::map<uint32_t, std::vector<uint32_t>>;

/// For eMessageScene_Movement_CS: a walk or a gesture.
struct SceneMovement {
  int32_t movetype = 0;
  int32_t direction = -1;  ///< -1 for a walk, else the gesture's animation index
  uint64_t roleid = 0;
  float x = 0;
  float y = 0;
};

/// One argument of a request, with its type: an integer, an enumerator, a text or one of the records above. It borrows
/// texts and records for the duration of the call.
struct CommArg {
  template <std::signed_integral T>
  CommArg(T number) : value(int64_t{number}) {}
  template <std::unsigned_integral T>
  CommArg(T number) : value(uint64_t{number}) {}
  template <class T>
  requires std::is_enum_v<T> CommArg(T enumerator) : value(static_cast<int64_t>(enumerator)) {}

  CommArg(const char* text) : value(std::string_view(text ? text : "")) {}
  CommArg(const std::string& text) : value(std::string_view(text)) {}
  CommArg(std::string_view text) : value(text) {}

  CommArg(const SellList& list) : value(&list) {}
  CommArg(const TreasureMaterials& materials) : value(&materials) {}
  CommArg(const ShotOrders& orders) : value(&orders) {}
  CommArg(const SceneMovement& movement) : value(&movement) {}

  std::variant<int64_t, uint64_t, std::string_view, const SellList*, const TreasureMaterials*, const ShotOrders*,
               const SceneMovement*>
      value;
};

using CommArgs = std::span<const CommArg>;

}  // namespace velmora
