#pragma once

#include <string>

#include "lumo/widget/Widget.h"

namespace engine {
class Shader;
class Sprite;
class Texture;
}  // namespace engine

namespace lumo {

/// A picture, stretched or tiled to the requested size and optionally greyed or blurred ("t:image").
class Image : public Widget {
 public:
  enum class RepeatType { Stretch, Pattern };
  enum class FilterType { None, Gray, Blur, RadialBlur };

  static Image* create(const std::string& name = {}) { return engine::make<Image>(name); }
  [[gnu::format(printf, 1, 2)]] static Image* createWithFormat(const char* format, ...);
  /// A plain sprite, not a widget, of a picture in the image directory.
  static engine::Sprite* createSprite(const std::string& name);
  using Widget::init;
  virtual bool init(const std::string& name);

  /// A picture in the image directory. An empty name and the current name are ignored.
  void setSource(const std::string& name);
  /// The same for a picture in the resource directory.
  void setResSource(const std::string& name);
  [[gnu::format(printf, 2, 3)]] void setSourceWithFormat(const char* format, ...);
  [[gnu::format(printf, 2, 3)]] void setResSourceWithFormat(const char* format, ...);
  const std::string& getSource() const { return source_; }
  engine::Texture* getTexture() const;
  engine::Sprite* getSprite() const { return sprite_; }

  /// The part of the picture to show, in pixels.
  void setTextureRect(const Rect& rect);
  /// A pattern needs a picture whose sides are multiples of 8.
  void setRepeatType(RepeatType type) { change(repeatType_, type); }
  /// Tints the picture and leaves the widget's own colour alone.
  void setColor(const Color& color) override;

  void setFilter(FilterType filter) { change(filter_, filter); }
  FilterType getFilter() const { return filter_; }
  void setGrayPercent(float percent) { change(grayPercent_, percent); }
  void setBlurRadius(float radius) { change(blurRadius_, radius); }
  void setBlurSampleNum(float samples) { change(blurSampleNum_, samples); }
  /// Limited to 0..100.
  void setRadialBlurStrength(int strength);
  int getRadialBlurStrength() const { return radialBlurStrength_; }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  bool isNewSource(const std::string& name) const { return !name.empty() && name != source_; }
  void stretchTo(Size size);
  void tileOver(Size size);
  engine::Shader* prepareShader();

  engine::Handle<engine::Sprite> sprite_;
  // Each is made when its filter is first used.
  engine::Handle<engine::Shader> grayShader_;
  engine::Handle<engine::Shader> blurShader_;
  engine::Handle<engine::Shader> radialBlurShader_;
  std::string source_;
  RepeatType repeatType_ = RepeatType::Stretch;
  FilterType filter_ = FilterType::None;
  float grayPercent_ = 100;
  float blurRadius_ = 25;
  float blurSampleNum_ = 11;
  int radialBlurStrength_ = 0;
};

}  // namespace lumo
