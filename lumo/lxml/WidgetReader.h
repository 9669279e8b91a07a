#pragma once

#include <string>
#include <string_view>

#include "engine/base/Containers.h"
#include "engine/base/Handle.h"
#include "engine/base/Object.h"
#include "lumo/core/Forward.h"
#include "lumo/lxml/WidgetHelper.h"

namespace rapidxml {
template <class Ch>
class xml_node;
}

namespace lumo {

/// Builds a widget tree from a layout file (docs/lxml.md) and afterwards finds its widgets by id.
/// The reader does not keep the tree alive: its owner adds the root to a node in the same frame.
class WidgetReader : public engine::Object {
 public:
  using XmlNode = rapidxml::xml_node<char>;

  /// The reader is returned even when the layout cannot be loaded; its root is then null.
  static WidgetReader* create(const std::string& name = {});
  bool init(const std::string& name);

  /// `name` is relative to the layout directory. False for a missing or malformed file and for an include cycle.
  bool loadLXML(const std::string& name, bool cache = true);
  Widget* getRootWidget() const { return rootWidget_; }

  Widget* findWidgetByID(std::string_view id) const { return findWidgetByID(id, rootWidget_); }
  static Widget* findWidgetByID(std::string_view id, Widget* root) { return WidgetHelper::findWidgetByID(root, id); }

  /// The first widget with the id; null when there is none or it is no `T`.
  template <class T>
  T* find(std::string_view id) const {
    return WidgetHelper::find<T>(rootWidget_, id);
  }

  Image* findImageByID(std::string_view id) const { return WidgetHelper::findImageByID(rootWidget_, id); }
  RepeatImage* findRepeatImageByID(std::string_view id) const {
    return WidgetHelper::findRepeatImageByID(rootWidget_, id);
  }
  ProgressImage* findProgressImageByID(std::string_view id) const {
    return WidgetHelper::findProgressImageByID(rootWidget_, id);
  }
  IntLabel* findIntLabelByID(std::string_view id) const { return WidgetHelper::findIntLabelByID(rootWidget_, id); }
  Label* findLabelByID(std::string_view id) const { return WidgetHelper::findLabelByID(rootWidget_, id); }
  TextField* findTextFieldByID(std::string_view id) const { return WidgetHelper::findTextFieldByID(rootWidget_, id); }
  ScaleImage* findScaleImageByID(std::string_view id) const {
    return WidgetHelper::findScaleImageByID(rootWidget_, id);
  }
  Button* findButtonByID(std::string_view id) const { return WidgetHelper::findButtonByID(rootWidget_, id); }
  ImageButton* findImageButtonByID(std::string_view id) const;
  Box* findBoxByID(std::string_view id) const { return WidgetHelper::findBoxByID(rootWidget_, id); }
  HBox* findHBoxByID(std::string_view id) const { return WidgetHelper::findHBoxByID(rootWidget_, id); }
  VBox* findVBoxByID(std::string_view id) const { return WidgetHelper::findVBoxByID(rootWidget_, id); }
  TileBox* findTileBoxByID(std::string_view id) const { return WidgetHelper::findTileBoxByID(rootWidget_, id); }
  ScrollView* findScrollViewByID(std::string_view id) const {
    return WidgetHelper::findScrollViewByID(rootWidget_, id);
  }
  ListView* findListViewByID(std::string_view id) const { return WidgetHelper::findListViewByID(rootWidget_, id); }
  GridView* findGridViewByID(std::string_view id) const { return WidgetHelper::findGridViewByID(rootWidget_, id); }
  ClipView* findClipViewByID(std::string_view id) const { return WidgetHelper::findClipViewByID(rootWidget_, id); }
  ShapeRect* findShapeRectByID(std::string_view id) const { return WidgetHelper::findShapeRectByID(rootWidget_, id); }
  ShapeCircle* findShapeCircleByID(std::string_view id) const {
    return WidgetHelper::findShapeCircleByID(rootWidget_, id);
  }
  ProgressTimer* findProgressTimerByID(std::string_view id) const {
    return WidgetHelper::findProgressTimerByID(rootWidget_, id);
  }

  /// Builds an element with its subtree; null when it is no widget.
  Widget* readChildNode(const XmlNode* node);
  /// Builds one element of a widget-valued attribute and appends it to `widgets`.
  void readAttrNode(const XmlNode* node, engine::Vector<Widget>& widgets);
  /// A new widget for a normalised element name, with its anchor ignored; null for an unknown name.
  static Widget* createWidget(const std::string& name);
  /// What a layout may say: a line for each element, its name and then the attribute names that it takes, sorted and
  /// normalised as the reader normalises them. The asset builder holds our own layouts to it; the reader itself
  /// passes over what it does not know. An element's `a:` children, which carry widget-valued attributes, are not
  /// listed.
  static std::string describeElements();

 private:
  Widget* readWidget(const XmlNode& node, const std::string& name, bool takesWidgetAttributes);
  engine::Vector<Widget> readWidgetList(const XmlNode& node);
  Widget* readInclude(const XmlNode& node);
  bool isIncludedBy(const std::string& path) const;

  std::string filePath_;
  engine::WeakHandle<Widget> rootWidget_;
  const WidgetReader* includer_ = nullptr;  ///< the reader whose include this one is loading
  bool metCycle_ = false;
};

}  // namespace lumo
