#pragma once
// Tests of the tweak as the device runs it: the app stand-in is installed on a fresh device, the
// built libVextorAppDylib.so is inserted (its initialisers install the hooks), then the app is
// launched. Hooks are process-wide, as on a device; ctest runs every case in its own process.

#include <string>

#include "TestSupport.h"
#include "foundation/NSUserDefaults.h"

class UITableView;
namespace host {
class FeedCell;
}

namespace tweak_testing {

class TweakTest : public testing_support::DeviceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Launches the app and runs the main loop until its first screen is laid out. `withTweak` false
  // runs the app alone.
  void launch(bool withTweak = true);
  // Runs the main loop until nothing is due (layout passes and the work they queue).
  void settle();

  void setSetting(const char* key, bool value) { defaults()->setBool(value, key); }
  bool setting(const char* key) { return defaults()->boolForKey(key); }
  Ref<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

  UITableView* feedTable();
  // The feed cell of the post on screen.
  host::FeedCell* visibleCell();
};

}  // namespace tweak_testing
