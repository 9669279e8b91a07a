#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devkit/assetbuild/draw/Canvas.h"

namespace assetbuild {

/// An armature on its way to the files that docs/armature.md describes. Its pictures are drawn only when it is written.
struct Rig {
  /// Pixels to the unit: bones turn and grow, and the window may be larger than the design.
  static constexpr double kDensity = 2;

  struct Picture {
    std::string name;
    std::function<Canvas()> draw;
    double density = kDensity;
    double pivotX = 0.5;
    double pivotY = 0.5;
    bool additive = false;
  };

  struct Bone {
    std::string name;
    std::string parent;
    double x = 0;
    double y = 0;
    int z = 0;
  };

  struct Key {
    double frame = 0;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double opacity = 1;
    int picture = -1;
    std::string_view ease = "linear";
  };

  struct Event {
    int frame;
    std::string name;
  };

  struct Movement {
    std::string name;
    int frames = 1;
    double speed = 1;
    bool loop = false;
    int blend = 0;
    std::vector<Event> events;
    std::map<std::string, std::vector<Key>> tracks;  ///< by bone

    int countHits() const;
  };

  /// The index of the picture of that name, which is added unless it is there.
  int addPicture(Picture picture);
  /// A picture that `draw` paints around its pivot, at most `reach` units from it.
  int addDrawing(std::string pictureName, double reach, std::function<void(Canvas&)> draw, double density = kDensity);
  bool hasBone(std::string_view boneName) const;
  /// Throws when the movement breaks a rule that the game relies on.
  void addMovement(Movement movement);

  /// The contents of `kFileNames`. Sprite frames are named below `directory`.
  std::vector<std::string> write(const std::string& directory) const;
  static constexpr const char* kFileNames[] = {"data.xml", "data.json", "sheet.plist", "sheet.png"};

  std::string name;
  std::vector<Picture> pictures;
  std::vector<Bone> bones{{"root"}};
  std::vector<Movement> movements;
};

}  // namespace assetbuild
