/*
 * Keeps guests in arrival order and lets them go from the front, either to make room or once their
 * time is up.
 */
#include "devkit/server/net/WaitingRoom.h"

#include <sys/resource.h>

#include <algorithm>

namespace server {

size_t WaitingRoom::capacity() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) limit.rlim_cur = 1024;
  // A limit of 3 would give 0, and `enter` would then call `letGoFirst` on an empty list.
  return std::max<size_t>(limit.rlim_cur / 4, 1);
}

void WaitingRoom::enter(const std::shared_ptr<Guest>& guest, int64_t came) {
  if (holds(*guest)) return;
  if (guest->room_) guest->room_->leave(*guest);
  // The limit is read at each coming, as an operator may raise it while the server runs.
  for (const size_t most = capacity(); seats_.size() >= most;) letGoFirst();
  guest->seat_ = seats_.insert(seats_.end(), {guest, came});
  guest->room_ = this;
}

void WaitingRoom::leave(Guest& guest) {
  if (!holds(guest)) return;
  seats_.erase(guest.seat_);
  guest.room_ = nullptr;
}

// Stops at the first recent enough seat, so it relies on `came` never decreasing between entries.
void WaitingRoom::letGoBefore(int64_t moment) {
  while (!seats_.empty() && seats_.front().came < moment) letGoFirst();
}

void WaitingRoom::letGoFirst() {
  const std::shared_ptr<Guest> guest = seats_.front().guest.lock();
  seats_.pop_front();
  if (!guest) return;
  // Cleared first, as `letGo` may call `leave`, which would erase the seat again.
  guest->room_ = nullptr;
  guest->letGo();
}

}  // namespace server
