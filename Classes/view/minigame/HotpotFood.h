#pragma once

#include <cstdint>
#include <functional>

#include "Classes/app/EngineTypes.h"
#include "Classes/config/TableList.h"
#include "lumo/widget/Box.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace lumo {
class Image;
}  // namespace lumo

namespace velmora {

class Armature;

/// One food in the pot: its picture, a fade-in, an endless jiggle about its place and a square tap area.
class HotpotFood : public lumo::Box {
 public:
  using TapCallback = std::function<void(HotpotFood*)>;

  /// Null without a row for the food.
  static HotpotFood* create(uint32_t foodId) { return engine::make<HotpotFood>(foodId); }

  using lumo::Box::init;
  bool init(uint32_t foodId);

  /// Fades the food in with its effect.
  void show();
  /// Jiggles about the present position, for as long as the food lasts.
  void shake();
  void handlerRepeat();

  /// 0 without a row.
  uint32_t getFoodCfgId() const;
  const HotpotFoodCfg* getFoodCfg() const { return foodCfg_; }
  /// A food without a callback ignores taps.
  void setCallfunc(TapCallback callback) { tapCallback_ = std::move(callback); }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) override {}
  virtual uint32_t getUid() const { return uid_; }
  virtual void setUid(uint32_t uid) { uid_ = uid; }

  /// The side of the square, centred on the food, that a tap must hit.
  static constexpr float kTapSide = 150;
  /// How far the jiggle strays from home on each axis, and how far it turns.
  static constexpr int kJiggleReach = 5;
  static constexpr float kJiggleDegrees = 3;

 private:
  lumo::Image* picture_ = nullptr;
  Armature* effect_ = nullptr;
  const HotpotFoodCfg* foodCfg_ = nullptr;
  Vec2 home_;
  TapCallback tapCallback_;
  uint32_t uid_ = 0;
};

/// A row of the game's list of foods: icon, name and how many of it have been eaten.
class FoodListItem : public lumo::Box {
 public:
  /// Null without a row for the food or without the row's layout.
  static FoodListItem* create(uint32_t foodId, uint16_t count) { return engine::make<FoodListItem>(foodId, count); }

  using lumo::Box::init;
  bool init(uint32_t foodId, uint16_t count);

  uint16_t getCount() const { return count_; }
  /// Shows the new count.
  void setCount(uint16_t count);
  const HotpotFoodCfg* getFoodCfg() const { return foodCfg_; }

  static constexpr float kHeight = 65;

 private:
  const HotpotFoodCfg* foodCfg_ = nullptr;
  uint16_t count_ = 0;
  engine::Handle<lumo::WidgetReader> reader_;
};

}  // namespace velmora
