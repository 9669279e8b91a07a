/*
 * Runs the escort's hub as a small stack of views: the main view, the ship over it and the chest
 * over the ship, with current_ naming the one in front. The panel loads once the model holds its
 * data, either at once on entering or when the replies have completed it. From then on a tick
 * reads the countdown and, when the cargo has arrived, opens the ship and the chest without a
 * click. Server notices and the buttons move between the same views, and the back button undoes
 * one step at a time.
 */
#include "Classes/view/modes/escort/EscortPanel.h"
#include "Classes/view/modes/escort/EscortParts.h"

#include <utility>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Escort.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/RulePanel.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/modes/escort/EscortDetail.h"
#include "Classes/view/modes/escort/EscortIntro.h"
#include "Classes/view/modes/escort/FreshShip.h"
#include "Classes/view/modes/escort/PrizeBox.h"
#include "engine/core/Services.h"
#include "escort.pb.h"

namespace velmora {
namespace {

constexpr float kPanelCountdownSeconds = 0.1f;
// Above the header's 50, so that the intro also covers the back button.
constexpr int kIntroZ = 100;
constexpr int kHeaderZ = 50;  // above the ship and the chest, so that the back button steps back from them
constexpr int kRulesOfTheEscort = 4;
constexpr Color kAtSeaColor{61, 255, 253};

std::string labelPanel(const char* key) { return Lang::get("view", "escort", "label", key); }

}  // namespace

bool EscortPanel::init() {
  if (!initFramed(Lang::get("view", "title", "label", "escort"))) return false;
  setBgSrc("escort/bg.jpg");
  escortparts::addNightSky(*this);
  layout_ = Layout("escort/escort.xml");
  mainView_ = layout_.getRoot();
  if (!mainView_) return false;
  // Hidden until load() runs, so that no counts show before the model has them.
  mainView_->setVisible(false);
  addChild(mainView_);
  setHeaderOrder(kHeaderZ);
  escortButton_ = layout_.find<ArtFontBtn>("btn_escort");
  layout_.onClick("btn_escort", [this] { clickEscort(); });
  layout_.onClick("btn_rob", [this] { clickRob(); });
  layout_.onClick("btn_record", [] { ViewMgr::getInstance()->showPanel(PanelType::EscortRecordList); });
  layout_.onClick("btn_rule", [] { RulePanel::open(kRulesOfTheEscort); });

  const auto loadWhenComplete = [this](CommData&) {
    // Two replies fill the model and either may come last; the one that finds it complete loads
    // the panel.
    if (!escort().getUpdateStatus()) return;
    load();
  };
  onReply(eMessageEscort_GetEscortInfo_C, loadWhenComplete);
  onReply(eMessageEscort_GetCargoInfo_C, loadWhenComplete);
  onNotice(eMessageEscort_StartEscort_S, [this](CommData&) {
    escort().setRobbedTimes(0);
    // Also starts the tick again, which updateCountDown stops while no ship is at sea.
    load();
    openEscortDetail();
  });
  onNotice(eMessageEscort_GetReward_S, [this](CommData&) {
    // Lets the next arrival open the chest by itself again.
    prizeBoxOpen_ = false;
    if (escortButton_) escortButton_->setText(labelPanel("btn_escort1"));
  });
  onNotice(eMessageEscort_NotifyRobTimes_S, [this](CommData&) { updateRobText(); });

  if (NotifyMgr::getInstance()->isNewOpenfunc(ViewFunc::Escort) && !escort().getUpdateStatus()) showIntro();
  return true;
}

void EscortPanel::showIntro() {
  EscortIntro* intro = EscortIntro::create();
  if (!intro) return;
  const Size window = engine::director().getWinSize();
  // The intro's own followWindow sets its position only once it has a parent, so the first
  // position has to come from here.
  intro->setPosition({window.width * 0.5f, window.height * 0.5f});
  addChild(intro, kIntroZ);
  intro->setCallfunc([intro] { intro->removeFromParent(); });
  intro->play();
}

void EscortPanel::onEnter() {
  BasePanel::onEnter();
  if (escort().getUpdateStatus()) {
    load();
  } else {
    ask([] { return requests::getEscortInfo(); });  // the replies load the panel
  }
}

void EscortPanel::load() {
  // A load can come while the ship or the chest is in front, on a new day for instance; the main
  // view then stays hidden beneath them.
  mainView_->setVisible(current_ == nullptr || current_ == mainView_);
  if (current_ == nullptr) current_ = mainView_;
  updateCountDown();
  // Scheduled after the direct call, which may have unscheduled it. With no ship at sea the tick
  // therefore runs once more and then stops itself.
  schedule("update_time", kPanelCountdownSeconds, [this](float) { updateCountDown(); });
  updateRobText();
}

void EscortPanel::updateCountDown() {
  const EscortInfo& model = escort();
  std::string left;
  if (model.countdown(left)) {
    layout_.setText("escrot_text", left);
    layout_.setTextColor("escrot_text", kAtSeaColor);
    if (escortButton_) escortButton_->setText(labelPanel("btn_escort2"));
    layout_.setImage("img_escort_status", "escort/escort_01.jpg");
    return;
  }
  layout_.setImage("img_escort_status", "escort/escort.jpg");
  // With the countdown over, a status other than 0 means a cargo whose reward is still to be
  // taken, and 0 means none under way.
  if (escortButton_) escortButton_->setText(labelPanel(model.getStatus() != 0 ? "btn_escort3" : "btn_escort1"));
  updateEscortText();
  unschedule("update_time");
  // prizeBoxOpen_ stays set after the player steps back from the chest. Without it, the load() on
  // the way back to the main view would throw the chest open again at once.
  if (model.getStatus() == 0 || prizeBoxOpen_) return;
  if (current_ == mainView_) {
    openEscortDetail();
    openPrizeBox();
  } else if (current_ == detail_) {
    openPrizeBox();
  }
}

void EscortPanel::updateEscortText() {
  const int daily = EscortInfo::getCanEscortTimes();
  const uint32_t done = escort().getEscortTimes();
  layout_.setText("escrot_text", rules::leftOfTotal(done, daily));
  // The limit is an int and the count unsigned. A plain comparison would convert the int, so that
  // -1 became 4294967295; the std::cmp functions compare the true values.
  layout_.setTextColor("escrot_text", getColorWithBool(std::cmp_not_equal(done, daily)));
}

void EscortPanel::updateRobText() {
  const int daily = EscortInfo::getCanRobTimes();
  const uint32_t done = escort().getRobTimes();
  layout_.setText("rob_text", rules::leftOfTotal(done, daily));
  layout_.setTextColor("rob_text", getColorWithBool(std::cmp_not_equal(done, daily)));
}

// The order of the tests matters: a ship at sea shows its voyage, an arrived one its chest as
// well, and only without either do the day's voyages count. With a limit of 3, a count of 2 opens
// the preparation and a count of 3 gives the toast.
void EscortPanel::clickEscort() {
  const EscortInfo& model = escort();
  std::string left;
  if (model.countdown(left)) {
    openEscortDetail();
  } else if (model.getStatus() != 0) {
    openEscortDetail();
    openPrizeBox();
  } else if (std::cmp_less(model.getEscortTimes(), EscortInfo::getCanEscortTimes())) {
    if (FreshShip* fresh = FreshShip::create()) ViewMgr::getInstance()->showPanel(fresh);
  } else {
    ToastView::Toast(Lang::get("view", "escort", "tips", "notEnoughEssort"));
  }
}

void EscortPanel::clickRob() {
  if (std::cmp_less(escort().getRobTimes(), EscortInfo::getCanRobTimes())) {
    ViewMgr::getInstance()->showPanel(PanelType::EscortDetect);
  } else {
    ToastView::Toast(Lang::get("view", "escort", "tips", "notEnoughRob"));
  }
}

void EscortPanel::openEscortDetail() {
  // The view is built on first use and kept; later openings refresh it through showAll().
  if (detail_) {
    detail_->showAll();
  } else {
    detail_ = EscortDetail::create();
    if (!detail_) return;
    detail_->ignoreAnchorPointForPosition(true);
    addChild(detail_);
  }
  mainView_->setVisible(false);
  detail_->setVisible(true);
  current_ = detail_;
}

void EscortPanel::openPrizeBox() {
  // No cargo, no chest. The callers open the ship first, because both stepping back and finishing
  // the chest make detail_ the current view.
  if (escort().getStatus() == 0) return;
  if (prizeBox_) {
    prizeBox_->load();
  } else {
    prizeBox_ = PrizeBox::create();
    if (!prizeBox_) return;
    prizeBox_->ignoreAnchorPointForPosition(true);
    addChild(prizeBox_);
    prizeBox_->setFinishFunc([this] {
      if (current_ == prizeBox_) current_ = detail_;  // unless the player has stepped back already
    });
  }
  prizeBox_->setVisible(true);
  current_ = prizeBox_;
  prizeBoxOpen_ = true;
}

void EscortPanel::handlerBack() {
  // Before the first load current_ and the views are all null and would compare equal, so the
  // second test is needed to let an early back press close the panel.
  if (current_ == detail_ && detail_) {
    detail_->setVisible(false);
    current_ = mainView_;
    // Shows the main view again and brings its counts and countdown up to date.
    load();
  } else if (current_ == prizeBox_ && prizeBox_) {
    prizeBox_->setVisible(false);
    current_ = detail_;
  } else {
    hide();
  }
}

void EscortPanel::onCrossDay() {
  load();
  if (detail_) detail_->onCrossDay();
}

}  // namespace velmora
