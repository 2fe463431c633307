#include "Logos/Helpers/JMediaHelper.h"

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"
#include "foundation/NSData.h"
#include "foundation/NSDate.h"
#include "foundation/NSError.h"
#include "foundation/NSFileManager.h"
#include "foundation/NSURLResponse.h"
#include "foundation/NSURLSession.h"
#include "objc/message.h"
#include "photos/PHAssetChangeRequest.h"
#include "photos/PHPhotoLibrary.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

namespace vextor {

OBJC_DEFINE_CLASS(
    JMediaHelper, "JMediaHelper", NSObject,
    objc::method<&JMediaHelper::initWithURL>("initWithURL:"),
    objc::method<&JMediaHelper::hudOptions>("hudOptions:"),
    objc::method<&JMediaHelper::displayHUD>("displayHUD"),
    objc::method<&JMediaHelper::displayFailedHUD>("displayFailedHUD"),
    objc::method<&JMediaHelper::displaySuccessHUD>("displaySuccessHUD"),
    objc::method<&JMediaHelper::addCancelButton>("addCancelButton"),
    objc::method<&JMediaHelper::cancelWork>("cancelWork:"),
    objc::method<&JMediaHelper::saveImage>("saveImage:"),
    objc::method<&JMediaHelper::isVideo>("isVideo:"),
    objc::method<&JMediaHelper::saveVideo>("saveVideo:"),
    objc::method<&JMediaHelper::handleStoryItem>("handleStoryItem"),
    objc::method<&JMediaHelper::didFinishDownloading>(
        "URLSession:downloadTask:didFinishDownloadingToURL:"),
    objc::method<&JMediaHelper::didWriteData>(
        "URLSession:downloadTask:didWriteData:totalBytesWritten:totalBytesExpectedToWrite:"),
    objc::method<&JMediaHelper::didComplete>("URLSession:task:didCompleteWithError:"),
    objc::method<&JMediaHelper::videoURL>("videoURL"),
    objc::method<&JMediaHelper::setVideoURL>("setVideoURL:"),
    objc::method<&JMediaHelper::mediaType>("mediaType"),
    objc::method<&JMediaHelper::setMediaType>("setMediaType:"),
    objc::method<&JMediaHelper::hud>("hud"), objc::method<&JMediaHelper::setHud>("setHud:"),
    objc::method<&JMediaHelper::canceled>("canceled"),
    objc::method<&JMediaHelper::setCanceled>("setCanceled:"))

namespace {

constexpr int32_t kMediaTypeVideo = 2;
constexpr double kResultShownSeconds = 0.35;
// A constant, never destroyed: the session's delegate queue may ask at exit.
constexpr std::string_view kVideoExtensions[] = {"mp4"};

}  // namespace

Ref<JMediaHelper> JMediaHelper::createWithURL(NSURL* url) {
  RefPtr<NSObject> allocated = class_createInstance(class_());
  return msgSend<Ref<JMediaHelper>>(allocated, sel<"initWithURL:">(), url);
}

JMediaHelper::~JMediaHelper() {
  // The overlay first, then the URL. The last holder may be the session's queue: the overlay is
  // only ever touched on the main thread, so it is let go of there.
  if (hud_ && !dispatch::MainLoop::shared().isMainThread())
    dispatch_async(dispatch_get_main_queue(), [hud = std::move(hud_)] {});
  hud_ = nullptr;
  videoURL_ = nullptr;
}

RefPtr<NSObject> JMediaHelper::initWithURL(NSURL* url) {
  RefPtr<NSObject> self = superSend<RefPtr<NSObject>>(this, sel<"init">());
  mediaType_ = kMediaTypeVideo;
  videoURL_ = url;
  return self;
}

void JMediaHelper::onMain(void (*step)(JMediaHelper&)) {
  dispatch_async(dispatch_get_main_queue(),
                 [helper = Ref<JMediaHelper>(*this), step] { step(*helper); });
}

void JMediaHelper::hudOptions(bool success) {
  if (success)
    displaySuccessHUD();
  else
    displayFailedHUD();
}

void JMediaHelper::displayHUD() {
  onMain([](JMediaHelper& self) {
    UIWindow* window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return;  // nothing to show the overlay on; the later steps then change nothing
    Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, true);
    self.hud_ = hud;
    hud->setMinSize({135, 110});
    hud->bezelView()->setBackgroundColor(UIColor::blackColor().get());
    hud->setContentColor(UIColor::whiteColor().get());
    hud->label()->setText("Saving...");
  });
}

void JMediaHelper::addCancelButton() {
  onMain([](JMediaHelper& self) {
    if (!self.hud_) return;
    self.hud_->button()->setTitle("Cancel", UIControlStateNormal);
    self.hud_->button()->addTarget(&self, sel<"cancelWork:">(), UIControlEventTouchUpInside);
  });
}

void JMediaHelper::displaySuccessHUD() {
  onMain([](JMediaHelper& self) {
    if (!self.hud_) return;
    RefPtr<UIImage> checkmark = UIImage::imageNamed("KCheckmark.png");
    RefPtr<UIImage> original =
        checkmark
            ? RefPtr<UIImage>(checkmark->imageWithRenderingMode(UIImageRenderingModeAlwaysOriginal))
            : nullptr;
    self.hud_->setCustomView(make<UIImageView>(original.get()).get());
    self.hud_->setMode(ProgressHUDModeCustomView);
    self.hud_->label()->setText("Saved");
    self.hud_->button()->setTitle("Success!", UIControlStateNormal);
    self.showResultBriefly();
  });
}

void JMediaHelper::displayFailedHUD() {
  onMain([](JMediaHelper& self) {
    if (!self.hud_) return;
    self.hud_->label()->setText("Failed");
    self.showResultBriefly();
  });
}

void JMediaHelper::showResultBriefly() {
  hud_->hideAnimated(true, kResultShownSeconds);
  // The overlay's button does not hold its target: the helper stays while the result shows, so
  // that the button ("Success!" included) still cancels and hides at once.
  dispatch_after(
      dispatch_time(DISPATCH_TIME_NOW, static_cast<int64_t>(kResultShownSeconds * NSEC_PER_SEC)),
      dispatch_get_main_queue(), [helper = Ref<JMediaHelper>(*this)]() mutable {
        // One turn more: the animated hide takes the overlay away on the turn after it begins.
        dispatch_async(dispatch_get_main_queue(), [helper = std::move(helper)] {});
      });
}

void JMediaHelper::cancelWork(NSObject*) {
  canceled_.store(true);
  onMain([](JMediaHelper& self) {
    if (self.hud_) self.hud_->hideAnimated(true);
  });
}

void JMediaHelper::saveImage(UIImage* image) {
  Ref<UIImage> kept(*image);
  PHPhotoLibrary::sharedPhotoLibrary()->performChanges(
      [kept] {
        if (RefPtr<PHAssetChangeRequest> request =
                PHAssetChangeRequest::creationRequestForAssetFromImage(kept))
          request->setCreationDate(NSDate::date().get());
      },
      [helper = Ref<JMediaHelper>(*this)](bool success, NSError*) {
        msgSend(helper, sel<"hudOptions:">(), success);
      });
}

bool JMediaHelper::isVideo(NSString* extension) {
  if (!extension) return false;
  for (std::string_view video : kVideoExtensions)
    if (extension->UTF8String() == video) return true;
  return false;
}

void JMediaHelper::saveVideo(NSURL* url) {
  Ref<NSURLSession> session = NSURLSession::sessionWithConfiguration(
      NSURLSessionConfiguration::defaultSessionConfiguration().get(), this, nullptr);
  RefPtr<NSURLSessionDownloadTask> task = session->downloadTaskWithURL(url);
  if (!task) {  // nothing will call back: end the session and say so, rather than wait for ever
    session->invalidateAndCancel();
    msgSend(this, sel<"displayFailedHUD">());
    return;
  }
  task->setPriority(NSURLSessionTaskPriorityHigh);
  task->resume();
}

void JMediaHelper::handleStoryItem() {
  msgSend(this, sel<"displayHUD">());
  if (mediaType_ != kMediaTypeVideo) return;
  msgSend(this, sel<"addCancelButton">());
  msgSend(this, sel<"saveVideo:">(), videoURL_.get());
}

void JMediaHelper::didWriteData(NSURLSession* session, NSURLSessionDownloadTask*, int64_t,
                                int64_t totalWritten, int64_t totalExpected) {
  if (canceled_.load()) session->invalidateAndCancel();
  const float fraction = static_cast<float>(totalWritten) / static_cast<float>(totalExpected);
  dispatch_async(dispatch_get_main_queue(), [helper = Ref<JMediaHelper>(*this), fraction] {
    if (!helper->hud_) return;
    helper->hud_->setMode(ProgressHUDModeDeterminate);
    helper->hud_->setProgress(fraction);
  });
}

void JMediaHelper::didFinishDownloading(NSURLSession* session, NSURLSessionDownloadTask* task,
                                        NSURL* location) {
  Ref<NSFileManager> files = NSFileManager::defaultManager();
  const std::vector<Ref<NSURL>> documents =
      files->URLsForDirectory(NSDocumentDirectory, NSUserDomainMask);
  RefPtr<NSURLResponse> response = task->response();
  // The suggested name is a bare file name, so the copy stays inside Documents.
  const std::string name = response ? response->suggestedFilename() : "Unknown";
  RefPtr<NSURL> copy = documents.empty()
                           ? nullptr
                           : RefPtr<NSURL>(documents.front()->URLByAppendingPathComponent(name));

  // A transient copy, only where no file of that name is: a file already there is left alone.
  bool wroteCopy = false;
  if (copy && !files->fileExistsAtPath(copy->path())) {
    if (RefPtr<NSData> data = NSData::dataWithContentsOfURL(location)) {
      data->writeToURL(copy, false);  // its result is not looked at: whatever it left is removed
      wroteCopy = true;
    }
  }

  Ref<NSString> extension = NSString::stringWithUTF8String(copy ? copy->pathExtension() : "");
  const bool isVideo = msgSend<bool>(this, sel<"isVideo:">(), extension.get());
  // Renamed where it lies (its old name, a full stop and "mp4"), so the library reads it after
  // this callback has returned; removed once the library has reported. A rename that fails (a file
  // of the new name is already there) leaves the download where it was: the file under the new
  // name is not the helper's, so it is neither saved nor removed.
  const std::string newName = location->lastPathComponent() + ".mp4";
  if (isVideo && !location->setResourceValue(newName, NSURLNameKey, nullptr)) {
    msgSend(this, sel<"displayFailedHUD">());
  } else if (isVideo) {
    Ref<NSURL> renamed =
        location->URLByDeletingLastPathComponent()->URLByAppendingPathComponent(newName);
    PHPhotoLibrary::sharedPhotoLibrary()->performChanges(
        [renamed] { PHAssetChangeRequest::creationRequestForAssetFromVideoAtFileURL(renamed); },
        [helper = Ref<JMediaHelper>(*this), renamed](bool success, NSError*) {
          msgSend(helper, sel<"hudOptions:">(), success);
          NSFileManager::defaultManager()->removeItemAtURL(renamed, nullptr);
        });
  } else {
    // Nothing is saved for any other name: the overlay says so instead of staying up.
    msgSend(this, sel<"displayFailedHUD">());
  }

  if (wroteCopy) files->removeItemAtURL(copy, nullptr);
  files->removeItemAtURL(location, nullptr);
  // The job is done with the session: it lets go of its delegate, this helper, once it has
  // delivered its last call.
  session->finishTasksAndInvalidate();
}

void JMediaHelper::didComplete(NSURLSession* session, NSURLSessionTask*, NSError* error) {
  if (!error) return;  // after a finished download: handled there
  session->finishTasksAndInvalidate();
  if (error->code() == NSURLErrorCancelled && error->domain() == NSURLErrorDomain)
    return;  // the user's cancel
  // A transfer that failed: shown, instead of leaving the overlay up for ever.
  msgSend(this, sel<"displayFailedHUD">());
}

}  // namespace vextor
