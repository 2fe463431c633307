#pragma once
// Inserts the built tweak, libVextorAppDylib.so, into this process the way the device's loader
// does: its initialisers run and install the hooks. Once per process, as on a device: later calls
// do nothing. Aborts the program when the library cannot be loaded.

namespace testing_support {

void loadTweak();

}  // namespace testing_support
