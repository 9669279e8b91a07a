#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

namespace server {

/// Connections that hold a descriptor without playing, in the order in which they came: on the game port, those that
/// have not logged in, and in a room of their own those that have logged in but not entered the game; on the web port,
/// every one until it ends. Each holds a descriptor for nobody, so those of a room may hold no more than a quarter of
/// those that the process may open: a newcomer beyond that lets the one who has waited longest go, and whoever has
/// been let in, and a login among the newcomers, always finds a descriptor. A guest sits in one room at a time. Used on
/// one thread.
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
    WaitingRoom* room_ = nullptr;
    std::list<Seat>::iterator seat_;
  };

  /// A quarter of the descriptors that the process may open now, and at least one.
  static size_t capacity();

  /// `came` is the moment of coming, for `letGoBefore`. A guest of another room leaves that one.
  void enter(const std::shared_ptr<Guest>& guest, int64_t came);
  /// Let in, or gone; a guest who is not here is left as he is.
  void leave(Guest& guest);
  bool holds(const Guest& guest) const { return guest.room_ == this; }
  /// Lets go everyone who came before that moment.
  void letGoBefore(int64_t moment);
  size_t size() const { return seats_.size(); }

 private:
  void letGoFirst();

  std::list<Guest::Seat> seats_;
};

}  // namespace server
