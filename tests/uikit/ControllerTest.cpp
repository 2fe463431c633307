/*
 * Drives view controllers through loading, presentation, dismissal, navigation and tabs, and
 * checks the order of their callbacks; bar buttons and the application object are tested at the
 * end. Recording controllers append to one static log, which a test clears before the part it
 * measures. Much of the work happens in two stages: the view hierarchy and the "will" callbacks
 * change during the call, while the "did" callbacks and completions wait on the main queue. Tests
 * therefore check once right after a call and again after draining the main loop. Hooks and
 * message sends confirm that calls go through the Objective-C runtime.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSLog.h"
#include "foundation/NSURL.h"
#include "objc/message.h"
#include "substrate/substrate.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

using testing_support::DeviceTest;

// Records the callbacks UIKit sends it, in one log shared by every controller of a test.
std::vector<std::string>& events() {
  // A function-local static lives as long as the process, so entries from one test are still there
  // in the next unless the log is cleared.
  static std::vector<std::string> log;
  return log;
}

// Each override writes the controller's name and the callback, so one log shows how the callbacks
// of several controllers interleave. The selectors registered below are what messages find; a
// method left out there would not be reached by its selector.
class RecordingController : public UIViewController {
  OBJC_CLASS_DECL
  void viewDidLoad() { events().push_back(name + " viewDidLoad"); }
  // The animated flag is ignored here and in the three callbacks below: the log is about order,
  // not animation.
  void viewWillAppear(bool) { events().push_back(name + " viewWillAppear"); }
  void viewDidAppear(bool) { events().push_back(name + " viewDidAppear"); }
  void viewWillDisappear(bool) { events().push_back(name + " viewWillDisappear"); }
  void viewDidDisappear(bool) { events().push_back(name + " viewDidDisappear"); }
  std::string name = "controller";
};
OBJC_DEFINE_CLASS(RecordingController, "ControllerTestRecordingController", UIViewController,
                  objc::method<&RecordingController::viewDidLoad>("viewDidLoad"),
                  objc::method<&RecordingController::viewWillAppear>("viewWillAppear:"),
                  objc::method<&RecordingController::viewDidAppear>("viewDidAppear:"),
                  objc::method<&RecordingController::viewWillDisappear>("viewWillDisappear:"),
                  objc::method<&RecordingController::viewDidDisappear>("viewDidDisappear:"))

Ref<RecordingController> recording(std::string name) {
  // The name is set before the controller is handed out, and so before its view can load;
  // otherwise "viewDidLoad" would be logged under the default name.
  Ref<RecordingController> controller = make<RecordingController>();
  controller->name = std::move(name);
  return controller;
}

// A visible key window whose root has appeared, with an empty event log.
class OnScreen : public testing_support::WindowTest {
 protected:
  // The order matters: showing the root logs its own load and appearance, so the log is cleared
  // after that. Logged messages are cleared too, because one test compares the whole list of
  // warnings.
  void SetUp() override {
    WindowTest::SetUp();
    show(root);
    events().clear();
    foundation::clearLoggedMessages();
  }
  // Runs what is waiting on the main queue, which is where viewDidAppear, viewDidDisappear and the
  // completions come from.
  static void drain() { dispatch::MainLoop::shared().drain(); }

  // Made when the fixture is constructed, before SetUp runs, so it is ready when SetUp shows it.
  Ref<RecordingController> root = recording("root");
};

using ViewLoading = DeviceTest;

TEST_F(ViewLoading, FirstAccessOfTheViewLoadsItAndSendsViewDidLoadByMessage) {
  // The counter and the saved implementation are static because the hook is a plain function
  // pointer: the unary plus converts the lambda, which is possible only when it captures nothing.
  static int hooked = 0;
  static void (*original)(id, SEL) = nullptr;
  testing_support::hookOnce(RecordingController::class_(), sel<"viewDidLoad">(),
                            objc::imp(+[](id self, SEL cmd) {
                              // Calls through first, so the controller's own viewDidLoad still
                              // writes its log entry.
                              original(self, cmd);
                              ++hooked;
                            }),
                            reinterpret_cast<IMP*>(&original));
  // The static count outlives the test body, so it starts from zero here in case the test is
  // repeated in one process.
  hooked = 0;
  events().clear();
  Ref<RecordingController> controller = recording("a");
  // Has to be asked before view(), because view() is what loads the view.
  EXPECT_FALSE(controller->isViewLoaded());
  UIView* view = controller->view();
  ASSERT_NE(view, nullptr);
  // The second access returns the same view without loading again, which is why the hook count and
  // the log below both show a single viewDidLoad.
  EXPECT_EQ(controller->view(), view);
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(events(), std::vector<std::string>{"a viewDidLoad"});
}

// Makes its own view in loadView, as a subclass does.
class CustomViewController : public UIViewController {
  // The Ref to the new view is a temporary that ends with the statement, so the view survives only
  // because setView keeps its own hold on it.
  OBJC_CLASS_DECL
  void loadView() { setView(make<UIView>(CGRectMake(0, 0, 10, 20)).get()); }
};
OBJC_DEFINE_CLASS(CustomViewController, "ControllerTestCustomViewController", UIViewController,
                  objc::method<&CustomViewController::loadView>("loadView"))

TEST_F(ViewLoading, LoadViewIsSentByMessageSoASubclassMakesTheView) {
  Ref<CustomViewController> controller = make<CustomViewController>();
  EXPECT_EQ(controller->view()->frame(), CGRectMake(0, 0, 10, 20));
}

TEST_F(OnScreen, WindowRootFillsTheWindowAndAppears) {
  // A second window, still hidden, separates two steps: setting the root loads, adds and sizes its
  // view at once, while the appearance callbacks wait until the window is made visible.
  Ref<UIWindow> other = make<UIWindow>();
  Ref<RecordingController> controller = recording("b");
  other->setRootViewController(controller);
  EXPECT_EQ(controller->view()->superview(), other.get());
  EXPECT_EQ(controller->view()->frame(), other->bounds());
  EXPECT_EQ(events(), std::vector<std::string>{"b viewDidLoad"});  // hidden: no appearance yet
  other->makeKeyAndVisible();
  EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), other.get());
  drain();
  EXPECT_EQ(events(),
            (std::vector<std::string>{"b viewDidLoad", "b viewWillAppear", "b viewDidAppear"}));
}

// During the call the view is loaded and put on top of the window, and viewWillAppear is sent.
// Only viewDidAppear and then the completion are left for the main loop, so the two comparisons of
// the log differ by exactly those two entries.
TEST_F(OnScreen, PresentationShowsTheViewAtOnceAndRunsTheCompletionAfterViewDidAppear) {
  Ref<RecordingController> presented = recording("p");
  root->presentViewController(presented, true, [] { events().push_back("completion"); });
  EXPECT_EQ(root->presentedViewController(), presented.get());
  EXPECT_EQ(presented->presentingViewController(), root.get());
  EXPECT_EQ(presented->view()->window(), window.get());
  EXPECT_EQ(window->subviews().back().get(), presented->view());  // on top of the root's view
  EXPECT_EQ(events(), (std::vector<std::string>{"p viewDidLoad", "p viewWillAppear"}));
  drain();
  EXPECT_EQ(events(), (std::vector<std::string>{"p viewDidLoad", "p viewWillAppear",
                                                "p viewDidAppear", "completion"}));
}

// Presents a controller from its viewDidLoad, as the feed controller presents its alert at launch.
class PresentsOnLoadController : public UIViewController {
  // The presentation starts while the presenter's own view is still loading, when that view may
  // not be in a window yet.
  OBJC_CLASS_DECL
  void viewDidLoad() { presentViewController(presented, true); }
  // Held by the presenter from its construction, so the test can compare it with
  // presentedViewController().
  Ref<UIViewController> presented = make<UIViewController>();
};
OBJC_DEFINE_CLASS(PresentsOnLoadController, "ControllerTestPresentsOnLoadController",
                  UIViewController,
                  objc::method<&PresentsOnLoadController::viewDidLoad>("viewDidLoad"))

TEST_F(ViewLoading, APresentationFromViewDidLoadAtLaunchShowsOnceThePresenterAppears) {
  Ref<UIWindow> window = make<UIWindow>();
  Ref<PresentsOnLoadController> controller = make<PresentsOnLoadController>();
  window->setRootViewController(controller);  // loads the view before it is in the window
  // The relation between the two controllers is recorded straight away; just the showing of the
  // view is put off.
  EXPECT_EQ(controller->presentedViewController(), controller->presented.get());
  EXPECT_EQ(controller->presented->view()->window(), nullptr);  // no window to show it in yet
  window->makeKeyAndVisible();
  // Making the window visible is enough to bring the waiting view to the front, with no drain of
  // the main loop in between.
  EXPECT_EQ(window->subviews().back().get(), controller->presented->view());
}

// A second presentation from a busy presenter is refused with a warning. The first one stays, and
// the refused controller is left untouched: no presenter, no loaded view and no completion, even
// after the main loop has run.
TEST_F(OnScreen, APresenterPresentsOneControllerAtATime) {
  Ref<RecordingController> first = recording("first");
  Ref<RecordingController> second = recording("second");
  bool secondCompleted = false;
  root->presentViewController(first, true);
  // The completion captures a local by reference, which is sound here because the main loop is
  // drained before the local goes out of scope.
  root->presentViewController(second, true, [&] { secondCompleted = true; });
  EXPECT_EQ(foundation::loggedMessages(),
            std::vector<std::string>{"Warning: Attempt to present " + second->debugDescription() +
                                     " on " + root->debugDescription() +
                                     " which is already presenting " + first->debugDescription()});
  EXPECT_EQ(root->presentedViewController(), first.get());
  EXPECT_EQ(second->presentingViewController(), nullptr);
  drain();
  EXPECT_FALSE(secondCompleted);
  EXPECT_FALSE(second->isViewLoaded());
  // A presented controller presents in its own right.
  first->presentViewController(second, false);
  // The refusal left "second" free, so a different presenter can take it: the chain is now root,
  // first, second.
  EXPECT_EQ(first->presentedViewController(), second.get());
}

TEST_F(OnScreen, PresentingAControllerThatIsAlreadyPresentedIsAProgrammingError) {
  Ref<RecordingController> presented = recording("p");
  Ref<RecordingController> other = recording("o");
  root->presentViewController(presented, false);
  // Root is busy, so this is refused and "other" stays off screen and presents nothing. That
  // leaves the next call with one thing wrong: its argument already has a presenter.
  root->presentViewController(other, false);  // logs only
  // GoogleTest runs the statement in a child process and matches the text against what that
  // process writes to stderr, so the state in this process is unchanged.
  EXPECT_DEATH(other->presentViewController(presented, false), "already being presented by");
}

struct DismissCase {
  // Used as the suffix of the generated test name, so it has to be unique and made of letters,
  // digits or underscores.
  const char* name;
  // Which controller is asked to dismiss: 0 the presenter, 1 the presented navigation
  // controller, 2 its root.
  int asked;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes.
void PrintTo(const DismissCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the window and root of OnScreen with GetParam(), which supplies the case.
class Dismissal : public OnScreen, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(Dismissal, EndsThePresentationWhicheverSideIsAsked) {
  // The inner controller is the one that records. The navigation controller is a plain one, so its
  // own callbacks do not show up in the log.
  Ref<RecordingController> inner = recording("inner");
  Ref<UINavigationController> navigation = make<UINavigationController>(inner.get());
  root->presentViewController(navigation, true);
  drain();
  // Drops the entries of the presentation, so that the log holds the dismissal alone.
  events().clear();
  // The order must match the numbering of DismissCase::asked: 0 is the root, 1 the navigation
  // controller, 2 the inner one. The value is used as an index without a range check.
  UIViewController* asked[] = {root.get(), navigation.get(), inner.get()};
  asked[GetParam().asked]->dismissViewControllerAnimated(true,
                                                         [] { events().push_back("completion"); });
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(navigation->presentingViewController(), nullptr);
  EXPECT_EQ(navigation->view()->window(), nullptr);
  // The view has left the window and both links are already cut at this point, yet only the "will"
  // callback has been sent. The "did" callback and the completion follow from the main loop, in
  // that order.
  EXPECT_EQ(events(), std::vector<std::string>{"inner viewWillDisappear"});
  drain();
  EXPECT_EQ(events(), (std::vector<std::string>{"inner viewWillDisappear", "inner viewDidDisappear",
                                                "completion"}));
}

// Runs the same body three times, once for each controller that can be asked, with the case name
// as the suffix.
INSTANTIATE_TEST_SUITE_P(Controllers, Dismissal,
                         ::testing::Values(DismissCase{"Presenter", 0}, DismissCase{"Presented", 1},
                                           DismissCase{"ChildOfPresented", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds the chain root, middle, top and dismisses from the bottom. Asking root ends both
// presentations, so middle no longer presents top either.
TEST_F(OnScreen, DismissingAPresenterTakesEverythingPresentedAboveIt) {
  Ref<RecordingController> middle = recording("middle");
  Ref<RecordingController> top = recording("top");
  root->presentViewController(middle, false);
  middle->presentViewController(top, false);
  drain();
  root->dismissViewControllerAnimated(false);
  EXPECT_EQ(top->presentingViewController(), nullptr);
  EXPECT_EQ(middle->presentedViewController(), nullptr);
  EXPECT_EQ(top->view()->window(), nullptr);
  // One subview is left, the root's view: the views of middle and top are both gone.
  EXPECT_EQ(window->subviews().size(), 1u);
}

// With nothing to dismiss the completion is dropped, not run late, which is why the test drains
// before checking it.
TEST_F(OnScreen, DismissingWithNothingPresentedDoesNothing) {
  bool completed = false;
  root->dismissViewControllerAnimated(true, [&] { completed = true; });
  drain();
  EXPECT_FALSE(completed);
  EXPECT_TRUE(events().empty());
}

TEST_F(OnScreen, MessageFormsOfPresentationReachTheSameRules) {
  Ref<RecordingController> presented = recording("p");
  // The completion is a null with an explicit object pointer type, because msgSend deduces its
  // argument types and a bare nullptr would not pass as an object pointer.
  msgSend(root, sel<"presentViewController:animated:completion:">(), presented.get(), true,
          static_cast<NSObject*>(nullptr));
  EXPECT_EQ(root->presentedViewController(), presented.get());
  // Sent to the presented controller, which passes the request on to its presenter: it is the root
  // whose presentedViewController is cleared.
  msgSend(presented, sel<"dismissViewControllerAnimated:completion:">(), false,
          static_cast<NSObject*>(nullptr));
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// Walks one stack through present, push, a sheet and two pops. The log is cleared after the first
// appearance, so the second comparison covers just the push.
TEST_F(OnScreen, NavigationShowsItsTopAndSeesWhatIsPresentedOverIt) {
  Ref<RecordingController> first = recording("first");
  Ref<RecordingController> second = recording("second");
  Ref<UINavigationController> navigation = make<UINavigationController>(first.get());
  root->presentViewController(navigation, false);
  drain();
  EXPECT_EQ(events(), (std::vector<std::string>{"first viewDidLoad", "first viewWillAppear",
                                                "first viewDidAppear"}));
  EXPECT_EQ(first->navigationController(), navigation.get());
  // The top controller's view is a direct child of the navigation controller's view, with no
  // container between them.
  EXPECT_EQ(first->view()->superview(), navigation->view());

  events().clear();
  navigation->pushViewController(second, true);
  EXPECT_EQ(navigation->topViewController(), second.get());
  EXPECT_EQ(navigation->visibleViewController(), second.get());
  // A pushed-over controller keeps its place on the stack, but its view leaves the hierarchy until
  // it is on top again.
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(second->view()->window(), window.get());
  drain();
  // The new view loads before the old controller hears that it will disappear, and both "will"
  // callbacks come before either "did".
  EXPECT_EQ(events(), (std::vector<std::string>{"second viewDidLoad", "first viewWillDisappear",
                                                "second viewWillAppear", "first viewDidDisappear",
                                                "second viewDidAppear"}));

  Ref<RecordingController> sheet = recording("sheet");
  second->presentViewController(sheet, false);
  // visibleViewController looks past the top of the stack to what the top presents, so it differs
  // from topViewController, which is still "second".
  EXPECT_EQ(navigation->visibleViewController(), sheet.get());
  // The sheet is dismissed before popping, so that "second" leaves the stack with nothing
  // presented over it.
  second->dismissViewControllerAnimated(false);
  // A pop returns the controller it removed. When just the root is left it returns null and the
  // stack stays as it is.
  EXPECT_EQ(navigation->popViewControllerAnimated(false).get(), second.get());
  EXPECT_EQ(navigation->visibleViewController(), first.get());
  EXPECT_EQ(navigation->popViewControllerAnimated(false), nullptr);  // the root stays
}

TEST_F(OnScreen, NavigationBarShowsTheTopControllersItem) {
  Ref<RecordingController> controller = recording("c");
  // The title is set on the controller, before the navigation controller exists, and read back
  // from the item that the bar shows. The bar uses the controller's own item, as the pointer
  // comparison checks.
  controller->setTitle("Settings");
  Ref<UINavigationController> navigation = make<UINavigationController>(controller.get());
  UINavigationItem* item = navigation->navigationBar()->topItem();
  ASSERT_EQ(item, controller->navigationItem());
  EXPECT_EQ(item->title(), "Settings");
  // The top's view sits beneath the bar, itself below the status bar's 20 (the default phone,
  // iOS 14), and follows the navigation controller's size.
  navigation->view()->setFrame(CGRectMake(0, 0, 300, 500));
  // A changed frame alone does not promise new positions for the subviews. This forces the layout
  // now, so the frames can be read. The content starts at 20 + 44 = 64 and keeps 500 - 64 = 436 of
  // the height.
  navigation->view()->layoutIfNeeded();
  EXPECT_EQ(navigation->navigationBar()->frame(), CGRectMake(0, 20, 300, 44));
  EXPECT_EQ(controller->view()->frame(), CGRectMake(0, 64, 300, 436));
}

// A navigation controller filling the screen: its 44-point bar below the status bar (20 on a phone
// with a home button, and before iOS 11 on any), from iOS 11 below the safe area's top (44 on a
// screen 812 or taller); the top controller's view, a table controller's table or a pushed
// controller's view, from the bar down to the bottom of the safe area (34 above the screen's
// bottom on 812 and taller from iOS 11, else the screen's bottom).
TEST_F(ViewLoading, NavigationBarStandsBelowTheStatusBarAndTheContentBetweenBarAndSafeArea) {
  // Each row lists the device and the two frames expected on it. For 375 x 812 on iOS 11.0 the bar
  // starts at 44, the content at 44 + 44 = 88, and its height is 812 - 88 - 34 = 690. The same
  // screen on iOS 10.3 has no safe area, so the content starts at 20 + 44 = 64 and is 812 - 64 =
  // 748 high.
  struct Case {
    CGSize screen;
    const char* systemVersion;
    CGRect bar, content;
  } cases[] = {
      {{375, 667}, "14.0", CGRectMake(0, 20, 375, 44), CGRectMake(0, 64, 375, 603)},
      {{375, 667}, "9.3", CGRectMake(0, 20, 375, 44), CGRectMake(0, 64, 375, 603)},
      {{375, 812}, "11.0", CGRectMake(0, 44, 375, 44), CGRectMake(0, 88, 375, 690)},
      {{414, 896}, "14.0", CGRectMake(0, 44, 414, 44), CGRectMake(0, 88, 414, 774)},
      {{375, 812}, "10.3", CGRectMake(0, 20, 375, 44), CGRectMake(0, 64, 375, 748)},
  };
  for (const Case& c : cases) {
    // Adds the device to each failure message inside the loop, since the checks below are the same
    // lines for each row.
    SCOPED_TRACE(testing::Message()
                 << c.screen.width << " x " << c.screen.height << ", iOS " << c.systemVersion);
    // The device is set up before the window is made, because the window takes its size from
    // phoneScreenBounds().
    configure([&](device::Settings& s) {
      s.screenWidth = c.screen.width;
      s.screenHeight = c.screen.height;
      s.systemVersion = c.systemVersion;
    });
    Ref<UIWindow> window = make<UIWindow>(phoneScreenBounds());
    Ref<UITableViewController> settings = make<UITableViewController>(UITableViewStyleGrouped);
    Ref<UINavigationController> navigation = make<UINavigationController>(settings.get());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    dispatch::MainLoop::shared().drain();
    // The navigation controller's own view covers the whole screen, status bar and bottom inset
    // included; the insets apply to the bar and the content inside it.
    EXPECT_EQ(navigation->view()->frame(), CGRectMake(0, 0, c.screen.width, c.screen.height));
    EXPECT_EQ(navigation->navigationBar()->frame(), c.bar);
    EXPECT_EQ(settings->tableView()->frame(), c.content) << "the table controller's table";

    // Repeats the check with a plain controller's view on top, as the table checked above belongs
    // to the table controller that was the root.
    Ref<UIViewController> pushed = make<UIViewController>();
    navigation->pushViewController(pushed, false);
    dispatch::MainLoop::shared().drain();
    EXPECT_EQ(navigation->navigationBar()->frame(), c.bar);
    EXPECT_EQ(pushed->view()->frame(), c.content) << "a pushed controller's view";
  }
}

TEST_F(OnScreen, TabBarShowsTheSelectedController) {
  Ref<UITabBarController> tabs = make<UITabBarController>();
  // Without controllers there is no selection: the index is an empty optional rather than 0, which
  // would name a tab that does not exist.
  EXPECT_EQ(tabs->selectedViewController(), nullptr);
  EXPECT_EQ(tabs->selectedIndex(), std::nullopt);
  Ref<RecordingController> a = recording("a");
  Ref<RecordingController> b = recording("b");
  // Setting the controllers selects the first one, without a call to setSelectedIndex.
  tabs->setViewControllers({a, b});
  EXPECT_EQ(tabs->selectedViewController(), a.get());
  root->presentViewController(tabs, false);
  drain();
  // Clears what presenting the tabs logged for "a", so that the log holds just the switch to "b".
  events().clear();
  tabs->setSelectedIndex(1);
  EXPECT_EQ(tabs->selectedViewController(), b.get());
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  EXPECT_EQ(b->view()->superview(), tabs->view());
  EXPECT_EQ(a->view()->superview(), nullptr);
  drain();
  // The same order as a navigation push: the new view loads, both "will" callbacks follow, then
  // both "did", with the outgoing controller first in each pair.
  EXPECT_EQ(events(),
            (std::vector<std::string>{"b viewDidLoad", "a viewWillDisappear", "b viewWillAppear",
                                      "a viewDidDisappear", "b viewDidAppear"}));
  // There are two tabs, so the valid indexes are 0 and 1. An index past the end is ignored and the
  // selection stays on "b".
  tabs->setSelectedIndex(5);  // beyond the tabs
  EXPECT_EQ(tabs->selectedViewController(), b.get());
}

// The target of a bar button.
class ButtonTarget : public NSObject {
  OBJC_CLASS_DECL
  void done() { ++taps; }
  // Counts calls that reach the real method, while the test's static counter counts passes through
  // the hook. Both at 1 means the hook ran and called through.
  int taps = 0;
};
OBJC_DEFINE_CLASS(ButtonTarget, "ControllerTestButtonTarget", NSObject,
                  objc::method<&ButtonTarget::done>("done"))

TEST_F(OnScreen, BarButtonSendsItsActionByMessageAndDoesNotHoldItsTarget) {
  static int hooked = 0;
  static void (*original)(id, SEL) = nullptr;
  testing_support::hookOnce(ButtonTarget::class_(), sel<"done">(), objc::imp(+[](id self, SEL cmd) {
                              original(self, cmd);
                              ++hooked;
                            }),
                            reinterpret_cast<IMP*>(&original));
  hooked = 0;
  // A RefPtr rather than a Ref, because the test later sets it to null to let the target go.
  RefPtr<ButtonTarget> target = make<ButtonTarget>();
  Ref<UIBarButtonItem> item =
      make<UIBarButtonItem>("Done", UIBarButtonItemStyleDone, target.get(), sel<"done">());
  // Pins the raw value of the Done style.
  EXPECT_EQ(item->style(), 2);
  item->sendAction();
  EXPECT_EQ(target->taps, 1);
  EXPECT_EQ(hooked, 1);
  // The weak reference is taken while the target is alive. Once the test drops its strong one, a
  // null from lock() proves that the item was not keeping the target alive.
  WeakRef<ButtonTarget> weak(target);
  target = nullptr;
  EXPECT_EQ(weak.lock(), nullptr);
  item->sendAction();  // the target is gone: nothing happens
  EXPECT_EQ(hooked, 1);
}

using Application = DeviceTest;

TEST_F(Application, CanOpenURLAnswersFromTheInstalledSchemes) {
  // Replaces the whole list of schemes, so the answers below depend on these two and not on the
  // device's defaults.
  configure([](device::Settings& s) { s.urlSchemes = {"https", "twitter"}; });
  struct Case {
    const char* url;
    bool canOpen;
  };
  // The answer depends on the scheme alone, without regard to case: "TWITTER" matches "twitter".
  // The match is on the full scheme, so "http" is refused although "https" is installed.
  for (const Case& c :
       {Case{"https://example.org/a", true}, Case{"twitter://user?screen_name=x", true},
        Case{"TWITTER://user", true}, Case{"tweetbot:///user_profile/x", false},
        Case{"http://example.org", false}, Case{"app-settings:", false}}) {
    RefPtr<NSURL> url = NSURL::URLWithString(c.url);
    ASSERT_TRUE(url) << c.url;
    EXPECT_EQ(UIApplication::sharedApplication()->canOpenURL(url), c.canOpen) << c.url;
    // The message form has to agree with the direct call for each URL.
    EXPECT_EQ(msgSend<bool>(UIApplication::sharedApplication(), sel<"canOpenURL:">(), url.get()),
              c.canOpen)
        << c.url;
  }
  // A null URL gets the answer false rather than a crash.
  EXPECT_FALSE(UIApplication::sharedApplication()->canOpenURL(nullptr));
}

// Opens four URLs, alternating between the plain form and the form with options, then reads the
// record back in call order. Entries 0 and 2 come from the plain form, 1 and 3 from the other.
TEST_F(Application, EveryOpeningIsRecordedWithItsForm) {
  UIApplication* application = UIApplication::sharedApplication();
  RefPtr<NSURL> settings = NSURL::URLWithString(UIApplicationOpenSettingsURLString);
  RefPtr<NSURL> web = NSURL::URLWithString("https://example.org/profile");
  ASSERT_TRUE(settings && web);
  EXPECT_TRUE(application->openURL(web));
  // An optional tells three outcomes apart: not called yet, called with false, called with true. A
  // plain bool could not show that the handler waits for the main loop.
  std::optional<bool> completed;
  application->openURL(settings, {}, [&](bool success) { completed = success; });
  EXPECT_FALSE(completed.has_value());  // later, on the main queue
  msgSend<bool>(application, sel<"openURL:">(), web.get());
  // Null options and a null handler are accepted, and the opening is still recorded as one with
  // options.
  msgSend(application, sel<"openURL:options:completionHandler:">(), web.get(),
          static_cast<NSObject*>(nullptr), static_cast<NSObject*>(nullptr));
  dispatch::MainLoop::shared().drain();
  EXPECT_EQ(completed, false);  // no installed app handles app-settings: here

  // Openings that fail are recorded too: the settings URL is entry 1 although its completion
  // reported false.
  const auto& opened = application->openedURLs();
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0].url, "https://example.org/profile");
  EXPECT_FALSE(opened[0].withOptions);
  EXPECT_TRUE(opened[0].handled);
  EXPECT_EQ(opened[1].url, "app-settings:");
  EXPECT_TRUE(opened[1].withOptions);
  EXPECT_TRUE(opened[1].options.empty());
  EXPECT_FALSE(opened[2].withOptions);
  EXPECT_TRUE(opened[3].withOptions);
}

TEST_F(Application, SystemVersionFollowsTheDevice) {
  configure([](device::Settings& s) { s.systemVersion = "9.3"; });
  // The comparison is by number, part by part. Compared as text, "9.3" would sort after "10.0" and
  // pass.
  EXPECT_FALSE(systemVersionAtLeast(10, 0));
  EXPECT_TRUE(systemVersionAtLeast(9));
  configure([](device::Settings& s) { s.systemVersion = "13.0"; });
  // The bound is inclusive: 13.0 counts as at least 13.0.
  EXPECT_TRUE(systemVersionAtLeast(13, 0));
  EXPECT_TRUE(systemVersionAtLeast(10, 0));
}

TEST_F(Application, KeyWindowAndWindowsDoNotOutliveTheirWindows) {
  UIApplication* application = UIApplication::sharedApplication();
  {
    // The inner scope destroys the window while the shared application lives on. Being the key
    // window and being listed must therefore not keep it alive, nor leave a pointer to it behind.
    Ref<UIWindow> window = make<UIWindow>();
    window->makeKeyAndVisible();
    EXPECT_EQ(application->keyWindow(), window.get());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(application->windows().back(), window.get());
  }
  EXPECT_EQ(application->keyWindow(), nullptr);
  EXPECT_TRUE(application->windows().empty());
}

}  // namespace
