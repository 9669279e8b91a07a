/*
 * Takes a connection from an account's token to a player in the game. Login checks the token, ties
 * the session to an account and zone and issues an enter token; a role is then found or created,
 * and entering trades the enter token and role id for a loaded player. The session carries this
 * state between requests, so login must come first, and creating a role does not yet enter it.
 * Refusals leave by exception, so the lines after a check can rely on it.
 */
#include <json/json.h>
#include <random>

#include "Classes/model/rules/NameRules.h"
#include "devkit/AccessToken.h"
#include "devkit/server/core/Records.h"
#include "devkit/server/core/World.h"
#include "devkit/server/core/Zones.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "lumo/util/StringUtil.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace role = msg::role;

/// The app's SDK layer wraps the token in a record; the other login modes send it bare.
std::string bareToken(const std::string& token) {
  Json::Value record;
  try {
    // A record without the field yields an empty string, not the raw text. asString throws when
    // the field is an object or array, and the raw token is then returned below.
    if (Json::Reader().parse(token, record) && record.isObject()) return record["accessToken"].asString();
  } catch (const Json::Exception&) {
    // Not a record after all.
  }
  return token;
}

// Finds the role of the session's account and zone, or nothing when there is none. This is not a
// pure lookup: a veteran account without a role gets one made and saved here, so createRole
// refuses such an account as already having a role.
std::optional<saved::Player> loadRole(Call& call) {
  Database& database = call.world.database();
  // A role that is there but cannot be read is set aside: its player is told so, and no new one takes its place.
  if (const uint64_t id = database.findByAccount(call.session.account, call.session.zone))
    return need(database.load(id), role::eErrorcodeRole_LoadFromDBFailed);
  if (!isVeteranAccount(call.session.account)) return std::nullopt;

  Player veteran = newVeteran(call.session.account, call.session.zone);
  database.save(veteran.data);
  return std::move(veteran.data);
}

void login(Call& call, const role::MessageRoleLogin& request) {
  require(!request.account().empty() && bareToken(request.token()) == devkit::accessTokenFor(request.account()),
          role::eErrorcodeRole_VerifyFailure);
  require(isOpenZone(request.zoneindex()), role::eErrorcodeRole_SystemBusy);

  Session& session = call.session;
  // Done while the session still carries its former account and zone; the lines below overwrite
  // both.
  call.world.putOff(session);
  session.account = request.account();
  session.zone = request.zoneindex();
  std::random_device entropy;
  // Two 32-bit draws give 16 hex digits. Each login replaces the token, so enterGame goes by the
  // latest login only.
  session.enterToken = lumo::StringUtil::format("%08x%08x", entropy(), entropy());

  role::MessageRoleList reply;
  reply.set_entertoken(session.enterToken);
  if (std::optional<saved::Player> saved = loadRole(call)) {
    // A temporary player, built only to reckon the level for the list; session.player is not
    // filled until enterGame.
    const Player player{std::move(*saved)};
    auto& entry = *reply.add_rolelist();
    entry.set_roleid(player.data.id());
    entry.set_heroid(player.data.leader());
    entry.set_level(player.level());
    entry.set_rolename(rules::shownName(player.data.name()));
    entry.set_lastlogintime(player.data.last_login());
  }
  call.send(reply);
}

/// The error code that a name earns, or 0.
uint32_t judgeName(Call& call, const std::string& name) {
  switch (rules::nameFault(name)) {
    case rules::NameFault::None: break;
    case rules::NameFault::TooLong: return role::eErrorcodeRole_RolenameTooLong;
    case rules::NameFault::Empty:
    case rules::NameFault::NotAllowed: return role::eErrorcodeRole_InvalidRolename;
  }
  // Veteran names count as taken even before any such role has been saved.
  const bool taken = isVeteranName(name) || call.world.database().findByName(name) != 0;
  return taken ? role::eErrorcodeRole_DuplicationOfName : role::eErrorcodeRole_Success;
}

void checkName(Call& call, const role::MessageCheckRolenameRequest& request) {
  role::MessageCheckRolenameResponse reply;
  // The client learns only yes or no here, and nothing is reserved: createRole judges the name
  // again, as another player may have taken it in between.
  reply.set_result(judgeName(call, request.rolename()) == 0);
  reply.set_rolename(request.rolename());
  call.send(reply);
}

/// The client sends the account of its creation request with every space taken out.
bool isSessionAccount(const Session& session, const std::string& account) {
  std::string expected = session.account;
  lumo::StringUtil::eraseWhiteSpaces(&expected);
  return account == expected;
}

void createRole(Call& call, const role::MessageCreateRoleRequest& request) {
  require(isSessionAccount(call.session, request.account()), role::eErrorcodeRole_InvalidAccount);
  require(request.zoneindex() == call.session.zone, role::eErrorcodeRole_InvalidZoneIndex);
  // Also throws when a role exists but cannot be read, so a damaged role is never replaced by a
  // new one.
  require(!loadRole(call), role::eErrorcodeRole_HaveRoleInZone);
  if (const uint32_t fault = judgeName(call, request.rolename())) throw Refusal{fault};

  Player player = newPlayer(call.session.account, call.session.zone, request.rolename());
  call.world.database().save(player.data);

  role::MessageCreateRoleResponse reply;
  reply.set_roleid(player.data.id());
  reply.set_heroid(player.data.leader());
  reply.set_rolename(player.data.name());
  call.send(reply);
}

// Puts off whichever session plays the role and tells its client why. When nobody plays it, or
// this very connection does, no push goes out and nothing is finished, so a player who enters
// again is not cut off by his own request.
void kickOff(Call& call, uint64_t roleId) {
  const Session* session = call.world.putOff(roleId);
  if (!session || session == &call.session) return;

  role::MessageRoleLogout push;
  push.set_roleid(roleId);
  push.set_reason(role::MessageRoleLogout::eReason_Kickoff);
  call.sendTo(*session, push);
  // Comes after the push, so that the client is sent the reason before its session is finished.
  call.finish(*session);
}

role::MessageRoleDetailInfo describe(const Player& player) {
  role::MessageRoleDetailInfo reply;
  reply.set_leader(player.data.leader());
  reply.set_createtime(player.data.created());
  reply.set_recovertime(player.data.skill_point_time());

  auto& zone = *reply.mutable_zone();
  zone.set_index(static_cast<int>(player.data.zone()));
  zone.set_ismerge(false);
  zone.set_startdate(player.data.created());
  zone.set_servertime(now());
  zone.set_mode(zone.eZoneMode_Mix);

  auto& detail = *reply.mutable_role();
  detail.set_roleid(player.data.id());
  detail.set_rolename(rules::shownName(player.data.name()));
  detail.set_exp(player.get(Property::Exp));
  detail.set_money(player.get(Property::Money));
  detail.set_gamecoin(player.get(Property::GameCoin));
  detail.set_strength(player.get(Property::Strength));
  detail.set_vipexp(player.get(Property::VipExp));
  detail.set_honor(player.get(Property::Honor));
  // A client that comes back after a cut is sent no heroes to reckon it from.
  detail.set_battlepoint(battlePointOf(player));
  detail.set_heroticket(player.get(Property::HeroTicket));
  detail.set_equipticket(player.get(Property::EquipTicket));
  detail.set_extraticket(player.get(Property::ExtraTicket));
  detail.set_totalconsume(player.get(Property::TotalConsume));
  detail.set_richscore(player.get(Property::RichScore));
  detail.set_levelstars(player.get(Property::LevelStars));
  detail.set_skillpoint(player.get(Property::SkillPoint));
  detail.set_firstshot(player.get(Property::FirstShot));
  detail.set_totalobtain(player.get(Property::TotalObtain));
  detail.set_totalpay(player.get(Property::TotalPay));
  return reply;
}

void enterGame(Call& call, const role::MessageRoleEnterGame& request) {
  Session& session = call.session;
  require(request.token() == session.enterToken, role::eErrorcodeRole_Unverified);
  const uint64_t roleId = call.world.database().findByAccount(session.account, session.zone);
  // The test for 0 matters: without it, an account with no role could ask for role id 0 and match.
  require(roleId != 0 && roleId == request.roleid(), role::eErrorcodeRole_InvalidRoleID);

  // Another session holding the role is put off before the role is loaded into this one.
  kickOff(call, roleId);
  Player& player =
      session.player.emplace(Player{need(call.world.database().load(roleId), role::eErrorcodeRole_LoadFromDBFailed)});
  // Must precede describe, so that the client is sent the values as they stand after catching up.
  player.catchUp();
  // Set here and not at login, so the role list still shows the time of the previous entry.
  player.data.set_last_login(now());
  // The player's own details are sent before the entry is announced.
  call.send(describe(player));
  call.world.announceEntry(call);
}

}  // namespace

void addLoginRoutes(Routes& routes) {
  // Login asks for nothing beforehand because it is what gives the session its account; the other
  // three read that account.
  routes.add(eMessageRole_Login_C, login, Needs::Nothing);
  routes.add(eMessageRole_CheckRolename_C, checkName, Needs::Account);
  routes.add(eMessageRole_CreateRole_C, createRole, Needs::Account);
  routes.add(eMessageRole_EnterGame_C, enterGame, Needs::Account);
}

VELMORA_SERVER_ROUTES(addLoginRoutes);

}  // namespace server
