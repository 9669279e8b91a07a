#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/view/common/ViewScene.h"
#include "Classes/view/devscenes/LayoutInventory.h"

namespace velmora {

class RichLabel;

/// A scene that places lines of text, and what else it shows, by its own code at points that follow from the window's
/// size. When the window changes they are placed again by the same rules, after the rest of the scene follows it, so
/// that they stand as in a scene opened at the new size: a line's box follows its text, and a long one at the left
/// would otherwise be taken for one kept by the right edge.
class NotedScene : public ViewScene {
 public:
  void onWindowResized(Size before) override;

 protected:
  /// Where a node stands, in a window of that size.
  using Where = std::function<Vec2(Size window)>;
  static constexpr int kNoteSize = 24;

  /// A white line of text, its lower-left corner at the point.
  lumo::Label* note(const std::string& text, Where where, int size = kNoteSize);
  lumo::Label* note(const std::string& text, Vec2 point, int size = kNoteSize) {
    return note(
        text, [point](Size) { return point; }, size);
  }
  /// Places the node, and places it again whenever the window changes.
  void pin(Node& node, Where where);

 private:
  std::vector<std::pair<WeakHandle<Node>, Where>> pinned_;
};

/// Loads the configuration tables and reads and parses every layout of the inventory in one timed pass.
class GridViewTest : public NotedScene {
 public:
  static GridViewTest* create() { return engine::make<GridViewTest>(); }
  bool init() override;
  const InventoryPass& getPass() const { return pass_; }

 private:
  InventoryPass pass_;
};

/// Loads and unloads the battle armatures of every zone, one zone after the other.
class AnimTest : public NotedScene {
 public:
  /// The heroes that fight, eight at a time, in every zone.
  static constexpr std::array<uint32_t, 13> kHeroes = {10001, 10002, 10003, 10004, 10005, 10006, 10007,
                                                       10008, 10009, 10011, 10013, 10014, 10015};
  static constexpr size_t kFighters = 8;
  static AnimTest* create() { return engine::make<AnimTest>(); }
  bool init() override;
  size_t getZonesWalked() const { return zones_; }
  size_t getFilesLoaded() const { return files_; }

 private:
  size_t zones_ = 0;
  size_t files_ = 0;
};

/// A button that starts the tutorial battle, and a number that changes on every drawn frame.
class DialogueTest : public NotedScene {
 public:
  static DialogueTest* create() { return engine::make<DialogueTest>(); }
  bool init() override;
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;

 private:
  WeakHandle<lumo::Label> label_;
};

/// The emoji tags of a text, left to right.
std::vector<std::string> emojiTags(std::string_view text);

/// Runs the emoji-tag pattern over a sample and shows what it matched.
class RegexTest : public NotedScene {
 public:
  static constexpr std::string_view kSample = "fd[emoji:454]sfs43g[emoji:4]fd___dsds";
  static RegexTest* create() { return engine::make<RegexTest>(); }
  bool init() override;
  const std::vector<std::string>& getMatches() const { return matches_; }

 private:
  std::vector<std::string> matches_;
};

/// Shows the mark-up of a local file, "test.txt" in the game's data folder, in a rich-text label.
class RichLabelTest : public NotedScene {
 public:
  static constexpr const char* kFile = "test.txt";
  static RichLabelTest* create() { return engine::make<RichLabelTest>(); }
  bool init() override;
  RichLabel* getLabel() const { return label_; }

 private:
  WeakHandle<RichLabel> label_;
};

}  // namespace velmora
