#pragma once

#include <string>

/// Files of the kinds that an update may bring, each holding as many entries as asked for, so that what reading one
/// costs can be set against what reading one four times as big costs.
namespace test::grown {

/// An armature whose bones hang in one chain, each posed by a track of its own and named by an event.
std::string armature(int bones);
/// An armature of half that many bones and half that many movements that pose none of them: each
/// movement is a few bytes, whatever the bones.
std::string armatureOfEmptyMovements(int entries);
/// A bitmap font with that many characters, each on a page of its own, named "page<N>.png".
std::string bitmapFont(int characters);
/// A layout of that many pictures in a box.
std::string layout(int widgets);
/// A table of that many rows of the item table.
std::string itemTable(int rows);
/// A text table of that many texts in one group.
std::string texts(int count);
/// A sprite sheet's description of that many frames, named "frame<N>".
std::string sheet(int frames);

}  // namespace test::grown
