#include "Classes/view/common/BasePanel.h"

#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/button/ImgBtn.h"
#include "engine/core/Services.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr const char* kBarWithPlaque = "common/basepanel_title_bg.png";
constexpr const char* kBarWithoutPlaque = "common/basepanel_title_bar.png";

/// Without a title the bar has no plaque to letter it on.
const char* titleBarFor(const std::string& title) { return title.empty() ? kBarWithoutPlaque : kBarWithPlaque; }

}  // namespace

bool BasePanel::init(const std::string& title, bool showHeader, const std::string& layout) {
  constexpr Options kOptions{.maskOpacity = 100};
  if (!(layout.empty() ? ViewPanel::init(kOptions) : ViewPanel::initWithLxml(layout, kOptions))) return false;

  const Size window = engine::director().getWinSize();
  setContentSize(window);

  background_ = lumo::Image::create("common/basepanel_bg.jpg");
  background_->setPosition(window.width / 2, window.height / 2);
  addChild(background_, -1);
  // A window of another shape than the design shows more than the design: the backdrop grows to fill that too, one
  // picture over the whole window, under which the screens beneath it are left undrawn.
  growToShown(*background_);

  addHeader(title, showHeader);
  addBackButton();
  // A framed window inside the screen may bring a close button of its own, which does what the back button does.
  if (lumo::Widget* close = layout.empty() ? nullptr : findOptional("btn_close")) {
    bindClick(close, [this] { handlerBack(); });
  }
  addContainer();
  return true;
}

void BasePanel::addHeader(const std::string& title, bool shown) {
  const auto [width, height] = getContentSize();

  titleBar_ = lumo::Image::create(titleBarFor(title));
  titleBar_->setAnchorPoint({0.5f, 1});
  titleBar_->setPosition(width / 2, height);
  titleBar_->setVisible(shown);
  // The bar runs across the whole window, however wide, as the back button and the purses stand in its corners: its
  // ends go on sideways beyond the picture.
  extendToShown(*titleBar_, kReachLeft | kReachRight | kCarryOn);
  addChild(titleBar_);

  title_ = lumo::Label::create(title, "kangtingliu", 30);
  title_->setTextColor(Color::kBlack);
  title_->enableOutline(Color::kWhite, 2);
  title_->setPosition(width / 2, height - 30);
  title_->setVisible(shown);
  addChild(title_);
}

void BasePanel::addBackButton() {
  ImgBtn* button = ImgBtn::create();
  button->setId("btn_back");
  button->setSrc("comm1/btn_back_2_a.png");
  button->setSrcDown("comm1/btn_back_2_b.png");
  button->setScaleMode(true);
  button->setScaleModeFactor(0.95f);
  button->setTouchExtend(15);
  bindClick(button, [this] { handlerBack(); });

  const Size size = button->getContentSize();
  button->setPosition(size.width / 2 + 3, getContentSize().height - size.height / 2);
  addChild(button);
  backButton_ = button;
}

bool BasePanel::initFramedBody(const std::string& title, Layout& body, const std::string& bodyLayout) {
  if (!initFramed(title)) return false;
  body = Layout(bodyLayout);
  if (!body.getRoot()) return false;
  placeBody(body.getRoot());
  return true;
}

void BasePanel::placeBody(Node* body, Place place) {
  if (!body) return;
  // The container ends at the bar's foot; bodies keep a small margin below it.
  const Size area = container_->getContentSize();
  const float top = getContentSize().height - kTitleBand;
  if (place == Place::Middle) {
    body->ignoreAnchorPointForPosition(false);
    body->setPosition(area.width * 0.5f, top * 0.5f);
  } else {
    body->setPosition(area.width * 0.5f, top - body->getContentSize().height * 0.5f);
  }
  container_->addChild(body);
}

void BasePanel::addContainer() {
  const Size area{getContentSize().width, getContentSize().height - titleBar_->getContentSize().height};
  container_ = Node::create();
  container_->setAnchorPoint({0.5f, 0.5f});
  container_->setContentSize(area);
  container_->setPosition(area.width / 2, area.height / 2);
  addChild(container_);
}

void BasePanel::setTitle(const std::string& title) {
  title_->setText(title);
  // A screen that names itself once it has opened gets the plaque then; a bar of the screen's own stays.
  const std::string& bar = titleBar_->getSource();
  if (bar == kBarWithoutPlaque || bar == kBarWithPlaque) titleBar_->setSource(titleBarFor(title));
}

void BasePanel::setBgSrc(const std::string& picture) {
  // A name that is no picture file, as some screens pass to do without the backdrop, leaves it empty.
  const bool isPicture = picture.ends_with(".png") || picture.ends_with(".jpg");
  background_->setVisible(isPicture);
  if (!isPicture) return;
  background_->setSource(picture);
  growToShown(*background_);
}

void BasePanel::setBgShown(bool shown) { background_->setVisible(shown); }

void BasePanel::setHeaderBgSrc(const std::string& picture) { titleBar_->setSource(picture); }

void BasePanel::setHeaderOrder(int z) {
  titleBar_->setLocalZOrder(z);
  title_->setLocalZOrder(z);
  backButton_->setLocalZOrder(z);
}

}  // namespace velmora
