// Linked into the test programs whose cases each need a process of their own: the tweak's
// initialisers, like any hook, are installed once per process and never removed, as on a device.
// ctest runs every case in its own process; a program started by hand with several cases stops at
// the second one, at once, with one line saying why, instead of running it on a used process.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class OneCasePerProcess : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    if (++started_ < 2) return;
    std::fprintf(stderr,
                 "this program runs one case per process: run it through ctest, or pick one case "
                 "with --gtest_filter\n");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  int started_ = 0;
};

// Registered while the program loads, before main() runs the cases.
[[maybe_unused]] const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OneCasePerProcess);
  return true;
}();

}  // namespace
