/*
 * Shows one post as a table cell: a video player at the back and an overlay of labels and buttons
 * on top. configure() fills it from a Post and FeedModel and hands the player its URL. Taps on
 * like and follow go the other way: the button flips itself, then the handler writes the new state
 * to FeedModel.
 */
#include "host/FeedCell.h"

#include "host/App.h"
#include "host/Events.h"
#include "host/FeedModel.h"
#include "objc/message.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

namespace host {

// PostsViewController sends pause and assetLoaderDidFinishDownload: by message to a plain
// UITableViewCell pointer, so both have to be listed here.
OBJC_DEFINE_CLASS(
    FeedCell, "_TtC4byte8FeedCell", UITableViewCell,
    objc::method<&FeedCell::layoutSubviews>("layoutSubviews"),
    objc::method<&FeedCell::didMoveToWindow>("didMoveToWindow"),
    objc::method<&FeedCell::pause>("pause"),
    objc::method<&FeedCell::didPressLikeButton>("didPressLikeButton:"),
    objc::method<&FeedCell::didPressInlineFollow>("didPressInlineFollow:"),
    objc::method<&FeedCell::didPressShareButton>("didPressShareButton:"),
    objc::method<&FeedCell::didPressCommentsButton>("didPressCommentsButton:"),
    objc::method<&FeedCell::assetLoaderDidFinishDownload>("assetLoaderDidFinishDownload:"),
    objc::method<&FeedCell::handleNotificationWithNotification>(
        "handleNotificationWithNotification:"))

namespace {

Ref<UIButton> titledButton(const char* title, NSObject* target, SEL action) {
  Ref<UIButton> button = make<UIButton>();
  button->setTitle(title, UIControlStateNormal);
  // A null action leaves the button without a target, so tapping it does nothing, as with
  // "Rebyte", "More" and "Sound".
  if (action) button->addTarget(target, action, UIControlEventTouchUpInside);
  return button;
}

Ref<Button> toggleButton(const char* title, const char* selectedTitle, NSObject* target,
                         SEL action) {
  Ref<Button> button = make<Button>();
  button->setTitle(title, UIControlStateNormal);
  button->setTitle(selectedTitle, UIControlStateSelected);
  button->addTarget(target, action, UIControlEventTouchUpInside);  // after the button's own toggle
  return button;
}

}  // namespace

FeedCell::FeedCell()
    : videoPlayer_(make<VideoPlayerView>()),
      overlay_(make<UIView>()),
      authorLabel_(make<UILabel>()),
      captionLabel_(make<UILabel>()),
      likeButton_(toggleButton("Like", "Liked", this, sel<"didPressLikeButton:">())),
      followButton_(toggleButton("Follow", "Following", this, sel<"didPressInlineFollow:">())) {
  // Later subviews lie on top, so the player goes in first and the overlay last.
  UIView* content = contentView();
  content->addSubview(videoPlayer_);
  content->addSubview(make<UIView>().get());  // gradient
  content->addSubview(make<UIView>().get());  // progress bar
  content->addSubview(overlay_);

  // The order of these calls is part of the layout: layoutSubviews() addresses the overlay's
  // subviews by index. The first four, 0 to 3, stay out of the button column, and Share at 4
  // starts it. A view inserted earlier would shift the column.
  overlay_->addSubview(make<UIImageView>().get());  // avatar
  overlay_->addSubview(authorLabel_);
  overlay_->addSubview(captionLabel_);
  Ref<UILabel> sound = make<UILabel>();
  sound->setText("original sound");
  overlay_->addSubview(sound);
  overlay_->addSubview(titledButton("Share", this, sel<"didPressShareButton:">()).get());
  overlay_->addSubview(titledButton("Comments", this, sel<"didPressCommentsButton:">()).get());
  overlay_->addSubview(make<UILabel>().get());  // comment count
  overlay_->addSubview(titledButton("Rebyte", nullptr, nullptr).get());
  overlay_->addSubview(make<UILabel>().get());  // like count
  overlay_->addSubview(likeButton_);
  overlay_->addSubview(titledButton("More", nullptr, nullptr).get());
  overlay_->addSubview(make<UIImageView>().get());  // verified badge
  overlay_->addSubview(followButton_);
  overlay_->addSubview(titledButton("Sound", nullptr, nullptr).get());
}

// Overwrites whatever a reused cell showed before. Setting the selection here is no touch, so the
// handlers don't run and no event is recorded.
void FeedCell::configure(const Post& post) {
  postNumber_ = post.number;
  author_ = post.author;
  authorLabel_->setText("@" + post.author);
  captionLabel_->setText(post.caption);
  const FeedModel& feed = FeedModel::shared();
  likeButton_->setSelected(feed.isLiked(post.number));
  followButton_->setSelected(feed.isFollowing(post.author));
  // Without a media server the URL is null, which clears the one left from the previous post.
  msgSend(videoPlayer_, sel<"setVideoURL:">(), App::shared().videoURL(post).get());
  setNeedsLayout();
}

void FeedCell::layoutSubviews() {
  superSend(this, sel<"layoutSubviews">());
  const CGRect bounds = contentView()->bounds();
  videoPlayer_->setFrame(bounds);
  overlay_->setFrame(bounds);
  // For a cell of 390 by 800, column is 326 and y starts at 280. The ten views from index 4 to 13
  // step by 40, so the last spans 640 to 676, just above the author label at 680.
  const CGFloat column = bounds.width() - 64;
  CGFloat y = bounds.height() * 0.35;
  for (size_t i = 4; i < overlay_->subviews().size(); ++i, y += 40)
    overlay_->subviews()[i]->setFrame(CGRectMake(column, y, 56, 36));
  authorLabel_->setFrame(CGRectMake(16, bounds.height() - 120, column - 24, 24));
  captionLabel_->setFrame(CGRectMake(16, bounds.height() - 90, column - 24, 48));
}

void FeedCell::didMoveToWindow() {}

void FeedCell::pause() {
  videoPlayer_->pause();
}

// The button has already flipped, so isSelected() is the state the user wants. Number 0 is skipped
// because posts start at 1 and setLiked looks up index number - 1.
void FeedCell::didPressLikeButton(NSObject*) {
  if (postNumber_) FeedModel::shared().setLiked(postNumber_, likeButton_->isSelected());
}

void FeedCell::didPressInlineFollow(NSObject*) {
  if (!author_.empty()) FeedModel::shared().setFollowing(author_, followButton_->isSelected());
}

void FeedCell::didPressShareButton(NSObject*) {
  recordEvent("share sheet for post " + std::to_string(postNumber_));
}

// Goes through App because the cell holds no navigation controller; App pushes the page on the
// feed's stack.
void FeedCell::didPressCommentsButton(NSObject*) {
  if (postNumber_) App::shared().showPostDetails(postNumber_);
}

// Empty: the message sent before a row is displayed changes nothing in the cell.
void FeedCell::assetLoaderDidFinishDownload(NSObject*) {}

void FeedCell::handleNotificationWithNotification(NSObject*) {}

}  // namespace host
