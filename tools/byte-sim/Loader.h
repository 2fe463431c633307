#pragma once
// Starting the simulated device and the app, and inserting the tweak library the way the device's
// loader does: after the app's own images, before the app's first screen.

#include <string>

#include "Options.h"

namespace bytesim {

// Opens the device (a fresh temporary one without --device) and applies the device options,
// storing them on the device. Answers the device folder.
std::string openDevice(const Options& options);

// A fresh temporary device lasts one run: removeTemporaryDevice takes it away at the end, and
// after watchStopSignals a SIGINT (Ctrl-C) or SIGTERM takes it away too and ends the run with
// status 128 + the signal's number. Call watchStopSignals first in main, before any thread starts:
// it blocks those signals in every thread and waits for them on a thread of its own.
void watchStopSignals();
void removeTemporaryDevice();

// Loads the tweak library; its initialisers install the hooks. Throws std::runtime_error with the
// loader's message when it cannot be loaded.
void loadTweak(const Options& options);

// The tweak library beside this program (lib/ next to bin/).
std::string defaultTweakPath();

}  // namespace bytesim
