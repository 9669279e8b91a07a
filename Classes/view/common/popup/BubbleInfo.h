#pragma once

#include <functional>
#include <string>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/Layout.h"
#include "lumo/widget/Box.h"

namespace velmora {

/// One floating bubble: an item or a currency with its name and amount, a line of text, or both.
class BubbleInfo : public lumo::Box {
 public:
  /// Anything but a known property or item shows no icon and no name.
  using Type = CommonResourceType;
  using Callfunc = std::function<void(Node*)>;

  /// What is empty or 0 does not show.
  struct Parameters {
    std::string icon{};
    std::string name{};
    int quality = 0;
    int count = 0;
    std::string text{};
  };

  static BubbleInfo* create(Type type, uint32_t id, int count, const std::string& text) {
    return engine::make<BubbleInfo>(type, id, count, text);
  }
  static BubbleInfo* create(const Parameters& parameters) { return engine::make<BubbleInfo>(parameters); }
  using Box::init;
  bool init(Type type, uint32_t id, int count, const std::string& text);
  bool init(const Parameters& parameters, uint32_t itemId = 0);

  /// With an item's id, that item's icon replaces the one in the parameters.
  void updateUI(uint32_t itemId, const Parameters& parameters);
  /// How far it rises as it plays.
  static constexpr float kRise = 100;
  /// Fades in, rises and fades out, then calls back.
  void play();
  void setCallfunc(Callfunc callback) { callfunc_ = std::move(callback); }
  void setDuration(float seconds) { duration_ = seconds; }

 private:
  void showIcon(uint32_t itemId, const Parameters& parameters);

  Layout body_;
  float duration_ = 1.5f;
  Callfunc callfunc_;
};

}  // namespace velmora
