#include "devkit/server/core/World.h"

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

}  // namespace

World::World(const std::string& databasePath, Routes routes, uint32_t seed)
    : database_(databasePath), routes_(std::move(routes)), random_(seed) {}

Session* World::findSession(uint64_t roleId) const {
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

uint32_t World::transact(Session& session, const std::function<void(Call&)>& work) {
  if (session.player) catchUp(session);
  const bool hadPlayer = session.player.has_value();
  const std::string before = hadPlayer ? session.player->data.SerializePartialAsString() : std::string();
  const auto restore = [&] {
    if (!hadPlayer) return session.player.reset();
    if (!session.player) session.player.emplace();
    session.player->data.ParsePartialFromString(before);
  };

  Call call(*this, session);
  database_.begin();
  try {
    work(call);
    // What time alone has brought need not be saved: it follows from the saved state again.
    if (session.player && session.player->data.SerializePartialAsString() != before)
      database_.save(session.player->data);
    database_.commit();
  } catch (const Refusal& refusal) {
    database_.rollback();
    restore();
    return refusal.code;
  } catch (...) {
    database_.rollback();
    restore();
    throw;
  }
  call.flush();
  return 0;
}

void World::tick() {
  for (const auto& session : sessions_) {
    if (session->player) catchUp(*session);
  }
  for (const auto& act : routes_.onTick) act(*this);
}

}  // namespace server
