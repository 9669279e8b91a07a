#pragma once

namespace velmora {

/// Plays the display records of a battle. The turn loop stands still while it is busy.
class DisplayPlayer {
 public:
  virtual ~DisplayPlayer() = default;

  /// Called once a frame while the battle runs.
  virtual void update(float seconds) = 0;
  virtual bool isBusy() const = 0;
  /// Drops the queued records and stops being busy.
  virtual void clear() = 0;
};

}  // namespace velmora
