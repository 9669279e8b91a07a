#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// One list of the bracket notation: its plain texts (leaves) and nested lists (children).
class JsonNode {
 public:
  enum class Kind { Leaf = 1, Child = 2 };

  /// A leaf or a child; the pointer that `kind` does not name is null, and both are past the end of the list.
  struct Elem {
    Kind kind = Kind::Leaf;
    const std::string* leaf = nullptr;
    const JsonNode* child = nullptr;

    explicit operator bool() const { return leaf || child; }
  };

  explicit JsonNode(JsonNode* parent = nullptr) : parent_(parent) {}
  JsonNode(const JsonNode&) = delete;
  JsonNode& operator=(const JsonNode&) = delete;
  ~JsonNode();

  JsonNode* getParent() const { return parent_; }
  size_t getLeafCount() const { return leaves_.size(); }
  size_t getChildCount() const { return children_.size(); }
  size_t getElemCount() const { return elements_.size(); }
  const std::vector<std::string>& getLeaves() const { return leaves_; }

  const std::string* getLeaf(size_t index) const { return index < leaves_.size() ? &leaves_[index] : nullptr; }
  const JsonNode* getChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  /// Leaves and children together, in the order of the text.
  Elem getElem(size_t index) const;

  /// Appends the text without the spaces and tabs around it.
  void addLeaf(std::string_view text);
  JsonNode* addChild();

 private:
  struct Slot {
    Kind kind;
    size_t index;
  };

  JsonNode* parent_;
  std::vector<Slot> elements_;
  std::vector<std::string> leaves_;
  std::vector<std::unique_ptr<JsonNode>> children_;
};

/// Reads the list cells of the configuration tables, such as `[[1,2],[3,4]]` or `[a,b,[c,d]]`. Despite the name this is
/// not JSON: there are no quotes, numbers or objects, only nested lists of plain texts.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}
  JsonParser(const char* text, size_t length) : text_(text, length) {}

  /// The root, or null for an unclosed list or a delimiter outside any list.
  const JsonNode* parse();
  /// What has been read, also after a failed `parse`.
  const JsonNode& getRoot() const { return root_; }

  /// Writes a tree to the standard output, for debugging.
  static void print(const JsonNode* node);

 private:
  std::string text_;
  JsonNode root_;
};

}  // namespace velmora
