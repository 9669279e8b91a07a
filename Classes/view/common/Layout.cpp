/*
 * Looks up the widgets of a layout by id and changes their text, picture, visibility or touch
 * handling. Each lookup goes through `layoutReader`, which the owner of the layout supplies, so
 * screens, cells and the free-standing `Layout` share the same helpers. Setters that accept
 * several kinds of widget try them in turn and report the id once if none fits.
 */
#include "Classes/view/common/Layout.h"

#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "engine/base/Log.h"
#include "lumo/Widgets.h"
#include "lumo/lxml/WidgetReader.h"

namespace velmora {
namespace {

/// Calls `use` with the widget as the first of `Kinds` that it is. False when it is none of them.
template <class... Kinds, class Use>
bool useAs(lumo::Widget* widget, Use use) {
  const auto tryKind = [&](auto* typed) {
    if (typed) use(*typed);
    return typed != nullptr;
  };
  // The fold stops at the first kind that fits, so `use` runs at most once. A null widget fails
  // each cast and gives false.
  return (tryKind(dynamic_cast<Kinds*>(widget)) || ...);
}

}  // namespace

void LayoutAccess::setText(std::string_view id, const std::string& text) const {
  lumo::Widget* widget = findAny(id);
  // Text fields need a second attempt because their setter has another name.
  const bool done = useAs<lumo::Label, RichLabel, ArtFontBtn>(widget, [&](auto& label) { label.setText(text); }) ||
                    useAs<lumo::TextField>(widget, [&](auto& field) { field.setString(text); });
  // `findAny` reports nothing itself, so an absent id and a widget of the wrong kind both end
  // here.
  if (!done) reportMissing(id);
}

std::string LayoutAccess::fieldText(std::string_view id) const {
  const auto* field = find<lumo::TextField>(id);
  return field ? field->getString() : std::string();
}

void LayoutAccess::setTextColor(std::string_view id, Color color) const {
  if (auto* label = find<lumo::Label>(id)) label->setTextColor(color);
}

void LayoutAccess::setImage(std::string_view id, const std::string& picture) const {
  lumo::Widget* widget = findAny(id);
  const bool done = useAs<lumo::Image, lumo::SlicedImage>(widget, [&](auto& image) { image.setSource(picture); }) ||
                    useAs<lumo::ImageButton>(widget, [&](auto& button) { button.setSrc(picture); });
  if (!done) reportMissing(id);
}

void LayoutAccess::setShown(std::string_view id, bool shown) const {
  if (lumo::Widget* widget = find(id)) widget->setVisible(shown);
}

void LayoutAccess::setUsable(std::string_view id, bool enabled) const {
  if (lumo::Widget* widget = find(id)) widget->setEnabled(enabled);
}

void LayoutAccess::onClick(std::string_view id, std::function<void()> action) const {
  // `find` reports an absent id, and `bindClick` then ignores the null.
  bindClick(find(id), std::move(action));
}

void LayoutAccess::onTouch(std::initializer_list<std::string_view> ids,
                           const lumo::Widget::TouchCallfunc& handler) const {
  for (const std::string_view id : ids) {
    lumo::Widget* widget = find(id);
    if (!widget) continue;
    widget->setTouchEnabled(true);
    widget->setTouchCallfunc(handler);
  }
}

lumo::Widget* LayoutAccess::findAny(std::string_view id) const {
  const lumo::WidgetReader* reader = layoutReader();
  // Without a reader, each id counts as absent.
  return reader ? reader->findWidgetByID(id) : nullptr;
}

void LayoutAccess::reportMissing(std::string_view id) { engine::reportMissing("widget", id); }

void bindClick(lumo::Widget* widget, std::function<void()> action) {
  if (!widget) return;
  widget->setTouchEnabled(true);
  widget->setTouchCallfunc([action = std::move(action)](lumo::Widget*, lumo::TouchType type) {
    // Other touch phases are dropped. The action is called unchecked, so it must not be empty.
    if (type == lumo::TouchType::Click) action();
  });
}

// `root_` is read through `reader_`, which works because `reader_` is declared first and so
// initialised first.
Layout::Layout(const std::string& name) : reader_(lumo::WidgetReader::create(name)), root_(reader_->getRootWidget()) {
  extendBackdropsOf(root_.get());
}

void extendBackdropsOf(lumo::Widget* root) {
  if (root) extendBackdropsToShown(*root);
}

}  // namespace velmora
