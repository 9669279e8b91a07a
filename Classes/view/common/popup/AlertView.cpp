/*
 * Shows one shared popup for every alert, filled anew for each call with a size, a text or a node,
 * and last the question itself. An answer is only noted when a button is tapped; the callback
 * hears of it after the closing animation has ended. The popup gives up its shared place as soon
 * as it starts to close, so an alert raised from the callback does not take over the one that is
 * finishing.
 */
#include "Classes/view/common/popup/AlertView.h"

#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/SharedPopup.h"

namespace velmora {
namespace {

constexpr Size kAlertSize{450, 170};
constexpr float kAlertPopSeconds = 0.1f;

}  // namespace

void AlertView::Alert(const std::string& message, int tag, bool showCancel, Callback callback,
                      const std::string& okText) {
  Alert(std::string(), message, tag, showCancel, std::move(callback), okText);
}

void AlertView::Alert(const std::string& title, const std::string& message, int tag, bool showCancel, Callback callback,
                      const std::string& okText) {
  AlertView* alert = SharedPopup<AlertView>::get();
  if (!alert) return;
  // The size is set even for plain text, because the shared popup may still have the size of an
  // earlier alert.
  alert->setSize(kAlertSize.width, kAlertSize.height);
  alert->setContent(message);
  alert->ask(title, tag, showCancel, std::move(callback), okText);
}

void AlertView::Alert(Node* content, int tag, bool showCancel, Callback callback, const std::string& okText) {
  Alert(std::string(), content, tag, showCancel, std::move(callback), okText);
}

void AlertView::Alert(const std::string& title, Node* content, int tag, bool showCancel, Callback callback,
                      const std::string& okText) {
  Alert(kAlertSize.width, kAlertSize.height, title, content, tag, showCancel, std::move(callback), okText);
}

void AlertView::Alert(float width, float height, const std::string& title, Node* content, int tag, bool showCancel,
                      Callback callback, const std::string& okText) {
  AlertView* alert = SharedPopup<AlertView>::get();
  if (!alert) return;
  alert->setSize(width, height);
  alert->setNode(content);
  alert->ask(title, tag, showCancel, std::move(callback), okText);
}

bool AlertView::init() {
  if (!initWithLxml("widget/alert_tips.xml", {.modalType = ModalType::Alert})) return false;
  // The other methods use this box unchecked, so a layout without it makes `init` fail.
  contentBox_ = find("box_content");
  onClick("btn_positive", [this] { handlerPositive(true); });
  onClick("btn_negative", [this] { handlerPositive(false); });
  return contentBox_ != nullptr;
}

// Everything is set before `show`. When the popup was still unanswered, this overwrites its
// callback and tag, and the earlier caller is never told.
void AlertView::ask(const std::string& title, int tag, bool showCancel, Callback callback, const std::string& okText) {
  setTitle(title);
  switchNegative(showCancel);
  setCallfunc(std::move(callback));
  setTag(tag);
  setPositiveText(okText);
  show();
}

void AlertView::setSize(float width, float height) {
  if (lumo::Widget* area = find("boxMain")) area->setContentSize({width, height});
  // Read after the content area has been resized, so that the panel takes the size of the root as
  // it is now. Nodes already in the box are then centred again.
  setContentSize(getUIReader()->getRootWidget()->getContentSize());
  for (const Handle<Node>& child : contentBox_->getChildren()) child->setPosition(centreOf(*contentBox_));
}

void AlertView::setContent(const std::string& message) {
  setShown("desc_text", true);
  contentBox_->setVisible(false);
  setText("desc_text", message);
}

void AlertView::setNode(Node* content) {
  // Emptying the box could release the last reference to the node; this handle keeps it until it
  // is added again.
  const Handle<Node> alive = content;  // it may be in the box already
  setShown("desc_text", false);
  contentBox_->setVisible(true);
  contentBox_->removeAllChildren();
  if (!content) return;

  content->ignoreAnchorPointForPosition(false);
  content->setPosition(centreOf(*contentBox_));
  contentBox_->addChild(content);
}

void AlertView::setTitle(const std::string& title) {
  setText("title", title.empty() ? Lang::get("view", "alert_view", "label", "title") : title);
}

void AlertView::setPositiveText(const std::string& text) {
  if (!text.empty()) setText("btn_positive", text);
}

void AlertView::handlerPositive(bool confirmed) {
  // A tap on cancel while the popup closes after OK leaves `confirmed_` true.
  if (isHiding()) return;  // the first answer stands
  confirmed_ = confirmed;
  hide();
}

void AlertView::onShowAnimate() {
  setVisible(true);
  setScale(0.1f);
  // `backOut` carries the scale slightly past 1 before it settles.
  runTransition(
      act::sequence(act::backOut(act::scaleTo(kAlertPopSeconds, 1)), act::call([this] { onShowComplete(); })));
}

void AlertView::onHideAnimate() {
  SharedPopup<AlertView>::forget(this);
  runTransition(act::sequence(act::backIn(act::scaleTo(kAlertPopSeconds, 0.2f)), act::hide(),
                              act::call([this] { onHideComplete(); })));
}

void AlertView::onHideComplete() {
  // Keeps the alert alive to the end of this method, since the members are still used after the
  // base class has finished the hiding.
  const Handle<AlertView> alive = this;
  ViewPanel::onHideComplete();
  contentBox_->removeAllChildren();
  setText("desc_text", "");
  // The flag is cleared as it is read, so one confirmation calls the callback at most once.
  // Cancelling leaves it false, and nothing is called.
  if (std::exchange(confirmed_, false) && callback_) callback_(alertTag_);
}

void AlertView::onExit() {
  // The alert can leave the scene without a closing animation, so its shared place is given up
  // here too.
  SharedPopup<AlertView>::forget(this);
  ViewPanel::onExit();
}

}  // namespace velmora
