/*
 * Shows one picture through an engine sprite that the widget owns and places as its child. The
 * source and rectangle setters change the sprite at once and ask for a redraw, while the filter
 * and repeat settings are stored and take effect in `drawRenderer`. That method works out the
 * size, stretches or tiles the sprite to it and attaches the shader of the current filter. `init`
 * has to make the sprite before any of this, since most methods use it unchecked.
 */
#include "lumo/widget/Image.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/util/StringUtil.h"

namespace lumo {

using engine::Shader;
using engine::Texture;

namespace {

/// Only pictures whose sides are multiples of this repeat.
constexpr int kPatternGrain = 8;
constexpr int kMaxRadialBlur = 100;

// Takes both stages from files of the same base name in the shader directory.
Shader* loadShaderPair(const std::string& name) {
  const LumoMgr& library = *LumoMgr::getInstance();
  return Shader::createFromFiles(library.getShaderFullPath(name + ".vsh"), library.getShaderFullPath(name + ".fsh"));
}

// For a filter that has only a fragment file: the engine's standard vertex text completes it.
// Gives null when the file cannot be read.
Shader* loadFragmentShader(const std::string& name) {
  const auto text = Shader::readSource(LumoMgr::getInstance()->getShaderFullPath(name + ".fsh"));
  return text ? Shader::createFromText(Shader::kStandardVertexText, *text) : nullptr;
}

// An original of 0, as with a sprite that has no picture yet, gives 1 instead of a division by
// zero. A target of 200 over an original of 50 gives 4.
float scaleFor(float target, float original) { return original == 0 ? 1 : target / original; }

// The match is exact, and any other text means no filter.
Image::FilterType filterNamed(std::string_view name) {
  using enum Image::FilterType;
  return name == "gray" ? Gray : name == "blur" ? Blur : None;
}

}  // namespace

Image* Image::createWithFormat(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string name = StringUtil::formatVa(format, arguments);
  va_end(arguments);
  return create(name);
}

engine::Sprite* Image::createSprite(const std::string& name) {
  return engine::Sprite::create(LumoMgr::getInstance()->getImageFullPath(name));
}

// The sprite must exist before `setSource`, which writes to it. The zero anchor makes scaling grow
// the sprite from its origin, not around its centre. An empty name leaves the sprite without a
// picture and is no failure.
bool Image::init(const std::string& name) {
  if (!Widget::init()) return false;
  widgetType_ = WidgetType::Image;
  sprite_ = engine::Sprite::create();
  sprite_->setAnchorPoint({});
  addConduit(sprite_);
  setSource(name);
  return true;
}

void Image::setSource(const std::string& name) {
  if (!isNewSource(name)) return;
  source_ = name;
  // The default pixel format is shared by all textures, so it is switched to full colour with
  // alpha just for this load and then put back. Returning between the two calls would leave it
  // changed for everyone else.
  const engine::PixelFormat usualFormat = Texture::getDefaultPixelFormat();
  Texture::setDefaultPixelFormat(engine::PixelFormat::Rgba8888);
  sprite_->setTexture(LumoMgr::getInstance()->getImageFullPath(name));
  Texture::setDefaultPixelFormat(usualFormat);
  redraw();
}

// Records the name in the same `source_` as `setSource`, but loads with whatever default pixel
// format is in force.
void Image::setResSource(const std::string& name) {
  if (!isNewSource(name)) return;
  source_ = name;
  sprite_->setTexture(LumoMgr::getInstance()->getResFullPath(name));
  redraw();
}

void Image::setSourceWithFormat(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string name = StringUtil::formatVa(format, arguments);
  va_end(arguments);
  setSource(name);
}

void Image::setResSourceWithFormat(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string name = StringUtil::formatVa(format, arguments);
  va_end(arguments);
  setResSource(name);
}

Texture* Image::getTexture() const { return sprite_ ? sprite_->getTexture() : nullptr; }

void Image::setTextureRect(const Rect& rect) {
  sprite_->setTextureRect(rect);
  redraw();
}

void Image::setColor(const Color& color) {
  // The check covers a call that comes before `init` has made the sprite.
  if (sprite_) sprite_->setColor(color);
}

void Image::setRadialBlurStrength(int strength) {
  // A strength of 250 is stored as 100 and one of -5 as 0.
  change(radialBlurStrength_, std::clamp(strength, 0, kMaxRadialBlur));
}

void Image::drawRenderer(bool resize) {
  if (parsing_) return;
  // The size is read before tiling or stretching, because `tileOver` replaces the sprite's
  // rectangle.
  const Size size = requestedSizeOr(sprite_->getContentSize());
  repeatType_ == RepeatType::Pattern ? tileOver(size) : stretchTo(size);
  // Set on every draw: a null shader takes away the one of a filter that has since been switched
  // off.
  sprite_->setShader(prepareShader());
  if (resize) updateSizeFromContent(size);
}

void Image::stretchTo(Size size) {
  // Measures the shown rectangle, not the whole texture, so a part of a picture also fills the
  // size. A part of 50 by 20 shown at 100 by 60 is scaled by 2 and 3.
  const Size picture = sprite_->getTextureRect().size;
  sprite_->setScale(scaleFor(size.width, picture.width), scaleFor(size.height, picture.height));
}

void Image::tileOver(Size size) {
  // Undoes the scale of an earlier stretch. The rectangle is then made as large as the widget,
  // beyond the edges of the texture, and the repeat mode fills it with copies: a picture of 16 by
  // 16 in a size of 64 by 32 shows 4 by 2 of them.
  sprite_->setScale(1);
  sprite_->setTextureRect({sprite_->getTextureRect().origin, size});
  Texture* texture = getTexture();
  // Both sides must pass: one of 20 leaves a remainder of 4, and the wrap mode stays as it was.
  // Filter and wrap belong to the texture, so anything else drawn with the same texture gets them
  // too.
  if (texture && texture->getWidth() % kPatternGrain == 0 && texture->getHeight() % kPatternGrain == 0) {
    texture->setFilter(Texture::Filter::Linear);
    texture->setWrap(Texture::Wrap::Repeat);
  }
}

/// The filter's shader with the current settings; null for plain drawing, as when its files are missing.
Shader* Image::prepareShader() {
  // Each shader is loaded when its filter is first drawn and then kept in its handle. A failed
  // load leaves the handle null, so the case breaks out to the null result and the next draw tries
  // again. The uniforms are set on every draw, which is how a changed setting reaches a shader
  // that already exists.
  switch (filter_) {
    case FilterType::None: break;
    case FilterType::Gray:
      if (!grayShader_ && !(grayShader_ = loadShaderPair("gray"))) break;
      grayShader_->setUniform("u_grayPercent", grayPercent_);
      return grayShader_;
    case FilterType::Blur:
      // The texture is tested first, since its size is passed as the resolution; without one, no
      // file is read either.
      if (!getTexture() || (!blurShader_ && !(blurShader_ = loadFragmentShader("blur")))) break;
      blurShader_->setUniform("resolution", getTexture()->getSize().toVec2());
      blurShader_->setUniform("blurRadius", blurRadius_);
      blurShader_->setUniform("sampleNum", blurSampleNum_);
      return blurShader_;
    case FilterType::RadialBlur:
      if (!radialBlurShader_ && !(radialBlurShader_ = loadShaderPair("radialblur"))) break;
      radialBlurShader_->setUniform("u_strength", radialBlurStrength_);
      return radialBlurShader_;
  }
  return nullptr;
}

void Image::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<Image> kAttributes{
      {"source|src", &Image::setSource},
      {"texturerect|rect", &Image::setTextureRect},
      {"repeattype",
       [](Image& image, const Attr& attr) {
         // Any text other than "pattern" means stretch.
         image.setRepeatType(attr.text == "pattern" ? RepeatType::Pattern : RepeatType::Stretch);
       }},
      {"filter", [](Image& image, const Attr& attr) { image.setFilter(filterNamed(attr.text)); }},
      {"graypercent", &Image::setGrayPercent},
      {"blurradius", &Image::setBlurRadius},
      {"blursamplenum", &Image::setBlurSampleNum},
  };
  // The attributes common to all widgets are applied before the picture's own.
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
