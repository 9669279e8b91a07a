// The team battles: teams per target, kept beside the players for the day of their founding, with their seats, each
// member's hero and battles, the extra reward of a team whose members have all fought, and the prize boxes of a won
// battle. Made-up players join a team that has waited a while, so that one player alone can fight the mode.

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/Options.h"
#include "battle.pb.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/Mailbox.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "devkit/server/modules/battle/Duels.h"
#include "team.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace team = msg::team;
namespace battle = msg::battle;

constexpr int kTeamSize = 5;
constexpr int kSeats = 6;
/// How long a team waits for players before a made-up one joins it, in seconds since its latest arrival or departure.
constexpr int64_t kPatience = 20;
/// The ids of made-up players lie above every role's and below the townsfolk's.
constexpr uint64_t kFirstInvented = kInventedIds;
constexpr const char* kInventedNames[] = {"Hollis", "Brinna", "Teodor", "Wren", "Calder", "Ysolde", "Marek", "Petra"};

saved::TeamBattle& partOf(Player& player) { return *player.data.mutable_team_battle(); }

/// The team as stored, or none when it has gone or broken up with the end of its day.
std::optional<saved::Team> loadTeam(World& world, uint64_t teamId) {
  if (teamId == 0) return std::nullopt;
  std::optional<saved::Team> found = world.database().loadTeam(teamId);
  if (found && found->day() != dayOf(now())) return std::nullopt;
  return found;
}

/// The caller's team; a team that is gone is forgotten.
std::optional<saved::Team> teamOf(Call& call) {
  saved::TeamBattle& part = partOf(call.player());
  std::optional<saved::Team> found = loadTeam(call.world, part.team());
  if (!found || std::ranges::none_of(found->members(), [&call](const auto& member) {
        return member.role() == call.player().data.id();
      })) {
    part.set_team(0);
    return std::nullopt;
  }
  return found;
}

saved::Team::Member* memberOf(saved::Team& team, uint64_t roleId) {
  const auto found = std::ranges::find(*team.mutable_members(), roleId, &saved::Team::Member::role);
  return found == team.mutable_members()->end() ? nullptr : &*found;
}

/// Another player as they stand now: their live state while they play, else what was saved.
std::optional<Player> lookUp(Call& call, uint64_t roleId) {
  if (roleId == call.player().data.id()) return call.player();
  if (const Session* session = call.world.findSession(roleId); session && session->player) return *session->player;
  if (std::optional<saved::Player> saved = call.world.database().load(roleId)) return Player{std::move(*saved)};
  return std::nullopt;
}

/// The hero that a player brings: the chosen one while it stands in the formation, else the leader.
uint32_t heroBrought(const Player& player) {
  const uint32_t chosen = player.data.team_battle().hero();
  return chosen != 0 && rules::contains(player.seats(), chosen) ? chosen : player.data.leader();
}

team::Member describe(Call& call, const saved::Team::Member& member) {
  team::Member shown;
  shown.set_roleid(member.role());
  shown.set_progress(member.progress());
  if (member.invented()) {
    shown.set_name(rules::shownName(member.name()));
    shown.set_heroid(member.hero());
    shown.set_star(member.star());
    shown.set_level(member.level());
    shown.set_quality(member.quality());
    shown.set_battlepoint(member.battle_point());
    return shown;
  }
  const std::optional<Player> player = lookUp(call, member.role());
  if (!player) return shown;
  const uint32_t heroId = heroBrought(*player);
  shown.set_name(rules::shownName(player->data.name()));
  shown.set_heroid(heroId);
  shown.set_battlepoint(battlePointOf(*player));
  if (const Hero* hero = player->findHero(heroId)) {
    shown.set_star(hero->star());
    shown.set_level(rules::heroLevelAt(hero->exp()).level);
    shown.set_quality(hero->quality());
  }
  return shown;
}

/// The targets, in the order of the table.
template <class Reply>
void listTargets(Reply& reply) {
  for (const TeambattleJarCfg* jar : cfgRows<TeambattleJarCfg>())
    reply.add_targetlist(static_cast<uint32_t>(jar->getId()));
}

/// Leader, members and seats, for a reply or a notice: as many members as a team takes and its six seats, whatever
/// more a damaged row holds.
template <class Message>
void describeMembers(Call& call, const saved::Team& team, Message& message) {
  message.set_leader(team.leader());
  for (int member = 0; member < std::min(team.members_size(), kTeamSize); ++member)
    *message.add_memberlist() = describe(call, team.members(member));
  for (int seat = 0; seat < std::min(team.formation_size(), kSeats); ++seat)
    message.add_formation(team.formation(seat));
}

/// Tells every member who plays what the team is now.
void tellMembers(Call& call, const saved::Team& team) {
  team::MessageNotifyMemberInfo notice;
  describeMembers(call, team, notice);
  for (const auto& member : team.members()) {
    if (member.role() == call.player().data.id()) {
      call.send(notice);
    } else if (const Session* session = call.world.findSession(member.role()); session && session->player) {
      call.sendTo(*session, notice);
    }
  }
}

template <class Message>
void tellOthers(Call& call, const saved::Team& team, const Message& message) {
  for (const auto& member : team.members()) {
    if (member.role() == call.player().data.id() || member.invented()) continue;
    if (const Session* session = call.world.findSession(member.role()); session && session->player)
      call.sendTo(*session, message);
  }
}

void seat(saved::Team& team, uint64_t roleId) {
  while (team.formation_size() < kSeats) team.add_formation(0);
  const auto free = std::ranges::find(*team.mutable_formation(), uint64_t{0});
  if (free != team.mutable_formation()->end()) *free = roleId;
}

void admit(saved::Team& team, saved::Team::Member member) {
  seat(team, member.role());
  *team.add_members() = std::move(member);
  team.set_changed(now());
}

saved::Team::Member realMember(uint64_t roleId) {
  saved::Team::Member member;
  member.set_role(roleId);
  return member;
}

const TeambattleJarCfg* jarOf(uint32_t target) { return cfgRow<TeambattleJarCfg>(static_cast<int>(target)); }

void save(Call& call, saved::Team& team) { call.world.database().saveTeam(team); }

/// Joins the caller to a team of today: the members hear of it before the caller's reply, which the screen follows.
template <class Reply>
void join(Call& call, saved::Team team) {
  admit(team, realMember(call.player().data.id()));
  save(call, team);
  partOf(call.player()).set_team(team.id());
  tellMembers(call, team);
  Reply reply;
  reply.set_teamid(team.id());
  reply.set_target(team.target());
  call.send(reply);
}

// The requests.

void createTeam(Call& call, const team::MessageCreateTeamRequest& request) {
  require(!teamOf(call), team::eErrorcodeTeam_CreateInTeam);
  require(jarOf(request.heroid()) != nullptr, team::eErrorcodeTeam_CreateInvalidTarget);
  saved::Team founded;
  founded.set_target(request.heroid());
  founded.set_leader(call.player().data.id());
  founded.set_day(dayOf(now()));
  for (int place = 0; place < kSeats; ++place) founded.add_formation(0);
  join<team::MessageCreateTeamResponse>(call, std::move(founded));
}

void joinTeam(Call& call, const team::MessageJoinTeamRequest& request) {
  require(!teamOf(call), team::eErrorcodeTeam_JoinInTeam);
  std::optional<saved::Team> found = loadTeam(call.world, request.teamid());
  require(found.has_value() && found->members_size() > 0, team::eErrorcodeTeam_JoinInvalidTeam);
  require(found->members_size() < kTeamSize && !found->finished(), team::eErrorcodeTeam_JoinFull);
  join<team::MessageJoinTeamResponse>(call, std::move(*found));
}

void fastJoinTeam(Call& call, const team::MessageFastJoinTeamRequest& request) {
  require(!teamOf(call), team::eErrorcodeTeam_FastJoinInTeam);
  require(jarOf(request.heroid()) != nullptr, team::eErrorcodeTeam_FastJoinInvalidTarget);
  const int today = dayOf(now());
  for (saved::Team& open : call.world.database().loadTeams()) {
    if (open.target() == request.heroid() && open.day() == today && open.members_size() > 0 &&
        open.members_size() < kTeamSize && !open.finished())
      return join<team::MessageFastJoinTeamResponse>(call, std::move(open));
  }
  throw Refusal{team::eErrorcodeTeam_FastJoinNoTeam};
}

void leaveTeam(Call& call) {
  std::optional<saved::Team> found = teamOf(call);
  require(found.has_value(), team::eErrorcodeTeam_LeaveNotInTeam);
  saved::Team& left = *found;
  const uint64_t self = call.player().data.id();
  require(memberOf(left, self)->progress() == 0, team::eErrorcodeTeam_LeaveCanNot);

  auto& members = *left.mutable_members();
  members.erase(std::ranges::find(members, self, &saved::Team::Member::role));
  std::ranges::replace(*left.mutable_formation(), self, uint64_t{0});
  partOf(call.player()).set_team(0);
  const auto stays = std::ranges::find_if(members, [](const auto& member) { return !member.invented(); });
  if (stays == members.end()) {
    call.world.database().dropTeam(left.id());
  } else {
    // The captain is always the first member, whom the places show with the captain's mark.
    if (left.leader() == self) {
      left.set_leader(stays->role());
      std::rotate(members.begin(), stays, stays + 1);
    }
    left.set_changed(now());
    save(call, left);
    tellMembers(call, left);
  }
  team::MessageLeaveTeamResponse reply;
  listTargets(reply);
  call.send(reply);
}

/// Any member may seat the team: every member once, on six seats, and nobody else.
void setFormation(Call& call, const team::MessageSetFormationRequest& request) {
  std::optional<saved::Team> found = teamOf(call);
  require(found.has_value(), team::eErrorcodeTeam_FormationNotInTeam);
  require(request.formation_size() == kSeats, team::eErrorcodeTeam_FormationInValidID);
  std::set<uint64_t> seated;
  for (const uint64_t roleId : request.formation()) {
    if (roleId == 0) continue;
    require(memberOf(*found, roleId) != nullptr && seated.insert(roleId).second,
            team::eErrorcodeTeam_FormationInValidID);
  }
  require(std::cmp_equal(seated.size(), found->members_size()), team::eErrorcodeTeam_FormationInValidID);
  found->mutable_formation()->Assign(request.formation().begin(), request.formation().end());
  save(call, *found);
  call.send(team::MessageSetFormationResponse());
  tellMembers(call, *found);
}

void chooseHero(Call& call, const team::MessageChooseHeroRequest& request) {
  std::optional<saved::Team> found = teamOf(call);
  require(found.has_value(), team::eErrorcodeTeam_ChooseNotInTeam);
  require(call.player().findHero(request.heroid()) != nullptr, team::eErrorcodeTeam_ChooseHeroNot);
  require(rules::contains(call.player().seats(), request.heroid()), team::eErrorcodeTeam_ChooseHeroNotIn);
  partOf(call.player()).set_hero(request.heroid());
  call.send(team::MessageChooseHeroResponse());
  tellMembers(call, *found);
}

/// The extra reward of a finished team, once for each member who plays, when they next come by.
void payExtraReward(Call& call, saved::Team& finished) {
  saved::Team::Member* self = memberOf(finished, call.player().data.id());
  if (!finished.finished() || !self || self->rewarded()) return;
  self->set_rewarded(true);
  save(call, finished);
  const TeambattleJarCfg* jar = jarOf(finished.target());
  if (!jar) return;
  const int done = finished.members_size();
  const std::array tiers{std::pair{jar->getNum1(), jar->getMail1()}, std::pair{jar->getNum2(), jar->getMail2()},
                         std::pair{jar->getNum3(), jar->getMail3()}};
  const std::array rewards{&jar->getAdded_drop1(), &jar->getAdded_drop2(), &jar->getAdded_drop3()};
  // With equal counts the later tier holds, as the client reckons it.
  for (int tier = 2; tier >= 0; --tier) {
    if (tiers[tier].first != done) continue;
    std::optional<Mail> mail = mailOf(static_cast<uint32_t>(tiers[tier].second));
    if (!mail) return;
    mail->clear_attachment();
    for (const std::vector<int>& entry : *rewards[tier]) {
      if (entry.size() < 3) continue;
      msg::Resource& resource = *mail->add_attachment();
      resource.set_type(static_cast<msg::Resource::Type>(entry[0]));
      resource.set_object(static_cast<uint32_t>(entry[1]));
      resource.set_count(static_cast<uint32_t>(entry[2]));
    }
    return deliverMail(call, std::move(*mail));
  }
}

void markIfFinished(saved::Team& team) {
  const uint32_t battles = rules::teamBattlesEach();
  team.set_finished(team.members_size() > 0 && std::ranges::all_of(team.members(), [battles](const auto& member) {
                      return member.progress() >= battles;
                    }));
}

void getTeamInfo(Call& call) {
  team::MessageGetTeamInfoResponse reply;
  listTargets(reply);
  std::optional<saved::Team> found = teamOf(call);
  reply.set_teamid(found ? found->id() : 0);
  if (found) {
    payExtraReward(call, *found);
    describeMembers(call, *found, reply);
    reply.set_target(found->target());
    reply.set_battletime(static_cast<uint64_t>(call.player().data.team_battle().battle_time()));
  }
  call.send(reply);
}

// The battle and its prize boxes.

void enterTeamBattle(Call& call) {
  std::optional<saved::Team> found = teamOf(call);
  require(found.has_value(), battle::eErrorcodeBattle_TeamNotIn);
  const saved::Team::Member& self = *memberOf(*found, call.player().data.id());
  require(self.progress() < rules::teamBattlesEach(), battle::eErrorcodeBattle_TeamTimesOver);
  require(secondsSince(call.player().data.team_battle().battle_time()) >= rules::teamBattleCoolDown(),
          battle::eErrorcodeBattle_TeamCooling);
  const saved::OpenBattle& opened = openJar(call, found->target(), battle::eErrorcodeBattle_TeamInnerError);
  battle::MessageTeamBattleResponse reply;
  dealSeeds(opened, reply);
  *reply.mutable_self() = opened.own();
  call.send(reply);
}

/// Every battle counts and starts the cool-down; a won one opens the jar's prize boxes.
void endTeamBattle(Call& call, const saved::OpenBattle& opened, EnumBattleResult result,
                   battle::MessageBattleResultResponse&) {
  saved::TeamBattle& part = partOf(call.player());
  part.set_battle_time(now());
  part.clear_boxes_given();
  part.set_won_jar(result == EnumBattleResult::Win ? opened.jar() : 0);
  team::MessageNotifyBattleTime started;
  started.set_time(static_cast<uint64_t>(now()));
  call.send(started);

  std::optional<saved::Team> found = teamOf(call);
  if (!found) return;
  saved::Team::Member& self = *memberOf(*found, call.player().data.id());
  self.set_progress(self.progress() + 1);
  markIfFinished(*found);
  save(call, *found);
  team::MessageNotifyBattleTimes fought;
  fought.set_roleid(self.role());
  fought.set_times(self.progress());
  call.send(fought);
  tellOthers(call, *found, fought);
  payExtraReward(call, *found);
}

const ModeEnd teamEnd(EnumBattleType::Team, endTeamBattle);

/// One box of the won battle's jar: the first for nothing, the others for the price of the game options. Each box
/// holds one of the jar's drops, drawn from those not yet given.
void openPrizeBox(Call& call) {
  Player& player = call.player();
  saved::TeamBattle& part = partOf(player);
  const TeambattleJarCfg* jar = jarOf(part.won_jar());
  require(jar != nullptr, team::eErrorcodeTeam_GotOver);
  const auto& drops = jar->getMonster_drop();
  const std::set<uint32_t> given(part.boxes_given().begin(), part.boxes_given().end());
  std::vector<uint32_t> left;
  for (uint32_t place = 0; place < drops.size(); ++place) {
    if (drops[place].size() >= 3 && !given.contains(place)) left.push_back(place);
  }
  require(!left.empty(), team::eErrorcodeTeam_GotOver);
  const uint32_t place = left[static_cast<size_t>(call.world.random(0, static_cast<int>(left.size()) - 1))];
  const std::vector<int>& drop = drops[place];
  const PrizeRes prize{static_cast<CommonResourceType>(drop[0]), static_cast<uint32_t>(drop[1]),
                       static_cast<uint32_t>(drop[2])};
  Goods price;
  if (part.boxes_given_size() > 0) price.push_back(amountOf(Property::Money, rules::teamBoxPrice()));
  part.add_boxes_given(place);
  spendAndGrant(call, {.spend = price, .shortage = team::eErrorcodeTeam_GotNotMoney, .grant = {prize}});
  team::MessageGotRewardResponse reply;
  reply.mutable_reward()->set_type(static_cast<msg::Resource::Type>(drop[0]));
  reply.mutable_reward()->set_object(prize.object);
  reply.mutable_reward()->set_count(prize.count);
  call.send(reply);
}

// The made-up players.

saved::Team::Member inventedMember(World& world, const saved::Team& team) {
  saved::Team::Member member;
  uint64_t roleId = kFirstInvented + team.id() * 8;
  while (std::ranges::any_of(team.members(), [roleId](const auto& other) { return other.role() == roleId; })) ++roleId;
  member.set_role(roleId);
  member.set_invented(true);
  // A name that nobody in the team has.
  std::vector<std::string> free;
  for (const char* name : kInventedNames) {
    if (std::ranges::none_of(team.members(), [name](const auto& other) { return other.name() == name; }))
      free.emplace_back(name);
  }
  member.set_name(free.empty() ? kInventedNames[0]
                               : free[static_cast<size_t>(world.random(0, static_cast<int>(free.size()) - 1))]);
  std::vector<const RoleCfg*> heroes;
  for (const RoleCfg* row : cfgRows<RoleCfg>()) {
    if (row->getOpen()) heroes.push_back(row);
  }
  const RoleCfg* hero =
      heroes.empty() ? nullptr : heroes[static_cast<size_t>(world.random(0, static_cast<int>(heroes.size()) - 1))];
  member.set_hero(hero ? static_cast<uint32_t>(hero->getId()) : 0);
  member.set_level(static_cast<uint32_t>(world.random(20, 40)));
  member.set_star(hero ? static_cast<uint32_t>(hero->getStar()) : 1);
  member.set_quality(static_cast<uint32_t>(world.random(3, 8)));
  member.set_battle_point(static_cast<uint32_t>(world.random(3000, 9000)));
  return member;
}

/// A made-up player joins a team that has waited, and those in it fight now and then, as their cool-down allows.
void stirTeam(Call& call, saved::Team& stirred) {
  bool changed = false;
  const int64_t moment = now();
  for (auto& member : *stirred.mutable_members()) {
    if (!member.invented() || member.progress() >= rules::teamBattlesEach() ||
        rules::difference(moment, member.battle_time()) < rules::teamBattleCoolDown())
      continue;
    member.set_progress(member.progress() + 1);
    member.set_battle_time(moment);
    team::MessageNotifyBattleTimes fought;
    fought.set_roleid(member.role());
    fought.set_times(member.progress());
    call.send(fought);
    tellOthers(call, stirred, fought);
    changed = true;
  }
  if (!stirred.finished() && stirred.members_size() < kTeamSize && moment >= stirred.changed() + kPatience) {
    admit(stirred, inventedMember(call.world, stirred));
    tellMembers(call, stirred);
    changed = true;
  }
  if (!changed) return;
  markIfFinished(stirred);
  save(call, stirred);
}

void stirTeams(World& world) {
  const int today = dayOf(now());
  for (saved::Team& waiting : world.database().loadTeams()) {
    if (waiting.day() != today) continue;
    // Heard by the first member who plays, and through that member's session by the others.
    for (const auto& member : waiting.members()) {
      const Session* session = member.invented() ? nullptr : world.findSession(member.role());
      if (!session || !session->player) continue;
      world.transact(member.role(), [&waiting](Call& call) {
        std::optional<saved::Team> current = call.world.database().loadTeam(waiting.id());
        if (current) stirTeam(call, *current);
      });
      break;
    }
  }
}

}  // namespace

void addTeamRoutes(Routes& routes) {
  routes.add(eMessageTeam_GetTeamInfo_C, getTeamInfo);
  routes.add(eMessageTeam_CreatetTeam_C, createTeam);
  routes.add(eMessageTeam_JoinTeam_C, joinTeam);
  routes.add(eMessageTeam_FastJoinTeam_C, fastJoinTeam);
  routes.add(eMessageTeam_LeaveTeam_C, leaveTeam);
  routes.add(eMessageTeam_SetFormation_C, setFormation);
  routes.add(eMessageTeam_ChooseHero_C, chooseHero);
  routes.add(eMessageTeam_GotReward_C, openPrizeBox);
  routes.add(eMessageBattle_TeamBattle_C, enterTeamBattle);
  routes.onTick.emplace_back(stirTeams);
}

VELMORA_SERVER_ROUTES(addTeamRoutes);

}  // namespace server
