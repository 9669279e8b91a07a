#pragma once

namespace velmora {

/// The sound with which the game's buttons answer a click.
void playButtonSound();

}  // namespace velmora
