/*
 * Passes typed text from the host to the current target, and drops it when there is none. Opening
 * and closing work the host's keyboard switch, then tell the observers where the keyboard moves,
 * worked out from the area that the switch returned.
 */
#include "engine/text/TextInput.h"

#include "engine/text/EditableLabel.h"

namespace engine {
namespace {

/// Where a keyboard waits while it is closed: just below the screen.
Rect belowScreen(const Rect& area) { return {area.origin - Vec2(0, area.size.height), area.size}; }

}  // namespace

KeyboardObserver::KeyboardObserver() { TextInput::getInstance().observers_.add(this); }
KeyboardObserver::~KeyboardObserver() { TextInput::getInstance().observers_.remove(this); }

TextInput& TextInput::getInstance() {
  static TextInput& instance = *new TextInput;  // never destroyed: nodes may outlive any static
  return instance;
}

void TextInput::insertText(std::string_view text) {
  if (target_) target_->insertText(text);
}

void TextInput::deleteBackward() {
  if (target_) target_->deleteBackward();
}

void TextInput::open(EditableLabel& target) {
  // The switch runs only if no label had the keyboard; going from one label to another keeps the
  // area but still notifies the observers.
  if (!std::exchange(target_, &target)) keyboardArea_ = keyboardSwitch_ ? keyboardSwitch_(true) : Rect();
  const KeyboardNotice notice{belowScreen(keyboardArea_), keyboardArea_};
  observers_.forEach([&](KeyboardObserver* observer) { observer->keyboardWillShow(notice); });
}

void TextInput::close() {
  // Cleared before the calls below, so that a close made from within them ends here.
  if (!std::exchange(target_, nullptr)) return;
  if (keyboardSwitch_) keyboardSwitch_(false);
  const KeyboardNotice notice{keyboardArea_, belowScreen(keyboardArea_)};
  observers_.forEach([&](KeyboardObserver* observer) { observer->keyboardWillHide(notice); });
}

}  // namespace engine
