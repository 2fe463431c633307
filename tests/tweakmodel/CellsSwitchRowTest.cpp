// The settings screen's switch rows, made as the table makes them: the view tree and its
// constraints, the labels, and the switch that shows and sets its model's user-defaults key.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConstraintText.h"
#include "Logos/Settings/Cells/TweakCell.h"
#include "Logos/Settings/Model/CellModel.h"
#include "TestSupport.h"
#include "foundation/NSUserDefaults.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "user/Touch.h"

namespace {

using vextor::CellModel;
using vextor::TweakCell;

std::shared_ptr<CellModel> model(const std::string& title, const std::string& key) {
  return std::make_shared<CellModel>(title, title + " explained", key);
}

class SwitchRow : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    showEmpty();
  }

  // A row dequeued from a table, as the settings table obtains it, in a window the user can reach.
  Ref<TweakCell> makeRow() {
    table->registerClassForCellReuseIdentifier(TweakCell::class_(), "cellId");
    RefPtr<UITableViewCell> cell = table->dequeueReusableCellWithIdentifier("cellId");
    auto* row = dynamic_cast<TweakCell*>(cell.get());
    EXPECT_NE(row, nullptr);
    window->addSubview(row);
    return Ref<TweakCell>(*row);
  }
  UISwitch* switchOf(TweakCell* row) {
    return dynamic_cast<UISwitch*>(row->actionView()->subviews().at(1).get());
  }
  bool stored(const std::string& key) { return defaults()->boolForKey(key); }
  bool written(const std::string& key) { return defaults()->hasObjectForKey(key); }
  Ref<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

  Ref<UITableView> table = make<UITableView>(phoneScreenBounds(), UITableViewStyleGrouped);
};

TEST_F(SwitchRow, BandsLabelsAndSwitchSitInTheCellItselfPlacedAsTheLayoutSays) {
  Ref<TweakCell> row = makeRow();
  UISwitch* theSwitch = switchOf(row);
  ASSERT_NE(theSwitch, nullptr);
  EXPECT_EQ(row->actionView()->superview(), row.get()) << "not the content view";
  EXPECT_EQ(row->textView()->superview(), row.get());
  EXPECT_EQ(row->actionView()->subviews().size(), 2u);
  EXPECT_EQ(row->actionView()->subviews()[0].get(), row->titleLabel());
  ASSERT_EQ(row->textView()->subviews().size(), 1u);
  EXPECT_EQ(row->textView()->subviews()[0].get(), row->descriptionLabel());
  EXPECT_EQ(row->selectionStyle(), UITableViewCellSelectionStyleNone);

  const std::map<const NSObject*, std::string> names = {
      {row.get(), "cell"}, {row->actionView(), "action"}, {row->textView(), "text"}};
  struct Case {
    const char* name;
    UIView* view;
    std::vector<std::string> want;
  } cases[] = {
      {"action band",
       row->actionView(),
       {"top = cell.top + 0", "left = cell.left + 0", "right = cell.right + 0", "height = 44"}},
      {"switch",
       theSwitch,
       {"right = action.right + -16", "width = 51", "height = 31", "centerY = action.centerY + 0"}},
      {"title",
       row->titleLabel(),
       {"left = action.left + 16", "width = 199", "height = 19.67",
        "centerY = action.centerY + 0"}},
      {"text band",
       row->textView(),
       {"top = action.bottom + 0", "bottom = cell.bottom + 0", "left = cell.left + 0",
        "right = cell.right + 0", "height = 44"}},
      {"description",
       row->descriptionLabel(),
       {"left = text.left + 16", "right = text.right + -16", "height = 29",
        "centerY = text.centerY + 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.view->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(constraintsOf(c.view, names), c.want);
  }
}

TEST_F(SwitchRow, AKeyNeverWrittenShowsOffAndEachFlipStoresTheNewStateAtOnce) {
  Ref<TweakCell> row = makeRow();
  row->setItem(model("Auto Like", "autoLikeValue"));
  UISwitch* theSwitch = switchOf(row);
  EXPECT_FALSE(theSwitch->isOn());
  EXPECT_FALSE(written("autoLikeValue")) << "showing a row never writes its key";

  for (bool want : {true, false, true, true, false, true}) {
    if (theSwitch->isOn() != want) {
      ASSERT_TRUE(user::flip(theSwitch));
    }
    EXPECT_TRUE(written("autoLikeValue"));
    EXPECT_EQ(stored("autoLikeValue"), want);
  }
}

TEST_F(SwitchRow, EveryStoreOfAModelShowsItsTextsAndReadsItsKeyAgain) {
  defaults()->setBool(true, "saveVideos");
  defaults()->setBool(false, "autoFollowValue");
  Ref<TweakCell> row = makeRow();
  std::shared_ptr<CellModel> save = model("Save Videos", "saveVideos");
  row->setItem(save);
  EXPECT_EQ(row->titleLabel()->text(), "Save Videos");
  EXPECT_EQ(row->descriptionLabel()->text(), "Save Videos explained");
  EXPECT_TRUE(switchOf(row)->isOn());

  row->setItem(model("Auto Follow", "autoFollowValue"));  // a reused row for another key
  EXPECT_EQ(row->titleLabel()->text(), "Auto Follow");
  EXPECT_EQ(row->descriptionLabel()->text(), "Auto Follow explained");
  EXPECT_FALSE(switchOf(row)->isOn());

  row->setItem(save);
  defaults()->setBool(false, "saveVideos");  // changed elsewhere since it was shown
  row->setItem(save);
  EXPECT_FALSE(switchOf(row)->isOn()) << "the same model again reads the key again";
  EXPECT_FALSE(stored("saveVideos"));
  EXPECT_FALSE(stored("autoFollowValue"));
}

TEST_F(SwitchRow, WithoutAModelTheRowKeepsWhatItShowsAndAFlipStoresNothing) {
  Ref<TweakCell> row = makeRow();
  ASSERT_TRUE(user::flip(switchOf(row)));  // a new row: no model yet
  row->setItem(model("Auto Dislike", "autoDislikeValue"));
  EXPECT_FALSE(written("autoDislikeValue"));
  row->setItem(nullptr);
  EXPECT_EQ(row->titleLabel()->text(), "Auto Dislike");
  EXPECT_EQ(row->descriptionLabel()->text(), "Auto Dislike explained");
  EXPECT_FALSE(switchOf(row)->isOn());
  ASSERT_TRUE(user::flip(switchOf(row)));
  EXPECT_FALSE(written("autoDislikeValue")) << "the row let go of its model";
}

TEST_F(SwitchRow, LabelsTakeTheBundledFontOnlyWhereTheDeviceHasIt) {
  struct Case {
    bool installed;
    std::string titleFont, descriptionFont;
    double titleSize, descriptionSize;
  } cases[] = {
      {false, "", "", 17, 17},
      {true, "SanFranciscoText-Regular", "SanFranciscoText-Regular", 16, 12},
  };
  const std::string systemFont = UIFont::systemFontOfSize(17)->fontName();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installed ? "installed" : "not installed");
    if (c.installed)
      configure([](device::Settings& s) { s.fonts.push_back("SanFranciscoText-Regular"); });
    Ref<TweakCell> row = makeRow();
    EXPECT_EQ(row->titleLabel()->font()->fontName(), c.installed ? c.titleFont : systemFont);
    EXPECT_EQ(row->titleLabel()->font()->pointSize(), c.titleSize);
    EXPECT_EQ(row->descriptionLabel()->font()->fontName(),
              c.installed ? c.descriptionFont : systemFont);
    EXPECT_EQ(row->descriptionLabel()->font()->pointSize(), c.descriptionSize);
    EXPECT_TRUE(row->titleLabel()->adjustsFontSizeToFitWidth());
    EXPECT_TRUE(row->descriptionLabel()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(row->titleLabel()->numberOfLines(), 1);
    EXPECT_EQ(row->descriptionLabel()->numberOfLines(), 0);
  }
}

TEST_F(SwitchRow, InDarkTheBandsAndTitleFollowThePaletteWhileGreyAndOnTintStay) {
  Ref<TweakCell> row = makeRow();
  struct Look {
    std::string action, text, title, description, onTint;
  };
  auto look = [&] {
    return Look{row->actionView()->backgroundColor()->hexDescription(),
                row->textView()->backgroundColor()->hexDescription(),
                row->titleLabel()->textColor()->hexDescription(),
                row->descriptionLabel()->textColor()->hexDescription(),
                switchOf(row)->onTintColor()->hexDescription()};
  };
  const Look light = look();
  EXPECT_EQ(light.action, "#FFFFFF");
  EXPECT_EQ(light.text, "#FFFFFF");
  EXPECT_EQ(light.title, "#000000");
  EXPECT_EQ(light.description, "#999999");
  EXPECT_EQ(switchOf(row)->onTintColor()->red(), 0.22);
  EXPECT_EQ(switchOf(row)->onTintColor()->green(), 0.59);
  EXPECT_EQ(switchOf(row)->onTintColor()->blue(), 0.94);

  configure([](device::Settings& s) { s.appearance = device::Appearance::dark; });
  const Look dark = look();
  EXPECT_EQ(dark.action, "#000000");
  EXPECT_EQ(dark.text, "#000000");
  EXPECT_EQ(dark.title, "#FFFFFF");
  EXPECT_EQ(dark.description, light.description);
  EXPECT_EQ(dark.onTint, light.onTint);
}

}  // namespace
