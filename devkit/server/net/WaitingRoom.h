#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>

namespace server {

/// The connections of one port that have not been let in yet (on the game port, those that have not logged in; on
/// the web port, every one until it ends), in the order in which they came. Each holds a descriptor for nobody, so
/// together they may hold no more than a quarter of those that the process may open: a newcomer beyond that lets the
/// one who has waited longest go, and whoever has been let in, and a login among the newcomers, always finds a
/// descriptor. Used on one thread.
class WaitingRoom {
 public:
  /// A connection that may wait here.
  class Guest {
   public:
    virtual ~Guest() = default;

   protected:
    /// Ends the connection; the room has already let it go.
    virtual void letGo() = 0;

   private:
    friend WaitingRoom;
    struct Seat {
      std::weak_ptr<Guest> guest;
      int64_t came;
    };
    std::optional<std::list<Seat>::iterator> seat_;
  };

  /// A quarter of the descriptors that the process may open now, and at least one.
  static size_t capacity();

  /// `came` is the moment of coming, for `letGoBefore`.
  void enter(const std::shared_ptr<Guest>& guest, int64_t came);
  /// Let in, or gone; a guest who is not here is left as he is.
  void leave(Guest& guest);
  /// Lets go everyone who came before that moment.
  void letGoBefore(int64_t moment);
  size_t size() const { return seats_.size(); }

 private:
  void letGoFirst();

  std::list<Guest::Seat> seats_;
};

}  // namespace server
