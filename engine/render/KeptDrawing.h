#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Containers.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

/// What a subtree queued, kept so that while it stays as it was it can be queued again without being visited.
struct KeptDrawing {
  struct Run {
    float globalZ = 0;
    DrawState state;
    size_t quadCount = 0;
    Renderer::Command command;
  };
  std::vector<Run> runs;
  /// In world space, run after run.
  std::vector<Quad> quads;
  Vector<Object> retained;
  // Where it was queued: it stands for the subtree only there.
  const Renderer* renderer = nullptr;
  uint64_t epoch = 0;
  Transform parent;
  StencilUse stencil;
  Tilt tilt;
  int maskDepth = 0;
  float globalZAfter = 0;
  /// Names it among all that were ever kept.
  uint64_t serial = 0;
};

}  // namespace engine
