/*
 * Shows the prize boxes of a won team battle and plays the opening of the chosen one. showData
 * lays out the boxes, a click sends the request and notes the box in selected_, and the reply
 * makes showPrize open that box and reveal the rewards one after another. busy_ holds the popup
 * open meanwhile: it starts true, and the last reward shown, an empty reward, a refusal or the
 * lack of boxes clears it. Only then does a touch leave for the team battle.
 */
#include "Classes/view/modes/teamwar/TeamwarFightWinPanel.h"

#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/battle/display/result/ResultUtil.h"
#include "Classes/comm/requests/Team.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/Armature.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr int kRowTag = 256;
constexpr int kHintTag = 257;
/// The band holds the boxes with their prices; the prize row and the exit hint stand below it. The table keeps two
/// boxes a jar at most, which is all that the band has room for.
constexpr float kBandHeight = 250;
constexpr float kRaised = 70;
// The boxes stand side by side at x = 310 and 650.
constexpr float kFirstBoxX = 310;
constexpr float kBoxStep = 340;
constexpr float kBoxesY = 160;
constexpr float kRowY = -90;
constexpr float kHintY = -190;
// These times count from the reply and leave the opening of the box room to finish, which takes a
// little under a second. Three rewards appear at 2.1, 2.2 and 2.3 seconds, and the exit hint
// follows at 2.4.
constexpr float kHeadingAt = 2.0f;
constexpr float kFirstEntryAt = 2.1f;
constexpr float kEntryStep = 0.1f;
constexpr engine::Color kExitColour{254, 238, 83};

std::string teamwarLabel(const char* key) { return Lang::get("view", "teamwar", "label", key); }

void showAfter(engine::Node* node, float seconds, std::function<void()> then = nullptr) {
  // The node is hidden at once, so it cannot be seen during the delay. The callback is part of the
  // node's own action: stopping the node's actions or removing the node drops it too.
  node->setVisible(false);
  node->runAction(act::sequence(act::delay(seconds), act::show(), act::call([then = std::move(then)] {
                                  if (then) then();
                                })));
}

lumo::Widget* prizeEntry(const PrizeRes& prize) {
  lumo::Box* entry = lumo::Box::create();
  entry->setContentSize({100, 130});
  lumo::Widget* icon = makeRewardIcon(prize);
  // Without an icon the empty box is still returned, because the caller needs a node to place in
  // the row and to carry the callback that ends the wait.
  if (!icon) return entry;
  icon->setSwallowTouch(true);
  entry->addWidget(icon);
  icon->setPercentX(50);
  icon->setTop(0);
  // An item is named beneath its icon; a property's icon says what it is.
  if (prize.type == CommonResourceType::Item) {
    lumo::Label* name = makeRewardName(prize, 20);
    entry->addWidget(name);
    name->setPercentX(50);
    name->setBottom(0);
  }
  return entry;
}

}  // namespace

bool TeamwarFightWinPrizeItem::init(CommonResourceType type) {
  if (!lumo::Box::init()) return false;
  const bool props = type == CommonResourceType::Property;
  closed_ = lumo::Image::create(props ? "rich_2/prize_prop_box_closed.png" : "rich_2/prize_box_closed.png");
  open_ = lumo::Image::create(props ? "rich_2/prize_prop_box_opend.png" : "rich_2/prize_box_opend.png");
  closed_->ignoreAnchorPointForPosition(true);
  open_->ignoreAnchorPointForPosition(true);
  // The opened picture lies above the closed one and the effect above both, so each stage covers
  // the one before it.
  closed_->setZ(1);
  addWidget(closed_);
  // The box takes the size of its closed picture, and the effect is centred on that size by
  // percentages further down.
  setContentSize(closed_->getContentSize());
  open_->setZ(2);
  open_->setVisible(false);
  addWidget(open_);

  costIcon_ = lumo::Image::create("comm1/icon_soul.png");
  costIcon_->setId("img_cost");
  costIcon_->setScale(0.58f);
  costIcon_->setPosition({67, -24});
  // The price stays hidden until showCost gets more than 0.
  costIcon_->setVisible(false);
  addWidget(costIcon_);
  costLabel_ = lumo::Label::create("", "yuanti", 20);
  costLabel_->setId("text_cost");
  costLabel_->setAnchorPoint({0, 0.5f});
  costLabel_->setTextColor(engine::Color::kWhite);
  costLabel_->setPosition({90, -24});
  costLabel_->setVisible(false);
  addWidget(costLabel_);

  opening_ = Armature::create("ui_effect/commonBox/data.xml");
  opening_->setZ(4);
  opening_->setVisible(false);
  addWidget(opening_);
  opening_->setPercentX(50);
  opening_->setPercentY(50);

  setTouchEnabled(true);
  setSwallowTouch(true);
  return true;
}

void TeamwarFightWinPrizeItem::open(bool animated) {
  // This is set before the animation runs, so further clicks on the box are turned away at once
  // and showPrize already counts it as opened when it hands out the prices.
  opened_ = true;
  float wait = 0.05f;
  if (animated) {
    // The shaking takes 0.5 seconds, the pause 0.2 and the fade 0.1. Starting at 0.75, the opened
    // picture appears halfway through that fade, which leaves no gap between the two.
    wait = 0.75f;
    closed_->runAction(act::sequence(act::rotateTo(0.05f, 23), act::rotateTo(0.09f, -11), act::rotateTo(0.09f, 18),
                                     act::rotateTo(0.12f, -25), act::rotateTo(0.1f, 19), act::rotateTo(0.05f, 0),
                                     act::delay(0.2f), act::fadeOut(0.1f), act::hide()));
  } else {
    closed_->runAction(act::sequence(act::fadeOut(0.1f), act::hide()));
  }
  // The fade-out of no length makes the picture transparent before it is shown; without it the
  // picture would flash up in full and then fade in.
  open_->runAction(act::sequence(act::delay(wait), act::fadeOut(0), act::show(), act::fadeIn(0.1f)));
  opening_->runAction(
      act::sequence(act::delay(wait + 0.1f), act::show(), act::call([this] { opening_->play("Box_open"); })));
}

void TeamwarFightWinPrizeItem::showCost(int cost) {
  // A cost of 0 hides icon and number together, which is how an opened box loses its price.
  costIcon_->setVisible(cost > 0);
  costLabel_->setVisible(cost > 0);
  costLabel_->setText(std::to_string(cost));
}

bool TeamwarFightWinPanel::init() {
  // With the custom exit, leaving is decided in this class's onTouchEnded.
  if (!CommonResult::init("teamwar/text_fight_win.png", kBandHeight, 0, ExitType::Custom, kRaised)) return false;
  onReply(eMessageTeam_GotReward_C, [this](CommData&) { showPrize(); });
  onRefusal(eMessageTeam_GotReward_C, [this](CommData& data) {
    // The refused box stays closed and no reward will come to end the wait, so the popup is
    // released here.
    busy_ = false;
    toastIfRefused(&data);
  });
  return true;
}

void TeamwarFightWinPanel::showData(lumo::Box* box) {
  content_ = box;
  const TeambattleJarCfg* jar = cfgRow<TeambattleJarCfg>(static_cast<int>(teamwar().getTarget()));
  // A target without a row in the jar table counts as one without boxes.
  const size_t count = jar ? jar->getMonster_drop().size() : 0;
  for (size_t i = 0; i < count; ++i) {
    TeamwarFightWinPrizeItem* prize = TeamwarFightWinPrizeItem::create(CommonResourceType::Item);
    const int index = static_cast<int>(i);
    prize->setTag(index);
    prize->setId("box_prize");
    prize->setPosition({kFirstBoxX + kBoxStep * static_cast<float>(i), kBoxesY});
    prize->setTouchCallfunc([this, index](lumo::Widget*, lumo::TouchType type) {
      if (type == lumo::TouchType::Click) onBoxClicked(index);
    });
    box->addWidget(prize);
    boxes_.push_back(prize);
  }
  // A box must be chosen before the popup can be left; without boxes there is nothing to wait for.
  if (boxes_.empty()) busy_ = false;
  // Until then the hint's place tells what to do.
  if (!boxes_.empty()) {
    lumo::Label* pick = lumo::Label::create(teamwarLabel("pick_tips"), "yuanti", 20);
    pick->setTextColor(kExitColour);
    pick->enableOutline(engine::Color::kBlack, 2);
    pick->setTag(kHintTag);
    box->addWidget(pick);
    pick->setPosition({box->getContentSize().width * 0.5f, kHintY});
  }
}

void TeamwarFightWinPanel::onBoxClicked(int index) {
  // A second box waits until the first is answered: the request goes once.
  if (index < 0 || index >= static_cast<int>(boxes_.size()) || boxes_[index]->getOpened()) return;
  // When the request does not go out, the selection and the busy state stay as they were.
  if (!requests::openTeamPrizeBox()) return;
  selected_ = index;
  busy_ = true;
}

void TeamwarFightWinPanel::showPrize() {
  // A reply that arrives before the content exists or before a box was chosen has nothing to open.
  if (!content_ || selected_ < 0 || selected_ >= static_cast<int>(boxes_.size())) return;
  const auto price = static_cast<int>(rules::teamBoxPrice());
  boxes_[selected_]->open(true);

  auto* row = dynamic_cast<lumo::HBox*>(content_->getChildByTag(kRowTag));
  if (!row) {
    row = lumo::HBox::create();
    row->setContentSize({830, 130});
    row->setTag(kRowTag);
    row->setPosition({content_->getContentSize().width * 0.5f, kRowY});
    row->setHAlign(lumo::HAlign::Left);
    row->setVAlign(lumo::VAlign::Middle);
    row->setGap(10);
    content_->addWidget(row);
  }
  // The row is found again by its tag and reused, so it holds the latest box's rewards only.
  row->removeAllWidget();

  lumo::Label* heading = lumo::Label::create(teamwarLabel("prize_tips"), "yuanti", 24);
  heading->setTextColor(engine::Color::kWhite);
  heading->enableOutline(engine::Color::kBlack, 2);
  row->addWidget(heading);
  showAfter(heading, kHeadingAt);

  const std::vector<PrizeRes>& prizes = teamwar().getPrizeList();
  float at = kFirstEntryAt;
  for (size_t i = 0; i < prizes.size(); ++i) {
    lumo::Widget* entry = prizeEntry(prizes[i]);
    row->addWidget(entry);
    const bool last = i + 1 == prizes.size();
    showAfter(entry, at, [this, last] {
      // The popup may be left from the moment the last reward is visible.
      if (last) busy_ = false;
    });
    at += kEntryStep;
  }
  // With no rewards there is no last entry to end the wait.
  if (prizes.empty()) busy_ = false;

  // One hint, shown again after each reward.
  auto* exit = dynamic_cast<lumo::Label*>(content_->getChildByTag(kHintTag));
  if (!exit) {
    exit = lumo::Label::create(teamwarLabel("exit_tips"), "yuanti", 20);
    exit->setTextColor(kExitColour);
    exit->enableOutline(engine::Color::kBlack, 2);
    exit->setTag(kHintTag);
    content_->addWidget(exit);
    exit->setPosition({content_->getContentSize().width * 0.5f, kHintY});
  }
  // The label found by the tag can be the one from showData that asks the player to pick a box, so
  // its text is changed to the exit hint. Stopping its actions keeps a delay from an earlier
  // reward from showing it too soon.
  exit->setString(teamwarLabel("exit_tips"));
  exit->stopAllActions();
  showAfter(exit, at);

  // The opened boxes get 0 and so show no price; the closed ones now show what the next opening
  // costs.
  for (TeamwarFightWinPrizeItem* box : boxes_) box->showCost(box->getOpened() ? 0 : price);
}

void TeamwarFightWinPanel::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  CommonResult::onTouchEnded(touch, event);
  // The check for hiding keeps a second touch during the closing from switching the scene twice.
  if (busy_ || isHiding()) return;
  hide();
  ResultUtil::showOverEmptyScene(PanelType::Teamwar);
}

}  // namespace velmora
