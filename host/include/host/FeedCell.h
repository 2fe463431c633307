#pragma once
// One post of the feed (runtime name _TtC4byte8FeedCell, found as "byte.FeedCell").
//
// Its view tree, which the app relies on for its own layout:
//   contentView (element 0 of the cell)
//     0 the video player   1 a gradient   2 a progress bar
//     3 the overlay: 0 avatar, 1 author, 2 caption, 3 sound title, 4 share, 5 comments,
//       6 comment count, 7 rebyte, 8 like count, 9 like (Button), 10 more, 11 verified badge,
//       12 follow (Button), 13 mute
//
// Main thread only.

#include "host/Button.h"
#include "host/VideoPlayerView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace host {

struct Post;

class FeedCell : public UITableViewCell {
  OBJC_CLASS_DECL
  FeedCell();

  // Shows `post`, with its like and follow state from the feed.
  void configure(const Post& post);
  int postNumber() const { return postNumber_; }

  Button* likeButton() const { return likeButton_.get(); }
  Button* followButton() const { return followButton_.get(); }
  VideoPlayerView* videoPlayer() const { return videoPlayer_.get(); }

  // By message.
  void layoutSubviews();
  void didMoveToWindow();
  void pause();
  void didPressLikeButton(NSObject* sender);
  void didPressInlineFollow(NSObject* sender);
  void didPressShareButton(NSObject* sender);
  void didPressCommentsButton(NSObject* sender);
  void assetLoaderDidFinishDownload(NSObject* loader);
  void handleNotificationWithNotification(NSObject* notification);

 private:
  int postNumber_ = 0;
  std::string author_;
  Ref<VideoPlayerView> videoPlayer_;
  Ref<UIView> overlay_;
  Ref<UILabel> authorLabel_;
  Ref<UILabel> captionLabel_;
  Ref<Button> likeButton_;
  Ref<Button> followButton_;
};

}  // namespace host
