#pragma once
// The app's screens, each under its runtime name. Their overridable methods are sent by message.
// Main thread only.

#include "uikit/NSIndexPath.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"

namespace host {

// The feed's table and its data source and delegate (_TtC4byte19PostsViewController). Each post
// takes the whole height of the table, so one post is on screen at a time.
class PostsViewController : public UIViewController {
  OBJC_CLASS_DECL
  void loadView();
  void viewDidLoad();
  UITableView* table() const { return table_.get(); }

  long long tableViewNumberOfRowsInSection(UITableView* table, long long section);
  RefPtr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* table,
                                                         NSIndexPath* indexPath);
  double tableViewHeightForRowAtIndexPath(UITableView* table, NSIndexPath* indexPath);
  void tableViewWillDisplayCellForRowAtIndexPath(UITableView* table, UITableViewCell* cell,
                                                 NSIndexPath* indexPath);
  void tableViewDidEndDisplayingCellForRowAtIndexPath(UITableView* table, UITableViewCell* cell,
                                                      NSIndexPath* indexPath);

 private:
  RefPtr<UITableView> table_;
};

// A view whose subviews always fill it.
class FillingView : public UIView {
  OBJC_CLASS_DECL
  void layoutSubviews();
};

// The feed (_TtC4byte14FeedController): shows the posts controller, filling its view.
class FeedController : public UIViewController {
  OBJC_CLASS_DECL
  void loadView();
  void viewDidLoad();
  PostsViewController* posts() const { return posts_.get(); }

 private:
  RefPtr<PostsViewController> posts_;
};

// One post's details (_TtC4byte25PostDetailsViewController), with Share and More buttons.
class PostDetailsViewController : public UIViewController {
  OBJC_CLASS_DECL
  PostDetailsViewController() = default;
  explicit PostDetailsViewController(int postNumber) : postNumber_(postNumber) {}
  void viewDidLoad();
  void didPressShareButton(NSObject* sender);
  void didPressMoreButton(NSObject* sender);

 private:
  int postNumber_ = 0;
};

// The profile page, with its "Edit Profile" button.
class ProfileController : public UIViewController {
  OBJC_CLASS_DECL
  void viewDidLoad();
  void editProfile(NSObject* sender);
};

// The Edit Profile page (_TtC4byte25ProfileEditViewController).
class ProfileEditViewController : public UIViewController {
  OBJC_CLASS_DECL
  void viewDidLoad();
};

}  // namespace host
