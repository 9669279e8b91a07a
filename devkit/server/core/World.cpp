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

/// Applies what time has brought to the player of `call`. The client must hear of a new day before any answer that
/// belongs to it, so the news goes first among what the step sends, and with it: should the step be undone, the
/// player goes back to before the day came, and the next step tells it. Gives what the player is to go back to.
std::string catchUp(Call& call) {
  saved::Player& data = call.session.player->data;
  const int day = data.day();
  std::string before = dayOf(now()) != day ? data.SerializePartialAsString() : std::string();
  call.session.player->catchUp(call.session.isPresent());
  if (day == data.day()) return data.SerializePartialAsString();

  msg::utils::MessageUtilsSkipday push;
  push.set_timestamp(now());
  call.send(push);
  return before;
}

/// Puts the session back as a step found it.
void restore(Session& session, const SessionState& state, bool hadPlayer, const std::string& before) {
  static_cast<SessionState&>(session) = state;
  if (!hadPlayer) return session.player.reset();
  if (!session.player) session.player.emplace();
  session.player->data.ParsePartialFromString(before);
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
  // Within a request, the role plays on should the request be undone.
  if (!calls_.empty()) calls_.front()->onUndo([&session, was = *session.player] { session.player = was; });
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
    Call::Party joined{.roleId = roleId, .absent = std::move(absent)};
    joined.call.reset(new Call(root, *session));
    joined.before = catchUp(*joined.call);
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
  // A step within a request is a part of it: it queues its messages with the request's, and what it changes is undone
  // with the request.
  Call call(*this, session);
  if (!calls_.empty()) call.root_ = calls_.front()->root_;
  Call& root = *call.root_;
  const Call::Mark mark = root.mark();
  const bool hadPlayer = session.player.has_value();
  const SessionState state = session;
  const std::string before = hadPlayer ? catchUp(call) : std::string();
  const auto undo = [&] {
    for (size_t undo = root.undoes_.size(); undo > mark.undoes; --undo) root.undoes_[undo - 1]();
    root.undoes_.resize(mark.undoes);
    // Those whom the step joined and who play go back to what they were; those away were only ever loaded.
    for (size_t joined = mark.parties; joined < root.parties_.size(); ++joined) {
      Call::Party& party = root.parties_[joined];
      if (!party.absent && party.call->session.player)
        party.call->session.player->data.ParsePartialFromString(party.before);
    }
    root.outbox_.resize(mark.letters);
    root.trailers_.resize(mark.trailers);
    root.parties_.resize(mark.parties);
    restore(session, state, hadPlayer, before);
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
  } catch (const Refusal& refusal) {
    --handling_;
    database_.rollback();
    undo();
    return refusal.code;
  } catch (...) {
    --handling_;
    database_.rollback();
    undo();
    throw;
  }
  // A savepoint's work is undone still with the request around it; its session is the request's, or one that the
  // request put off.
  if (&root != &call) {
    if (&session != &root.session)
      root.onUndo([&session, state, hadPlayer, before] { restore(session, state, hadPlayer, before); });
    return 0;
  }
  call.flush();
  return 0;
}

void World::act(const std::function<void(Call&)>& work) {
  AbsentSession nobody;
  transact(nobody, work);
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
    if (!session->player) continue;
    // A new day is told, and saved, in a step of its own; the rest of what time brings follows again from the clock.
    if (dayOf(now()) != session->player->data.day()) {
      guarded([&] { transact(*session, [](Call&) {}); });
    } else {
      session->player->catchUp(session->isPresent());
    }
  }
  for (const auto& act : routes_.onTick) guarded([&] { act(*this); });
}

}  // namespace server
