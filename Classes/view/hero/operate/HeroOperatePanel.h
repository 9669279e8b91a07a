#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/TabHost.h"

namespace velmora {

class HeroPage;

/// The page of one owned hero. The left side shows the hero: name on a plate of its quality, force, stars, level and
/// experience, power, formation mark and its figure, with arrows to the hero before and after it in the hero list.
/// The right side shows one of five pages, chosen with five buttons.
///
/// The hero list opens it with `showPanel(PanelType::HeroOperate)` and then calls `load(heroId)`.
class HeroOperatePanel : public BasePanel {
 public:
  /// The pages, in the order of their buttons' ids in `kPageButtons`.
  enum class Page : int { Equipment = 0, Detail = 1, Evolve = 2, Star = 3, Skills = 4 };
  static constexpr int kPageCount = 5;
  using PageFactory = HeroPage* (*)();

  /// Each page's folder names its maker once, from the hero views' registration.
  static void setPageFactory(Page page, PageFactory factory) { factories_[static_cast<int>(page)] = factory; }

  /// On that hero, which it shows as it enters; 0 opens it on nobody.
  static HeroOperatePanel* create(uint32_t heroId) { return engine::make<HeroOperatePanel>(heroId); }
  using BasePanel::init;
  bool init(uint32_t heroId);

  /// Shows the hero with its figure and the current page. An id that the player does not own changes nothing.
  void load(uint32_t heroId) { load(heroId, true); }
  /// Without the figure, the page shown stays as it is.
  void load(uint32_t heroId, bool withFigure);

  uint32_t getHeroId() const { return heroId_; }
  Page getPage() const { return page_; }
  /// The page of that kind once it has been shown; null before.
  HeroPage* getPageWidget(Page page) const;
  /// Chooses the page as its button does, with the same checks.
  void choosePage(Page page);
  /// The button that opens that page, while it shows; null otherwise.
  lumo::Widget* pageButton(Page page);

  void onEnter() override;

 protected:
  void onHideComplete() override;

 private:
  void fillHero();
  void showFigure();
  void updateArrows();
  void updateTips();
  void updateBtn();
  /// The emblem of the hero's force.
  std::string getForceImg() const;
  /// Shows the current page for the current hero, making it on first use.
  void handlerBtn();
  HeroPage* makePage(Page page);
  void stepHero(int direction);
  /// While a result plays, the arrows keep the hero.
  void handlerChange(bool switchable) { switchable_ = switchable; }

  static inline std::array<PageFactory, kPageCount> factories_{};

  bool switchable_ = true;
  uint32_t heroId_ = 0;   // an id: the replies replace the hero objects
  uint32_t opening_ = 0;  // the hero it was opened on, until it first enters
  TabHost pages_;         // made into "box_right" on first showing
  Page page_ = Page::Equipment;
};

}  // namespace velmora
