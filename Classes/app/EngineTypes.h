#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/base/Value.h"

namespace engine {
class Node;
}

// The engine's everyday names, which screens use without their namespace.
namespace velmora {

using engine::Color;
using engine::Handle;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;
using engine::WeakHandle;

}  // namespace velmora
