#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

class Armature;
class DrawLine;
class SoulBtn;

/// One section of the souls: its six stars on their lines, lit up to the next one to activate.
class SoulCell : public ViewCell {
 public:
  enum class Status : int32_t { Inactive = 0, Activated = 1, Next = 2 };
  static constexpr int kPlaces = 6;

  static SoulCell* create() { return engine::make<SoulCell>(); }
  bool init() override;
  void onFocus() override {}
  void onBlur() override {}

  /// Sections from 0.
  void load(unsigned sectionIndex);
  unsigned getSectionIndex() const { return sectionIndex_; }

  /// Plays the activation on the soul that was the next one.
  void playActiviteArmature();
  /// Marks a place, from 1, as the next to activate; 0 marks none.
  void changeActivited(int place);
  /// Runs when the activation has played.
  void setCompleteCallback(std::function<void()> callback) { complete_ = std::move(callback); }

  /// The picture stem of a section, from 1.
  static std::string sectionName(int section);

 private:
  void addArmature(SoulBtn& button);
  void changeActivited(SoulBtn& button, Status status);
  void handlerCallFunc(Armature* armature, int type, const std::string& movement);
  SoulBtn* buttonAt(int place) const;

  unsigned sectionIndex_ = 0;
  int selectedId_ = 0;
  std::vector<Handle<DrawLine>> lines_;
  std::vector<Handle<SoulBtn>> buttons_;
  std::vector<const SoulCfg*> rows_;
  Handle<Armature> activation_;
  std::function<void()> complete_;
};

}  // namespace velmora
