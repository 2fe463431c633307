// The feature overview page in a window: where its views are placed, the first-appearance
// animation, the description text that fades in on each state change, and the setting rows with
// their stored values and alerts. The segmented control is driven as a user's taps drive it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ConstraintText.h"
#include "FeaturesPageByName.h"
#include "Logos/Settings/All Features/FeaturesViewController.h"
#include "MessageSpy.h"
#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSUserDefaults.h"
#include "objc/message.h"
#include "uikit/CALayer.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"
#include "user/Screen.h"
#include "user/Touch.h"

namespace {

using vextor::FeaturesViewController;
using namespace std::chrono_literals;

const std::string kFadeKey = "kCATransitionFade";

class FeaturesPage : public testing_support::WindowTest {
 protected:
  // Puts the page in the key window; its viewDidAppear: follows on a later turn.
  void show() { WindowTest::show(page); }
  // Shows the page and lets its first-appearance animation complete.
  void showAndSettle() {
    show();
    testing_support::advance(1s);
  }
  void settle() { dispatch::MainLoop::shared().drain(); }
  void buildRows() { msgSend(page, sel<"setupSwitchesAndTopLabels">()); }
  std::vector<UIView*> rowViews() {
    std::vector<UIView*> views;
    const Ref<vextor::ViewList> list = page->getAllSwitchesAndLabels();
    for (const Ref<UIView>& view : list->views()) views.push_back(view);
    return views;
  }
  SegmentedControl* control() { return page->segmentedControl().get(); }
  UILabel* description() { return page->descriptionLabel(); }
  std::string text(long long state) {
    return page->getDescriptionTitles()[static_cast<size_t>(state)];
  }
  Ref<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

  Ref<FeaturesViewController> page = pageByName();
};

TEST_F(FeaturesPage, ItsViewsLieAboveTheLayersPlacedAgainstThePageAndEachOther) {
  EXPECT_EQ(page->segmentedControl(), nullptr) << "nothing is built before the view loads";
  EXPECT_FALSE(page->hasShownView());
  UIView* root = page->view();
  UIButton* button = page->contactButton();
  ASSERT_EQ(root->subviews().size(), 5u);
  EXPECT_EQ(root->subviews()[2].get(), control());
  EXPECT_EQ(root->subviews()[3].get(), description());
  EXPECT_EQ(root->subviews()[4].get(), button);
  EXPECT_EQ(control()->dataSource().get(), page.get());
  EXPECT_EQ(control()->delegate().get(), page.get());

  const std::map<const NSObject*, std::string> names = {{root, "view"},
                                                        {root->layoutMarginsGuide(), "margins"},
                                                        {control(), "control"},
                                                        {description(), "label"}};
  struct Case {
    const char* name;
    UIView* view;
    std::vector<std::string> want;
  } cases[] = {
      {"control",
       control(),
       {"height = 50", "bottom = margins.bottom + -50", "left = view.left + 15",
        "right = view.right + -15"}},
      {"label",
       description(),
       {"height = 270", "bottom = control.top + -45", "left = view.left + 16",
        "right = view.right + -16"}},
      {"button",
       button,
       {"top = label.bottom + 0", "bottom = control.top + 0", "left = label.left + 0",
        "right = label.right + 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.view->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(constraintsOf(c.view, names), c.want);
  }
}

TEST_F(FeaturesPage, ControlLabelAndButtonLookAsTheyShould) {
  page->view();
  SegmentedControl* c = control();
  EXPECT_EQ(c->cornerRadius(), 25);
  EXPECT_TRUE(c->selectedTitleColor()->isEqual(UIColor::colorWithRGBA(1, 1, 1, 1).get()));
  EXPECT_TRUE(c->selectorColor()->isEqual(UIColor::colorWithRGBA(0, 0, 0, 0).get()));
  EXPECT_TRUE(c->backgroundColor()->isEqual(UIColor::colorWithRGBA(0.32, 0.32, 0.32, 0.3).get()));
  EXPECT_TRUE(c->tintColor()->isEqual(UIColor::colorWithRGBA(0, 0.47843137254901963, 1, 1).get()));
  EXPECT_TRUE(c->textColor()->isEqual(UIColor::colorWithRGBA(0.4, 0.4, 0.4, 1).get()));
  EXPECT_TRUE(c->shouldFadeTitles());
  EXPECT_EQ(c->selectedSegmentIndex(), 0);

  EXPECT_EQ(description()->numberOfLines(), 0);
  EXPECT_TRUE(description()->textColor()->isEqual(UIColor::whiteColor().get()));
  EXPECT_FALSE(description()->isUserInteractionEnabled());

  UIButton* button = page->contactButton();
  EXPECT_EQ(button->buttonType(), UIButtonTypeSystem);
  EXPECT_EQ(button->titleForState(UIControlStateNormal), "\xF0\x9F\x93\x9D Found a bug? Tweet me");
  EXPECT_TRUE(button->titleColorForState(UIControlStateNormal)
                  ->isEqual(UIColor::colorWithRGBA(0.32, 0.32, 0.32, 0.75).get()));
  EXPECT_EQ(button->titleLabel()->font()->fontName(), "HelveticaNeue-Bold");
  EXPECT_EQ(button->titleLabel()->font()->pointSize(), 12);
  EXPECT_TRUE(button->titleLabel()->adjustsFontSizeToFitWidth());
}

TEST_F(FeaturesPage, BeforeTheFirstAppearanceTheTextIsEmptyAndTheButtonUntouchable) {
  window->setRootViewController(page);
  window->makeKeyAndVisible();  // viewDidAppear: not sent yet
  EXPECT_EQ(description()->text(), "");
  EXPECT_EQ(description()->attributedText(), nullptr);
  EXPECT_EQ(page->contactButton()->alpha(), 0);
  EXPECT_FALSE(user::tap(page->contactButton()));
  EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
}

TEST_F(FeaturesPage, TheFirstAppearanceAnimatesOnceAndIsMarkedShownOnCompletion) {
  const size_t before = UIView::animationCountForTesting();
  show();

  ASSERT_EQ(UIView::animationCountForTesting(), before + 1);
  const UIViewAnimationRecord animation = *UIView::lastAnimationForTesting();
  EXPECT_EQ(animation.duration, 1.0);
  EXPECT_EQ(animation.delay, 0);
  EXPECT_EQ(animation.options, UIViewAnimationOptionCurveLinear);
  EXPECT_EQ(page->contactButton()->alpha(), 1);
  EXPECT_EQ(description()->text(), text(0));
  EXPECT_DOUBLE_EQ(page->rectangleScrollView()->contentOffset().x, -0.75 * 375)
      << "the layers at the first state, laid out on the default screen";
  EXPECT_FALSE(page->hasShownView()) << "set on completion only";

  testing_support::advance(999ms);
  EXPECT_FALSE(page->hasShownView());
  testing_support::advance(1ms);
  EXPECT_TRUE(page->hasShownView());

  msgSend(page, sel<"viewDidAppear:">(), true);  // a later appearance
  EXPECT_EQ(UIView::animationCountForTesting(), before + 1);
}

TEST_F(FeaturesPage, AnAppearanceBeforeTheAnimationCompletedRunsItAgain) {
  show();
  const size_t first = UIView::animationCountForTesting();
  testing_support::advance(500ms);
  msgSend(page, sel<"viewDidAppear:">(), false);
  EXPECT_EQ(UIView::animationCountForTesting(), first + 1);
  testing_support::advance(500ms);
  EXPECT_TRUE(page->hasShownView());
  msgSend(page, sel<"viewDidAppear:">(), false);
  EXPECT_EQ(UIView::animationCountForTesting(), first + 1);
}

TEST_F(FeaturesPage, EachStateChangeFadesItsTextInAndANewFadeReplacesTheRunningOne) {
  showAndSettle();
  EXPECT_TRUE(description()->layer()->animationKeys().empty()) << "the first fade has ended";

  control()->selectSegmentAtIndex(1, true);
  EXPECT_EQ(description()->text(), text(0)) << "the change is told once the selector stops";
  testing_support::advance(SegmentedControl::kSelectionAnimationDuration);
  ASSERT_NE(description()->attributedText(), nullptr);
  EXPECT_EQ(description()->attributedText()->string(), text(1));
  ASSERT_EQ(description()->attributedText()->attributes().size(), 1u);
  ASSERT_NE(description()->attributedText()->font(), nullptr);
  EXPECT_EQ(description()->attributedText()->font()->fontName(), "HelveticaNeue-Medium");
  EXPECT_EQ(description()->attributedText()->font()->pointSize(), 14);

  auto* fade = dynamic_cast<CATransition*>(description()->layer()->animationForKey(kFadeKey));
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->type(), kCATransitionFade);
  EXPECT_EQ(fade->duration(), 0.75);
  ASSERT_NE(fade->timingFunction(), nullptr);
  EXPECT_EQ(fade->timingFunction()->name(), kCAMediaTimingFunctionEaseInEaseOut);

  testing_support::advance(400ms);  // still fading
  control()->selectSegmentAtIndex(2, false);
  EXPECT_EQ(description()->text(), text(2));
  CAAnimation* second = description()->layer()->animationForKey(kFadeKey);
  EXPECT_NE(second, fade);
  EXPECT_EQ(description()->layer()->animationKeys(), std::vector<std::string>{kFadeKey});
  testing_support::advance(400ms);  // past the end of the first fade, not of the second
  EXPECT_EQ(description()->layer()->animationForKey(kFadeKey), second);
  testing_support::advance(350ms);
  EXPECT_TRUE(description()->layer()->animationKeys().empty());

  // A notification of the state already shown sets its text again, with a new fade.
  SEL changed = sel<"segmentedControl:didChangeFromSegmentAtIndex:toSegmentAtIndex:">();
  msgSend(page, changed, control(), 2ll, 2ll);
  EXPECT_EQ(description()->text(), text(2));
  EXPECT_NE(description()->layer()->animationForKey(kFadeKey), nullptr);
}

TEST_F(FeaturesPage, WithoutTheSettingRowsAStateChangeChangesOnlyTheText) {
  showAndSettle();
  EXPECT_TRUE(rowViews().empty());
  const size_t subviews = page->view()->subviews().size();
  for (long long state : {2, 0, 2}) {
    control()->selectSegmentAtIndex(state, false);
    EXPECT_EQ(description()->text(), text(state));
  }
  EXPECT_EQ(page->view()->subviews().size(), subviews);
  EXPECT_EQ(page->incognitoSwitch(), nullptr);
}

TEST_F(FeaturesPage, SettingRowsAreBuiltHiddenAndFadeInForTheThirdStateOnly) {
  defaults()->setBool(true, "enableSmartGrid");
  showAndSettle();
  buildRows();
  const std::vector<UIView*> want = {page->incognitoLabel(), page->incognitoSwitch(),
                                     page->smartGridLabel(), page->smartGridSwitch(),
                                     page->seenLabel(),      page->seenSwitch()};
  ASSERT_EQ(rowViews(), want);
  for (UIView* view : want) {
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isHidden());
  }
  for (UISwitch* theSwitch : {page->incognitoSwitch(), page->smartGridSwitch(), page->seenSwitch()})
    EXPECT_FALSE(theSwitch->lastSetAnimated()) << "set from the defaults without animation";
  EXPECT_FALSE(page->incognitoSwitch()->isOn()) << "a missing key reads off";
  EXPECT_TRUE(page->smartGridSwitch()->isOn());
  EXPECT_FALSE(page->seenSwitch()->isOn());
  EXPECT_EQ(page->incognitoLabel()->text(), "Incognito Mode");
  EXPECT_EQ(page->smartGridLabel()->text(), "Enable Smart Grid");
  EXPECT_EQ(page->seenLabel()->text(), "Disable Marking Messages");
  for (UILabel* label : {page->incognitoLabel(), page->smartGridLabel(), page->seenLabel()}) {
    EXPECT_TRUE(label->textColor()->isEqual(UIColor::whiteColor().get()));
    EXPECT_EQ(label->font()->fontName(), "HelveticaNeue-Bold");
    EXPECT_EQ(label->font()->pointSize(), 15);
  }

  for (long long state : {2, 1, 2, 0}) {
    SCOPED_TRACE(state);
    control()->selectSegmentAtIndex(state, false);
    for (UIView* view : want) {
      EXPECT_EQ(view->isHidden(), state != 2);
      EXPECT_NE(view->layer()->animationForKey(kFadeKey), nullptr);
    }
    EXPECT_EQ(want[0]->layer()->animationForKey(kFadeKey),
              description()->layer()->animationForKey(kFadeKey))
        << "one transition for the text and the rows";
  }
}

TEST_F(FeaturesPage, SettingRowsArePlacedUnderTheMarginsAndAgainstEachOther) {
  page->view();
  buildRows();
  UIView* root = page->view();
  const std::map<const NSObject*, std::string> names = {{root, "view"},
                                                        {root->layoutMarginsGuide(), "margins"},
                                                        {page->incognitoSwitch(), "incognito"},
                                                        {page->smartGridSwitch(), "smartGrid"},
                                                        {page->seenSwitch(), "seen"}};
  struct Case {
    const char* name;
    UIView* view;
    std::vector<std::string> want;
  } cases[] = {
      {"incognito switch",
       page->incognitoSwitch(),
       {"top = margins.top + 45", "right = view.right + -25"}},
      {"smart grid switch",
       page->smartGridSwitch(),
       {"top = incognito.bottom + 16", "right = incognito.right + 0"}},
      {"seen switch",
       page->seenSwitch(),
       {"top = smartGrid.bottom + 16", "right = smartGrid.right + 0"}},
      {"incognito label",
       page->incognitoLabel(),
       {"top = incognito.top + 0", "bottom = incognito.bottom + 0", "left = view.left + 25"}},
      {"smart grid label",
       page->smartGridLabel(),
       {"top = smartGrid.top + 0", "bottom = smartGrid.bottom + 0", "left = view.left + 25"}},
      {"seen label",
       page->seenLabel(),
       {"top = seen.top + 0", "bottom = seen.bottom + 0", "left = view.left + 25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.view->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(constraintsOf(c.view, names), c.want);
  }
  EXPECT_EQ(page->seenSwitch()->frame(), CGRectMake(0, 0, 51, 31));
  EXPECT_EQ(page->seenLabel()->frame(), CGRectMake(0, 0, 100, 31));
}

TEST_F(FeaturesPage, TheListOfRowViewsEndsBeforeTheFirstEmptyField) {
  EXPECT_TRUE(rowViews().empty()) << "no rows built";
  page->view();
  buildRows();
  UIView* incognitoLabel = page->incognitoLabel();
  UIView* incognitoSwitch = page->incognitoSwitch();
  UIView* smartGridLabel = page->smartGridLabel();
  page->setSmartGridSwitch(nullptr);
  EXPECT_EQ(rowViews(), (std::vector<UIView*>{incognitoLabel, incognitoSwitch, smartGridLabel}))
      << "the seen row's views, though there, come after the empty field";
  page->setIncognitoLabel(nullptr);
  EXPECT_TRUE(rowViews().empty());
}

TEST_F(FeaturesPage, TurningARowOnStoresYesAndAlertsTurningItOffStoresNoSilently) {
  struct Case {
    UISwitch* (FeaturesViewController::*aSwitch)() const;
    std::string key, title, message, button;
  } cases[] = {
      {&FeaturesViewController::incognitoSwitch, "incognitoModeActivated",
       "Activated Incognito mode \xF0\x9F\x91\xBB",
       "Incognito mode will not alert other users you've seen their stories", "Done"},
      {&FeaturesViewController::smartGridSwitch, "enableSmartGrid",
       "Enabled Smart Grid \xF0\x9F\x95\xB5\xF0\x9F\x8F\xBB\xE2\x99\x82\xEF\xB8\x8F",
       "View the like count and date of each post in a user's grid feed.", "Done"},
      {&FeaturesViewController::seenSwitch, "disableMessageMark",
       "Disabled Marking Messages as Seen \xF0\x9F\x8E\xAF",
       "You will be able to view inbox messages without marking messages as read.",
       "Thanks Dorwin!"},
  };
  testing_support::spyOnControllers();
  showAndSettle();
  buildRows();
  control()->selectSegmentAtIndex(2, false);  // the rows show
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    UISwitch* theSwitch = (page.get()->*c.aSwitch)();
    EXPECT_FALSE(defaults()->hasObjectForKey(c.key));

    ASSERT_TRUE(user::flip(theSwitch));
    EXPECT_TRUE(defaults()->boolForKey(c.key));
    RefPtr<UIAlertController> alert = user::topmostAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->presentingViewController(), page.get());
    EXPECT_TRUE(alert->presentationAnimated());
    EXPECT_TRUE(testing_support::presentedByMessage(alert.get())) << "a hook saw it presented";
    EXPECT_EQ(alert->preferredStyle(), UIAlertControllerStyleAlert);
    EXPECT_EQ(alert->title(), c.title);
    EXPECT_EQ(alert->message(), c.message);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), c.button);
    EXPECT_EQ(alert->actions()[0]->style(), UIAlertActionStyleCancel);
    ASSERT_TRUE(user::chooseAction(c.button));
    ASSERT_TRUE(testing_support::waitFor([&] { return !page->presentedViewController(); },
                                         "the alert to go"));

    ASSERT_TRUE(user::flip(theSwitch));
    EXPECT_TRUE(defaults()->hasObjectForKey(c.key));
    EXPECT_FALSE(defaults()->boolForKey(c.key));
    settle();
    EXPECT_EQ(page->presentedViewController(), nullptr) << "no alert when turned off";
  }
}

}  // namespace
