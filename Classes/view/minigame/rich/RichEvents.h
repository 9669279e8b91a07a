#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Classes/base/Lang.h"

/// The kinds of event of the dice board (FindEvent's eventtype) that the board acts on.
namespace velmora {

inline constexpr int kStartKind = 1;
inline constexpr int kCoinKind = 3;
inline constexpr int kScoreKind = 4;
inline constexpr int kDropKind = 5;
inline constexpr int kPathKind = 7;
inline constexpr int kBombKind = 8;
inline constexpr int kShopKind = 9;
inline constexpr int kRandomKind = 10;
inline constexpr int kTeleportKind = 12;
inline constexpr int kSpareDieKind = 13;
inline constexpr int kGatewayKind = 14;
inline constexpr int kTerminalKind = 99;

/// The shop of the board's points, behind its exchange button.
inline constexpr int kRichShopType = 9;

/// Toasts of the board stay a second.
inline constexpr float kRichToastSeconds = 1.0f;
/// The diamond, within a text.
inline constexpr const char* kCoinMarkup = "<img src='comm1/coin_m_2.png'/>";

inline std::string richText(std::string_view group, std::string_view key) {
  return Lang::get("view", "rich", group, key);
}
inline std::string floorName(uint32_t floor) { return Lang::get("view", "rich", "floor", std::to_string(floor)); }

}  // namespace velmora
