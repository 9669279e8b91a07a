#pragma once

#include <functional>
#include <optional>

#include "lumo/widget/BaseBox.h"

namespace lumo {

/// A clipped window onto a larger container, which is dragged, glides, springs back at the edges and can snap to a
/// step ("t:scrollview"). Widgets added to the view go into the container.
class ScrollView : public Widget {
 public:
  using DrawnFromSettings = ScrollView;
  /// An edge of the content.
  enum class Location { Top, Bottom, Left, Right };
  using ScrollCallfunc = std::function<void(ScrollView*)>;

  static constexpr Size kDefaultSize{100, 100};
  /// As a speed: 1500 points a second.
  static constexpr float kDefaultSpeed = -1;

  static ScrollView* create(Size size = kDefaultSize) { return engine::make<ScrollView>(size, nullptr); }
  static ScrollView* create(float width, float height) { return create({width, height}); }
  ~ScrollView() override;
  using Widget::init;
  /// The size is not a size request. Without a container a plain BaseBox is made.
  virtual bool init(Size size, BaseBox* container);

  BaseBox* getContainer() const { return container_; }
  void setContainerSize(Size size);

  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool getScrollEnabled() const { return scrollEnabled_; }
  virtual void setScrollDirection(ScrollDirection direction) { direction_ = direction; }
  ScrollDirection getScrollDirection() const { return direction_; }
  /// Whether the container can be dragged past its edges.
  void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
  bool getBounceEnabled() const { return bounceEnabled_; }
  /// The step on whose multiples a scroll settles; 0 leaves an axis free.
  void setSorption(Vec2 step);
  bool needSorption() const { return sorption_.x > 0 || sorption_.y > 0; }
  /// Called every frame while scrolling.
  void setDidScrollCallfunc(ScrollCallfunc callback) { didScrollCallfunc_ = std::move(callback); }
  void setEndScrollCallfunc(ScrollCallfunc callback) { endScrollCallfunc_ = std::move(callback); }

  /// Moves the container by a distance (not to a position), as far as the edges allow. Speed is in points a second.
  void scrollTo(Vec2 distance, bool animated = false, float speed = kDefaultSpeed);
  void scrollTo(Location location, bool animated = false, float speed = kDefaultSpeed);
  /// How far the content is scrolled: from 0 at the left and the top to 1 at the right and the bottom.
  Vec2 getContentOffset() const;
  virtual bool isBegin() const;
  virtual bool isEnd() const;
  bool isScrolling() const { return scrolling_; }
  bool checkCanScroll() const;
  /// The range of the container's resting positions.
  const Rect& getScrollRect() const { return scrollRect_; }
  bool isNeedRebound() const { return !scrollRect_.containsPoint(container_->getPosition()); }
  /// The world rectangle that the content is clipped to.
  virtual Rect getViewRect() const;
  /// The window in the view's own space.
  Rect getViewBounds() const { return {Vec2(), getContentSize()}; }

  void removeWidget(Widget* widget, bool cleanup = true) override { container_->removeWidget(widget, cleanup); }
  void removeAllWidget() override { container_->removeAllWidget(); }
  const Widgets& getWidgetChildren() const override { return container_->getWidgetChildren(); }
  void holdLayout(bool held) override { container_->holdLayout(held); }
  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void updateSize(Size size) override;
  void updateSizeFromParent(Size parentSize) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void update(float dt) override;
  void visit(engine::Renderer& renderer, const engine::Transform& parentTransform) override;

  /// Hooks for subclasses, called before the two callbacks.
  virtual void didScroll() {}
  virtual void endScroll() {}

 protected:
  void insertWidget(Widget* widget, size_t index) override;

  void calcScrollRect();
  /// Refits the scroll range and keeps the content's top-left corner where it was.
  void handlerContainerLayout();
  void handlerScrollEnd();
  void updateContainerPos(Vec2 position);
  void rebound();
  void inertia(float dt);
  void sorption();
  Vec2 getSorptionPosition(Vec2 position) const;
  /// Where a scroll of `scrollTo` that is under way will bring the container; none when no such scroll runs.
  std::optional<Vec2> scrollUnderWayTo() const;
  /// Where the container last came to rest: its x, and how far its top lies below the view's.
  Vec2 getRestingOffset() const { return offset_; }
  /// Puts the container there at once, as far as the edges allow, and remembers it as where it rests; nobody is told.
  void placeContainer(Vec2 position);

  engine::Handle<BaseBox> container_;

 private:
  Vec2 limited(Vec2 position) const;
  void rememberOffset();
  void aimGlide(Vec2 move);
  void fling();
  void settle();
  void animateContainer(engine::Action* move, int tag);
  void notify(const ScrollCallfunc& callback);

  Rect scrollRect_;
  Vec2 offset_;  ///< the container's x, and how far its top lies below the view's
  Vec2 sorption_;
  ScrollDirection direction_ = ScrollDirection::Any;
  ScrollDirection dragAxis_ = ScrollDirection::Any;
  bool scrollEnabled_ = true;
  bool bounceEnabled_ = true;
  bool scrolling_ = false;
  Vec2 scrollTarget_;  ///< where the running scrollTo was asked to go

  bool touching_ = false;
  float touchTime_ = 0;
  Vec2 touchStartPoint_;

  bool gliding_ = false;
  float glideTime_ = 0;
  float glideSpeed_ = 0;
  Vec2 glideDirection_;

  ScrollCallfunc didScrollCallfunc_;
  ScrollCallfunc endScrollCallfunc_;
};

}  // namespace lumo
