#pragma once
// Starting the simulated device and the app, and inserting the tweak library the way the device's
// loader does: after the app's own images, before the app's first screen.

#include <string>

#include "Options.h"

namespace bytesim {

// Opens the device (a fresh temporary one without --device) and applies the device options,
// storing them on the device. Answers the device folder.
std::string openDevice(const Options& options);

// Loads the tweak library; its initialisers install the hooks. Throws std::runtime_error with the
// loader's message when it cannot be loaded.
void loadTweak(const Options& options);

// The tweak library beside this program (lib/ next to bin/).
std::string defaultTweakPath();

}  // namespace bytesim
