#pragma once

#include <string>

#include "lumo/widget/Widget.h"

namespace engine {
class NineSlice;
}

namespace lumo {

/// What ScaleImage and ProgressImage share: a nine-slice picture stretched to the widget's size.
/// Cap insets give the part that stretches, in pixels from the picture's top-left corner; zero means its middle third.
class SlicedImage : public Widget {
 public:
  /// Does nothing for the current name, even with other insets.
  void setSource(const std::string& name, const Rect& capInsets = {});
  const std::string& getSource() const { return source_; }
  Size getRenderContentSize() const;

  void parseAttr(const AttrNames& names, const AttrValues& values) override;

 protected:
  /// Makes the picture's node, which the subclass then adds. A zero `textureRect` means the whole picture.
  bool initSlices(const std::string& name, const Rect& textureRect, const Rect& capInsets);
  /// Stretches the picture to the requested size and returns the size it has then.
  Size stretchSlices();

  engine::Handle<engine::NineSlice> slices_;

 private:
  void showPicture(const std::string& name, const Rect& textureRect, const Rect& capInsets);

  std::string source_;
};

/// Gives a sliced image class its `create` functions.
template <class T>
struct SlicedImageCreators {
  static T* create(const std::string& name = {}, const Rect& textureRect = {}, const Rect& capInsets = {}) {
    return engine::make<T>(name, textureRect, capInsets);
  }
  static T* create(const Rect& capInsets, const std::string& name) { return create(name, Rect(), capInsets); }
  static T* create(const std::string& name, Size size, const Rect& capInsets = {}) {
    T* image = create(name, Rect(), capInsets);
    if (image) image->setContentSize(size);
    return image;
  }
};

}  // namespace lumo
