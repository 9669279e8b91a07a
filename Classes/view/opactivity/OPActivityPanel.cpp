/*
 * Runs the event panel: a menu of events on one side and the page of the selected event on the
 * other. Two things must happen before the menu loads, in either order: the opening animation ends
 * and the server's list arrives. Each sets its flag, then tries to load the menu and open the
 * pending event, and only the later one gets through. Selecting a row replaces the page in the
 * content box, while exchange and reward notices only refresh the menu.
 */
#include "Classes/view/opactivity/OPActivityPanel.h"

#include "Classes/base/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/opactivity/OPAProtocol.h"
#include "lumo/lxml/ParamUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

/// The banner of an event that is only announced, whatever its own.
constexpr int kForecastBanner = 1;
constexpr Color kForecastOutline{0, 91, 154, 255};
constexpr int kTitleOutline = 2;

// The list belongs to the event info and is read afresh on each use, so an index is only
// meaningful against the list as it stands at that moment.
const std::vector<const OperationTimeCfg*>& shownList() { return opActivities().getOAShowList(); }

}  // namespace

// A row of the menu.

bool OpactivityLeftItem::init() { return initWithLxml("op_activity/left_item.xml"); }

const OperationTimeCfg* OpactivityLeftItem::row() const { return cfgRow<OperationTimeCfg>(activityId_); }

void OpactivityLeftItem::load(int activityId) {
  activityId_ = activityId;
  const OperationTimeCfg* event = row();
  // Without a row for the id, the cell keeps what it showed before.
  if (!event) return;
  setText("labelTitle", event->getName());
  const int banner = event->getCorner_back();
  // A corner number below 1 means no banner. An event with banner 3 shows picture 3 while it runs,
  // but picture 1 and the forecast text while it is only announced.
  if (banner >= 1) {
    auto* label = find<lumo::Label>("labelBanner");
    const bool announced = opActivities().isInForecastTime(static_cast<uint32_t>(activityId));
    setImage("imgBannerBg", "op_activity/banner_" + std::to_string(announced ? kForecastBanner : banner) + ".png");
    setText("labelBanner", announced ? Lang::get("view", "operation", "label", "forecast") : event->getCorner_name());
    if (label) {
      label->setTextColor(engine::Color::kWhite);
      label->enableOutline(announced ? kForecastOutline : engine::Color{0, 0, 0}, 1);
    }
  }
  setShown("imgBannerBg", banner >= 1);
  setShown("labelBanner", banner >= 1);
  setShown("red_tips", opActivities().isRedPoint(static_cast<uint32_t>(activityId)));
}

void OpactivityLeftItem::onSelected(bool selected) {
  setShown("imgBgA", !selected);
  setShown("imgBgB", selected);
  if (auto* title = find<lumo::Label>("labelTitle")) {
    title->setTextColor(lumo::ParamUtil::readColor4B(selected ? "#a43e00" : "#ffffff"));
    title->enableOutline(lumo::ParamUtil::readColor4B(selected ? "#fff7d9" : "#432000"), kTitleOutline);
  }
  if (selected && row()) {
    // The click is recorded before the red point is read again, so the tip shows the state after
    // the visit.
    opActivities().doClickMainMenu(static_cast<uint32_t>(activityId_));
    setShown("red_tips", opActivities().isRedPoint(static_cast<uint32_t>(activityId_)));
  }
}

// The panel.

OPActivityPanel* OPActivityPanel::create(int firstActivity) { return engine::make<OPActivityPanel>(firstActivity); }

bool OPActivityPanel::init(int firstActivity) {
  if (!initFramedBody("", body_, "op_activity/main.xml")) return false;
  WealthLayer::addCentredTo(this, 56);

  menu_ = GridBinder(body_, "gvMenu");
  // handlerSelect uses the content box without a check, so the panel refuses to open when the
  // layout lacks it.
  if (!menu_.get() || !body_.find("boxContent")) return false;
  menu_
      .cells<OpactivityLeftItem>([] { return shownList().size(); },
                                 [](OpactivityLeftItem& cell, unsigned i) {
                                   const OperationTimeCfg* event = rules::elementOr(shownList(), i, nullptr);
                                   cell.load(event ? event->getId() : 0);
                                 })
      .keepSelection()
      .onClick([this](unsigned i) { handlerSelect(i); });

  onReply(eMessageOperation_GetOperationInfo_C, [this](CommData&) {
    // The flag has to be set first, because the two calls below do nothing until isReady() holds.
    // With no event pending, the front of the list becomes the one to open; an id given earlier
    // keeps its priority.
    dataReady_ = true;
    if (pendingId_ <= 0 && !shownList().empty()) pendingId_ = shownList().front()->getId();
    loadActivityList(false);
    showAssignActivity();
  });
  // The pages draw and exchange; the menu only follows their red tips.
  for (const MsgID taken : {eMessageOperation_DrawLevelupRewards_S, eMessageOperation_CollectExchange_S,
                            eMessageOperation_DrawArenaRankRewards_S}) {
    onNotice(taken, [this](CommData&) {
      // The red points are worked out again before the refresh, since the cells read them as they
      // are redrawn.
      opActivities().checkRedPointAll();
      loadActivityList(true);
    });
  }
  // The panel is neither shown nor supplied with data yet, so this only stores the id as pending.
  if (firstActivity != 0) selectedActivity(firstActivity);
  return true;
}

void OPActivityPanel::onEnter() {
  BasePanel::onEnter();
  ask([] { return requests::getOperationInfo(); });
}

void OPActivityPanel::onShowComplete() {
  BasePanel::onShowComplete();
  shown_ = true;
  loadActivityList(false);
  showAssignActivity();
}

void OPActivityPanel::selectedActivity(int activityId) {
  // Once the panel is ready the event opens at once; before that, a later call replaces the id of
  // an earlier one.
  if (isReady()) {
    exeSelectActivity(activityId);
  } else {
    pendingId_ = activityId;
  }
}

void OPActivityPanel::showAssignActivity() {
  // The request waits for the menu, which waits for both the show and the server's list.
  if (!isReady() || pendingId_ <= 0) return;
  exeSelectActivity(pendingId_);
  // Clearing the id keeps a later call from opening the same event again, even if it was not on
  // the list.
  pendingId_ = 0;
}

void OPActivityPanel::loadActivityList(bool fresh) {
  if (!isReady()) return;
  // A fresh redraws the rows after a change to their red tips; a load is used when the list itself
  // may have changed.
  if (fresh) {
    menu_.fresh();
  } else {
    menu_.load();
  }
}

void OPActivityPanel::exeSelectActivity(int activityId) {
  const auto& events = shownList();
  const auto found = std::ranges::find_if(
      events, [activityId](const OperationTimeCfg* event) { return event->getId() == activityId; });
  if (found == events.end()) return;
  const auto index = static_cast<unsigned>(found - events.begin());
  // The menu's selection and the page are set separately, so both calls are needed to keep the
  // marked row and the open page together.
  menu_.select(static_cast<int>(index));
  handlerSelect(index);
}

void OPActivityPanel::handlerSelect(unsigned index) {
  const OperationTimeCfg* event = rules::elementOr(shownList(), index, nullptr);
  if (!event) return;
  body_.setText("labelTitle", event->getName());
  lumo::Widget* content = body_.find("boxContent");
  // The page is attached with addChild, not as a widget, so both kinds of content are cleared
  // before the next one goes in.
  content->removeAllWidget();
  content->removeAllChildren();
  selectedId_ = event->getId();
  OPAProtocol* page =
      OPAProtocol::createActivity(static_cast<OPAType>(event->getType()), static_cast<unsigned>(event->getId()));
  // An event whose page can't be made still has its title shown and its id kept as selected, above
  // an empty box.
  if (!page) return;
  page->ignoreAnchorPointForPosition(true);
  content->addChild(page);
}

}  // namespace velmora
