#pragma once
// The view that plays a post's video (runtime name _TtC4byte15VideoPlayerView). It plays while it
// is in a window.

#include "foundation/NSString.h"
#include "foundation/NSURL.h"
#include "uikit/UIView.h"

namespace host {

class VideoPlayerView : public UIView {
  OBJC_CLASS_DECL
  VideoPlayerView() = default;

  // By message. The URL is null until the app gives the view a post's video.
  void setVideoURL(NSURL* url);
  RefPtr<NSURL> videoURL();
  // The URL's path as text; null without a URL.
  RefPtr<NSString> videoPath();
  void didMoveToWindow();

  bool isPlaying() const { return playing_; }
  void pause() { playing_ = false; }

 private:
  RefPtr<NSURL> url_;
  bool playing_ = false;
};

}  // namespace host
