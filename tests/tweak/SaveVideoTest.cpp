// Long-press saving of a feed video, with the tweak inserted into the app: the sheet, the
// download under the progress overlay, and the photo library.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "TweakFixture.h"
#include "components/ProgressHUD.h"
#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"
#include "foundation/NSURL.h"
#include "foundation/NSURLSession.h"
#include "host/App.h"
#include "host/FeedCell.h"
#include "host/VideoPlayerView.h"
#include "loopback/LoopbackServer.h"
#include "objc/message.h"
#include "photos/AssetIndex.h"
#include "substrate/substrate.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"
#include "user/Screen.h"
#include "user/Touch.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using loopback::Answer;
using testing_support::advance;
using testing_support::waitFor;
using tweak_testing::TweakTest;

// Every helper the tweak creates, weakly, by hooking its initialiser.
std::vector<WeakRef<NSObject>> helpers;
// Set by MSHookMessageEx in SetUp to the implementation it replaces; recordingInit must go through
// it, or the helper would never be initialised.
RefPtr<NSObject> (*originalInit)(id, SEL, id) = nullptr;
// Notes the object before the real initialiser runs, so `helpers` grows by one for each
// initWithURL: message. The reference is weak, so recording a helper does not prolong its life,
// and noHelperAlive can tell when the last owner has let go.
RefPtr<NSObject> recordingInit(id self, SEL cmd, id url) {
  helpers.emplace_back(self);
  return originalInit(self, cmd, url);
}

// Holds callbacks back while closed.
struct Gate {
  // Guards `open`. The session's callbacks wait on it while the test's thread changes it.
  std::mutex lock;
  std::condition_variable opened;
  bool open = true;

  // Closing affects callbacks that arrive later; one already past the gate carries on. The lock is
  // given up before the notification, so a woken waiter can take it straight away.
  void set(bool isOpen) {
    {
      std::lock_guard guard(lock);
      open = isOpen;
    }
    opened.notify_all();
  }
  // Returns at once when the gate is open already. The predicate is checked again after each
  // wake-up, so a spurious one does not let a callback through.
  void waitUntilOpen() {
    std::unique_lock guard(lock);
    opened.wait(guard, [this] { return open; });
  }
};
// Holds the finish callback back until the test opens it.
Gate finishGate;
// Holds the outcome of a transfer (its finish or its failure) back while the test still moves the
// clock to start it: an outcome shown while the clock moves on would show for less than its time.
Gate outcomeGate;
// When set, a file that is not the helper's is put where the download is to be renamed to, just
// before the helper's finish callback runs.
std::string plantedContents;
fs::path plantedAt;
void (*originalFinish)(id, SEL, id, id, id) = nullptr;
// Blocks the thread the session calls on, which must not be the test's own: the test opens both
// gates, and could not get there if it were the one waiting. A success passes both gates, so a
// case can let the clock come to rest through outcomeGate and still hold the finish with
// finishGate.
void gatedFinish(id self, SEL cmd, id session, id task, id location) {
  outcomeGate.waitUntilOpen();
  finishGate.waitUntilOpen();
  if (!plantedContents.empty()) {
    // The download's temporary name is first known here, so the file can't be planted any earlier.
    // Appending ".mp4" gives the name the helper renames to: "x.tmp" becomes "x.tmp.mp4".
    plantedAt = static_cast<NSURL*>(location)->path() + ".mp4";
    testing_support::writeFile(plantedAt, plantedContents);
  }
  originalFinish(self, cmd, session, task, location);
}
void (*originalComplete)(id, SEL, id, id, id) = nullptr;
// Failures without a finished download arrive here and not in gatedFinish, so this callback needs
// outcomeGate as well. It does not wait for finishGate: for a finished download the session calls
// the finish callback first, and that one has waited already.
void gatedComplete(id self, SEL cmd, id session, id task, id error) {
  outcomeGate.waitUntilOpen();
  originalComplete(self, cmd, session, task, error);
}

// The main-loop moment at which the last result (Saved or Failed) reached the overlay. The result
// can arrive while a test moves the clock on (the download may finish within the moment the sheet
// takes to go), so the overlay's 0.35 s are counted from here, not from when the test looks.
std::atomic<int64_t> resultShownAt{-1};  // nanoseconds on the main loop's clock; -1 for none yet
// The clock is read inside the queued step, not here, because the overlay changes in a main-queue
// step and the clock may move between this call and that step.
void noteResultMoment() {
  // Queued right after the result's own step, so it runs at the same moment.
  dispatch_async(dispatch_get_main_queue(),
                 [] { resultShownAt = dispatch::MainLoop::shared().now().count(); });
}
void (*originalResult)(id, SEL, bool) = nullptr;
// The original has to run first: it queues the step that changes the overlay, and the main queue
// runs steps in order, so the moment is noted after the change and not before it.
void notingResult(id self, SEL cmd, bool success) {
  originalResult(self, cmd, success);
  noteResultMoment();
}
void (*originalFailed)(id, SEL) = nullptr;
// Same order as in notingResult. If one failure passes through both hooks, the later note
// overwrites the earlier one.
void notingFailed(id self, SEL cmd) {
  originalFailed(self, cmd);
  noteResultMoment();
}

// Every file under `root` but the photo library and the temporary folder, with its contents.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    // "Photos" counts at the start of the relative path, but "tmp" counts anywhere in it, so a
    // file such as "Documents/tmp1" is left out too.
    if (relative.rfind("Photos", 0) == 0 || relative.find("tmp") != std::string::npos) continue;
    if (entry.is_regular_file()) files[relative] = testing_support::readFile(entry.path());
  }
  return files;
}

// Fixture for the saving cases and, under the name LongPress, for those about the recognizer and
// the sheet. It loads the tweak, wraps the helper's methods with the recording and gating
// functions above, launches the app and starts a local server. A case then usually calls
// showVideoAt, pressAndSave, waitForLabel and expectHiddenAfterTheResult, in that order, since
// each relies on the state the one before leaves.
class SaveVideo : public TweakTest {
 protected:
  // The order matters. The settings are in place before the app launches, and the hooks go in
  // after the tweak is loaded, because they look JMediaHelper up by name, and before the launch,
  // so that no helper escapes the record.
  void SetUp() override {
    TweakTest::SetUp();
    configure(
        [](device::Settings& s) { s.photoAuthorization = device::PhotoAuthorization::authorized; });
    setSetting("isFirstTimeUser", true);  // no welcome in the way
    setSetting("saveVideos", true);
    testing_support::loadTweak();
    helpers.clear();
    // Each hook swaps in the function given and stores the implementation it displaced in the last
    // argument. Hooking the same selector again later stacks: the new hook's original is then the
    // function installed here.
    MSHookMessageEx(objc_getClass("JMediaHelper"), sel<"initWithURL:">(), objc::imp(&recordingInit),
                    reinterpret_cast<IMP*>(&originalInit));
    MSHookMessageEx(objc_getClass("JMediaHelper"),
                    sel<"URLSession:downloadTask:didFinishDownloadingToURL:">(),
                    objc::imp(&gatedFinish), reinterpret_cast<IMP*>(&originalFinish));
    MSHookMessageEx(objc_getClass("JMediaHelper"), sel<"URLSession:task:didCompleteWithError:">(),
                    objc::imp(&gatedComplete), reinterpret_cast<IMP*>(&originalComplete));
    MSHookMessageEx(objc_getClass("JMediaHelper"), sel<"hudOptions:">(), objc::imp(&notingResult),
                    reinterpret_cast<IMP*>(&originalResult));
    MSHookMessageEx(objc_getClass("JMediaHelper"), sel<"displayFailedHUD">(),
                    objc::imp(&notingFailed), reinterpret_cast<IMP*>(&originalFailed));
    resultShownAt = -1;
    launch();
    // Serves both as the body the server sends and as the reference for what is saved, so sizes
    // and contents are compared with the very bytes sent.
    sampleVideo = testing_support::readFile(device().bundlePath() / "sample.mp4");
    server.start();
  }

  // Looks the cell up on every call, so the result is the player on screen now and not one kept
  // from earlier.
  host::VideoPlayerView* video() { return visibleCell()->videoPlayer(); }
  // Replaces the URL on the app's own view, so the next save downloads from there. Cases that skip
  // this save the video the app itself shows.
  void showVideoAt(const std::string& url) {
    msgSend(video(), sel<"setVideoURL:">(), NSURL::URLWithString(url).get());
  }

  // A press long enough for the recognizer, then "Save Media" on the sheet. The transfer's outcome
  // is held back until the clock stands still again, so that it shows from the clock's present
  // time: a fast transfer (a 404, a small body) could otherwise end while the clock still moved.
  void pressAndSave() {
    outcomeGate.set(false);
    // The destructor opens the gate on every way out. A failing ASSERT returns from this function
    // early, and without this the session's callback would stay blocked for good.
    struct Reopen {
      ~Reopen() { outcomeGate.set(true); }
    } reopen;
    // 300 ms is past the recognizer's 0.25 s; a press of 200 ms brings up no sheet.
    ASSERT_TRUE(user::longPress(video(), 300ms));
    RefPtr<UIAlertController> sheet = user::topmostAlert();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(user::chooseAction("Save Media"));
    settle();
    advance(50ms);  // the sheet's dismissal ends, then the action runs
  }

  // Hands out a plain pointer, null when no overlay is up. A case that looks at the overlay after
  // it has left the window takes a Ref of its own first.
  ProgressHUD* hud() { return user::progressOverlay().get(); }
  std::string hudLabel() { return hud() ? hud()->label()->text() : "(no overlay)"; }
  ::testing::AssertionResult waitForLabel(const std::string& text) {
    return waitFor([&] { return hudLabel() == text; }, "the overlay to say \"" + text + "\"");
  }
  // The result shows for 0.35 s from the moment it reached the overlay, then the overlay leaves
  // the window.
  void expectHiddenAfterTheResult() {
    // resultShownAt turns non-negative in a main-queue step, which may come after the label has
    // changed, so it is waited for and not just read.
    ASSERT_TRUE(waitFor([] { return resultShownAt >= 0; }, "the result to reach the overlay"));
    const auto shownFor =
        dispatch::MainLoop::shared().now() - std::chrono::nanoseconds(resultShownAt);
    // Without this check the advance below could be asked for a zero or negative time, and the
    // overlay might be gone already for a reason that has nothing to do with the helper.
    ASSERT_LT(shownFor, 349ms) << "the test moved the clock past the result";
    // Moves to 349 ms after the result, whenever the test started looking. With the result at 1000
    // ms and the clock at 1030 ms, shownFor is 30 ms and the clock moves 319 ms to 1349 ms: the
    // overlay must still be there. One more millisecond makes 350 ms, and it must be gone.
    advance(349ms - shownFor);
    EXPECT_NE(hud(), nullptr);
    advance(1ms);
    settle();
    EXPECT_EQ(hud(), nullptr);
    resultShownAt = -1;  // the next job's result
  }
  // Also true when no helper was ever recorded, so it proves something only in a case that has
  // started a job.
  bool noHelperAlive() {
    for (const WeakRef<NSObject>& h : helpers)
      if (h.lock()) return false;
    return true;
  }
  bool tmpIsEmpty() { return fs::is_empty(device().tmpPath()); }

  loopback::LoopbackServer server;
  std::string sampleVideo;
};

// Follows one save from end to end. It does not use pressAndSave, because it looks at the sheet
// before choosing an action and at the overlay while the finish is held back.
TEST_F(SaveVideo, PressSheetSaveShowsProgressThenSavedAndTheVideoIsInTheLibrary) {
  ASSERT_TRUE(user::longPress(video(), 300ms));
  RefPtr<UIAlertController> sheet = user::topmostAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyleActionSheet);
  EXPECT_TRUE(sheet->presentationAnimated());
  EXPECT_FALSE(sheet->title());
  EXPECT_EQ(sheet->message(), "\U0001F4F9 Vextor");
  ASSERT_EQ(sheet->actions().size(), 2u);
  EXPECT_EQ(sheet->actions()[0]->title(), "Save Media");
  EXPECT_EQ(sheet->actions()[0]->style(), UIAlertActionStyleDefault);
  EXPECT_EQ(sheet->actions()[1]->title(), "Cancel");
  EXPECT_EQ(sheet->actions()[1]->style(), UIAlertActionStyleCancel);

  // Set before the action is chosen, so this case has no transfer yet whose callback could slip
  // through.
  finishGate.open = false;  // hold the finish to look at the overlay during the transfer
  ASSERT_TRUE(user::chooseAction("Save Media"));
  settle();
  advance(50ms);
  ASSERT_NE(hud(), nullptr);
  EXPECT_EQ(hudLabel(), "Saving...");
  EXPECT_TRUE(hud()->lastShowAnimated());
  EXPECT_EQ(hud()->button()->currentTitle(), "Cancel");
  EXPECT_EQ(hud()->minSize(), (CGSize{135, 110}));
  EXPECT_TRUE(hud()->bezelView()->backgroundColor()->isEqual(UIColor::blackColor().get()));
  EXPECT_TRUE(hud()->contentColor()->isEqual(UIColor::whiteColor().get()));
  // Progress has a callback of its own that does not pass the gates, so the bar can fill up while
  // the finish is still held.
  EXPECT_TRUE(waitFor(
      [&] { return hud()->mode() == ProgressHUDModeDeterminate && hud()->progress() == 1.0f; },
      "the progress to reach the end"));
  {
    std::lock_guard guard(finishGate.lock);
    finishGate.open = true;
  }
  finishGate.opened.notify_all();

  ASSERT_TRUE(waitForLabel("Saved"));
  EXPECT_EQ(hud()->mode(), ProgressHUDModeCustomView);
  EXPECT_EQ(hud()->button()->currentTitle(), "Success!");
  auto* checkmark = dynamic_cast<UIImageView*>(hud()->customView());
  ASSERT_TRUE(checkmark && checkmark->image());
  EXPECT_EQ(checkmark->image()->name(), "KCheckmark.png");
  EXPECT_EQ(checkmark->image()->renderingMode(), UIImageRenderingModeAlwaysOriginal);
  // Keeps the overlay alive past its removal from the window; hud() is null by the time
  // lastHideAnimated is read.
  const Ref<ProgressHUD> shown(*hud());
  expectHiddenAfterTheResult();
  EXPECT_TRUE(shown->lastHideAnimated());

  const std::vector<photos::Asset> assets = photos::listAssets();
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0].kind, "video");
  EXPECT_EQ(assets[0].size, static_cast<int64_t>(sampleVideo.size()));
  // Polled, because the label says "Saved" before the job is over: the file and the helper go some
  // steps later.
  EXPECT_TRUE(
      waitFor([&] { return noHelperAlive() && tmpIsEmpty(); }, "the job to let go of everything"));
  EXPECT_TRUE(fs::is_empty(device().documentsPath())) << "the transient copy is removed";
}

// Each progress callback as it arrives, with what the overlay shows once the step it queued has
// run on the main queue.
struct Progress {
  // `written` is the size of the latest piece and `totalWritten` the sum so far.
  int64_t written, totalWritten, totalExpected;
  float priority;
  // Filled in later by the step recordingProgress queues. It stays -1 if there was no overlay when
  // that step ran.
  float shown = -1;
};
// The list is appended to in the session's callback, completed on the main queue and read by the
// test, hence the lock.
std::mutex progressLock;
std::vector<Progress> progressSeen;  // guarded by progressLock
void (*originalProgress)(id, SEL, id, id, int64_t, int64_t, int64_t) = nullptr;
void recordingProgress(id self, SEL cmd, id session, id task, int64_t written, int64_t totalWritten,
                       int64_t totalExpected) {
  // The queued step keeps an index and not a pointer, since later reports can make the vector move
  // its elements.
  size_t index;
  {
    std::lock_guard guard(progressLock);
    index = progressSeen.size();
    progressSeen.push_back(
        {written, totalWritten, totalExpected, static_cast<NSURLSessionTask*>(task)->priority()});
  }
  // Called after the lock is released, so the helper's own callback never runs under it. The
  // original comes before the dispatch below so that the helper's step is ahead in the queue.
  originalProgress(self, cmd, session, task, written, totalWritten, totalExpected);
  // Queued after the helper's own step, so it runs right after it.
  dispatch_async(dispatch_get_main_queue(), [index] {
    RefPtr<ProgressHUD> overlay = user::progressOverlay();
    std::lock_guard guard(progressLock);
    progressSeen[index].shown = overlay ? overlay->progress() : -1;
  });
}

TEST_F(SaveVideo, TheOverlayShowsTheTotalWrittenOverTheExpectedAtEveryProgressReport) {
  MSHookMessageEx(
      objc_getClass("JMediaHelper"),
      sel<"URLSession:downloadTask:didWriteData:totalBytesWritten:totalBytesExpectedToWrite:">(),
      objc::imp(&recordingProgress), reinterpret_cast<IMP*>(&originalProgress));
  // Small pieces slower than the session reports progress: one report per piece or so.
  showVideoAt(server.serve(
      "/slow.mp4",
      {.contentType = "video/mp4", .body = sampleVideo, .slow = loopback::Pace{2048, 60ms}}));
  // The transfer is slowed so that it gives several reports; sent in one go, the body might give a
  // single report of 1.0 and show nothing about the steps between.
  pressAndSave();
  ASSERT_TRUE(waitForLabel("Saved"));
  // Lets the steps still queued fill in `shown` before the list is read.
  settle();
  std::lock_guard guard(progressLock);
  ASSERT_GE(progressSeen.size(), 3u) << "the body arrives over several reports";
  for (const Progress& p : progressSeen) {
    SCOPED_TRACE(testing::Message() << p.totalWritten << " of " << p.totalExpected);
    EXPECT_EQ(p.totalExpected, static_cast<int64_t>(sampleVideo.size()));
    // An exact comparison, so the helper has to divide as floats: 2048 of 8192 must show 0.25,
    // where an integer division would give 0 until the end.
    EXPECT_EQ(p.shown, static_cast<float>(p.totalWritten) / static_cast<float>(p.totalExpected));
    EXPECT_EQ(p.priority, NSURLSessionTaskPriorityHigh) << "the transfer runs at high priority";
  }
  EXPECT_LT(progressSeen.front().shown, 1.0f);
  EXPECT_EQ(progressSeen.back().shown, 1.0f);
}

// Drives the helper directly, without press or sheet, so that the case alone decides when the main
// loop turns.
TEST_F(SaveVideo, TheOverlayIsQueuedWhileTheTransferStartsAtOnce) {
  const std::string url =
      server.serve("/held.mp4", {.contentType = "video/mp4", .body = sampleVideo, .holdAfter = 0});
  RefPtr<NSObject> helper = class_createInstance(objc_getClass("JMediaHelper"));
  // The initialiser's result replaces the allocated reference, as is usual in Objective-C, where
  // an initialiser may return another object.
  helper =
      msgSend<RefPtr<NSObject>>(helper, sel<"initWithURL:">(), NSURL::URLWithString(url).get());
  msgSend(helper, sel<"handleStoryItem">());
  EXPECT_EQ(hud(), nullptr) << "the overlay is made by a step on the main queue, not at once";
  EXPECT_EQ(msgSend<RefPtr<NSObject>>(helper, sel<"hud">()), nullptr);
  // The wait must not run the main loop: an ordinary one could run the queued step and create the
  // overlay before the check that it is not there yet.
  EXPECT_TRUE(testing_support::waitWithoutTheMainLoop(
      [&] { return server.requests("/held.mp4") == 1; },
      "the transfer to start with no turn of the main loop"));
  EXPECT_EQ(hud(), nullptr);
  dispatch::MainLoop::shared().runOnce();
  ASSERT_NE(hud(), nullptr);
  EXPECT_EQ(msgSend<RefPtr<NSObject>>(helper, sel<"hud">()).get(), hud());
  EXPECT_EQ(hudLabel(), "Saving...");
  // The server has held the body back until now, so the overlay could be examined with no result
  // on its way.
  server.release();
  // The job runs to its end before the case does: nothing of it may outlive the process's exit.
  ASSERT_TRUE(waitForLabel("Saved"));
  expectHiddenAfterTheResult();
  // Drops the case's own strong reference; with it, noHelperAlive could not become true.
  helper = nullptr;
  EXPECT_TRUE(waitFor([&] { return noHelperAlive(); }, "the job to end"));
}

// The missing picture changes only what the overlay shows: the image view is still set, without an
// image, and the video is saved all the same.
TEST_F(SaveVideo, WithoutTheCheckMarkImageSavedShowsAnEmptyImageView) {
  fs::remove(device().bundlePath() / "KCheckmark.png");
  pressAndSave();
  ASSERT_TRUE(waitForLabel("Saved"));
  auto* imageView = dynamic_cast<UIImageView*>(hud()->customView());
  ASSERT_NE(imageView, nullptr);
  EXPECT_EQ(imageView->image(), nullptr);
  EXPECT_EQ(photos::listAssets().size(), 1u);
}

// What the temporary folder holds when the library reports (before the helper removes the file).
std::vector<std::string> tmpAtReport;
void (*originalHudOptions)(id, SEL, bool) = nullptr;
// Lists the folder before calling on, because the helper removes the renamed file after this
// report.
void recordingHudOptions(id self, SEL cmd, bool success) {
  tmpAtReport.clear();
  for (const auto& entry : fs::directory_iterator(device::Device::current().tmpPath()))
    tmpAtReport.push_back(entry.path().filename().string());
  originalHudOptions(self, cmd, success);
}

TEST_F(SaveVideo, TheDownloadIsRenamedInPlaceByAppendingMp4ForTheLibrary) {
  // This selector is hooked in SetUp already, so originalHudOptions is notingResult, and the
  // moment of the result is still noted through it.
  MSHookMessageEx(objc_getClass("JMediaHelper"), sel<"hudOptions:">(),
                  objc::imp(&recordingHudOptions), reinterpret_cast<IMP*>(&originalHudOptions));
  pressAndSave();
  ASSERT_TRUE(waitForLabel("Saved"));
  ASSERT_EQ(tmpAtReport.size(), 1u);
  const std::string& name = tmpAtReport[0];
  // ".tmp.mp4" has 8 characters. Requiring more than 8 keeps the subtraction below from wrapping
  // round and demands a name in front of the suffix.
  ASSERT_GT(name.size(), 8u);
  EXPECT_EQ(name.substr(name.size() - 8), ".tmp.mp4")
      << name << ": the old name, a full stop and mp4";
  EXPECT_TRUE(
      waitFor([&] { return tmpIsEmpty(); }, "the renamed file to be removed after the report"));
}

TEST_F(SaveVideo, FailedTransfersShowFailedAndSaveNothing) {
  // The two fail in different ways: the first transfer completes, and only its status tells that
  // it is no video; the second breaks off after 128 of 256 KiB.
  struct Case {
    const char* name;
    Answer answer;
  } cases[] = {
      {"404 with an HTML body",
       {.status = 404, .contentType = "text/html", .body = "<html><body>Not Found</body></html>"}},
      {"connection dropped mid-body",
       {.contentType = "video/mp4", .body = std::string(256 * 1024, 'v'), .dropAfter = 128 * 1024}},
  };
  int n = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    showVideoAt(server.serve("/fail" + std::to_string(++n) + ".mp4", c.answer));
    pressAndSave();
    ASSERT_TRUE(waitForLabel("Failed"));
    EXPECT_EQ(hud()->mode(), ProgressHUDModeDeterminate) << "the indicator stays under \"Failed\"";
    EXPECT_EQ(hud()->button()->currentTitle(), "Cancel");
    const Ref<ProgressHUD> shown(*hud());
    expectHiddenAfterTheResult();
    EXPECT_TRUE(shown->lastHideAnimated());
    EXPECT_TRUE(photos::listAssets().empty());
  }
  EXPECT_TRUE(
      waitFor([&] { return noHelperAlive() && tmpIsEmpty(); }, "the jobs to let go of everything"));
}

// Without a length the session can't say how much to expect, so no fraction is checked here, just
// that the save does not depend on one.
TEST_F(SaveVideo, UnknownLengthStillSaves) {
  showVideoAt(server.serve(
      "/chunked.mp4", {.contentType = "video/mp4", .body = sampleVideo, .unknownLength = true}));
  pressAndSave();
  ASSERT_TRUE(waitForLabel("Saved"));
  EXPECT_EQ(photos::listAssets().size(), 1u);
}

// The paths served ("/named1" and so on) have no extension, so the suggested name alone decides.
// The comparison is case-sensitive: "clip.MP4" fails.
TEST_F(SaveVideo, OnlyTheExactExtensionMp4IsSaved) {
  struct Case {
    const char* suggested;
    bool saved;
  } cases[] = {{"clip.mp4", true}, {"clip.MP4", false}, {"clip.mov", false}, {"clip", false}};
  int n = 0;
  size_t savedSoFar = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suggested);
    showVideoAt(server.serve("/named" + std::to_string(++n),
                             {.body = sampleVideo, .suggestedName = c.suggested}));
    pressAndSave();
    ASSERT_TRUE(waitForLabel(c.saved ? "Saved" : "Failed"));
    expectHiddenAfterTheResult();
    // Adds 1 for a saved case and 0 otherwise, so the library must hold 1 asset after the first
    // name and still 1 after each of the other three.
    savedSoFar += c.saved;
    EXPECT_EQ(photos::listAssets().size(), savedSoFar);
  }
  EXPECT_TRUE(
      waitFor([&] { return noHelperAlive() && tmpIsEmpty(); }, "the jobs to let go of everything"));
  EXPECT_TRUE(fs::is_empty(device().documentsPath()));
}

// Either outcome is accepted for each name; what counts is that the app's files are the same
// afterwards.
TEST_F(SaveVideo, HostileSuggestedNamesNeverReachOutsideDocuments) {
  // 304 characters, more than the 255 that common file systems allow for one name.
  const std::string longName = std::string(300, 'n') + ".mp4";
  const char* names[] = {"../../Library/Preferences/x.plist",
                         "/etc/passwd",
                         "a/b.mp4",
                         "..",
                         "",
                         longName.c_str(),
                         "bad\x01\x1f"
                         "name\n.mp4"};
  // Taken before the first save and compared after the last job has ended, so a write made late by
  // any of them would still show.
  const auto before = snapshot(device().folder());
  int n = 0;
  for (const char* name : names) {
    SCOPED_TRACE(testing::Message() << "suggested \"" << name << "\"");
    showVideoAt(
        server.serve("/hostile" + std::to_string(++n),
                     {.contentType = "video/mp4", .body = sampleVideo, .suggestedName = name}));
    pressAndSave();
    ASSERT_TRUE(
        waitFor([&] { return hudLabel() == "Saved" || hudLabel() == "Failed"; }, "an outcome"));
    expectHiddenAfterTheResult();
  }
  // The snapshot leaves the temporary folder out, so its emptiness is checked here.
  EXPECT_TRUE(
      waitFor([&] { return noHelperAlive() && tmpIsEmpty(); }, "the jobs to let go of everything"));
  EXPECT_EQ(snapshot(device().folder()), before)
      << "no file changed or appeared outside the library";
  EXPECT_FALSE(fs::exists(device().preferencesPath() / "x.plist"));
}

TEST_F(SaveVideo, AFileAlreadyInDocumentsIsLeftUnchanged) {
  const fs::path existing = device().documentsPath() / "1.mp4";
  // The unnamed stream closes at the end of the statement, so the file is complete on disk before
  // the press.
  std::ofstream(existing) << "the user's own file";
  pressAndSave();  // the app's first video is served as /videos/1.mp4
  ASSERT_TRUE(waitForLabel("Saved"));
  EXPECT_EQ(testing_support::readFile(existing), "the user's own file");
  EXPECT_EQ(photos::listAssets().size(), 1u);
}

TEST_F(SaveVideo, AFileAlreadyUnderTheNewNameIsNeitherSavedNorRemoved) {
  // Uses real video bytes, so that a "Failed" can't be put down to the library refusing the
  // contents.
  plantedContents = sampleVideo;  // a video the library would take
  pressAndSave();
  ASSERT_TRUE(waitForLabel("Failed"));
  expectHiddenAfterTheResult();
  EXPECT_TRUE(waitFor([&] { return noHelperAlive(); }, "the job to end"));
  EXPECT_TRUE(photos::listAssets().empty()) << "the other file is not handed to the library";
  EXPECT_EQ(testing_support::readFile(plantedAt), sampleVideo);
  std::vector<fs::path> left;
  // The folder is listed and not expected to be empty: the planted file must remain, alone, which
  // shows both that it was spared and that the helper's download was removed.
  for (const auto& entry : fs::directory_iterator(device().tmpPath())) left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<fs::path>{plantedAt}) << "the helper removed its own download only";
}

TEST_F(SaveVideo, CancelBeforeTheFirstProgressSavesNothing) {
  showVideoAt(
      server.serve("/held.mp4", {.contentType = "video/mp4", .body = sampleVideo, .holdAfter = 0}));
  pressAndSave();
  ASSERT_NE(hud(), nullptr);
  const Ref<ProgressHUD> shown(*hud());
  // Taps while the server still holds the body, so the cancellation comes before any progress. The
  // body is let go only afterwards.
  ASSERT_TRUE(user::tap(hud()->button()));
  settle();
  EXPECT_EQ(hud(), nullptr) << "the overlay goes at once";
  EXPECT_TRUE(shown->lastHideAnimated());
  server.release();
  EXPECT_TRUE(waitFor([&] { return noHelperAlive(); }, "the cancelled job to end"));
  EXPECT_TRUE(photos::listAssets().empty());
  EXPECT_TRUE(tmpIsEmpty());
}

// Once the whole body is in, Cancel hides the overlay but no longer stops the save: the finish
// callback, held here until after the tap, still hands the file to the library.
TEST_F(SaveVideo, CancelAfterTheLastProgressStillSavesUnseen) {
  finishGate.open = false;
  pressAndSave();
  // The test for null comes first, because the poll may run before the overlay exists.
  ASSERT_TRUE(waitFor([&] { return hud() && hud()->progress() == 1.0f; }, "the last progress"));
  ASSERT_TRUE(user::tap(hud()->button()));
  settle();
  EXPECT_EQ(hud(), nullptr);
  {
    std::lock_guard guard(finishGate.lock);
    finishGate.open = true;
  }
  finishGate.opened.notify_all();
  EXPECT_TRUE(
      waitFor([&] { return photos::listAssets().size() == 1; }, "the video to be saved anyway"));
  // The order matters: the empty folder shows that the library has reported, settling lets the
  // result's queued steps run, and only then does moving the clock 350 ms cover the whole time the
  // result lasts.
  ASSERT_TRUE(waitFor([&] { return tmpIsEmpty(); }, "the library's report"));
  settle();
  advance(350ms);  // the result's moment on the overlay nobody sees
  EXPECT_TRUE(waitFor([&] { return noHelperAlive(); }, "the job to end"));
  EXPECT_EQ(hud(), nullptr) << "nothing of the result is seen";
}

TEST_F(SaveVideo, TwentySavesInARowLeaveNoHelperAndNoTemporaryFile) {
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    pressAndSave();
    ASSERT_TRUE(waitForLabel("Saved"));
    expectHiddenAfterTheResult();
  }
  EXPECT_EQ(photos::listAssets().size(), 20u);
  // One helper for each press. This count gives the next check its weight, since noHelperAlive
  // would also pass on an empty list.
  EXPECT_EQ(helpers.size(), 20u);
  EXPECT_TRUE(waitFor([&] { return noHelperAlive() && tmpIsEmpty(); },
                      "every job to let go of everything"));
}

TEST_F(SaveVideo, TheSuccessButtonStillCancelsAndHidesAtOnce) {
  pressAndSave();
  ASSERT_TRUE(waitForLabel("Saved"));
  // The button now reads "Success!" but keeps its action. The clock is not advanced after the tap,
  // so the 0.35 s can't be what hides the overlay.
  ASSERT_TRUE(user::tap(hud()->button()));
  settle();
  EXPECT_EQ(hud(), nullptr) << "gone before the 0.35 s are up";
}

TEST_F(SaveVideo, SavingAnImageWithoutAnOverlayShowsNothing) {
  RefPtr<NSObject> helper = class_createInstance(objc_getClass("JMediaHelper"));
  helper = msgSend<RefPtr<NSObject>>(helper, sel<"initWithURL:">(),
                                     NSURL::URLWithString("http://127.0.0.1/").get());
  RefPtr<UIImage> image = UIImage::imageNamed("KCheckmark.png");
  ASSERT_TRUE(image);
  msgSend(helper, sel<"saveImage:">(), image.get());
  helper = nullptr;  // the library's completion handler keeps it until it has reported
  ASSERT_TRUE(waitFor([] { return photos::listAssets().size() == 1; }, "the image asset"));
  EXPECT_EQ(photos::listAssets()[0].kind, "image");
  EXPECT_TRUE(waitFor([&] { return noHelperAlive(); }, "the helper to be let go"));
  // Well beyond the 0.35 s of a result, so an overlay brought up late would have had its chance to
  // appear.
  advance(1s);
  EXPECT_EQ(hud(), nullptr);
}

// Objects are compared by pointer: a getter must answer the very object that was set, not an equal
// one. The first half checks the values straight after initialisation, the second that each setter
// reaches its getter.
TEST_F(SaveVideo, TheHelpersFieldsAnswerByMessage) {
  RefPtr<NSURL> url = NSURL::URLWithString("http://127.0.0.1/a.mp4");
  RefPtr<NSObject> helper = class_createInstance(objc_getClass("JMediaHelper"));
  helper = msgSend<RefPtr<NSObject>>(helper, sel<"initWithURL:">(), url.get());
  EXPECT_EQ(msgSend<RefPtr<NSObject>>(helper, sel<"videoURL">()).get(), url.get());
  EXPECT_EQ(msgSend<int32_t>(helper, sel<"mediaType">()), 2);
  EXPECT_EQ(msgSend<RefPtr<NSObject>>(helper, sel<"hud">()), nullptr);
  EXPECT_FALSE(msgSend<bool>(helper, sel<"canceled">()));

  RefPtr<NSURL> other = NSURL::URLWithString("http://127.0.0.1/b.mp4");
  Ref<ProgressHUD> overlay = make<ProgressHUD>(nullptr);
  msgSend(helper, sel<"setVideoURL:">(), other.get());
  msgSend(helper, sel<"setMediaType:">(), int32_t{5});
  msgSend(helper, sel<"setHud:">(), static_cast<NSObject*>(overlay.get()));
  msgSend(helper, sel<"setCanceled:">(), true);
  EXPECT_EQ(msgSend<RefPtr<NSObject>>(helper, sel<"videoURL">()).get(), other.get());
  EXPECT_EQ(msgSend<int32_t>(helper, sel<"mediaType">()), 5);
  EXPECT_EQ(msgSend<RefPtr<NSObject>>(helper, sel<"hud">()).get(), overlay.get());
  EXPECT_TRUE(msgSend<bool>(helper, sel<"canceled">()));
}

// The recognizer and the sheet.
using LongPress = SaveVideo;

// LongPress is another name for the same fixture, so the cases from here on get the same set-up
// and hooks under a suite name of their own.
TEST_F(LongPress, RecognizersAccumulateWithEveryWindowMoveWhileSavingIsOn) {
  Ref<host::VideoPlayerView> view = make<host::VideoPlayerView>();
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  window->addSubview(view);     // joins: one
  view->removeFromSuperview();  // leaves: two
  window->addSubview(view);     // three
  EXPECT_EQ(view->gestureRecognizers().size(), 3u);
  setSetting("saveVideos", false);
  // Leaving the window is a move as well, so with saving still on this would have made four.
  view->removeFromSuperview();
  EXPECT_EQ(view->gestureRecognizers().size(), 3u) << "off: none added, those there stay";
}

TEST_F(LongPress, NoSheetWithoutTheSettingForAShortPressOrWithoutAURL) {
  Ref<host::VideoPlayerView> view = make<host::VideoPlayerView>();
  view->setFrame(CGRectMake(0, 0, 100, 100));
  setSetting("saveVideos", false);
  UIApplication::sharedApplication()->keyWindow()->addSubview(view);
  msgSend(view, sel<"setVideoURL:">(), NSURL::URLWithString("http://127.0.0.1/none.mp4").get());
  // With saving off the view gets no recognizer at all on joining the window, so there is nothing
  // for the press to reach.
  EXPECT_TRUE(view->gestureRecognizers().empty());
  user::longPress(view, 1s);
  EXPECT_FALSE(user::topmostAlert()) << "saving off";

  // The feed's own video joined its window at launch, while saving was on, so turning the setting
  // off above has not taken its recognizers away.
  ASSERT_TRUE(user::longPress(video(), 200ms));
  EXPECT_FALSE(user::topmostAlert()) << "shorter than 0.25 s";

  msgSend(video(), sel<"setVideoURL:">(), static_cast<NSURL*>(nullptr));
  ASSERT_TRUE(user::longPress(video(), 1s));
  EXPECT_FALSE(user::topmostAlert()) << "no URL";
}

// The URL changes while the sheet is already up. One request for the new path shows that the
// action reads the view's URL when it runs, not when the sheet was made.
TEST_F(LongPress, SaveMediaTakesTheURLTheViewHoldsWhenChosen) {
  ASSERT_TRUE(user::longPress(video(), 300ms));
  ASSERT_TRUE(user::topmostAlert());
  showVideoAt(server.serve(
      "/other.mp4",
      {.contentType = "video/mp4", .body = sampleVideo, .suggestedName = "other.mp4"}));
  ASSERT_TRUE(user::chooseAction("Save Media"));
  settle();
  advance(50ms);
  ASSERT_TRUE(waitForLabel("Saved"));
  ASSERT_EQ(photos::listAssets().size(), 1u);
  EXPECT_EQ(server.requests("/other.mp4"), 1) << "the URL the view holds when the action is chosen";
}

TEST_F(LongPress, NoSheetWithoutATopmostController) {
  Ref<host::VideoPlayerView> view = make<host::VideoPlayerView>();
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  window->addSubview(view);  // outside any controller's view, so the root can go
  msgSend(view, sel<"setVideoURL:">(), NSURL::URLWithString("http://127.0.0.1/x.mp4").get());
  // The window is about to let go of its root controller; this reference keeps it alive for the
  // check that nothing was presented on it.
  Ref<UIViewController> root(*window->rootViewController());
  window->setRootViewController(nullptr);
  ASSERT_TRUE(user::longPress(view, 300ms));
  settle();
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_TRUE(user::presentedChain().empty());
}

// The inner block ends the case's own reference and takes the view out of its window, so after it
// the sheet is what keeps the view alive.
TEST_F(LongPress, TheSheetKeepsADiscardedViewAliveAndCancelDoesNothing) {
  WeakRef<host::VideoPlayerView> weak;
  {
    Ref<host::VideoPlayerView> view = make<host::VideoPlayerView>();
    weak = view;
    view->setFrame(CGRectMake(0, 0, 100, 100));
    UIApplication::sharedApplication()->keyWindow()->addSubview(view);
    msgSend(view, sel<"setVideoURL:">(), NSURL::URLWithString("http://127.0.0.1/x.mp4").get());
    ASSERT_TRUE(user::longPress(view, 300ms));
    view->removeFromSuperview();
  }
  ASSERT_TRUE(user::topmostAlert());
  EXPECT_TRUE(weak.lock()) << "held by the sheet's action";
  ASSERT_TRUE(user::chooseAction("Cancel"));
  // The action's hold on the view ends with the sheet, so the dismissal has to finish before the
  // weak reference can be expected to be empty.
  settle();
  advance(50ms);
  EXPECT_FALSE(weak.lock());
  // No initialiser was called, so Cancel on the sheet starts no job.
  EXPECT_TRUE(helpers.empty());
}

TEST_F(LongPress, PassThroughsAnswerTheAppsOwnResults) {
  Ref<NSURL> url = NSURL::URLWithString("http://127.0.0.1/same.mp4").ref();
  msgSend(video(), sel<"setVideoURL:">(), url.get());
  EXPECT_EQ(msgSend<RefPtr<NSURL>>(video(), sel<"videoURL">()).get(), url.get());
  RefPtr<NSString> path = msgSend<RefPtr<NSString>>(video(), sel<"videoPath">());
  ASSERT_TRUE(path);
  EXPECT_EQ(path->UTF8String(), "/same.mp4");
  Class view = objc_getClass("_TtC4byte15VideoPlayerView");
  // In these encodings "v" is a void result, "@" an object and ":" a selector. "v@:" takes just
  // the receiver and the selector; "v@:@" takes one more object, the recognizer.
  EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(view, sel<"addHandleLongPress">())),
               "v@:");
  EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(view, sel<"handleLongPress:">())),
               "v@:@");
}

}  // namespace
