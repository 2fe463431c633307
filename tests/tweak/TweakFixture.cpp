#include "TweakFixture.h"

#include "MessageSpy.h"
#include "dispatch/MainLoop.h"
#include "host/App.h"
#include "host/FeedCell.h"
#include "host/FeedModel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

namespace tweak_testing {

void TweakTest::SetUp() {
  DeviceTest::SetUp();
  // As another tweak's hooks would: whatever the app or this tweak does, they see it sent.
  testing_support::spyOnURLMessages();
  testing_support::spyOnControllers();
  host::FeedModel::shared().reset();
  host::App::shared().install();
}

void TweakTest::TearDown() {
  settle();
  EXPECT_TRUE(testing_support::everyOpeningWasSent());
  host::App::shared().terminate();
  DeviceTest::TearDown();
}

void TweakTest::launch(bool withTweak) {
  if (withTweak) testing_support::loadTweak();
  host::App::shared().launch();
  settle();
}

void TweakTest::settle() {
  dispatch::MainLoop::shared().drain();
}

UITableView* TweakTest::feedTable() {
  return host::App::shared().feedTable();
}

host::FeedCell* TweakTest::visibleCell() {
  UITableView* table = feedTable();
  if (!table) return nullptr;
  for (UITableViewCell* cell : table->visibleCells())
    if (auto* feedCell = dynamic_cast<host::FeedCell*>(cell)) return feedCell;
  return nullptr;
}

}  // namespace tweak_testing
