// Automatic like, dislike and follow on the feed, with the tweak inserted into the app.

#include <gtest/gtest.h>

#include "TweakFixture.h"
#include "dispatch/MainLoop.h"
#include "host/Button.h"
#include "host/Events.h"
#include "host/FeedCell.h"
#include "host/FeedModel.h"
#include "objc/message.h"
#include "substrate/substrate.h"
#include "uikit/UITableView.h"
#include "user/Screen.h"

namespace {

using tweak_testing::TweakTest;

// Counts the walks that run, by hooking the method the tweak adds to the feed cell.
int walks = 0;
void (*originalWalk)(id, SEL, id) = nullptr;
void countingWalk(id self, SEL cmd, id view) {
  ++walks;
  originalWalk(self, cmd, view);
}
void countWalks() {
  testing_support::loadTweak();  // the method exists once the tweak has added it
  walks = 0;
  MSHookMessageEx(objc_getClass("byte.FeedCell"), sel<"listSubviewsOfView:">(),
                  objc::imp(&countingWalk), reinterpret_cast<IMP*>(&originalWalk));
}

// A subclass of the app's button: not the app's button class itself.
class LookalikeButton : public host::Button {
  OBJC_CLASS_DECL
};
OBJC_DEFINE_CLASS(LookalikeButton, "LookalikeButton", host::Button)

UIView* overlayOf(host::FeedCell* cell) {
  return cell->subviews()[0]->subviews()[3];
}

// Lays the cell out again and runs the walk it queues.
void relayout(host::FeedCell* cell) {
  cell->setNeedsLayout();
  dispatch::MainLoop::shared().drain();
}

class FeedActions : public TweakTest {
 protected:
  void SetUp() override {
    TweakTest::SetUp();
    setSetting("isFirstTimeUser", true);  // no welcome alert over the feed
  }
};

TEST_F(FeedActions, LikeControlFollowsTheTable) {
  struct Case {
    bool autoLike, autoDislike, likedBefore, likedAfter;
  } cases[] = {
      {false, false, false, false}, {false, false, true, true},  // no tap
      {true, false, false, true},                                // liked
      {true, false, true, true},                                 // already liked: no tap
      {false, true, true, false},                                // the like is taken back
      {false, true, false, false},                               // nothing to take back
      {true, true, false, false},   {true, true, true, true},    // both on: left alone
  };
  launch();
  host::FeedCell* cell = visibleCell();
  ASSERT_NE(cell, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "like " << c.autoLike << " dislike " << c.autoDislike
                                    << " liked " << c.likedBefore);
    setSetting("autoLikeValue", c.autoLike);
    setSetting("autoDislikeValue", c.autoDislike);
    setSetting("autoFollowValue", true);  // so that a walk runs in every row
    host::FeedModel::shared().setLiked(cell->postNumber(), c.likedBefore);
    cell->likeButton()->setSelected(c.likedBefore);
    cell->followButton()->setSelected(false);
    host::FeedModel::shared().setFollowing("mila", false);
    relayout(cell);
    EXPECT_EQ(host::FeedModel::shared().isLiked(cell->postNumber()), c.likedAfter);
    EXPECT_EQ(cell->likeButton()->isSelected(), c.likedAfter);
    // With both like switches on the walk ends before the follow control.
    EXPECT_EQ(host::FeedModel::shared().isFollowing("mila"), !(c.autoLike && c.autoDislike));
  }
}

TEST_F(FeedActions, FollowTapsOnlyAnUnselectedControlAndOnlyWhenOn) {
  setSetting("autoFollowValue", true);
  launch();
  EXPECT_TRUE(host::FeedModel::shared().isFollowing("mila"));
  EXPECT_FALSE(host::FeedModel::shared().isLiked(1));  // only auto follow is on
  host::clearEvents();
  relayout(visibleCell());
  EXPECT_TRUE(host::events().empty()) << "an already followed account is not tapped again";

  setSetting("autoFollowValue", false);
  setSetting("autoLikeValue", true);
  ASSERT_TRUE(user::scroll(feedTable(), 1));
  dispatch::MainLoop::shared().drain();
  EXPECT_TRUE(host::FeedModel::shared().isLiked(2));
  EXPECT_FALSE(host::FeedModel::shared().isFollowing("tomasz"));
}

TEST_F(FeedActions, AllSwitchesOffQueuesNoWalk) {
  countWalks();
  launch();
  ASSERT_NE(visibleCell(), nullptr);
  relayout(visibleCell());
  EXPECT_EQ(walks, 0);
  EXPECT_TRUE(host::events().empty());
}

TEST_F(FeedActions, EveryLayoutPassQueuesAWalkThatReadsTheSettingsWhenItRuns) {
  countWalks();
  setSetting("autoFollowValue", true);
  launch();
  const int afterLaunch = walks;
  EXPECT_GE(afterLaunch, 1);
  host::FeedCell* cell = visibleCell();
  cell->setNeedsLayout();
  dispatch::MainLoop::shared().runOnce();  // the layout pass queues the walk
  setSetting("autoLikeValue", true);       // changed before the walk runs
  dispatch::MainLoop::shared().drain();
  EXPECT_EQ(walks, afterLaunch + 1);
  EXPECT_TRUE(host::FeedModel::shared().isLiked(cell->postNumber()));
}

TEST_F(FeedActions, WithoutTheTweakNothingIsTapped) {
  setSetting("autoLikeValue", true);
  setSetting("autoFollowValue", true);
  launch(/*withTweak=*/false);
  ASSERT_NE(visibleCell(), nullptr);
  EXPECT_FALSE(host::FeedModel::shared().isLiked(1));
  EXPECT_FALSE(host::FeedModel::shared().isFollowing("mila"));
}

TEST_F(FeedActions, ASubclassOfTheAppsButtonIsNeverTapped) {
  launch();
  host::FeedCell* cell = visibleCell();
  UIView* overlay = overlayOf(cell);
  Ref<LookalikeButton> likeLookalike = make<LookalikeButton>();
  Ref<LookalikeButton> followLookalike = make<LookalikeButton>();
  for (auto [position, lookalike] :
       {std::pair{size_t{9}, likeLookalike.get()}, {size_t{12}, followLookalike.get()}}) {
    overlay->subviews()[position]->removeFromSuperview();
    overlay->insertSubviewAtIndex(lookalike, position);
  }
  setSetting("autoLikeValue", true);
  setSetting("autoFollowValue", true);
  relayout(cell);
  EXPECT_FALSE(likeLookalike->isSelected());
  EXPECT_FALSE(followLookalike->isSelected());
  EXPECT_FALSE(host::FeedModel::shared().isLiked(cell->postNumber()));
  EXPECT_FALSE(host::FeedModel::shared().isFollowing("mila"));
}

TEST_F(FeedActions, ShortControlListsGetTheLikeRuleButNeverTheFollowRule) {
  launch();
  host::FeedCell* cell = visibleCell();
  UIView* overlay = overlayOf(cell);
  while (overlay->subviews().size() > 12)
    overlay->subviews().back()->removeFromSuperview();  // 9 stays, 12 goes
  setSetting("autoLikeValue", true);
  setSetting("autoFollowValue", true);
  relayout(cell);
  EXPECT_TRUE(host::FeedModel::shared().isLiked(cell->postNumber()));
  EXPECT_FALSE(host::FeedModel::shared().isFollowing("mila"));

  while (overlay->subviews().size() > 9)
    overlay->subviews().back()->removeFromSuperview();  // no 9 either
  setSetting("autoLikeValue", false);
  setSetting("autoDislikeValue", true);
  relayout(cell);
  EXPECT_TRUE(host::FeedModel::shared().isLiked(cell->postNumber()));
}

TEST_F(FeedActions, TheQueuedWalkKeepsADiscardedCellAlive) {
  countWalks();
  setSetting("autoLikeValue", true);
  launch();
  WeakRef<host::FeedCell> weak;
  {
    Ref<host::FeedCell> loose = make<host::FeedCell>();
    weak = loose;
    msgSend(loose, sel<"layoutSubviews">());  // the hooked layout queues a walk holding the cell
  }
  EXPECT_TRUE(weak.lock()) << "the queued walk holds the cell";
  const int before = walks;
  dispatch::MainLoop::shared().drain();
  EXPECT_EQ(walks, before + 1);
  EXPECT_FALSE(weak.lock()) << "let go once the walk has run";
}

TEST_F(FeedActions, HooksAreInstalledOnTheAppsClassesWithTheirEncodings) {
  launch();
  Class feedCell = objc_getClass("byte.FeedCell");
  ASSERT_EQ(feedCell, host::FeedCell::class_());
  EXPECT_EQ(objc_getClass("FeedCell"), nullptr);
  EXPECT_STREQ(
      method_getTypeEncoding(class_getInstanceMethod(feedCell, sel<"listSubviewsOfView:">())),
      "v@:@");
  // Pass-throughs are installed and still reach the app: a paused post stops playing.
  const IMP appsPause = reinterpret_cast<IMP>(&objc::MemberImp<&host::FeedCell::pause>::call);
  EXPECT_NE(class_getMethodImplementation(feedCell, sel<"pause">()), appsPause);
  host::FeedCell* cell = visibleCell();
  ASSERT_TRUE(cell->videoPlayer()->isPlaying());
  msgSend(cell, sel<"pause">());
  EXPECT_FALSE(cell->videoPlayer()->isPlaying());
}

}  // namespace
