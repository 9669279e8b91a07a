#pragma once

#include <string>

#include "lumo/widget/Label.h"

namespace lumo {

/// A label that counts from the number it shows to a new one ("t:intlabel").
class IntLabel : public Label {
 public:
  static IntLabel* create() { return engine::make<IntLabel>(); }
  static IntLabel* create(int number, const std::string& fontName, int fontSize) {
    return engine::make<IntLabel>(number, fontName, fontSize);
  }
  bool init() override;
  virtual bool init(int number, const std::string& fontName, int fontSize);

  /// Starts a count. One that is running jumps to its end first.
  virtual void setNumber(int number);
  /// The number shown at this moment.
  int getNumber() const;
  /// For the counts that start from now on.
  virtual void setDuration(float seconds) { duration_ = seconds; }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;

 protected:
  /// Shows one number of a count.
  virtual void setToString(int number) { setString(std::to_string(number)); }
  void stopCount();

 private:
  void step(float dt);

  float duration_ = 1;
  float runDuration_ = 0;
  float elapsed_ = 0;
  int start_ = 0;
  int target_ = 0;
};

}  // namespace lumo
