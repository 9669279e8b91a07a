/*
 * Builds a tree of lists in one pass over the text, acting only at '[', ',' and ']'. `current` is
 * the list being filled: '[' steps into a new child and ']' back to the parent, which is null
 * above the root. The parser owns the tree, so the returned pointer lasts only as long as the
 * parser; parsing twice would add to the same root.
 */
#include "Classes/base/util/JsonParser.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace velmora {

JsonNode::~JsonNode() {
  // Flattened, so that the depth of the text is not the depth of the stack.
  while (!children_.empty()) {
    const std::unique_ptr<JsonNode> last = std::move(children_.back());
    children_.pop_back();
    std::ranges::move(last->children_, std::back_inserter(children_));
    // The moved pointers are null now; left in place, the destructor of `last` would dereference
    // them.
    last->children_.clear();
  }
}

JsonNode::Elem JsonNode::getElem(size_t index) const {
  if (index >= elements_.size()) return {};
  const Slot slot = elements_[index];
  if (slot.kind == Kind::Leaf) return {.kind = Kind::Leaf, .leaf = getLeaf(slot.index)};
  return {.kind = Kind::Child, .child = getChild(slot.index)};
}

void JsonNode::addLeaf(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  // A text of blanks only becomes an empty leaf.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  elements_.push_back({Kind::Leaf, leaves_.size()});
  leaves_.emplace_back(text.substr(0, text.find_last_not_of(kBlanks) + 1));
}

JsonNode* JsonNode::addChild() {
  elements_.push_back({Kind::Child, children_.size()});
  return children_.emplace_back(std::make_unique<JsonNode>(this)).get();
}

const JsonNode* JsonParser::parse() {
  const std::string_view text = text_;
  JsonNode* current = nullptr;
  size_t lastDelimiter = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '[') {
      current = current ? current->addChild() : &root_;
      lastDelimiter = at;
    } else if (c == ',' || c == ']') {
      if (!current) return nullptr;
      // After a ']' there is no leaf to add: in "[[1,2],3]" the comma behind the inner list adds
      // nothing, and 3 is added at the final ']'. "[]" gets one empty leaf.
      if (text[lastDelimiter] != ']') current->addLeaf(text.substr(lastDelimiter + 1, at - lastDelimiter - 1));
      if (c == ']') current = current->getParent();
      lastDelimiter = at;
    }
  }
  // A list still open leaves `current` set; an empty text gives an empty root.
  return current ? nullptr : &root_;
}

void JsonParser::print(const JsonNode* node) {
  if (!node) return;
  const size_t children = node->getChildCount();
  std::printf("Node: %p, LeafCount:%zu, ChildCount:%zu\n", static_cast<const void*>(node), node->getLeafCount(),
              children);
  for (const std::string& leaf : node->getLeaves()) std::printf("\tleaf: %s\n", leaf.c_str());
  if (children == 0) return;

  std::printf("\tchild: ");
  for (size_t i = 0; i < children; ++i) std::printf("%p ", static_cast<const void*>(node->getChild(i)));
  std::printf("\n");
  for (size_t i = 0; i < children; ++i) print(node->getChild(i));
}

}  // namespace velmora
