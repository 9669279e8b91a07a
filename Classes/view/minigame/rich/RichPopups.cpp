/*
 * Runs the dialogs that interrupt a turn on the dice board: some ask the server for a throw, a
 * jump or a prize, others only show a result. The handlers set up in `init` tie a button to a
 * request and the server's answer to the next step, which is closing the popup, opening a box or
 * playing the chest. Answers are read back from the shared model through `diceBoard()`, so the
 * popups keep little state of their own. Where a hide callback is set, `onExit` passes control
 * back to the caller, whichever way the popup was closed.
 */
#include "Classes/view/minigame/rich/RichPopups.h"

#include "Classes/view/common/reward/PrizeTitle.h"
#include "Classes/view/minigame/rich/RichEvents.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Rich.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/Armature.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kConveyShown = 1.0f;
constexpr uint8_t kLightMask = 100;
constexpr uint8_t kDarkMask = 220;
constexpr float kOkCoolDown = 0.5f;
// Faces run from 1 to this number, and the layout's buttons are looked up as `btn_dice_1` to
// `btn_dice_6`, so the two have to agree.
constexpr uint32_t kDieFaces = 6;
const Color kNoneLeft{255, 36, 36, 255};
const Color kSomeLeft{185, 255, 103, 255};

// The drop event's row of boxes.
constexpr float kDropBoxHeight = 250;
constexpr float kBoxRowY = 130;
constexpr float kNoticeY = -50;
constexpr float kOthersOpenAfter = 1.0f;
// Counted from the server's answer, like `kOthersOpenAfter`. The other boxes start at 1 s and need
// 1.55 s to bring out their prizes, so they finish at about 2.55 s, before a touch may close the
// popup at 3 s. Lengthening the opening in `RichEventDropItem::open` eats into that margin.
constexpr float kClosingAfter = 3.0f;
const Color kNoticeColour{254, 238, 83, 255};
const Color kMissedTint{100, 100, 100, 255};

// The chest's prize list.
constexpr float kPrizeBoxHeight = 250;
constexpr float kPrizeRowY = 120;
constexpr float kPrizeGap = 50;
constexpr Size kPrizeCell{96, 133};

// `width` is the thickness of the outline, not a width at which the text wraps.
lumo::Label* makeLabel(const std::string& text, const char* font, float size, Color ink, Color outline, float width) {
  lumo::Label* label = lumo::Label::create();
  label->setFontName(font);
  label->setFontSize(size);
  label->setTextColor(ink);
  label->enableOutline(outline, width);
  label->setString(text);
  return label;
}

}  // namespace

void RichPopup::onExit() {
  // Once: a popup that comes back to the stage has told its news already.
  if (const auto callback = std::exchange(hideCallback_, nullptr)) callback();
  // The base class comes after the callback, so the callback still runs before the panel's own
  // exit work.
  ViewPanel::onExit();
}

bool RichConveyPanel::init() {
  if (!initPopup("rich/richConvey.xml", {.maskOpacity = kDarkMask, .effect = Effect::None})) return false;
  scheduleOnce("delay_hide", kConveyShown, [this](float) { hide(); });
  return true;
}

bool RichJumpTipsDlg::init() {
  if (!initPopup("rich/richJumpTips.xml", {.maskOpacity = kLightMask})) return false;
  onClick("btn_cancel", [this] { hide(); });
  // This only sends the request. The dialog stays up until the reply handler below hides it, and
  // the cancel button works in the meantime.
  onClick("btn_ok", [] { requests::jumpFloor(); });
  const RichInfo& board = diceBoard();
  // In the order that the jump button uses, which the text is written for.
  setText("text_tips", formatText(richText("tips", "jump_floor"), board.getJumpCostCashNum(), kCoinMarkup,
                                  floorName(static_cast<uint32_t>(board.getJumpFloor()))));
  onReply(eMessageRich_JumpFloor_C, [this](CommData&) { hide(); });
  return true;
}

// The handlers are bound first and face 1 is picked last, so a choice is already marked when the
// player sees the panel and `confirm` has a face to send without a tap on a die.
bool RichCtrlDicePanel::init() {
  if (!initPopup("rich/richCtrlDice.xml", {.maskOpacity = kLightMask})) return false;
  chosen_ = 0;
  onClick("btn_cancel", [this] { hide(); });
  if (auto* ok = find<lumo::Button>("btn_ok")) ok->setCD(kOkCoolDown);
  onClick("btn_ok", [this] { confirm(); });
  for (uint32_t face = 1; face <= kDieFaces; ++face) {
    if (auto* die = find(formatText("btn_dice_%u", face))) die->setTag(static_cast<int>(face));
    onClick(formatText("btn_dice_%u", face), [this, face] { clickDice(face); });
  }
  updateUI();
  clickDice(1);
  return true;
}

void RichCtrlDicePanel::updateUI() {
  RichInfo& board = diceBoard();
  setText("text_free_count", board.getFmtStrFreeCtrlDiceCount());
  // Red when no free die is left, green from one upwards. This is the same limit by which
  // `confirm` decides between throwing and buying.
  setTextColor("text_free_count", board.getFreeCtrlDice() <= 0 ? kNoneLeft : kSomeLeft);
}

// Works like a radio group: the chosen die is disabled, which also keeps it from being tapped
// again, and the others are enabled. `chosen_` changes only when the button of that face exists; a
// value outside 1 to 6 enables all the dice and leaves the earlier choice standing.
void RichCtrlDicePanel::clickDice(uint32_t value) {
  for (uint32_t face = 1; face <= kDieFaces; ++face) {
    auto* die = find(formatText("btn_dice_%u", face));
    if (!die) continue;
    die->setEnabled(face != value);
    if (face != value) continue;
    chosen_ = value;
    if (auto* frame = find("slt_frame")) {
      const Size faceSize = die->getContentSize();
      const Size frameSize = frame->getContentSize();
      // Half the difference in size centres the frame on the die, provided both positions name the
      // same lower-left corner. A die 80 wide with a frame 100 wide gives (80 - 100) * 0.5 = -10,
      // so the frame sticks out 10 on either side.
      frame->setPosition(die->getPosition() +
                         Vec2{(faceSize.width - frameSize.width) * 0.5f, (faceSize.height - frameSize.height) * 0.5f});
    }
  }
}

// The movement name goes into the model before the request leaves, so it is in place by the time
// the answer is handled. The panel closes at once and does not wait for that answer.
void RichCtrlDicePanel::sendCheatDice() {
  diceBoard().setDiceMovementName("CtrlDice_point_");
  requests::throwDie(chosen_);
  hide();
}

// With a free die the throw goes out directly; otherwise the buy dialogue comes first and the
// throw is sent from its callback.
void RichCtrlDicePanel::confirm() {
  RichInfo& board = diceBoard();
  if (board.getFreeCtrlDice() >= 1) return sendCheatDice();
  int price = 0, bought = 0, most = 0;
  // This call also fills `price`, `bought` and `most`, so it has to come before `Buy`, which uses
  // all three.
  const std::string text = board.getFmtStrBuyCtrlDice(price, bought, most);
  // The buy dialogue can outlast this panel. The weak handle turns a late confirmation into
  // nothing instead of a call on a destroyed object.
  const engine::WeakHandle<RichCtrlDicePanel> self(this);
  BuyMgr::getInstance()->Buy(
      BuyMgr::BuyType::Buy, Lang::get("view", "buy", "label", "rich"), text,
      [self] {
        if (const auto popup = self.lock()) popup->sendCheatDice();
      },
      price, BuyMgr::TimesType::Residue, std::max(bought, 0), most);
}

// Only the sign of `value` matters here: above 0 the popup announces a gain, and 0 or less takes
// the wording and picture of a loss.
bool RichEventCoinPanel::init(int value) {
  if (!initPopup("rich/richEventCoin.xml", {.maskOpacity = kLightMask})) return false;
  onClick("btn_throw", [] { requests::throwCoinDie(); });
  setText("text_title", richText("tips", value > 0 ? "throw_add" : "throw_sub"));
  setImage("icon_dice", value > 0 ? "rich_2/icon_dice_3.png" : "rich_2/icon_dice_4.png");
  // Hiding leads to `RichPopup::onExit`, which is how the board learns that the throw is over.
  onReply(eMessageRich_ThrowDice_C, [this](CommData&) { hide(); });
  // A refused throw leaves a way out: a touch beside the popup closes it, and the turn goes on without a prize.
  onRefusal(eMessageRich_ThrowDice_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    setCloseOutside(true);
  });
  return true;
}

bool RichEventDropItem::init(CommonResourceType type) {
  if (!Box::init()) return false;
  opened_ = false;
  icon_ = nullptr;
  const bool item = type == CommonResourceType::Item;
  // Any other type gives an empty box that is still valid: it has no pictures, no effect and no
  // touch. The part pointers stay null, which is why `setColor` and `open` check each of them.
  if (!item && type != CommonResourceType::Property) return true;
  closed_ = lumo::Image::create(item ? "rich_2/prize_box_closed.png" : "rich_2/prize_prop_box_closed.png");
  openedPicture_ = lumo::Image::create(item ? "rich_2/prize_box_opend.png" : "rich_2/prize_prop_box_opend.png");
  closed_->ignoreAnchorPointForPosition(true);
  addWidget(closed_, 1);
  // The box takes the size of its closed picture. This has to happen before `centreOf` is used,
  // here for the effect and later in `loadData` for the icon.
  setContentSize(closed_->getContentSize());
  openedPicture_->ignoreAnchorPointForPosition(true);
  openedPicture_->setVisible(false);
  addWidget(openedPicture_, 2);
  armature_ = Armature::create("ui_effect/commonBox/data.xml", false);
  armature_->setPosition(centreOf(*this));
  armature_->setVisible(false);
  // The layers from back to front are the closed box at 1, the opened box at 2, the prize icon at
  // 3 and the effect at 4, so the effect plays over the prize.
  addWidget(armature_, 4);
  setTouchEnabled(true);
  return true;
}

void RichEventDropItem::setColor(const Color& color) {
  Box::setColor(color);
  for (lumo::Widget* part : {static_cast<lumo::Widget*>(closed_), static_cast<lumo::Widget*>(openedPicture_), icon_}) {
    if (part) part->setColor(color);
  }
}

void RichEventDropItem::loadData(const PrizeRes& prize) {
  // The first prize stays: a box that already has its icon ignores further calls.
  if (icon_) return;
  // The icon of a drop shows no tips.
  icon_ = makeRewardIcon(prize, {.tips = TipsType::None});
  if (!icon_) return;
  icon_->ignoreAnchorPointForPosition(false);
  icon_->setPosition(centreOf(*this));
  icon_->setVisible(false);
  addWidget(icon_, 3);
  // The icon is made after the box may have been tinted. `showPrize` greys a missed box first and
  // loads its prize second, so the colour has to be taken over here.
  icon_->setColor(getColor());
}

// Call `loadData` first, or the box opens without showing a prize. `opened_` is set at once, not
// at the end of the animation, so a tap during the opening is already turned away by
// `onBoxClicked`.
void RichEventDropItem::open(bool animated) {
  opened_ = true;
  // The moment the opened picture appears; the later parts are timed from it. When animated, the
  // shaking takes 0.5 s and the pause 0.2 s, so the closed box fades from 0.7 to 0.8 s and the
  // opened one comes in at 0.75 s, in the middle of the fade. The effect follows at 0.85 s and the
  // icon at 1.45 s.
  const float x = animated ? 0.75f : 0.05f;
  if (closed_) {
    if (animated) {
      closed_->runAction(act::sequence(act::rotateTo(0.05f, 23), act::rotateTo(0.09f, -11), act::rotateTo(0.09f, 18),
                                       act::rotateTo(0.12f, -25), act::rotateTo(0.1f, 19), act::rotateTo(0.05f, 0),
                                       act::delay(0.2f), act::fadeOut(0.1f), act::hide()));
    } else {
      closed_->runAction(act::sequence(act::fadeOut(0.1f), act::hide()));
    }
  }
  if (openedPicture_) {
    // The picture is made fully transparent before it is shown; otherwise it would flash at full
    // strength ahead of its fade-in.
    openedPicture_->runAction(act::sequence(act::delay(x), act::fadeTo(0, 0), act::show(), act::fadeIn(0.1f)));
  }
  if (armature_) {
    armature_->runAction(act::sequence(act::delay(x + 0.1f), act::show(),
                                       act::call([armature = armature_] { armature->play("Box_open"); })));
  }
  if (icon_) {
    // The icon shrinks to a tenth while still hidden, then rises by 50 and grows to full size
    // within 0.1 s, as if it jumped out of the box.
    icon_->runAction(act::sequence(act::delay(x + 0.7f), act::scaleTo(0, 0.1f), act::show(),
                                   act::spawn(act::moveBy(0.1f, {0, 50}), act::backOut(act::scaleTo(0.1f, 1)))));
  }
}

bool RichEventDropPanel::init(uint32_t eventId) {
  if (!CommonResult::init("art_label/congratulations.png", kDropBoxHeight, 0, ExitType::Custom, 0, true)) return false;
  chosen_ = -1;
  // The popup starts out impossible to close by touch. A refusal, an event without boxes, or the
  // end of the prize display lifts this.
  closingBlocked_ = true;
  eventId_ = eventId;
  onReply(eMessageRich_OpenBox_C, [this](CommData&) { showPrize(); });
  // A refused box (a full bag), or one whose answer the connection took, leaves the choice open, and the popup may be
  // closed without a prize.
  onRefusal(eMessageRich_OpenBox_C, [this](CommData& refusal) {
    closingBlocked_ = false;
    toastIfRefused(&refusal);
  });
  return true;
}

// Lays out one box for each entry in the event's configured list; a missing configuration row
// counts as no entries. A box's position in `boxes_` is also the index sent to the server and the
// index of its prize in the answer, so the order must stay the same in all three.
void RichEventDropPanel::showData(lumo::Box* box) {
  content_ = box;
  const FindEventCfg* event = cfgRow<FindEventCfg>(static_cast<int>(eventId_));
  const size_t count = event ? CfgUtil::readIntList2(event->getValue()).size() : 0;
  const float width = box->getContentSize().width;
  notice_ = makeLabel(Lang::get("view", "teamwar", "label", "notice"), "yuanti", 20, kNoticeColour, {0, 0, 0, 255}, 2);
  notice_->setPosition({width * 0.5f, kNoticeY});
  box->addWidget(notice_, "label_notice");
  for (size_t i = 0; i < count; ++i) {
    RichEventDropItem* item = RichEventDropItem::create(CommonResourceType::Item);
    item->setTag(static_cast<int>(i));
    item->ignoreAnchorPointForPosition(false);
    // Splits the width into equal shares and puts each box in the middle of its own. Three boxes
    // on a width of 600 stand at 100, 300 and 500.
    item->setPosition({width / static_cast<float>(count) * (static_cast<float>(i) + 0.5f), kBoxRowY});
    item->setTouchCallfunc([this, i](lumo::Widget*, lumo::TouchType type) {
      if (type == lumo::TouchType::Click) onBoxClicked(static_cast<unsigned>(i));
    });
    box->addWidget(item, formatText("prize_box_%u", static_cast<unsigned>(i)));
    boxes_.push_back(item);
  }
  if (count == 0) closingBlocked_ = false;  // nothing to choose: the popup only waits to be closed
}

void RichEventDropPanel::onBoxClicked(unsigned index) {
  if (index >= boxes_.size() || boxes_[index]->getOpened()) return;
  // One box a row: from the tap that asks for it, no other goes out, after its answer too, unless it is refused.
  if (!choose(eMessageRich_OpenBox_C, [index] { return requests::openPrizeBox(index); })) return;
  // Recorded only once the request is accepted, so a further tap cannot change which box
  // `showPrize` opens. After a refusal the next tap overwrites it.
  chosen_ = static_cast<int>(index);
  // An earlier refusal may have allowed closing; with a new request under way the popup has to
  // stay until the answer.
  closingBlocked_ = true;
}

void RichEventDropPanel::showPrize() {
  const std::vector<PrizeRes> prizes = diceBoard().getBoxList();
  // One prize a box, in box order; a box without one stays shut, and a prize without a box is left out.
  const auto chosen = static_cast<size_t>(std::max(chosen_, 0));
  if (chosen < boxes_.size() && chosen < prizes.size()) {
    boxes_[chosen]->loadData(prizes[chosen]);
    boxes_[chosen]->open(true);
  }
  // The list is captured by value, so the boxes opened a second later show the same prizes as this
  // answer, whatever the model holds by then.
  scheduleOnce("delay_open_box", kOthersOpenAfter, [this, prizes, chosen](float) {
    for (size_t i = 0; i < prizes.size() && i < boxes_.size(); ++i) {
      if (i == chosen) continue;
      boxes_[i]->setTouchEnabled(false);
      boxes_[i]->setColor(kMissedTint);
      boxes_[i]->loadData(prizes[i]);
      boxes_[i]->open(true);
    }
  });
  if (notice_) {
    notice_->setVisible(false);
    // The team battle's prize popup has its own line under the shared key; the board says where a touch leads here.
    notice_->setString(Lang::get("view", "rich", "label", "exit_tips"));
    // The hint and the permission to close arrive together at the end of the delay, so the text
    // never invites a touch that would be ignored.
    notice_->runAction(
        act::sequence(act::delay(kClosingAfter), act::show(), act::call([this] { closingBlocked_ = false; })));
  } else {
    closingBlocked_ = false;
  }
}

void RichEventDropPanel::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  CommonResult::onTouchEnded(touch, event);
  if (!closingBlocked_) hide();
}

// This class derives from `CommonResult` and not from `RichPopup`, so it repeats the one-time
// callback itself. Emptying the member before the call keeps a second exit from reporting again.
void RichEventDropPanel::onExit() {
  if (const auto callback = std::exchange(hideCallback_, nullptr)) callback();
  CommonResult::onExit();
}

bool RichTerminalBoxPanel::init() {
  if (!initPopup("rich/richTerminalBox.xml", {.maskOpacity = kLightMask, .effect = Effect::None})) return false;
  if (auto* flare = find<Armature>("anim_flar")) flare->play("ItemUpgrade");
  setShown("anim_open", false);
  onClick("btn_box", [] { requests::drawTerminalGift(); });
  onReply(eMessageRich_DrawTerminalGift_C, [this](CommData&) {
    auto* opening = find<Armature>("anim_open");
    // Without the opening effect there is no movement whose end could be awaited, so the prizes
    // are shown straight away.
    if (!opening) return opened();
    opening->setVisible(true);
    opening->setEnabled(false);
    // Set before `play`, so the end of the movement finds its handler. Only `Complete` goes on to
    // the prizes; the other movement events are ignored.
    opening->setMovementEventCallfunc([this](Armature* armature, Armature::MovementEventType type, const std::string&) {
      if (type != Armature::MovementEventType::Complete) return;
      armature->setVisible(false);
      opened();
    });
    opening->play("Box_open");
  });
  // A refused draw (a full bag) leaves a way out: a touch beside the chest closes it without a prize.
  onRefusal(eMessageRich_DrawTerminalGift_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    setCloseOutside(true);
  });
  return true;
}

// Replaces the chest with the list of prizes. After `hide()` nothing here uses this panel's
// members: the prizes come from the shared model. No callback is handed over, so closing the list
// triggers nothing further.
void RichTerminalBoxPanel::opened() {
  hide();
  if (RichTerminalBoxPrizePanel* prizes = RichTerminalBoxPrizePanel::create()) {
    prizes->show();
    prizes->loadData(diceBoard().getBoxList(), nullptr);
  }
}

bool RichTerminalBoxPrizePanel::init() {
  return CommonResult::init("rich_2/text_3.png", kPrizeBoxHeight, 0, ExitType::Button, 0, true);
}

// `showData` builds the row from `prizes_`, so the prizes have to be handed over before it runs.
void RichTerminalBoxPrizePanel::loadData(std::vector<PrizeRes> prizes, std::function<void()> hideCallback) {
  prizes_ = std::move(prizes);
  hideCallback_ = std::move(hideCallback);
}

void RichTerminalBoxPrizePanel::showData(lumo::Box* box) {
  const Size size = box->getContentSize();
  lumo::Box* title = addPrizeHeading(*box, richText("label", "prize_title"), 0, kPrizeCell.height / 3).plate;
  // Here the flowers and the caption stand on the plate's middle line.
  const float middle = title->getContentSize().height * 0.5f;
  for (lumo::Widget* part : title->getWidgetChildren()) part->setY(middle);

  auto* row = lumo::HBox::create();
  row->setGap(kPrizeGap);
  row->setHAlign(lumo::HAlign::Middle);
  for (const PrizeRes& prize : prizes_) {
    lumo::Widget* icon = makeRewardIcon(prize);
    // A prize for which no icon can be made gets no cell, so it leaves no gap in the row.
    if (!icon) continue;
    lumo::Box* cell = lumo::Box::create();
    cell->setContentSize(kPrizeCell);
    icon->ignoreAnchorPointForPosition(false);
    icon->setAnchorPoint({0.5f, 1});
    icon->setPosition({kPrizeCell.width * 0.5f, kPrizeCell.height});
    cell->addWidget(icon);
    // An item is named beneath its icon, a long name on two lines rather than in the room of its neighbours.
    if (lumo::Label* name = prize.type == CommonResourceType::Item ? makeRewardName(prize, 18) : nullptr) {
      // Neighbouring cells are 96 + 50 = 146 apart from centre to centre. A name may be 138 wide,
      // which goes beyond its cell but still leaves 8 between two full-width names.
      name->setDimensions(kPrizeCell.width + kPrizeGap - 8, 0);
      name->setHorizontalAlignment(engine::TextHAlign::Center);
      name->ignoreAnchorPointForPosition(false);
      name->setAnchorPoint({0.5f, 0});
      name->setPosition({kPrizeCell.width * 0.5f, 0});
      cell->addWidget(name);
    }
    row->addWidget(cell);
  }
  // The row spans the whole box, so the middle alignment centres the cells however many there are.
  row->setContentSize({size.width, kPrizeCell.height});
  row->ignoreAnchorPointForPosition(false);
  row->setPosition({size.width * 0.5f, kPrizeRowY});
  box->addWidget(row);
}

void RichTerminalBoxPrizePanel::onExit() {
  if (const auto callback = std::exchange(hideCallback_, nullptr)) callback();
  CommonResult::onExit();
}

}  // namespace velmora
