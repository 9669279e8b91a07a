/*
 * Plays battle animations on two typed roles. load reads the fields and starts loading both
 * armatures, and handlerLoad builds the display objects once progress reaches 1. chooseSkill then
 * stores a skill and opens the settings, and attack queues the left role's actions. The events
 * those actions raise come back to onAttackRhythm, which has the right role react blow by blow.
 * The typed values, the skill list and the blow counter live in one static state that these steps
 * share and that outlives the scene.
 */
#include "Classes/view/devscenes/BattleDisplayTest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Widget.h"

namespace velmora {
namespace {

constexpr std::array kEffects = {
    "battle_effect/stigma/data.xml",      "battle_effect/pursueeffect/data.xml",  "battle_effect/guardCircle/data.xml",
    "battle_effect/goldballDie/data.xml", "battle_effect/beenAtkEffect/data.xml", "battle_effect/actionEffect/data.xml",
    "battle_effect/buffot/data.xml",      "battle_effect/buffnot/data.xml",
};

/// The left role's movements, by button.
struct Movement {
  std::string_view button;
  RoleAction action;
};
// handlerButton searches this table by widget id, so a new movement needs only an entry here and a
// button of that id.
constexpr std::array kMovements = {
    Movement{"btnStandby", RoleAction::Standby},     Movement{"btnNormalAtk", RoleAction::Attack},
    Movement{"btnSpAtk", RoleAction::SpellAttack},   Movement{"btnPurAtk", RoleAction::PursueAttack},
    Movement{"btnExtra1", RoleAction::Extra1Attack}, Movement{"btnExtra2", RoleAction::Extra2Attack},
    Movement{"btnExtra3", RoleAction::Extra3Attack}, Movement{"btnDie", RoleAction::Die},
    Movement{"btnJump1", RoleAction::Jump1},         Movement{"btnJump2", RoleAction::Jump2},
    Movement{"btnJump3", RoleAction::Jump3},         Movement{"btnJump4", RoleAction::Jump4},
    Movement{"btnLying1", RoleAction::Lying1},       Movement{"btnLying2", RoleAction::Lying2},
    Movement{"btnLying3", RoleAction::Lying3},       Movement{"btnLying4", RoleAction::Lying4},
    Movement{"btnRetreat1", RoleAction::Retreat1},   Movement{"btnRetreat2", RoleAction::Retreat2},
    Movement{"btnRetreat3", RoleAction::Retreat3},   Movement{"btnDisable1", RoleAction::Disabled1},
};

constexpr std::string_view kSkillButton = "btnAttack";
// The buttons are "btnAttack1" to "btnAttack5".
constexpr int kSkillButtons = 5;
constexpr float kSlowMotion = 0.2F;

/// A typed decimal integer; anything else is 0.
int readInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const char* begin = text.data();
  while (begin != end && *begin == ' ') ++begin;
  // from_chars accepts a minus sign but neither leading spaces nor a plus, so both are skipped by
  // hand.
  if (begin != end && *begin == '+') ++begin;
  // Parsing stops at the first character that is no digit, so "12ab" gives 12; an empty field,
  // plain letters or a number too large for an int give 0.
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
  return value;
}

EnumRoleType roleType(int typed) { return typed == 0 ? EnumRoleType::Hero : EnumRoleType::Monster; }

// An empty result means the role has no display row; load checks for it before it loads anything.
std::string armatureOf(int roleId, int typed) {
  const RoledisplayCfg* display = BattleUtil::getDisplayCfg(static_cast<uint32_t>(roleId), roleType(typed));
  return display ? "animate/" + display->getBattle_avatar() : std::string();
}

}  // namespace

BattleDisplayState& battleDisplayState() {
  static BattleDisplayState state;
  return state;
}

BattleDisplayTest::~BattleDisplayTest() {
  // The callback goes first, so a load still under way cannot call into a scene that is gone.
  ArmatureLoader::getInstance()->removeCallfuncForTarget(this);
  // A path is listed once for each load, so loading the same role twice also unloads it twice.
  for (const std::string& path : held_) ArmatureLoader::getInstance()->unload(path);
}

bool BattleDisplayTest::init() {
  if (!initWithLxml("test/rain.xml")) return false;
  for (const char* effect : kEffects) {
    // The full path is kept because unload must be given the same string as load.
    held_.push_back(lumo::LumoMgr::getInstance()->getAnimFullPath(effect));
    ArmatureLoader::getInstance()->load(held_.back());
  }
  CfgMgr::getInstance()->parse();
  return true;
}

void BattleDisplayTest::onExit() {
  // Slow motion belongs to this scene alone.
  engine::director().setTimeScale(1.0F);
  ViewScene::onExit();
}

void BattleDisplayTest::handlerButton(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !button) return;
  const std::string& id = button->getId();
  BattleDisplayState& state = battleDisplayState();
  if (id == "btnLoad") return load();
  if (id == "btnClose") return setShown("boxSet", false);
  if (id == "btnAttackGo") return attack();
  // Exactly one character may follow the prefix: "btnAttack3" gives '3' - '0' = 3. Any other last
  // character falls outside 1 to 5 and does nothing.
  if (id.starts_with(kSkillButton) && id.size() == kSkillButton.size() + 1) {
    const int number = id.back() - '0';
    if (number >= 1 && number <= kSkillButtons) chooseSkill(number);
    return;
  }
  BattleDO* left = left_;
  BattleDO* right = right_;
  // Everything from here on acts on a role, so these buttons do nothing until both have been
  // created.
  if (!left || !right) return;
  for (const Movement& movement : kMovements) {
    // The cast drops playAnim's result, as this handler returns nothing.
    if (movement.button == id) return void(left->playAnim(movement.action));
  }
  // The numbers are the z orders from handlerLoad: 2 keeps the left role in front, 1 puts the
  // right one behind.
  if (id == "btnRecoverLeft") return recover(left, 2);
  if (id == "btnRecoverRight") {
    recover(right, 1);
    // recover resets only the display object. Without this line the next attack would still treat
    // the right role as pursued.
    state.rightPursue = 0;
    return;
  }
  // An empty or unreadable field gives 0, which matches neither buff button's condition, so the
  // click has no effect.
  if (id == "btnAddBuff" && typedBuff() > 0) return right->showBuff(static_cast<uint32_t>(typedBuff()), 1, 0);
  if (id == "btnRemoveBuff" && typedBuff() > 0) return right->hideBuff(static_cast<uint32_t>(typedBuff()));
  if (id == "btnGetSp") return left->getSp(lumo::MathUtil::random(1, 9999));
  if (id == "btnCure") return right->cure(lumo::MathUtil::random(1, 9999));
  if (id == "btnShowGuardCircle") return left->showGuardEffect(lumo::MathUtil::random(1, 2));
  if (id == "btnHideGuardCircle") return left->showGuardEffect(0);
  if (id == "btnShowAngryReady") return left->switchAngryEffect(true);
  if (id == "btnHideAngryReady") return left->switchAngryEffect(false);
}

void BattleDisplayTest::chooseSkill(int number) {
  BattleDisplayState& state = battleDisplayState();
  if (static_cast<int>(state.skillList.size()) < number) {
    ToastView::Toast("there is no skill:" + std::to_string(number) + " !", 1.0F);
    return;
  }
  // Buttons count from 1 and the list from 0. The index outlives this list, which load may replace
  // with a shorter one, so attack and onAttackRhythm check it again.
  state.skillIdx = number - 1;
  setShown("boxSet", true);
}

int BattleDisplayTest::typedBuff() const { return readInt(fieldText("txtBuffId")); }

void BattleDisplayTest::load() {
  BattleDisplayState& state = battleDisplayState();
  state.leftRoleId = readInt(fieldText("txtLeftId"));
  state.leftRoleType = readInt(fieldText("txtLeftType"));
  // An empty field reads as 0 and is raised to slot 1; a number above the last slot is lowered to
  // it.
  state.leftPos = std::clamp(readInt(fieldText("txtLeftPos")), 1, kLastSlot);
  state.rightRoleId = readInt(fieldText("txtRightId"));
  state.rightRoleType = readInt(fieldText("txtRightType"));
  state.rightPos = std::clamp(readInt(fieldText("txtRightPos")), 1, kLastSlot);
  // Id 0 stands for a field left empty or unreadable. The state has already been overwritten by
  // then, even though the load stops here.
  if (state.leftRoleId == 0 || state.rightRoleId == 0) {
    ToastView::Toast("Please complete all of the textfields!", 1.0F);
    return;
  }
  std::optional<std::vector<int>> skills = testSkillsOf(state.leftRoleId, state.leftRoleType);
  // No value means that the role has no table row; an empty list passes, and the role then has no
  // skill to choose.
  if (!skills) {
    ToastView::Toast(state.leftRoleType == 0 ? "Left Hero do not exsit!" : "Left Monster do not exsit!", 1.0F);
    return;
  }
  state.skillList = std::move(*skills);

  const std::vector<std::string> files = {armatureOf(state.leftRoleId, state.leftRoleType),
                                          armatureOf(state.rightRoleId, state.rightRoleType)};
  if (files[0].empty() || files[1].empty()) {
    ToastView::Toast(files[0].empty() ? "Left role has no display row!" : "Right role has no display row!", 1.0F);
    return;
  }
  // The paths are noted before the load starts, so the destructor gives them back even if the
  // scene closes halfway.
  held_.insert(held_.end(), files.begin(), files.end());
  IndicatorView::ShowIndicator("");
  // The last argument names this scene as the callback's target, which is what the destructor uses
  // to remove it.
  ArmatureLoader::getInstance()->loadAsync(
      files, 1, [this](float progress) { handlerLoad(progress); }, this);
}

void BattleDisplayTest::handlerLoad(float progress) {
  // Earlier progress reports are ignored; the roles are built only when both armatures are in.
  if (progress < 1.0F) return;
  IndicatorView::HideIndicator();
  setShown("boxInit", false);
  const BattleDisplayState& state = battleDisplayState();
  lumo::Widget* field = find("boxRole");
  if (!field) return;
  BattleDO* left = BattleDO::create(static_cast<uint32_t>(state.leftRoleId), roleType(state.leftRoleType),
                                    BattleSide::Own, state.leftPos, true);
  BattleDO* right = BattleDO::create(static_cast<uint32_t>(state.rightRoleId), roleType(state.rightRoleType),
                                     BattleSide::Enemy, state.rightPos, true);
  // The handles are set further down, so if either role fails, neither is used.
  if (!left || !right) return;
  field->addChild(left, 2);
  left->pushAction({BattleDO::kEnter, {}, {}});
  // Only the left role reports its rhythm, since only it attacks.
  left->setAttackRhythmCallback([this](const std::string& event) { onAttackRhythm(event); });
  field->addChild(right, 1);
  right->pushAction({BattleDO::kEnter, {}, {}});
  left_ = left;
  right_ = right;
  setShown("lv2", true);
  setShown("lv3", true);
}

void BattleDisplayTest::attack() {
  BattleDisplayState& state = battleDisplayState();
  BattleDO* left = left_;
  BattleDO* right = right_;
  // Blows are counted from 0 for each attack, and onAttackRhythm finds the last one by this count.
  state.atkIdx = 0;
  state.attack.newPursue = readInt(fieldText("txtPursue"));
  state.attack.die = readInt(fieldText("txtDie")) != 0;
  state.attack.hit = readInt(fieldText("txtHit")) != 0;
  // This field reads the other way round from the others: 0 or empty means that the pursue state
  // ends by itself. An empty hit field, by contrast, means a miss.
  state.attack.autoDone = readInt(fieldText("txtAutoDone")) == 0;
  setShown("boxSet", false);
  if (!left || !right || state.skillIdx >= static_cast<int>(state.skillList.size())) return;

  const int skill = state.skillList[static_cast<size_t>(state.skillIdx)];
  const StructSkillInfo info = BattleUtil::getSkillInfo(static_cast<uint32_t>(state.leftRoleId),
                                                        static_cast<uint32_t>(skill), roleType(state.leftRoleType));
  // The order of these calls is the order of the show: skill name, wind-up, rush, blows, return.
  // Index 1 adds the spell wind-up and an anger change after the blows, index 2 the pursue
  // wind-up, and other skills neither.
  left->pushAction({BattleDO::kSkillBubble, {skill}, {}});
  if (state.skillIdx == 2) left->pushAction({BattleDO::kPrePursue, {}, {}});
  if (state.skillIdx == 1) left->pushAction({BattleDO::kPreSpell, {}, {}});
  left->pushAction({BattleDO::kRush, {skill, static_cast<int>(BattleSide::Enemy), right->getSlot(), 1}, {}});
  left->pushAction({BattleDO::kAttack, {}, info.movement});
  if (state.skillIdx == 1) left->pushAction({BattleDO::kAngry, {0}, {}});
  left->pushAction({BattleDO::kGoBack, {}, {}});
  // Slow motion left over from an earlier attack ends here.
  engine::director().setTimeScale(1.0F);
}

void BattleDisplayTest::onAttackRhythm(const std::string& event) {
  BattleDisplayState& state = battleDisplayState();
  BattleDO* right = right_;
  if (!right) return;
  if (event.starts_with("atk")) {
    if (state.skillIdx >= static_cast<int>(state.skillList.size())) return;
    const auto skill = static_cast<uint32_t>(state.skillList[static_cast<size_t>(state.skillIdx)]);
    const EnumRoleType type = roleType(state.leftRoleType);
    const StructSkillInfo info = BattleUtil::getSkillInfo(static_cast<uint32_t>(state.leftRoleId), skill, type);
    const RoledisplayCfg* display = BattleUtil::getDisplayCfg(static_cast<uint32_t>(state.leftRoleId), type);
    // A left role without a display row attacks with display id 0.
    const auto displayId = static_cast<uint32_t>(display ? display->getId() : 0);
    // With a hit count of 3 the counter runs 0, 1, 2, and blow 2 brings the typed outcome. The
    // skill info is looked up again for each blow, so nothing but the state has to last between
    // events.
    const TestBlow blow = reactToBlow(state.atkIdx, info.hitCount, state.attack, state.rightPursue);
    playBlow(*right, blow, state.attack, displayId, skill);
    // The state is stored before the next event, so a later blow or the jump below sees what this
    // one left behind.
    state.rightPursue = blow.pursueAfter;
    if (blow.bubble) {
      const int chance = lumo::MathUtil::random(0, 100);
      right->bubbleDamage(lumo::MathUtil::random(-10000, -1), chance > 50);
    }
    ++state.atkIdx;
  } else if (event == "preAtkJump" && state.rightPursue == 1) {
    // The slow motion lasts until the next attack is queued or the scene exits.
    engine::director().setTimeScale(kSlowMotion);
    right->jumpDownMiddle();
  }
}

void BattleDisplayTest::recover(BattleDO* role, int z) {
  // Queued actions go first, or they could move the role again after it is put back.
  role->clearAction();
  role->setVisible(true);  // a pursue may have left it out of sight
  role->setPosition(role->getOriginPosition());
  role->setLocalZOrder(z);
  role->actAndStandby(RoleAction::Standby);
  role->clearBuff();
}

}  // namespace velmora
