#pragma once

/// Curves that bend the course of time. Each maps 0 to 0 and 1 to 1; the "back" ones overshoot in between.
namespace engine::ease {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);

}  // namespace engine::ease
