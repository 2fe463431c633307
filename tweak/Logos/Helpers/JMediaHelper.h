#pragma once
// The work behind "Save Media": downloads a video with a URL session under a progress overlay on
// the key window, and adds it to the photo library as a new video asset, showing "Saved" or
// "Failed". One job per helper. The caller creates it, sets it going and lets go of it: from then
// on the URL session (whose delegate it is), the overlay steps it queues and the photo library's
// completion handler keep it alive, and nothing keeps it once the job is over.
//
// Threading: created and launched on the main thread; the session calls it on the session's own
// serial queue; every overlay step runs on the main queue, and the overlay and `hud` are touched
// only there. `canceled` is the one field two threads share: written on the main thread, read on
// the session's queue.

#include <atomic>
#include <cstdint>

#include "components/ProgressHUD.h"
#include "foundation/NSString.h"
#include "foundation/NSURL.h"
#include "objc/NSObject.h"

class NSError;
class NSURLSession;
class NSURLSessionDownloadTask;
class NSURLSessionTask;
class UIImage;

namespace vextor {

class JMediaHelper : public NSObject {
  OBJC_CLASS_DECL
  // Allocates a helper through the runtime and sends it initWithURL:.
  static Ref<JMediaHelper> createWithURL(NSURL* url);

  // The operations, all reachable by message under their selectors.
  RefPtr<NSObject> initWithURL(NSURL* url);  // media type 2 (video), not cancelled, no overlay
  void hudOptions(bool success);             // the photo library's outcome, to the overlay
  void displayHUD();                         // these four each queue one overlay step
  void displayFailedHUD();
  void displaySuccessHUD();
  void addCancelButton();
  void cancelWork(NSObject* sender);  // the overlay button's action
  void saveImage(UIImage* image);
  bool isVideo(NSString* extension);  // exactly "mp4"
  void saveVideo(NSURL* url);         // creates the session and starts the download
  void handleStoryItem();             // the whole job; main thread, once, after initWithURL:

  // URL session delegate callbacks, on the session's queue.
  void didFinishDownloading(NSURLSession* session, NSURLSessionDownloadTask* task, NSURL* location);
  void didWriteData(NSURLSession* session, NSURLSessionDownloadTask* task, int64_t written,
                    int64_t totalWritten, int64_t totalExpected);
  void didComplete(NSURLSession* session, NSURLSessionTask* task, NSError* error);

  // Fields and their accessors, also reachable by message under their own names.
  RefPtr<NSURL> videoURL() const { return videoURL_; }
  void setVideoURL(NSURL* url) { videoURL_ = url; }
  int32_t mediaType() const { return mediaType_; }
  void setMediaType(int32_t type) { mediaType_ = type; }
  RefPtr<ProgressHUD> hud() const { return hud_; }  // main thread
  void setHud(ProgressHUD* hud) { hud_ = hud; }     // main thread
  bool canceled() const { return canceled_.load(); }
  void setCanceled(bool canceled) { canceled_.store(canceled); }

  ~JMediaHelper() override;

 private:
  // Queues `step` on the main queue, holding the helper until it has run.
  void onMain(void (*step)(JMediaHelper&));
  // Hides the overlay after the result has shown for a moment. Main thread.
  void showResultBriefly();

  RefPtr<NSURL> videoURL_;
  int32_t mediaType_ = 0;
  RefPtr<ProgressHUD> hud_;
  std::atomic<bool> canceled_{false};
};

}  // namespace vextor
