#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/SafeList.h"

namespace engine {

class EditableLabel;

/// Where the on-screen keyboard moves from and to, in design points. Both are empty for a physical keyboard.
struct KeyboardNotice {
  Rect begin;
  Rect end;
  float duration = 0;
};

/// Hears of the keyboard coming and going for as long as it lives.
class KeyboardObserver {
 public:
  KeyboardObserver(const KeyboardObserver&) = delete;
  KeyboardObserver& operator=(const KeyboardObserver&) = delete;

  virtual void keyboardWillShow(const KeyboardNotice& notice) = 0;
  virtual void keyboardWillHide(const KeyboardNotice& notice) = 0;

 protected:
  KeyboardObserver();
  ~KeyboardObserver();
};

/// Carries what is typed from the host to the one editable label that has the keyboard. Main thread only.
class TextInput {
 public:
  static TextInput& getInstance();

  /// The host's part: opens or closes its keyboard, and returns the area that the open keyboard covers.
  using KeyboardSwitch = std::function<Rect(bool open)>;
  void setKeyboardSwitch(KeyboardSwitch keyboardSwitch) { keyboardSwitch_ = std::move(keyboardSwitch); }

  // What the host reports. Without an attached label nothing happens.
  void insertText(std::string_view text);
  void deleteBackward();
  /// Enter, Escape or a dismissed keyboard: the label is detached.
  void close();

  bool isOpen() const { return target_ != nullptr; }
  EditableLabel* getTarget() const { return target_; }
  /// Makes the label the target and opens the keyboard.
  void open(EditableLabel& target);

 private:
  friend class KeyboardObserver;

  EditableLabel* target_ = nullptr;
  KeyboardSwitch keyboardSwitch_;
  Rect keyboardArea_;
  SafeList<KeyboardObserver*> observers_;
};

}  // namespace engine
