/*
 * Activates the extra lines of a worn piece, locks some of them and re-rolls the rest, and checks
 * what that costs. Each journey dresses the leader, enters, and opens the workshop at its extras.
 * The values are read through one helper that also compares the client's copy with the server's,
 * so each reading checks both sides. Further journeys switch to a piece without extras and repeat
 * an action after a refusal.
 */
#include "Classes/app/PanelType.h"
#include "Classes/base/Lang.h"
#include "Classes/view/equip/extra/EquipExtra.h"
#include "Classes/view/equip/extra/EquipExtraProp.h"
#include "Classes/view/equip/panel/EquipLeft.h"
#include "Classes/view/equip/panel/EquipPanel.h"
#include "lumo/widget/Label.h"
#include "tests/journeys/equip/ForgeJourney.h"

namespace velmora {
namespace {

class ExtraJourney : public ForgeJourney {
 protected:
  void openExtras() {
    open(PanelType::Equip, ValueMap{{"heroid", 0}, {"itemid", 0}, {"type", 3}});
    waitFor("btn_active");
    settle();
  }
  // Gives the named part of one row, counted from zero, or nullptr if there are fewer rows.
  lumo::Widget* line(size_t index, std::string_view part) {
    const auto rows = findEvery<EquipExtraProp>();
    return index < rows.size() ? find(part, rows[index]) : nullptr;
  }
  // Collects id and value of each extra from the client and from the server and expects the same
  // pairs in the same order. An empty result means that nothing is activated, or that the sword is
  // not worn, which is reported as a failure.
  std::vector<std::pair<uint32_t, uint32_t>> extras() {
    const EquipmentItemVO* sword = piece(kSword);
    EXPECT_TRUE(sword);
    if (!sword) return {};
    std::vector<std::pair<uint32_t, uint32_t>> values;
    for (const auto& extra : sword->getRefines()) values.emplace_back(extra->getID(), extra->getValue());
    std::vector<std::pair<uint32_t, uint32_t>> saved;
    const msg::item::ItemDetailInfo held = savedPiece(sword->getEntityID());
    for (const auto& extra : held.equip().extras()) saved.emplace_back(extra.id(), extra.value());
    EXPECT_EQ(values, saved) << "client and server agree";
    return values;
  }
};

TEST_F(ExtraJourney, ActivatingThenLockingTwoLinesRerollsOnlyTheThird) {
  wear({kSword});
  enterAs();
  openExtras();
  shot("equip/extra_inactive");
  // The three rows are there before activation too, so their number says nothing about the state
  // of the piece.
  EXPECT_EQ(findAll("prop_desc").size(), 3u);
  const uint32_t coins = balance(Property::GameCoin);
  const uint32_t price = number("label_coin");
  EXPECT_EQ(price, 5000u) << "the price of a purple piece";

  act("btn_active");
  ASSERT_EQ(extras().size(), 3u);
  EXPECT_EQ(balance(Property::GameCoin), coins - price);
  EXPECT_TRUE(shows("btn_extra"));
  EXPECT_EQ(number("label_coin"), 0u) << "a re-roll takes a ticket while there are any";

  // The price of the locks does not grow evenly: the first costs 10, and both together cost 30.
  tap(line(2, "btn_unlock"));
  EXPECT_EQ(number("label_money"), 10u);
  tap(line(0, "btn_unlock"));
  EXPECT_EQ(number("label_money"), 30u);
  // The row in the middle is the one left open. With two locks set its own lock is disabled, so at
  // least one line can always change.
  EXPECT_EQ(findEvery<EquipExtraProp>()[1]->getStatus(), EquipExtraProp::Status::LockDisabled) << "no third lock";
  shot("equip/extra_locked");

  const auto before = extras();
  const uint32_t money = balance(Property::Money);
  const uint32_t tickets = balance(Property::ExtraTicket);
  for (int i = 0; i < 5; ++i) {
    tap("btn_extra");
    // The re-roll may ask for confirmation first, and goes out only once that is given.
    if (shows("btn_positive")) tap("btn_positive");
    waitForAnswers();
    wait(1.2f);
  }
  const auto after = extras();
  // The open line is not compared, since a re-roll may happen to give the same value again.
  EXPECT_EQ(after[0], before[0]) << "a locked line keeps its value";
  EXPECT_EQ(after[2], before[2]);
  // Five re-rolls with two locks take 5 * 30 = 150 money and five tickets.
  EXPECT_EQ(balance(Property::Money), money - 5 * 30);
  EXPECT_EQ(balance(Property::ExtraTicket), tickets - 5);
  // The locks are listed in the order they were set, the third row first and then the first.
  EXPECT_EQ(findEvery<EquipExtra>().front()->getLocks(), (std::vector<size_t>{2, 0})) << "the locks stay";
  shot("equip/extra_rerolled");
}

TEST_F(ExtraJourney, APieceWithoutExtrasShowsNoneOfThePreviousPiece) {
  wear({kSword, kPlate});
  enterAs();
  openExtras();
  act("btn_active");
  ASSERT_EQ(extras().size(), 3u);
  const std::string inactive = Lang::get("view", "equipment", "extra", "inactive");
  // Makes sure that the sword's lines have changed, as the check on the plate below would
  // otherwise prove nothing.
  EXPECT_NE(text("prop_desc"), inactive);

  auto* left = dynamic_cast<EquipPanel*>(views().getPanel(PanelType::Equip))->getLeftBlock();
  // The plate's slot is not assumed: the first four places are searched for its entity id, and the
  // matching item is tapped.
  for (uint8_t place = 1; place <= 4; ++place) {
    if (left->getEntityId(place) == piece(kPlate)->getEntityID()) act("item" + std::to_string(place));
  }
  // Collected again after the switch, so that the rows of the plate are read and not those found
  // for the sword.
  const auto lines = findAll("prop_desc");
  ASSERT_EQ(lines.size(), 3u);
  for (const lumo::Widget* line : lines) EXPECT_EQ(dynamic_cast<const lumo::Label*>(line)->getString(), inactive);
  EXPECT_TRUE(shows("btn_active"));
}

TEST_F(ExtraJourney, RefusedActivationAndRerollLeaveTheButtonsUsable) {
  wear({kSword});
  enterAs();
  openExtras();
  // The refusal stands for one request only, so the second press below is answered normally.
  server().refuseNext(eMessageItem_ActivateExtra_C, msg::item::eErrorcodeItem_ActivateCoinNotEnough);
  act("btn_active");
  expectRefusal(msg::item::eErrorcodeItem_ActivateCoinNotEnough);
  EXPECT_TRUE(extras().empty());
  wait(1);
  act("btn_active");
  ASSERT_EQ(extras().size(), 3u);

  server().refuseNext(eMessageItem_Extras_C, msg::item::eErrorcodeItem_ExtraMoneyNotEnough);
  act("btn_extra");
  if (shows("btn_positive")) act("btn_positive");
  expectRefusal(msg::item::eErrorcodeItem_ExtraMoneyNotEnough);
  // Read after the refusal, so the difference below covers only the re-roll that goes through: one
  // ticket.
  const uint32_t tickets = balance(Property::ExtraTicket);
  wait(1);
  act("btn_extra");
  if (shows("btn_positive")) act("btn_positive");
  EXPECT_EQ(balance(Property::ExtraTicket), tickets - 1) << "the re-roll works after a refusal";
}

}  // namespace
}  // namespace velmora
