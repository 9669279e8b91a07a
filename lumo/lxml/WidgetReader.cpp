/*
 * Builds widget trees from parsed layout files. Loading resolves the path, gets the document and
 * reads its first element; from there, elements are read recursively, each one created by name,
 * given its attributes and then filled with its children. An include starts a nested reader that
 * points back to the one including it. That chain is how a file including itself is noticed, and
 * the finding travels back up, so that every reader on the way drops its root.
 */
#include "lumo/lxml/WidgetReader.h"

#include <algorithm>
#include <map>
#include <rapidxml/rapidxml.hpp>
#include <set>
#include <unordered_map>

#include "engine/base/Log.h"
#include "lumo/Widgets.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/lxml/LXMLData.h"
#include "lumo/lxml/LXMLMgr.h"

namespace lumo {
namespace {

using XmlNode = WidgetReader::XmlNode;

constexpr std::string_view kInclude = "t:include";
// Marks a child element that is not a child widget but a list of widgets for its parent's
// attribute.
constexpr std::string_view kAttributePrefix = "a:";

template <class T>
Widget* createAs() {
  return T::create();
}

// Looked up with normalised names, so the keys must be in lower case and without spaces.
const std::unordered_map<std::string_view, Widget* (*)()> kBuiltInElements{
    {"t:box", createAs<Box>},
    {"t:hbox", createAs<HBox>},
    {"t:vbox", createAs<VBox>},
    {"t:tilebox", createAs<TileBox>},
    {"t:image", createAs<Image>},
    {"t:scaleimage", createAs<ScaleImage>},
    {"t:repeatimage", createAs<RepeatImage>},
    {"t:progressimage", createAs<ProgressImage>},
    {"t:label", createAs<Label>},
    {"t:intlabel", createAs<IntLabel>},
    {"t:textfield", createAs<TextField>},
    {"t:button", createAs<Button>},
    {"t:imagebutton", createAs<ImageButton>},
    {"t:shaperect", createAs<ShapeRect>},
    {"t:shapecircle", createAs<ShapeCircle>},
    {"t:clipview", createAs<ClipView>},
    {"t:scrollview", createAs<ScrollView>},
    {"t:listview", createAs<ListView>},
    {"t:gridview", createAs<GridView>},
    {"t:progresstimer", createAs<ProgressTimer>},
};

// Normalising makes "T:HBox" and "t:hbox" the same element; attribute names get the same
// treatment.
std::string nameOf(const rapidxml::xml_base<char>& item) {
  return ParamUtil::normalize({item.name(), item.name_size()});
}

/// The first element among the node and the siblings behind it; text is passed over.
const XmlNode* elementFrom(const XmlNode* node) {
  while (node && node->type() != rapidxml::node_element) node = node->next_sibling();
  return node;
}

const XmlNode* firstElement(const XmlNode& parent) { return elementFrom(parent.first_node()); }
const XmlNode* nextElement(const XmlNode& node) { return elementFrom(node.next_sibling()); }

/// The attributes of an element that have a name and a value.
struct Attributes {
  // Names and values are added in pairs, which keeps the two lists parallel.
  explicit Attributes(const XmlNode& node) {
    for (const auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute()) {
      std::string name = nameOf(*attribute);
      // An attribute with an empty value counts as not given, so the widget keeps what it had.
      if (name.empty() || attribute->value_size() == 0) continue;
      names.push_back(std::move(name));
      values.emplace_back(attribute->value(), attribute->value_size());
    }
  }

  const std::string* find(std::string_view name) const { return findAttr(names, values, name); }
  void applyTo(Widget& widget) const {
    widget.parse(names, values);
    widget.keepWindowAttributes(names, values);
  }

  AttrNames names;
  AttrValues values;
};

}  // namespace

WidgetReader* WidgetReader::create(const std::string& name) { return engine::make<WidgetReader>(name); }

bool WidgetReader::init(const std::string& name) {
  rootWidget_.reset();
  if (!name.empty()) loadLXML(name);
  return true;
}

bool WidgetReader::loadLXML(const std::string& name, bool cache) {
  filePath_ = LumoMgr::getInstance()->getLxmlFullPath(name);
  // Needs filePath_ to be set already, as do the nested readers, which compare their own paths
  // with it. The assignment also clears the mark of an earlier load.
  metCycle_ = isIncludedBy(filePath_);
  if (metCycle_) {
    engine::logError("layout %s includes itself", filePath_.c_str());
    return false;
  }
  const LXMLData* data = LXMLMgr::getInstance()->loadLXML(filePath_, cache);
  if (!data) return false;

  // Only the first element of the document becomes the root; any behind it are not read.
  Widget* root = readChildNode(firstElement(data->getXml()));
  // Tested only after the children are read, since includes among them may have set metCycle_. If
  // a includes b and b includes a, the third reader refuses, and then b and a both end without a
  // root.
  rootWidget_ = metCycle_ ? nullptr : root;
  return getRootWidget() != nullptr;
}

ImageButton* WidgetReader::findImageButtonByID(std::string_view id) const { return find<ImageButton>(id); }

Widget* WidgetReader::readChildNode(const XmlNode* node) {
  if (!node) return nullptr;
  const std::string name = nameOf(*node);
  // Includes are caught before any widget is created, because createWidget has no built-in entry
  // for them.
  if (name == kInclude) return readInclude(*node);
  return readWidget(*node, name, true);
}

// Goes straight to readWidget, so an include is not expanded here, and elements that create no
// widget are left out of the list.
void WidgetReader::readAttrNode(const XmlNode* node, engine::Vector<Widget>& widgets) {
  if (Widget* widget = node ? readWidget(*node, nameOf(*node), false) : nullptr) widgets.push_back(widget);
}

Widget* WidgetReader::createWidget(const std::string& name) {
  Widget* widget = nullptr;
  // Built-in elements win: the custom creator is asked only for names that the table lacks.
  if (const auto builtIn = kBuiltInElements.find(name); builtIn != kBuiltInElements.end()) {
    widget = builtIn->second();
  } else if (CustomWidgetCreator* creator = LumoMgr::getInstance()->getConfig()->getCustomWidgetCreator()) {
    widget = creator->createWidget(name);
  }
  // Applies to custom widgets too, so that every widget read from a layout is positioned by the
  // same corner, whatever its anchor.
  if (widget) widget->ignoreAnchorPointForPosition(true);
  return widget;
}

std::string WidgetReader::describeElements() {
  // The sorted containers put the names in a fixed order and drop the repeats that knownAttributes
  // may give.
  std::map<std::string, std::set<std::string>> elements;
  const auto describe = [&](const std::string& name, Widget* widget) {
    if (!widget) return;
    // Holds the widget while the parse inside knownAttributes runs on it.
    const engine::Handle<Widget> held(widget);
    const std::vector<std::string> attributes = knownAttributes(*widget);
    // Adds to the set instead of replacing it, so a custom element named like a built-in one
    // merges with it.
    elements[name].insert(attributes.begin(), attributes.end());
  };
  for (const auto& [name, create] : kBuiltInElements) describe(std::string(name), create());
  if (CustomWidgetCreator* creator = LumoMgr::getInstance()->getConfig()->getCustomWidgetCreator()) {
    for (const std::string& name : creator->elementNames()) describe(name, creator->createWidget(name));
  }
  // An include hands its other attributes to the root of the file that it names, whatever that root is.
  describe(std::string(kInclude), Widget::create());
  // readInclude looks these two up by hand, so no table reports them.
  elements[std::string(kInclude)].insert({"file", "cache"});

  std::string text;
  for (const auto& [name, attributes] : elements) {
    text += name;
    for (const std::string& attribute : attributes) text += ' ' + attribute;
    text += '\n';
  }
  return text;
}

// Attributes are applied before the children are read, so children join a widget that is already
// set up. An element that creates no widget is skipped with everything inside it.
Widget* WidgetReader::readWidget(const XmlNode& node, const std::string& name, bool takesWidgetAttributes) {
  Widget* widget = createWidget(name);
  if (!widget) return nullptr;
  Attributes(node).applyTo(*widget);

  // For children A, B and C the hold is on, on and off, so it is lifted before C is added and does
  // not outlast the loop.
  for (const XmlNode* child = firstElement(node); child; child = nextElement(*child)) {
    // A layout run for each child would make long boxes quadratic. One run before the last child and one after it
    // give the same result: the first settles the positions that the second measures.
    widget->holdLayout(nextElement(*child) != nullptr);
    const std::string childName = nameOf(*child);
    // Without takesWidgetAttributes, a prefixed child is treated as an ordinary element. That
    // holds for the listed widget itself; its children are read with the flag on again.
    if (takesWidgetAttributes && childName.starts_with(kAttributePrefix)) {
      // The child "a:items" reaches the widget as the attribute "items", with its elements as the
      // widgets.
      widget->parse(childName.substr(kAttributePrefix.size()), readWidgetList(*child));
    } else if (Widget* built = readChildNode(child)) {
      widget->addWidget(built);
    }
  }
  return widget;
}

engine::Vector<Widget> WidgetReader::readWidgetList(const XmlNode& node) {
  engine::Vector<Widget> widgets;
  for (const XmlNode* child = firstElement(node); child; child = nextElement(*child)) readAttrNode(child, widgets);
  return widgets;
}

// Gives null when no file is named, and the caller then adds nothing.
Widget* WidgetReader::readInclude(const XmlNode& node) {
  const Attributes attributes(node);
  const std::string* file = attributes.find("file");
  if (!file) return nullptr;
  const std::string* cache = attributes.find("cache");

  const auto reader = engine::makeHandle<WidgetReader>();
  // Must be set before loading, as loadLXML checks the chain of includers first.
  reader->includer_ = this;
  // Caching is the default; only a "cache" value that does not read as true turns it off.
  reader->loadLXML(*file, !cache || ParamUtil::readBool(*cache));
  // Passed on even though the nested root is null by then, since a null root alone would look like
  // a missing file.
  metCycle_ |= reader->metCycle_;

  Widget* root = reader->getRootWidget();
  // Runs after the included file's own attributes, so where both set the same thing, the include
  // has the last word.
  if (root) attributes.applyTo(*root);
  return root;
}

// Climbs from includer to includer; the outermost reader has none and ends the search with false.
// Only files still being read are on this chain, so the same file may be included twice side by
// side.
bool WidgetReader::isIncludedBy(const std::string& path) const {
  return includer_ && (includer_->filePath_ == path || includer_->isIncludedBy(path));
}

}  // namespace lumo
