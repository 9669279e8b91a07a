#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/Layout.h"
#include "lumo/widget/Widget.h"

namespace velmora {

class HeroVO;

/// A page on the right of the hero page (`HeroOperatePanel`): equipment, detail, evolve, stars or skills. The hero page
/// makes each kind once, when it is first chosen, and calls `load` whenever it shows the page or moves to another hero.
/// Its maker is named once, with `HeroOperatePanel::setPageFactory`, in the hero views' registration.
///
/// The pages stand in the box "box_right", which is 540 high and at least 468 wide; the equipment page keeps to its
/// right edge, the others to its middle.
///
///     class HeroUpgrade : public HeroPage {
///      public:
///       static HeroUpgrade* create() { return engine::make<HeroUpgrade>(); }
///       bool init() override { return initPage("hero/hero_upgrade.xml"); }
///       void load(uint32_t heroId) override;
///     };
class HeroPage : public Replying<lumo::Widget>, public LayoutAccess {
 public:
  using LayoutAccess::onClick;

  /// Told false when a result begins to play and true when it has ended; in between the hero page keeps its hero.
  using ChangeCallback = std::function<void(bool switchable)>;

  /// Shows that hero. An id that the player does not own leaves the page as it was.
  virtual void load(uint32_t heroId) = 0;

  void setChangeCallback(ChangeCallback callback) { changeCallback_ = std::move(callback); }
  /// The hero last loaded; 0 before.
  uint32_t getHeroId() const { return heroId_; }

 protected:
  /// Reads the layout, shows its root and takes its size. False when it cannot be read.
  bool initPage(const std::string& layout);
  void tellChange(bool switchable) const {
    if (changeCallback_) changeCallback_(switchable);
  }
  /// Keeps the hero page on its hero while a result plays: opens the result after `delay`, and lets the page move
  /// on 0.2 s later.
  void playResult(float delay, std::function<void()> openResult);

  // An id and not the hero: the replies that change a hero replace its object.
  uint32_t heroId_ = 0;

 private:
  const lumo::WidgetReader* layoutReader() const override { return reader_; }

  Handle<lumo::WidgetReader> reader_;
  ChangeCallback changeCallback_;
};

}  // namespace velmora
