#include "devkit/server/core/World.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "utils.pb.h"

namespace server {
namespace {

bool meets(const Session& session, Needs needs) {
  if (needs == Needs::Role) return session.player.has_value();
  return needs == Needs::Nothing || !session.account.empty();
}

/// The client must hear of a new day before any answer that belongs to it.
void catchUp(Session& session) {
  const int day = session.player->data.day();
  session.player->catchUp(session.isPresent());
  if (day == session.player->data.day()) return;

  msg::utils::MessageUtilsSkipday push;
  push.set_timestamp(now());
  session.write(push.id(), push.SerializePartialAsString());
}

/// A sequence of chances of its own, seeded from the world's seed.
std::mt19937 sequenceOf(uint32_t seed, uint32_t which) {
  std::seed_seq seeds{seed, which};
  return std::mt19937(seeds);
}

}  // namespace

World::World(const std::string& databasePath, Routes routes, uint32_t seed)
    : database_(databasePath), routes_(std::move(routes)), random_(seed), strolls_(sequenceOf(seed, 1)) {
  database_.setLiveRecords([this](uint64_t roleId) { return liveRecord(roleId); });
  database_.setLadderFoot(routes_.ladderFoot);
}

const saved::Player* World::liveRecord(uint64_t roleId) const {
  for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
    const Session& session = (*call)->session;
    if (session.player && session.player->data.id() == roleId) return &session.player->data;
    for (const Call::Party& party : (*call)->parties_) {
      if (party.roleId == roleId && party.call->session.player) return &party.call->session.player->data;
    }
  }
  const Session* session = findConnection(roleId);
  return session ? &session->player->data : nullptr;
}

Session* World::findConnection(uint64_t roleId) const {
  for (const auto& session : sessions_) {
    if (session->player && session->player->data.id() == roleId) return session.get();
  }
  return nullptr;
}

void World::leave(Session& session) {
  putOff(session);
  std::erase_if(sessions_, [&session](const auto& other) { return other.get() == &session; });
}

void World::announceEntry(Call& call) const {
  for (const auto& react : routes_.onEnter) react(call);
}

void World::putOff(Session& session) {
  if (!session.player) return;
  for (const auto& react : routes_.onLeave) transact(session, react);
  session.player.reset();
}

Session* World::putOff(uint64_t roleId) {
  Session* session = findConnection(roleId);
  if (session) putOff(*session);
  return session;
}

void World::handle(Session& session, uint16_t id, std::string_view body, bool failsAfterwards) {
  uint32_t refusal = 0;
  try {
    refusal = transact(session, [&](Call& call) {
      const auto route = routes_.requests.find(id);
      require(route != routes_.requests.end() && meets(session, route->second.needs), genericError(id));
      route->second.handle(call, body);
      for (const auto& react : routes_.afterEach) react(call, id);
      if (failsAfterwards) throw std::runtime_error("failed on request");
    });
  } catch (const std::exception& error) {
    // Undone like a refusal, and answered as one that the protocol has no code for.
    std::fprintf(stderr, "request %u failed: %s\n", unsigned{id}, error.what());
    refusal = genericError(id);
  }
  if (refusal != 0) refuse(session, id, refusal);
}

void World::refuse(Session& session, uint16_t request, uint32_t code) {
  msg::utils::MessageUtilsErrorcode error;
  error.set_cmd(request);
  error.set_result(code);
  session.write(error.id(), error.SerializePartialAsString());
}

uint32_t World::transact(uint64_t roleId, const std::function<void(Call&)>& work) {
  if (handling_ > 0) throw std::logic_error("another role joins the request instead");
  if (Session* online = findConnection(roleId); online && online->player) return transact(*online, work);
  AbsentSession absent;
  std::optional<saved::Player> saved = database_.load(roleId);
  if (!saved) return 0;
  absent.player.emplace(Player{std::move(*saved)});
  return transact(absent, work);
}

bool World::join(Call& call, uint64_t roleId, const std::function<void(Call&)>& work) {
  Call& root = *call.root_;
  if (root.session.player && root.player().data.id() == roleId) {
    work(root);
    return true;
  }
  auto party = std::ranges::find(root.parties_, roleId, &Call::Party::roleId);
  if (party == root.parties_.end()) {
    Session* session = findConnection(roleId);
    std::unique_ptr<AbsentSession> absent;
    if (!session || !session->player) {
      std::optional<saved::Player> saved = database_.load(roleId);
      if (!saved) return false;
      absent = std::make_unique<AbsentSession>();
      absent->player.emplace(Player{std::move(*saved)});
      session = absent.get();
    }
    catchUp(*session);
    Call::Party joined{.roleId = roleId, .absent = std::move(absent)};
    joined.before = session->player->data.SerializePartialAsString();
    joined.call.reset(new Call(root, *session));
    root.parties_.push_back(std::move(joined));
    party = root.parties_.end() - 1;
  }
  Call& other = *party->call;
  const std::string before = other.player().data.SerializePartialAsString();
  work(other);
  // Saved at once, so that whatever reads him from the database later in the request finds him as he is now.
  if (other.session.player && other.player().data.SerializePartialAsString() != before)
    database_.save(other.player().data);
  return true;
}

uint32_t World::transact(Session& session, const std::function<void(Call&)>& work) {
  if (session.player) catchUp(session);
  const bool hadPlayer = session.player.has_value();
  const std::string before = hadPlayer ? session.player->data.SerializePartialAsString() : std::string();
  const SessionState state = session;
  Call call(*this, session);
  const auto restore = [&] {
    for (auto undo = call.undoes_.rbegin(); undo != call.undoes_.rend(); ++undo) (*undo)();
    static_cast<SessionState&>(session) = state;
    // Those whom the request joined and who play go back to what they were; those away were only ever loaded.
    for (Call::Party& party : call.parties_) {
      if (!party.absent && party.call->session.player)
        party.call->session.player->data.ParsePartialFromString(party.before);
    }
    if (!hadPlayer) return session.player.reset();
    if (!session.player) session.player.emplace();
    session.player->data.ParsePartialFromString(before);
  };

  database_.begin();
  ++handling_;
  // Until the request is done, whichever way it ends, the database's checks see its players as it has them.
  calls_.push_back(&call);
  struct Handled {
    std::vector<Call*>& calls;
    ~Handled() { calls.pop_back(); }
  } handled{calls_};
  try {
    work(call);
    // What time alone has brought need not be saved: it follows from the saved state again.
    if (session.player && session.player->data.SerializePartialAsString() != before)
      database_.save(session.player->data);
    database_.commit();
    --handling_;
    // A savepoint's work is undone still with the request around it.
    if (calls_.size() > 1) {
      auto& outer = calls_[calls_.size() - 2]->undoes_;
      outer.insert(outer.end(), std::make_move_iterator(call.undoes_.begin()),
                   std::make_move_iterator(call.undoes_.end()));
    }
  } catch (const Refusal& refusal) {
    --handling_;
    database_.rollback();
    restore();
    return refusal.code;
  } catch (...) {
    --handling_;
    database_.rollback();
    restore();
    throw;
  }
  call.flush();
  return 0;
}

void World::tick() {
  // What fails in a tick is undone as a request's failure is, and the rest of the tick goes on.
  const auto guarded = [](const auto& work) {
    try {
      work();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "tick failed: %s\n", error.what());
    }
  };
  for (const auto& session : sessions_) {
    if (session->player) guarded([&] { catchUp(*session); });
  }
  for (const auto& act : routes_.onTick) guarded([&] { act(*this); });
}

}  // namespace server
