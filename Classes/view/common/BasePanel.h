#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The full-screen frame of the feature screens: a backdrop, a title bar, a back button, and a container for the
/// content below the bar.
class BasePanel : public ViewPanel {
 public:
  using ViewPanel::init;
  /// The layout, if one is named, lies over the backdrop and under the title bar.
  bool init(const std::string& title, bool showHeader, const std::string& layout);
  /// The usual case, with the header shown.
  bool initFramed(const std::string& title, const std::string& layout = {}) { return init(title, true, layout); }
  /// The frame without its title bar and title, for a screen that shows its own; the back button stays.
  bool initUntitled(const std::string& layout) { return init({}, false, layout); }
  /// The frame with `body` read from `bodyLayout` and placed in the middle of the area below the title bar. False when
  /// the layout has no root.
  bool initFramedBody(const std::string& title, Layout& body, const std::string& bodyLayout);

  void setTitle(const std::string& title);
  /// Any name that does not end in ".png" or ".jpg" leaves the backdrop empty.
  void setBgSrc(const std::string& picture);
  void setBgShown(bool shown);
  void setHeaderBgSrc(const std::string& picture);
  /// Moves the title bar, the title and the back button to that z.
  void setHeaderOrder(int z);

  /// The title bar and the margin under it, from the top of the window: where placed bodies begin.
  static constexpr float kTitleBand = 70;
  /// The width of the plaque in the middle of the title bar, on which the title is lettered.
  static constexpr float kPlaqueWidth = 240;

  /// The area below the title bar.
  Node* getContainer() const { return container_; }
  /// Puts a node in the area below the title bar: centred on its middle, or with the middle of the node's height
  /// just below the bar (for nodes that are placed by their middle).
  enum class Place { Middle, Top };
  void placeBody(Node* body, Place place = Place::Middle);
  /// Its id is "btn_back".
  lumo::Widget* getBackButton() const { return backButton_; }

 protected:
  /// The back button was clicked.
  virtual void handlerBack() { hide(); }

 private:
  void addHeader(const std::string& title, bool shown);
  void addBackButton();
  void addContainer();

  lumo::Image* background_ = nullptr;
  lumo::Image* titleBar_ = nullptr;
  lumo::Label* title_ = nullptr;
  lumo::Widget* backButton_ = nullptr;
  Node* container_ = nullptr;
};

}  // namespace velmora
