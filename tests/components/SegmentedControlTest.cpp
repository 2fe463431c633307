/*
 * Checks a segmented control against recording helpers: a data source that logs each request, and
 * an observer that logs offsets, changes and actions in one list. Setting the source loads the
 * segments at once. A selection then moves the selector, and the order expected is offsets first,
 * then the change, then the value-changed action. Animated movements are stepped with advance(),
 * often by a fraction of the animation's length, so that a test can look at or interrupt the
 * middle. Between steps takeEvents() empties the event log, which keeps each expectation to its
 * own step.
 */
#include "components/SegmentedControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

namespace {

using namespace std::chrono_literals;
using testing_support::advance;
using testing_support::DeviceTest;

Ref<NSAttributedString> titled(const std::string& text) {
  return make<NSAttributedString>(text);
}

// Gives a missing title a text of its own, so a null and an empty title fail differently in a
// comparison.
std::string textOf(const NSAttributedString* title) {
  return title ? title->string() : "<none>";
}

// A data source answering every request, writing each one down. Like the feature page, its
// normal-title answer reaches the control through its own reference, and sets its text colour.
class SegmentSource : public NSObject {
  OBJC_CLASS_DECL
  long long numberOfSegments(SegmentedControl* asker) {
    asked.push_back("number");
    // The control passes itself as the first argument, as Cocoa data sources expect, and the
    // source compares it with the one it was given.
    EXPECT_EQ(asker, control.lock().get());
    return static_cast<long long>(titles.size());
  }
  RefPtr<NSAttributedString> title(SegmentedControl*, long long index) {
    asked.push_back("title " + std::to_string(index));
    RefPtr<SegmentedControl> stored = control.lock();
    EXPECT_TRUE(stored) << "the control asks only once the source can reach it";
    // Calls back into the control in the middle of a load. The setter must cope with that, neither
    // starting another load nor disturbing the one under way, which the exact request log would
    // reveal.
    if (stored) stored->setTextColor(UIColor::colorWithWhite(0.4, 1).get());
    return titled(titles[static_cast<size_t>(index)]);
  }
  RefPtr<NSAttributedString> selectedTitle(SegmentedControl*, long long index) {
    asked.push_back("selected title " + std::to_string(index));
    // The added mark tells a selected title from a normal one: "User" becomes "User!".
    return titled(titles[static_cast<size_t>(index)] + "!");
  }
  RefPtr<GradientColors> gradientColors(SegmentedControl*, long long index) {
    asked.push_back("colours " + std::to_string(index));
    // Each segment gets its own shade, so a colour filed under the wrong index shows. Segment 2
    // answers red 0.2 and then green 0.2.
    const double shade = static_cast<double>(index) / 10;
    return make<GradientColors>(std::vector<Ref<UIColor>>{UIColor::colorWithRGBA(shade, 0, 0, 1),
                                                          UIColor::colorWithRGBA(0, shade, 0, 1)});
  }

  std::vector<std::string> titles{"User", "Story", "Feed"};
  // Weak, so that the source, which the fixture holds, does not keep the control alive in the test
  // that releases it.
  WeakRef<SegmentedControl> control;
  std::vector<std::string> asked;
};
// The control asks by these selector names, so a method missing here counts as a question the
// source does not answer.
OBJC_DEFINE_CLASS(
    SegmentSource, "SegmentedControlTestSource", NSObject,
    objc::method<&SegmentSource::numberOfSegments>("numberOfSegmentsInSegmentedControl:"),
    objc::method<&SegmentSource::title>("segmentedControl:attributedTitleForSegmentAtIndex:"),
    objc::method<&SegmentSource::selectedTitle>(
        "segmentedControl:attributedTitleForSelectedSegmentAtIndex:"),
    objc::method<&SegmentSource::gradientColors>(
        "segmentedControl:gradientColorsForSelectedSegmentAtIndex:"))

// A data source that answers only the number of segments.
class CountOnlySource : public NSObject {
  OBJC_CLASS_DECL
  long long numberOfSegments(SegmentedControl*) { return count; }
  long long count = 2;
};
OBJC_DEFINE_CLASS(
    CountOnlySource, "SegmentedControlTestCountOnlySource", NSObject,
    objc::method<&CountOnlySource::numberOfSegments>("numberOfSegmentsInSegmentedControl:"))

// A data source that answers its colours and titles with objects of the wrong kind.
class WrongKindSource : public NSObject {
  OBJC_CLASS_DECL
  long long numberOfSegments(SegmentedControl*) { return 1; }
  // Registered under both the title and the colours selector, so one plain object stands for a
  // wrong answer to either.
  RefPtr<NSObject> anObject(SegmentedControl*, long long) { return make<NSObject>(); }
};
OBJC_DEFINE_CLASS(
    WrongKindSource, "SegmentedControlTestWrongKindSource", NSObject,
    objc::method<&WrongKindSource::numberOfSegments>("numberOfSegmentsInSegmentedControl:"),
    objc::method<&WrongKindSource::anObject>("segmentedControl:attributedTitleForSegmentAtIndex:"),
    objc::method<&WrongKindSource::anObject>(
        "segmentedControl:gradientColorsForSelectedSegmentAtIndex:"))

// Writes down what the delegate is told and the value-changed actions, in one order, with the
// control's state as each arrives.
class SegmentObserver : public NSObject {
  OBJC_CLASS_DECL
  void didScroll(SegmentedControl* control, double offset) {
    // The offset told and the control's own must agree at the moment of the call, not just at the
    // end of the movement.
    EXPECT_DOUBLE_EQ(offset, control->selectorXOffset());
    offsets.push_back(offset);
    // The cast drops the fraction, so 66.7 is logged as "offset 66". Exact values are kept in the
    // other list, for checks that frames increase.
    events.push_back("offset " + std::to_string(static_cast<long long>(offset)));
  }
  void didChange(SegmentedControl* control, long long from, long long to) {
    EXPECT_EQ(control->selectedSegmentIndex(), to) << "the change is told once it is made";
    events.push_back("change " + std::to_string(from) + " to " + std::to_string(to));
  }
  void valueChanged(NSObject*) { events.push_back("value changed"); }

  std::vector<std::string> events;
  std::vector<double> offsets;
};
OBJC_DEFINE_CLASS(
    SegmentObserver, "SegmentedControlTestObserver", NSObject,
    objc::method<&SegmentObserver::didScroll>("segmentedControl:didScrollWithXOffset:"),
    objc::method<&SegmentObserver::didChange>(
        "segmentedControl:didChangeFromSegmentAtIndex:toSegmentAtIndex:"),
    objc::method<&SegmentObserver::valueChanged>("valueChanged:"))

// A 300-point control of three segments (100 points each), its source and its observer, which
// is the delegate and the value-changed target.
class SegmentedControlTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    control = make<SegmentedControl>(CGRectMake(15, 600, 300, 50));
    source = make<SegmentSource>();
    observer = make<SegmentObserver>();
    // Has to come before setDataSource(), which loads at once: the source's title answer reaches
    // the control through this reference.
    source->control = control;
    control->setDataSource(source);
    control->setDelegate(observer);
    control->addTarget(observer, sel<"valueChanged:">(), UIControlEventValueChanged);
  }
  // Hands over the events and leaves the log empty. The list of offsets is not touched, so a test
  // that needs it fresh clears it separately.
  std::vector<std::string> takeEvents() { return std::exchange(observer->events, {}); }

  // Nullable references, because SetUp() fills them after construction and one test drops the
  // control halfway.
  RefPtr<SegmentedControl> control;
  RefPtr<SegmentSource> source;
  RefPtr<SegmentObserver> observer;
};

// A fresh device only: each test makes the control and the objects around it itself.
class LoneSegmentedControlTest : public DeviceTest {};

// --- Loading -----------------------------------------------------------------------------------

TEST_F(SegmentedControlTest, SettingTheDataSourceLoadsEverySegmentAtOnceByMessage) {
  // The log dates from SetUp(): the count is asked once, then title, selected title and colours
  // for each segment in index order.
  EXPECT_EQ(source->asked,
            (std::vector<std::string>{"number", "title 0", "selected title 0", "colours 0",
                                      "title 1", "selected title 1", "colours 1", "title 2",
                                      "selected title 2", "colours 2"}));
  ASSERT_EQ(control->numberOfSegments(), 3);
  for (long long i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(textOf(control->titleForSegmentAtIndex(i)), source->titles[i]);
    EXPECT_EQ(textOf(control->selectedTitleForSegmentAtIndex(i)), source->titles[i] + "!");
    const auto& colors = control->gradientColorsForSegmentAtIndex(i);
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_DOUBLE_EQ(colors[0]->red(), static_cast<double>(i) / 10);
    EXPECT_DOUBLE_EQ(colors[1]->green(), static_cast<double>(i) / 10);
  }
  EXPECT_EQ(control->selectedSegmentIndex(), 0);
  EXPECT_EQ(control->selectorXOffset(), 0);
  EXPECT_DOUBLE_EQ(control->textColor()->red(), 0.4) << "set by the source during the load";
  EXPECT_TRUE(takeEvents().empty()) << "a load tells the delegate nothing";
}

TEST_F(SegmentedControlTest, OutsideTheSegmentsThereIsNoTitleAndNoColour) {
  // The two nearest indexes outside the valid range of 0 to 2.
  for (long long index : {-1LL, 3LL}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(control->titleForSegmentAtIndex(index), nullptr);
    EXPECT_EQ(control->selectedTitleForSegmentAtIndex(index), nullptr);
    EXPECT_TRUE(control->gradientColorsForSegmentAtIndex(index).empty());
    EXPECT_EQ(control->selectedLookOfSegmentAtIndex(index), 0);
  }
}

TEST_F(LoneSegmentedControlTest, ADataSourceIsAskedOnlyWhatItAnswersAndOnlyOfTheKindAsked) {
  // One control is given three sources in turn, so each load must also clear what the previous one
  // left behind.
  Ref<SegmentedControl> control = make<SegmentedControl>();
  Ref<CountOnlySource> countOnly = make<CountOnlySource>();
  control->setDataSource(countOnly);  // a send of an unanswered selector would abort
  ASSERT_EQ(control->numberOfSegments(), 2);
  EXPECT_EQ(control->titleForSegmentAtIndex(1), nullptr);
  EXPECT_TRUE(control->gradientColorsForSegmentAtIndex(1).empty());
  EXPECT_EQ(control->describe(), "segmented control, segments \"\" (selected), \"\"");

  // Answers of the wrong class are dropped and read as missing, while the segment itself still
  // counts.
  Ref<WrongKindSource> wrongKind = make<WrongKindSource>();
  control->setDataSource(wrongKind);
  ASSERT_EQ(control->numberOfSegments(), 1);
  EXPECT_EQ(control->titleForSegmentAtIndex(0), nullptr);
  EXPECT_TRUE(control->gradientColorsForSegmentAtIndex(0).empty());

  // Without even a count there are no segments, and -1 stands for no selection.
  Ref<NSObject> answersNothing = make<NSObject>();
  control->setDataSource(answersNothing);
  EXPECT_EQ(control->numberOfSegments(), 0);
  EXPECT_EQ(control->selectedSegmentIndex(), -1);
  EXPECT_EQ(control->describe(), "segmented control, no segments");
}

TEST_F(SegmentedControlTest, ReloadingAsksAgainAndKeepsTheSelectionWhileItsSegmentExists) {
  control->selectSegmentAtIndex(1, false);
  takeEvents();
  // Drops the requests from the first load, so the front entry checked below belongs to the
  // reload.
  source->asked.clear();
  source->titles = {"A", "B"};
  control->reloadData();
  EXPECT_EQ(source->asked.front(), "number");
  ASSERT_EQ(control->numberOfSegments(), 2);
  EXPECT_EQ(textOf(control->titleForSegmentAtIndex(1)), "B");
  EXPECT_EQ(control->selectedSegmentIndex(), 1);
  // Two segments share the 300 points, so segment 1 now starts at 150 instead of 100.
  EXPECT_DOUBLE_EQ(control->selectorXOffset(), 150) << "the segments are wider now";

  // Index 1 no longer exists with a single segment, so the selection falls back to 0 and the
  // selector moves there with it.
  source->titles = {"Only"};
  control->reloadData();
  EXPECT_EQ(control->selectedSegmentIndex(), 0) << "its segment is gone: the first";
  EXPECT_EQ(control->selectorXOffset(), 0);

  // With no segments the width is 0, so the count must not be used as a divisor here.
  source->titles = {};
  control->reloadData();
  EXPECT_EQ(control->selectedSegmentIndex(), -1);
  EXPECT_EQ(control->segmentWidth(), 0);

  // Coming back from no selection, the first segment is selected without the delegate hearing of
  // it.
  source->titles = {"X", "Y"};
  control->reloadData();
  EXPECT_EQ(control->selectedSegmentIndex(), 0);
  EXPECT_TRUE(takeEvents().empty()) << "loads tell the delegate nothing";
}

// --- Selection ---------------------------------------------------------------------------------

TEST_F(SegmentedControlTest, ATapTellsTheOffsetWhereTheSelectorStopsThenTheChange) {
  // Segments are 100 points wide, so the selector stops at index times 100: 200 here, then 100 for
  // segment 1.
  control->selectSegmentAtIndex(2, false);
  EXPECT_EQ(control->selectedSegmentIndex(), 2);
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"offset 200", "change 0 to 2", "value changed"}));
  control->selectSegmentAtIndex(1, false);
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"offset 100", "change 2 to 1", "value changed"}));
}

TEST_F(SegmentedControlTest, AnAnimatedTapMovesTheSelectorFrameByFrameAndTellsTheChangeAtTheEnd) {
  control->selectSegmentAtIndex(2, true);
  EXPECT_EQ(control->selectedSegmentIndex(), 2) << "selected at once";
  EXPECT_TRUE(takeEvents().empty()) << "the selector has not moved yet";

  // Stops halfway, when only offsets may have been told: the change and the action have to wait
  // for the end.
  advance(SegmentedControl::kSelectionAnimationDuration / 2);
  std::vector<std::string> halfway = takeEvents();
  ASSERT_FALSE(halfway.empty());
  // rfind with position 0 looks at the start of the string only, so this asks whether the event
  // begins with "offset ".
  for (const std::string& event : halfway) EXPECT_EQ(event.rfind("offset ", 0), 0u) << event;
  EXPECT_GT(control->selectorXOffset(), 0);
  EXPECT_LT(control->selectorXOffset(), 200);

  advance(SegmentedControl::kSelectionAnimationDuration / 2);
  std::vector<std::string> events = takeEvents();
  // The number of frames is left open; only the last three events are fixed.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string>{"offset 200", "change 0 to 2", "value changed"}));
  // Strictly increasing means that no frame repeats a position or moves back on the way from 0 to
  // 200.
  for (size_t i = 1; i < observer->offsets.size(); ++i)
    EXPECT_LT(observer->offsets[i - 1], observer->offsets[i]) << "frame " << i;
  EXPECT_EQ(observer->offsets.back(), 200);

  advance(1s);
  EXPECT_TRUE(takeEvents().empty()) << "nothing after the selector has stopped";
}

TEST_F(SegmentedControlTest, ATapDuringAMovementTellsTheChangeItCutsShortFirst) {
  struct Case {
    const char* name;
    bool animated;
  };
  for (Case c : {Case{"not animated", false}, Case{"animated", true}}) {
    SCOPED_TRACE(c.name);
    // Puts the selector back at the start, since the first round of the loop leaves segment 1
    // selected.
    control->selectSegmentAtIndex(0, false);
    takeEvents();
    control->selectSegmentAtIndex(2, true);
    advance(SegmentedControl::kSelectionAnimationDuration / 3);
    takeEvents();
    // From here on the offsets belong to the second tap alone, so front() is its first frame.
    observer->offsets.clear();
    const double cutAt = control->selectorXOffset();

    control->selectSegmentAtIndex(1, c.animated);
    std::vector<std::string> events = takeEvents();
    // The interrupted change is reported in full although the selector never got to segment 2. No
    // offset of 200 comes before it, because the new tap takes over from the current position.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "change 0 to 2");
    EXPECT_EQ(events[1], "value changed");
    // Completes the animated case. The other one has already finished, so the same lines serve
    // both.
    advance(SegmentedControl::kSelectionAnimationDuration);
    events.insert(events.end(), observer->events.begin(), observer->events.end());
    takeEvents();
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"offset 100", "change 2 to 1", "value changed"}));
    if (c.animated) {
      // The first new frame lies between the point of interruption and 100: the selector neither
      // starts again from 0 nor jumps to 200 first.
      EXPECT_GT(observer->offsets.front(), cutAt) << "moves on from where it was";
      EXPECT_LT(observer->offsets.front(), 100);
    }
  }
}

TEST_F(SegmentedControlTest, TappingTheSelectedSegmentMovesNothingAndReportsItChosenAgain) {
  // A second choice of the same segment is still an action to its listeners, with equal indexes
  // and no offset before it.
  for (bool animated : {false, true}) {
    control->selectSegmentAtIndex(0, animated);
    advance(1s);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"change 0 to 0", "value changed"}));
    EXPECT_TRUE(observer->offsets.empty()) << "the selector does not move";
  }
}

TEST_F(SegmentedControlTest, TappingOutsideOrWhileDisabledOrTheSegmentBeingReachedDoesNothing) {
  // Both indexes lie just outside the segments, and the third request arrives while the control is
  // disabled. Enabling it again must not bring that request back.
  control->selectSegmentAtIndex(-1, false);
  control->selectSegmentAtIndex(3, true);
  control->setEnabled(false);
  control->selectSegmentAtIndex(1, false);
  control->setEnabled(true);
  // Leaves time for any movement started by mistake to show up in the log.
  advance(1s);
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_EQ(control->selectedSegmentIndex(), 0);

  control->selectSegmentAtIndex(2, true);
  advance(SegmentedControl::kSelectionAnimationDuration / 3);
  // The target is already selected although the selector is still on its way, so a second tap on
  // it must not report the change twice.
  control->selectSegmentAtIndex(2, false);  // the segment the selector moves to
  advance(SegmentedControl::kSelectionAnimationDuration);
  std::vector<std::string> events = takeEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "change 0 to 2"), 1);
  EXPECT_EQ(events.back(), "value changed");
}

TEST_F(SegmentedControlTest, AReloadDuringAMovementEndsItFirst) {
  control->selectSegmentAtIndex(2, true);
  advance(SegmentedControl::kSelectionAnimationDuration / 3);
  takeEvents();
  // The reload brings the movement to its end before it loads, so listeners get the final offset
  // and the change while the old segments still stand. The last advance then shows that no frame
  // was left over.
  control->reloadData();
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"offset 200", "change 0 to 2", "value changed"}));
  advance(SegmentedControl::kSelectionAnimationDuration);
  EXPECT_TRUE(takeEvents().empty());
}

// --- Ownership ---------------------------------------------------------------------------------

TEST_F(LoneSegmentedControlTest, TheControlKeepsNeitherItsDataSourceNorItsDelegateNorItsTargets) {
  Ref<SegmentedControl> control = make<SegmentedControl>(CGRectMake(0, 0, 300, 50));
  // These outlive the block below, so they can show whether the control kept either object.
  WeakRef<SegmentSource> weakSource;
  WeakRef<SegmentObserver> weakObserver;
  {
    Ref<SegmentSource> source = make<SegmentSource>();
    Ref<SegmentObserver> observer = make<SegmentObserver>();
    source->control = control;
    weakSource = source;
    weakObserver = observer;
    control->setDataSource(source);
    control->setDelegate(observer);
    control->addTarget(observer, sel<"valueChanged:">(), UIControlEventValueChanged);
    // Started on purpose just before the source and the observer go, so that the remaining frames
    // have neither to report to.
    control->selectSegmentAtIndex(1, true);  // a movement under way
  }
  EXPECT_FALSE(weakSource.lock());
  EXPECT_FALSE(weakObserver.lock());
  EXPECT_FALSE(control->dataSource());
  EXPECT_FALSE(control->delegate());
  advance(SegmentedControl::kSelectionAnimationDuration);  // reports to no one
  // Selecting still works because the three segments were loaded earlier and are held by the
  // control. The reload after it finds no source and leaves none.
  control->selectSegmentAtIndex(2, false);
  EXPECT_EQ(control->selectedSegmentIndex(), 2);
  control->reloadData();
  EXPECT_EQ(control->numberOfSegments(), 0);
}

TEST_F(SegmentedControlTest, AMovingSelectorDoesNotKeepItsControl) {
  control->selectSegmentAtIndex(2, true);
  WeakRef<SegmentedControl> weak = control;
  // Drops the last strong reference in the test. If the running animation held the control, the
  // weak reference would still lock.
  control = nullptr;
  EXPECT_FALSE(weak.lock());
  // Lets the remaining frames come due with the control already gone; they must do nothing.
  advance(SegmentedControl::kSelectionAnimationDuration);
  EXPECT_TRUE(takeEvents().empty());
}

// --- Appearance --------------------------------------------------------------------------------

TEST_F(LoneSegmentedControlTest, AppearanceDefaultsAndSettings) {
  Ref<SegmentedControl> control = make<SegmentedControl>();
  EXPECT_EQ(control->cornerRadius(), 0);
  EXPECT_EQ(control->textColor()->hexDescription(), "#808080");
  EXPECT_EQ(control->selectedTitleColor()->hexDescription(), "#FFFFFF");
  EXPECT_EQ(control->selectorColor()->hexDescription(), "#FFFFFF");
  EXPECT_EQ(control->tintColor()->hexDescription(), "#007AFF");
  EXPECT_FALSE(control->shouldFadeTitles());

  // What the feature page sets.
  control->setCornerRadius(25);
  control->setSelectedTitleColor(UIColor::colorWithRGBA(1, 1, 1, 1).get());
  control->setSelectorColor(UIColor::colorWithRGBA(0, 0, 0, 0).get());
  control->setBackgroundColor(UIColor::colorWithRGBA(0.32, 0.32, 0.32, 0.3).get());
  // 122 is 7A in hexadecimal, so this sets the same tint as the default, #007AFF.
  control->setTintColor(UIColor::colorWithRGBA(0, 122.0 / 255, 1, 1).get());
  control->setShouldFadeTitles(true);
  EXPECT_EQ(control->cornerRadius(), 25);
  EXPECT_EQ(control->selectorColor()->alpha(), 0);
  EXPECT_DOUBLE_EQ(control->backgroundColor()->alpha(), 0.3);
  EXPECT_TRUE(control->shouldFadeTitles());

  // Null restores each default. The selector colour shows it best, having just been made fully
  // transparent.
  control->setTextColor(nullptr);
  control->setSelectorColor(nullptr);
  control->setTintColor(nullptr);
  EXPECT_EQ(control->textColor()->hexDescription(), "#808080");
  EXPECT_EQ(control->selectorColor()->hexDescription(), "#FFFFFF");
  EXPECT_EQ(control->tintColor()->hexDescription(), "#007AFF");
}

TEST_F(LoneSegmentedControlTest, TitleColoursAreKeptAcrossLoadsAndSelections) {
  Ref<SegmentedControl> control = make<SegmentedControl>(CGRectMake(0, 0, 300, 50));
  // This source sets no colours itself, unlike the one in the fixture, so the colours found at the
  // end can only be those set here, before the first load.
  Ref<CountOnlySource> source = make<CountOnlySource>();
  control->setTextColor(UIColor::colorWithWhite(0.4, 1).get());
  control->setSelectedTitleColor(UIColor::colorWithRGBA(1, 0, 0, 1).get());
  control->setDataSource(source);
  control->selectSegmentAtIndex(1, false);
  control->reloadData();
  // White 0.4 is 0.4 * 255 = 102, or 66 in hexadecimal, for each of the three channels.
  EXPECT_EQ(control->textColor()->hexDescription(), "#666666");
  EXPECT_EQ(control->selectedTitleColor()->hexDescription(), "#FF0000");
}

TEST_F(SegmentedControlTest, FadingTitlesFollowTheSelectorOthersSwitchAtOnce) {
  // Collects how far each segment has its selected look, from 0 for the normal title to 1 for the
  // selected one.
  auto looks = [&] {
    std::vector<double> all;
    for (long long i = 0; i < 3; ++i) all.push_back(control->selectedLookOfSegmentAtIndex(i));
    return all;
  };
  EXPECT_EQ(looks(), (std::vector<double>{1, 0, 0}));
  control->selectSegmentAtIndex(1, true);
  EXPECT_EQ(looks(), (std::vector<double>{0, 1, 0})) << "without fading: the selected one";

  // Turning fading on during the movement changes the looks at once: they now follow the selector,
  // which is still at offset 0, and no longer the selected index.
  control->setShouldFadeTitles(true);
  EXPECT_EQ(looks(), (std::vector<double>{1, 0, 0})) << "the selector has not moved yet";
  advance(SegmentedControl::kSelectionAnimationDuration / 2);
  const std::vector<double> halfway = looks();
  // Halfway the selector stands near 50 of the 100 points to segment 1, so the two segments share
  // the look equally and the third has none of it.
  EXPECT_NEAR(halfway[0], 0.5, 0.01);
  EXPECT_NEAR(halfway[1], 0.5, 0.01);
  EXPECT_EQ(halfway[2], 0);
  advance(SegmentedControl::kSelectionAnimationDuration / 2);
  EXPECT_EQ(looks(), (std::vector<double>{0, 1, 0}));
}

// --- Reading -----------------------------------------------------------------------------------

TEST_F(SegmentedControlTest, TheDescriptionShowsTheTitlesAsShownAndTheSelectedOne) {
  // The selected segment appears with its selected title, the others with their normal ones, so
  // the mark moves when the selection does.
  EXPECT_EQ(control->describe(),
            "segmented control, segments \"User!\" (selected), \"Story\", \"Feed\"");
  // Needs the reload, because the control describes the titles it has loaded and does not ask the
  // source again by itself.
  source->titles[1] = "Say \"hi\"";
  control->reloadData();
  control->selectSegmentAtIndex(1, false);
  EXPECT_EQ(control->describe(),
            "segmented control, segments \"User\", \"Say \\\"hi\\\"!\" (selected), \"Feed\"");
}

}  // namespace
