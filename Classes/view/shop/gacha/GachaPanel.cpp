/*
 * Switches between the grid of pools and a draw screen that takes its place. Entering asks the
 * server how the pools stand, and its reply fills the grid; until then a property change, a new
 * day or a resized window leaves the grid alone. A pool's button calls lotteryFunc, which goes
 * through changePanel to the draw screen, and that screen's callback comes back the same way.
 */
#include "Classes/view/shop/gacha/GachaPanel.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/vo/shop/ShopVO.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/shop/gacha/GachaField.h"
#include "Classes/view/shop/gacha/GachacDetail.h"
#include "Classes/view/shop/store/ShopPanel.h"

namespace velmora {
namespace {

constexpr size_t kMostPoolsInView = 3;
/// The pool that the newcomer draws from.
constexpr unsigned kGuidedPool = 1;

}  // namespace

bool GachaPanel::init() {
  if (!initFramed({})) return false;
  body_ = Layout("gacha/gacha.xml");
  if (!body_.getRoot()) return false;
  addChild(body_.getRoot());
  bindPools();
  // load and spreadPools use the grid without a check, so a layout that has none must fail here.
  if (!pools_.get()) return false;

  // A guide allows no way out to the side.
  const bool unguided = !NewbieMgr::getInstance()->isRunning();
  if (WealthLayer* wealth = WealthLayer::addTo(this, WealthLayer::kUsual, 0)) wealth->m_addEnabled = unguided;
  body_.onClick("btn_shop", [] { ViewMgr::getInstance()->open<ShopPanel>(ShopType::Gacha); });
  body_.setUsable("btn_shop", unguided);

  // The guide points at a button inside a cell, so the grid is filled before guideToPool looks for
  // it.
  onReply(eMessageRole_GachaInfo_C, [this](CommData&) {
    load();
    guideToPool();
  });
  onReply(eMessageRole_PropChange_S, [this](CommData&) {
    if (loaded_) load();
  });
  return true;
}

void GachaPanel::bindPools() {
  const auto createField = [this] {
    GachaField* field = GachaField::create();
    if (!field) return field;
    field->setFocusBlurEffect(GachaField::FocusBlurEffect::None);
    field->setCallFunc(std::bind_front(&GachaPanel::lotteryFunc, this));
    return field;
  };
  // Cell i shows the link id of row i, so the pools stand in the order of the config table.
  pools_ = GridBinder(body_, "item_gridview");
  pools_.cells<GachaField>([] { return cfgRows<GachaLinkCfg>().size(); }, createField,
                           [](GachaField& field, unsigned i) { field.load(cfgRows<GachaLinkCfg>()[i]->getLinkid()); });
}

void GachaPanel::onEnter() {
  BasePanel::onEnter();
  ask([] { return requests::getGachaInfo(); });
  guide::complete(guide::kRecruit, RecruitStep::kEnter);
}

void GachaPanel::onCrossDay() {
  if (loaded_) pools_.fresh();
}

void GachaPanel::onWindowResized(Size before) {
  BasePanel::onWindowResized(before);
  if (loaded_) spreadPools();
}

void GachaPanel::load() {
  loaded_ = true;
  spreadPools();
  lumo::GridView& grid = *pools_.get();
  grid.setSorptionMode(true);
  pools_.arrows("btn_arrow_left", "btn_arrow_right", grid.getColumnCnt()).load();
}

void GachaPanel::spreadPools() {
  lumo::GridView& grid = *pools_.get();
  const auto columns = static_cast<uint16_t>(std::min(cfgRows<GachaLinkCfg>().size(), kMostPoolsInView));
  // Three cells of 300 in a width of 1220 leave 320, and a share of 320 / 8 = 40. Cells too wide
  // for the panel give 0 instead of a negative spacing, and the + 2 keeps the divisor above zero
  // even without rows.
  const float room = std::max(getContentSize().width - columns * grid.getCellSize().width, 0.0f);
  grid.setRowCnt(1);
  grid.setHSpacing(lumo::GridView::spacingOf(room / (2 * columns + 2)));
  grid.setColumnCnt(columns);
}

void GachaPanel::guideToPool() const {
  const auto* field = pools_.cellAt<GachaField>(kGuidedPool);
  guide::show(guide::kRecruit, RecruitStep::kChoosePool, field ? field->getBuyOneButton() : nullptr);
}

void GachaPanel::changePanel(PanelType face, uint32_t gachaId, DrawMethod method) {
  const bool drawing = face == PanelType::Draw;
  if (drawing && !drawScreen_) {
    drawScreen_ = GachacDetail::create();
    drawScreen_->setCallFunc([this] { changePanel(PanelType::Pools); });
    drawScreen_->ignoreAnchorPointForPosition(true);
    addChild(drawScreen_);
  }
  face_ = face;
  body_.setShown("box_gridview", !drawing);
  // A change to the pools may come before the first draw, when there is no draw screen yet.
  if (drawScreen_) drawScreen_->setVisible(drawing);
  if (!drawing) return;

  drawScreen_->load(gachaId, method);
  guide::show(guide::kRecruit, RecruitStep::kDrag);
}

void GachaPanel::handlerBack() {
  if (face_ == PanelType::Draw) {
    // The guide is asked first because abandon has an effect: it cancels a release that is still
    // waiting, which must not happen while the guide keeps the player here.
    if (!NewbieMgr::getInstance()->isRunning() && drawScreen_->abandon()) changePanel(PanelType::Pools);
    return;
  }
  guide::complete(guide::kRecruit, RecruitStep::kLeave);
  hide();
}

}  // namespace velmora
