#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Classes/app/EngineTypes.h"
#include "lumo/core/Forward.h"
#include "lumo/node/GridCell.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// Works on the widgets of a layout by id. An id that the layout lacks, or that names a widget of the wrong kind, is
/// reported as missing and otherwise ignored.
class LayoutAccess {
 public:
  template <class T = lumo::Widget>
  T* find(std::string_view id) const {
    T* widget = findOptional<T>(id);
    if (!widget) reportMissing(id);
    return widget;
  }
  /// For an id that may well be absent.
  template <class T = lumo::Widget>
  T* findOptional(std::string_view id) const {
    return dynamic_cast<T*>(findAny(id));
  }

  /// What a text field holds; empty when the layout has none of that id.
  std::string fieldText(std::string_view id) const;
  /// For labels, rich labels, text fields and art-font buttons.
  void setText(std::string_view id, const std::string& text) const;
  void setText(std::string_view id, std::integral auto number) const { setText(id, std::to_string(number)); }
  void setTextColor(std::string_view id, Color color) const;
  /// For images and image buttons.
  void setImage(std::string_view id, const std::string& picture) const;
  void setShown(std::string_view id, bool shown) const;
  void setUsable(std::string_view id, bool enabled) const;

  /// Makes the widget touchable and answers its clicks, in place of any earlier touch callback.
  void onClick(std::string_view id, std::function<void()> action) const;
  /// Makes the widgets touchable and hands every touch of theirs to one handler, which tells them apart by id.
  void onTouch(std::initializer_list<std::string_view> ids, const lumo::Widget::TouchCallfunc& handler) const;

 protected:
  ~LayoutAccess() = default;

 private:
  virtual const lumo::WidgetReader* layoutReader() const = 0;

  lumo::Widget* findAny(std::string_view id) const;
  static void reportMissing(std::string_view id);
};

/// `onClick` for a widget that is at hand. Null is ignored.
void bindClick(lumo::Widget* widget, std::function<void()> action);

/// The backdrops of a layout as large as the design go on to the edges of what the window shows, wherever and
/// whenever the layout is shown (`ShownCover.h`). Every layout that a screen reads goes through it.
void extendBackdropsOf(lumo::Widget* root);

/// A layout-owning node, layer or cell with the helpers of `LayoutAccess`.
template <class Base>
class WithLayout : public Base, public LayoutAccess {
 public:
  using LayoutAccess::onClick;

  bool initWithLxml(const std::string& name) override {
    if (!Base::initWithLxml(name)) return false;
    if (this->getUIReader()) extendBackdropsOf(this->getUIReader()->getRootWidget());
    return true;
  }

 private:
  const lumo::WidgetReader* layoutReader() const final { return this->getUIReader(); }
};

/// The bases for a part of a screen, and for a cell of a grid.
using ViewNode = WithLayout<lumo::LuNode>;
using ViewCell = WithLayout<lumo::GridCell>;

/// A further layout inside a screen. It holds its widgets; add `getRoot` to a node to show them.
class Layout final : public LayoutAccess {
 public:
  Layout() = default;
  explicit Layout(const std::string& name);

  /// Null when the file could not be read.
  lumo::Widget* getRoot() const { return root_; }

 private:
  const lumo::WidgetReader* layoutReader() const override { return reader_; }

  Handle<lumo::WidgetReader> reader_;
  Handle<lumo::Widget> root_;
};

}  // namespace velmora
