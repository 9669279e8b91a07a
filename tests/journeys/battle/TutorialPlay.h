#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/Game.h"

namespace velmora {

/// Plays the opening battle of a new account as a player does, by touches: it reads each dialogue and taps it away,
/// and taps the portrait that a guide points at. It notes what it saw on the way, and whether the battle held still
/// while it waited.
class TutorialPlay {
 public:
  /// `shots` names the pictures, "battle/tutorial" giving "battle/tutorial_opening" and so on; empty takes none.
  TutorialPlay(test::Game& game, std::string shots) : game_(game), shots_(std::move(shots)) {}

  /// From the first frame of the battle to the role creation. False when that is not reached in `seconds`.
  bool playToRoleCreation(float seconds = 180);

  /// The dialogues in the order they opened, by the id of their first row.
  const std::vector<uint32_t>& getDialogues() const { return dialogues_; }
  /// The guides in the order they opened, by row.
  const std::vector<int>& getGuides() const { return guides_; }
  /// How many guides the tap on their portrait cast a spell for, and then let go.
  int getCasts() const { return casts_; }
  /// Whether the closing mask came down before the role creation.
  bool sawFilmEnd() const { return sawFilm_; }
  /// Whether each dialogue and guide held the battle for as long as it showed.
  bool heldStill() const { return heldStill_; }
  /// Whether a damage number was ever cut by the window's edge.
  bool numbersCut() const { return numbersCut_; }

 private:
  void readDialogue();
  void followGuide();
  /// Looks on for a while, and notes whether the battle took a step meanwhile.
  void watchHold();
  void shot(const std::string& moment);

  test::Game& game_;
  std::string shots_;
  std::vector<uint32_t> dialogues_;
  std::vector<int> guides_;
  int casts_ = 0;
  bool heldStill_ = true;
  bool numbersCut_ = false;
  bool sawField_ = false;
  bool sawFilm_ = false;
};

}  // namespace velmora
