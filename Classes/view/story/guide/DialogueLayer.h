#pragma once

#include <functional>

#include "Classes/view/common/DialogueOverlay.h"

namespace velmora {

class DialogueCfg;
class RichLabel;

/// Shows one row of a dialogue over the dimmed screen: a speaker who pops in, a name plate, and a text that is wiped in
/// from the left. A tap finishes the row's entrance, and the next one dismisses the row.
class DialogueLayer : public DialogueOverlay {
 public:
  static DialogueLayer* create() { return engine::make<DialogueLayer>(); }
  /// The scale of a backdrop. Pictures are only ever shrunk, and no further than still covers the window.
  static float coveringScale(Size picture, Size window);
  /// The part of the design that the window shows: a resized window may crop the design at its sides or at its top
  /// and bottom, and the dialogue keeps within what is left.
  static Size shownSize();

  bool init() override;
  void load(uint32_t rowId) override;

  void play();
  /// Jumps to the end of the entrance.
  void skip();
  void playIcon();
  void switchAvatar(bool show);
  void switchDialogue(bool show);
  /// While an earlier effect still runs, this dismisses the row instead.
  void fullScreenEffect(uint32_t effect, std::function<void()> done);
  bool isPlaying() const { return playing_; }

  lumo::Label* getRoleNameLabel() const { return nameLabel_; }
  lumo::Image* getRoleNameBg() const { return nameBg_; }
  RichLabel* getDialogueLabel() const { return text_; }

 protected:
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onWindowResized(Size before) override;

 private:
  void addScreen();
  void addPortrait();
  void addTextBox();
  void addNamePlate();
  /// Fits the screen, the text box and what it holds to the layer's present size.
  void layOut();

  void loadBackground();
  void fitBackground();
  void loadSpeaker();
  /// The name plate and the portrait on the row's side of what the window shows.
  void placeSpeaker();
  void loadText();
  void resetIcon();
  void dismissRow();

  lumo::Image* background_ = nullptr;
  lumo::Image* portrait_ = nullptr;
  Node* screen_ = nullptr;
  Node* textBox_ = nullptr;
  Node* paper_ = nullptr;
  Node* clip_ = nullptr;
  Node* wipe_ = nullptr;  // the text clip's stencil: at x 0 all the text shows
  RichLabel* text_ = nullptr;
  lumo::Image* icon_ = nullptr;
  Node* namePlate_ = nullptr;
  lumo::Image* nameBg_ = nullptr;
  lumo::Label* nameLabel_ = nullptr;
  const DialogueCfg* row_ = nullptr;
  bool playing_ = false;
};

}  // namespace velmora
