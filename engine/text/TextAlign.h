/*
 * Numbers the alignments so that layout can halve them into shares: Center gives 0.5.
 */
#pragma once

namespace engine {

enum class TextHAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVAlign { Top = 0, Center = 1, Bottom = 2 };

}  // namespace engine
