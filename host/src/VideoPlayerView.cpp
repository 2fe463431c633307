/*
 * Stands in for a player: it keeps a URL and a playing flag.
 */
#include "host/VideoPlayerView.h"

#include "objc/message.h"

namespace host {

OBJC_DEFINE_CLASS(VideoPlayerView, "_TtC4byte15VideoPlayerView", UIView,
                  objc::method<&VideoPlayerView::setVideoURL>("setVideoURL:"),
                  objc::method<&VideoPlayerView::videoURL>("videoURL"),
                  objc::method<&VideoPlayerView::videoPath>("videoPath"),
                  objc::method<&VideoPlayerView::didMoveToWindow>("didMoveToWindow"))

void VideoPlayerView::setVideoURL(NSURL* url) {
  url_ = url;
}

RefPtr<NSURL> VideoPlayerView::videoURL() {
  return url_;
}

// Gives null without a URL, otherwise just its path part.
RefPtr<NSString> VideoPlayerView::videoPath() {
  if (!url_) return nullptr;
  return NSString::stringWithUTF8String(url_->path());
}

// Needs both a window and a URL, so the URL has to be set before the view enters a window for
// playing_ to become true here.
void VideoPlayerView::didMoveToWindow() {
  playing_ = window() != nullptr && url_;
}

}  // namespace host
