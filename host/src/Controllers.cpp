/*
 * Builds the app's pages: the feed, a post's details, the profile and its edit page.
 * FeedController fills its view with the table of a child PostsViewController, which serves as the
 * table's data source and delegate and fills cells from FeedModel. Buttons reach their controller
 * through target-action, and the handlers either record an event or push another page.
 */
#include "host/Controllers.h"

#include "host/App.h"
#include "host/Events.h"
#include "host/FeedCell.h"
#include "host/FeedModel.h"
#include "objc/message.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

namespace host {

// The strings are the selectors that the table, the buttons and superSend use. A C++ method can be
// renamed freely, but a changed string, down to its colons, has to change at the senders too.
OBJC_DEFINE_CLASS(
    PostsViewController, "_TtC4byte19PostsViewController", UIViewController,
    objc::method<&PostsViewController::loadView>("loadView"),
    objc::method<&PostsViewController::viewDidLoad>("viewDidLoad"),
    objc::method<&PostsViewController::tableViewNumberOfRowsInSection>(
        "tableView:numberOfRowsInSection:"),
    objc::method<&PostsViewController::tableViewCellForRowAtIndexPath>(
        "tableView:cellForRowAtIndexPath:"),
    objc::method<&PostsViewController::tableViewHeightForRowAtIndexPath>(
        "tableView:heightForRowAtIndexPath:"),
    objc::method<&PostsViewController::tableViewWillDisplayCellForRowAtIndexPath>(
        "tableView:willDisplayCell:forRowAtIndexPath:"),
    objc::method<&PostsViewController::tableViewDidEndDisplayingCellForRowAtIndexPath>(
        "tableView:didEndDisplayingCell:forRowAtIndexPath:"))
OBJC_DEFINE_CLASS(FeedController, "_TtC4byte14FeedController", UIViewController,
                  objc::method<&FeedController::loadView>("loadView"),
                  objc::method<&FeedController::viewDidLoad>("viewDidLoad"))
OBJC_DEFINE_CLASS(FillingView, "_TtC4byte11FillingView", UIView,
                  objc::method<&FillingView::layoutSubviews>("layoutSubviews"))
OBJC_DEFINE_CLASS(
    PostDetailsViewController, "_TtC4byte25PostDetailsViewController", UIViewController,
    objc::method<&PostDetailsViewController::viewDidLoad>("viewDidLoad"),
    objc::method<&PostDetailsViewController::didPressShareButton>("didPressShareButton:"),
    objc::method<&PostDetailsViewController::didPressMoreButton>("didPressMoreButton:"))
OBJC_DEFINE_CLASS(ProfileController, "_TtC4byte17ProfileController", UIViewController,
                  objc::method<&ProfileController::viewDidLoad>("viewDidLoad"),
                  objc::method<&ProfileController::editProfile>("editProfile:"))
OBJC_DEFINE_CLASS(ProfileEditViewController, "_TtC4byte25ProfileEditViewController",
                  UIViewController,
                  objc::method<&ProfileEditViewController::viewDidLoad>("viewDidLoad"))

namespace {

// Registration and dequeuing both use this constant; with two different strings the table would
// find no class for the cell.
constexpr const char* kFeedCellIdentifier = "FeedCell";
// A post fills the feed: the phone's screen below the navigation bar.
constexpr double kPostHeight = 800;

Ref<UILabel> label(const std::string& text, CGRect frame) {
  Ref<UILabel> l = make<UILabel>(frame);
  l->setText(text);
  return l;
}

}  // namespace

// The table itself becomes the controller's view. Its zero frame is a placeholder: FillingView
// gives it a real size at layout.
void PostsViewController::loadView() {
  table_ = make<UITableView>(CGRectZero, UITableViewStylePlain);
  setView(table_);
}

void PostsViewController::viewDidLoad() {
  superSend(this, sel<"viewDidLoad">());
  // The cell class is registered before the data source is set, so the identifier is known by the
  // time the table can ask this controller for a row.
  table_->registerClassForCellReuseIdentifier(FeedCell::class_(), kFeedCellIdentifier);
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setDataSource(this);
  table_->setDelegate(this);
}

// The section is ignored: all posts form one list.
long long PostsViewController::tableViewNumberOfRowsInSection(UITableView*, long long) {
  return static_cast<long long>(FeedModel::shared().posts().size());
}

// Rows count from 0 and post numbers from 1, so row 2 shows post 3. A dequeued cell may have shown
// another post before, which is why configure() runs on each request.
RefPtr<UITableViewCell> PostsViewController::tableViewCellForRowAtIndexPath(
    UITableView* table, NSIndexPath* indexPath) {
  Ref<UITableViewCell> cell =
      table->dequeueReusableCellWithIdentifier(kFeedCellIdentifier, indexPath);
  if (auto* feedCell = dynamic_cast<FeedCell*>(cell.get()))
    feedCell->configure(FeedModel::shared().post(static_cast<size_t>(indexPath->row())));
  return cell;
}

double PostsViewController::tableViewHeightForRowAtIndexPath(UITableView*, NSIndexPath*) {
  return kPostHeight;
}

// Sent as a message because the table hands over a plain UITableViewCell; FeedCell lists the
// selector in its class definition. The cast makes the null sender an object pointer instead of a
// nullptr_t.
void PostsViewController::tableViewWillDisplayCellForRowAtIndexPath(UITableView*,
                                                                    UITableViewCell* cell,
                                                                    NSIndexPath*) {
  // The player starts once its asset is in; the app's loader reports that right away here.
  msgSend(cell, sel<"assetLoaderDidFinishDownload:">(), static_cast<NSObject*>(nullptr));
}

void PostsViewController::tableViewDidEndDisplayingCellForRowAtIndexPath(UITableView*,
                                                                         UITableViewCell* cell,
                                                                         NSIndexPath*) {
  // Reaches FeedCell::pause, which pauses the player, so a cell that has scrolled away doesn't
  // play on while it waits for reuse.
  msgSend(cell, sel<"pause">());
}

void FeedController::loadView() {
  // A plain UIView would leave the posts table at its zero frame; FillingView resizes it with each
  // layout.
  setView(make<FillingView>().get());
}

void FeedController::viewDidLoad() {
  superSend(this, sel<"viewDidLoad">());
  setTitle("Feed");
  posts_ = make<PostsViewController>();
  // The child is added before its view is asked for. posts_->view() is what loads the table, so
  // App::feedTable() finds one once this method is done.
  addChildViewController(posts_);
  view()->addSubview(posts_->view());
}

// Uses bounds() and not the frame, since a subview's frame is in this view's own coordinates.
// Several subviews would lie on top of each other, each at full size.
void FillingView::layoutSubviews() {
  for (const Ref<UIView>& subview : subviews()) subview->setFrame(bounds());
}

void PostDetailsViewController::viewDidLoad() {
  superSend(this, sel<"viewDidLoad">());
  setTitle("Post");
  // Post numbers start at 1 and the model's index at 0: number 3 reads index 2, the post by "ayo".
  const Post& post = FeedModel::shared().post(static_cast<size_t>(postNumber_ - 1));
  view()->addSubview(
      label("@" + post.author + ": " + post.caption, CGRectMake(16, 100, 358, 40)).get());
  // Share spans x 16 to 116 and More starts at 130, which leaves 14 points between them.
  Ref<UIButton> share = make<UIButton>(CGRectMake(16, 160, 100, 40));
  share->setTitle("Share", UIControlStateNormal);
  share->addTarget(this, sel<"didPressShareButton:">(), UIControlEventTouchUpInside);
  view()->addSubview(share);
  Ref<UIButton> more = make<UIButton>(CGRectMake(130, 160, 100, 40));
  more->setTitle("More", UIControlStateNormal);
  more->addTarget(this, sel<"didPressMoreButton:">(), UIControlEventTouchUpInside);
  view()->addSubview(more);
}

// No sheet opens; the recorded event is the whole effect of the tap.
void PostDetailsViewController::didPressShareButton(NSObject*) {
  recordEvent("share sheet for post " + std::to_string(postNumber_));
}

void PostDetailsViewController::didPressMoreButton(NSObject*) {
  recordEvent("more options for post " + std::to_string(postNumber_));
}

void ProfileController::viewDidLoad() {
  superSend(this, sel<"viewDidLoad">());
  setTitle("Profile");
  view()->addSubview(label("@you", CGRectMake(16, 120, 358, 30)).get());
  Ref<UIButton> edit = make<UIButton>(CGRectMake(16, 170, 160, 40));
  edit->setTitle("Edit Profile", UIControlStateNormal);
  edit->addTarget(this, sel<"editProfile:">(), UIControlEventTouchUpInside);
  view()->addSubview(edit);
}

// Does nothing when the controller is in no navigation stack. App::showEditProfile() pushes the
// same kind of page without going through the button.
void ProfileController::editProfile(NSObject*) {
  if (UINavigationController* navigation = navigationController())
    navigation->pushViewController(make<ProfileEditViewController>().get(), true);
}

void ProfileEditViewController::viewDidLoad() {
  superSend(this, sel<"viewDidLoad">());
  setTitle("Edit Profile");
  // Rows are 40 points apart and 30 high, so each leaves a gap of 10 before the next.
  view()->addSubview(label("Name", CGRectMake(16, 120, 358, 30)).get());
  view()->addSubview(label("Username", CGRectMake(16, 160, 358, 30)).get());
  view()->addSubview(label("Bio", CGRectMake(16, 200, 358, 30)).get());
}

}  // namespace host
