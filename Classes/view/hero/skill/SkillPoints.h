#pragma once

namespace velmora {

/// Offers a refill of skill points. Below the first VIP level that may buy them, the dialog leads to the top-up;
/// otherwise it asks to buy at today's price, after `sayShort` has first said that the points ran out.
void offerSkillPoints(bool sayShort);

}  // namespace velmora
