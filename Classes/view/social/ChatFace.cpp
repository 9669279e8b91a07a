/*
 * Lets the player pick a chat face from a grid with one cell for each FaceCfg row. Show creates
 * the popup, hands it the callback and opens it; a click reports the face's position in those
 * rows, not an id, and closes the popup.
 */
#include "Classes/view/social/ChatFace.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SystemRecords.h"

namespace velmora {
namespace {

constexpr float kPressedScale = 0.95f;

}  // namespace

bool ChatFaceCell::init() { return initWithLxml("chat/chatFaceCell.xml"); }

void ChatFaceCell::updateCell(unsigned index) {
  const auto& faces = cfgRows<FaceCfg>();
  // A position past the last row leaves the picture untouched.
  if (index < faces.size()) setImage("img_face", "res/" + faces[index]->getFace());
}

void ChatFaceCell::onFocus() { setScale(kPressedScale); }

void ChatFaceCell::onBlur() { setScale(1.0f); }

void ChatFace::Show(ClickedCallfunc clicked) {
  ChatFace* picker = create();
  if (!picker) return;
  // init clears the callback, so it is set once the popup has been created.
  picker->setCallfuncClicked(std::move(clicked));
  picker->show();
}

bool ChatFace::init() {
  if (!initPopup("chat/chatFace.xml", {.maskOpacity = 0, .closeOutside = true, .effect = Effect::None})) return false;
  clicked_ = nullptr;
  const size_t faces = cfgRows<FaceCfg>().size();
  auto* grid = find<lumo::GridView>("grid_view");
  if (!grid) return false;
  grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid->setSorptionMode(true);
  grid_ = GridBinder(grid);
  grid_.cells<ChatFaceCell>([faces] { return faces; }, [](ChatFaceCell& cell, unsigned i) { cell.updateCell(i); })
      .onClick([this](unsigned i) {
        // With no callback set, a click just closes the popup.
        if (clicked_) clicked_(static_cast<int>(i));
        hide();
      })
      .load();
  return true;
}

}  // namespace velmora
