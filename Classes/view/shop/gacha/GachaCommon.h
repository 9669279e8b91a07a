#pragma once

#include <cstdint>
#include <string>

/// What the gacha screens share: their armatures, the price of a draw, and the request. A gacha id names a row of the
/// Gacha table, which is one way of drawing from a pool.
namespace velmora {

class Armature;
class LayoutAccess;

inline constexpr char kDrawArmature[] = "ui_effect/gacha/data.xml";
inline constexpr char kItemGlowArmature[] = "ui_effect/itemGlow/data.xml";
inline constexpr char kResultArmature[] = "ui_effect/gachaResult/data.xml";

/// The values are the protocol's.
enum class DrawMethod : uint32_t { Free = 1, Pay = 2 };

/// The steps of the guide that leads a newcomer through the first draw.
namespace RecruitStep {
enum : int { kEnter = 2, kChoosePool = 3, kDrag = 4, kConfirm = 5, kLeave = 6 };
}

/// An armature widget that plays that movement.
Armature* createGachaEffect(const char* file, const std::string& movement);

/// The picture of the currency that the draw costs; empty when there is none.
std::string getIconTypeByID(uint32_t gachaId);
/// False for an unknown draw.
bool canPayForDraw(uint32_t gachaId);
/// The same, with the shortage dialog when the player cannot.
bool checkDrawFunds(uint32_t gachaId);
/// Fills "img_cost_type" and "label_cost", in green or red.
void showDrawCost(const LayoutAccess& layout, uint32_t gachaId);

void requestDraw(uint32_t gachaId, DrawMethod method);

}  // namespace velmora
