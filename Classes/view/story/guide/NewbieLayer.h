#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/view/common/NewbieOverlay.h"
#include "Classes/view/story/guide/GuidePlacement.h"

namespace velmora {

class NewbieCfg;

/// Shows one step of the newcomer guide: a shade with a breathing hole at the focus, an arrow, and a text beside them.
/// The row's mask decides which touches reach the game beneath.
class NewbieLayer : public NewbieOverlay {
 public:
  enum class Mask {
    None = 0,          ///< text only; every touch passes
    Through = 1,       ///< only a touch on the focus passes
    Tap = 2,           ///< none passes, and a tap on the focus completes the step
    ClearThrough = 3,  ///< as `Through`, without the shade
    ClearTap = 4,      ///< as `Tap`, without the shade
  };

  static NewbieLayer* create() { return engine::make<NewbieLayer>(); }

  bool init() override;
  void load(uint32_t rowId, Node* focus) override;
  void fadeOut() override;
  void setForceSwallow(bool force) override;

  /// The row's focus on this window; (0, 0) for none.
  static Vec2 translatePos(const NewbieCfg& row);
  void focusWithNode(const Node& node);
  void focusWithPos(Vec2 point);
  void setFocusPosition(Vec2 point);

  void play();
  void handlerActionRepeat();
  void playImgClick();

  /// Why the masked step on screen cannot be done by a touch on its hole, or null when it can: its widget has gone,
  /// or nothing beneath the hole takes the touch, or something else than its widget does.
  const char* whyHeld() const;

  /// Whether a step is on screen, as opposed to the pause between two.
  bool isActive() const { return active_; }
  bool showsStep() const override { return active_ && row_ && isVisible(); }
  Rect wordsShown() const override;
  const NewbieCfg* getRow() const { return row_; }
  const Rect& getFocusRect() const { return focusRect_; }
  /// The widget that the step means, while it shows; null for a step that names none.
  const Node* getFocusNode() const { return focusNode_.get(); }
  /// The ring round the focus: its centre, and its scale before it breathes.
  const guide::Ring& getRing() const { return ring_; }
  /// How far within the ring's line the arrow's tip reaches as it breathes near.
  float getArrowInset() const { return arrowInset_; }

  void onEnter() override;
  void onExit() override;
  void onWindowResized(Size before) override;
  void onSocketData(CommData* data) override;
  void handlerButton(lumo::Widget* button, lumo::TouchType type) override;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  Mask mask() const;
  bool completesOnTap() const { return mask() == Mask::Tap || mask() == Mask::ClearTap; }
  bool hasPosition() const;
  void showChildren(bool shown);
  void showPointer(bool shown);
  /// Points at the step's widget, or at its place on the window, or else sets its text in the middle.
  void placeFocus();
  /// The shade reaches over all that the window shows.
  void coverWindow();
  /// In the middle of the window, unless it covers what the screen beneath shows there; `anew`, or else only where
  /// it covers less than where it stands.
  void centreTextBox(bool anew);
  /// The panel of that widget, or the topmost one beneath the guide, or the scene.
  const Node* screenBeneath(const Node* focus) const;
  /// The buttons and figures of that screen, and into `words` its texts where their letters stand; the icons into
  /// `icons` when it is given.
  void collectReadable(const Node* screen, std::vector<Rect>& readable, std::vector<Rect>& words,
                       std::vector<Rect>* icons = nullptr) const;
  /// Those of all that the window shows beneath the guide: `screen`, and the panels drawn over it.
  void collectShown(const Node* screen, std::vector<Rect>& readable, std::vector<Rect>& words,
                    std::vector<Rect>* icons = nullptr) const;
  /// Where the arrow stands as it breathes `far` or near.
  Vec2 arrowPositionAt(bool far) const;
  void jumpToTypedGuide();
  void closeDebugBox();
  bool passesOnFocus() const;
  /// The rects that the text box had best not cover: the hole, and what the step's widget is and stands among; and
  /// into `readable`, the buttons of the screen that it lies on, with the cards beside the widget's; into `words`, its
  /// texts where their letters stand; and into `spokenOf`, what the widget's own card shows.
  std::vector<Rect> keptInSight(std::vector<Rect>& readable, std::vector<Rect>& words,
                                std::vector<Rect>& spokenOf) const;
  /// The smallest part of the screen that holds the widget and what belongs with it: a row of a list, a card.
  static const Node* cardOf(const Node& focus, const Node* screen);
  /// Adds the rects of what that card shows besides the widget: its words and icons, which the step speaks of, to
  /// `read`, and its pictures to `pictured`.
  void whatTheFocusCardShows(const Node& focus, const Node* screen, std::vector<Rect>& read,
                             std::vector<Rect>& pictured) const;
  /// Adds the rects of what stands beside each of the widget's holders below the screen: the other cards of a row.
  void besideTheFocusCard(const Node& focus, const Node* screen, float largest, std::vector<Rect>& beside) const;
  /// Places the text box beside the focus, `anew`, or else only where it covers less than where it stands.
  guide::Callout placeTextBox(Vec2 point, bool anew);
  /// Sets what the text box draws beside it, as the guide's figure that stands taller than it, at its place in the
  /// layout, moved only as far as it takes to lie whole in what the window shows.
  void keepFigureInWindow();
  /// The words of what the step points at: of its widget, or of the one that takes a touch on its hole.
  std::vector<Rect> ownTexts(Vec2 point) const;
  /// The words of the screen beneath that stand within `reach` of the point, but for those of `own`.
  std::vector<Rect> textsNear(Vec2 point, float reach, const std::vector<Rect>& own) const;
  /// The ring round the focus, kept whole in what the window shows and off the words of what the step points at.
  guide::Ring ringAround(Vec2 point) const;
  /// The half axes of the ring's line, as it stands before it breathes.
  Vec2 ringRadii() const;
  /// Each frame of a step: follows its widget, and gives way when the step cannot be done.
  void guard(float seconds);
  /// Places the text, the ring and the arrow again, now and then, where what has come into the screen beneath since
  /// asks for it.
  void placeAgain(float seconds);
  /// Gives way when what a touch through the hole asked for was refused, by the game's own check or by the server,
  /// and the step is still to be done.
  bool giveWayIfRefused(float seconds);
  /// The text of a step that asks for nothing, as one over a battle, stands until it has been read, then goes, and
  /// leaves the step to its screen.
  void letTheTextGoOnceRead(float seconds);
  void forgetTap();

  lumo::Widget* textBox_ = nullptr;
  Node* hole_ = nullptr;
  lumo::Widget* glow_ = nullptr;
  lumo::Widget* arrow_ = nullptr;
  lumo::Widget* tapHint_ = nullptr;
  std::vector<std::pair<Node*, Vec2>> besideText_;  // what the text box draws, but the bobbing tap hint, as laid out
  const NewbieCfg* row_ = nullptr;
  Rect focusRect_;
  guide::Ring ring_;
  float arrowInset_ = guide::kArrowInsets[0];
  mutable std::vector<Rect> ownTextsPlaced_;  // the words of what the step points at, as the ring was last placed
  bool active_ = true;
  engine::WeakHandle<Node> focusNode_;  // the widget that the step means, when it names one
  bool focusGiven_ = false;
  float heldFor_ = 0;                        // how long the step has been impossible
  float sincePassed_ = -1;                   // since the first touch on the hole went through to the game, or -1
  engine::WeakHandle<const Node> passedTo_;  // what took that touch
  float sincePlaced_ = 0;                    // since the text box was last placed
  float readFor_ = 0;                        // how long the text of a step that asks for nothing has stood
  int tappedRow_ = 0;                        // the step whose hole a touch went through, until it is done or left
  unsigned toastsBeforeTap_ = 0;             // as the last touch went through
  unsigned sentBeforeTap_ = 0;
  float sinceToast_ = 0;        // since a toast came after it with nothing asked of the server
  std::string refusal_;         // what the server said to a request of that step
  bool heldOnControl_ = false;  // the touch under way began on a control beside the hole, and was held
};

}  // namespace velmora
