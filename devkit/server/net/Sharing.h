#pragma once

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "devkit/server/net/Server.h"
#include "devkit/server/net/WebServices.h"

namespace server {

/// Lets several copies of the game on this machine play on one server. The copy that started the server holds it
/// through its control channel; the others join at the database's meeting place (Meeting.h), where they are told the
/// ports first and then hold the connection while they play. The server stops when the last of them has gone, in
/// whatever order they go. Nothing but that greeting passes there: a copy that joins cannot give orders.
class Sharing {
 public:
  /// The database's meeting place, taken before the database is opened: of two servers started on it at once, the
  /// second then fails here, where the first is sure to be found by the copy that started it.
  class Place {
   public:
    /// Throws when another server already serves that database.
    explicit Place(const std::string& database);
    Place(Place&& other) noexcept : listener_(std::exchange(other.listener_, -1)) {}
    Place& operator=(Place&&) = delete;
    ~Place();

   private:
    friend class Sharing;
    int listener_ = -1;
  };

  Sharing(Server& server, const WebServices& web, Place place);
  ~Sharing();

  /// The copy that started the server has gone. Any thread.
  void starterLeft();

 private:
  void serve();
  void welcome(int joiner);
  void release();

  Server& server_;
  const WebServices& web_;
  Place place_;
  int wake_[2] = {-1, -1};
  std::set<int> joiners_;         // on the serving thread only
  std::atomic<int> holders_ = 1;  // the starter
  std::jthread thread_;
};

}  // namespace server
