#pragma once

#include "devkit/assetbuild/draw/Canvas.h"

/// The things that stand in a landscape. Each keeps its proportions and stands on the bottom of its box.
namespace assetbuild::props {

using Prop = void (*)(Canvas&, Box, const Paint&);

void tree(Canvas& canvas, Box box, const Paint& leaves);
void pine(Canvas& canvas, Box box, const Paint& needles);
void cactus(Canvas& canvas, Box box, const Paint& skin);
void crystal(Canvas& canvas, Box box, const Paint& glass);
void bush(Canvas& canvas, Box box, const Paint& leaves);
void rock(Canvas& canvas, Box box, const Paint& stone);
void cloud(Canvas& canvas, Box box, const Paint& vapour);
void house(Canvas& canvas, Box box, const Paint& roof);
void tower(Canvas& canvas, Box box, const Paint& roof);
void castle(Canvas& canvas, Box box, const Paint& roof);
/// A town wall, as long as its box.
void rampart(Canvas& canvas, Box box, const Paint& roof);
void temple(Canvas& canvas, Box box, const Paint& roof);
void tent(Canvas& canvas, Box box, const Paint& cloth);

}  // namespace assetbuild::props
