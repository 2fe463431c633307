#include "TweakFixture.h"

#include "dispatch/MainLoop.h"
#include "host/App.h"
#include "host/FeedCell.h"
#include "host/FeedModel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

namespace tweak_testing {

void TweakTest::SetUp() {
  DeviceTest::SetUp();
  host::FeedModel::shared().reset();
  host::App::shared().install();
}

void TweakTest::TearDown() {
  settle();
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
