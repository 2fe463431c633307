// The settings screen's colour palette: light, dark and pre-iOS 13 values, and colours that follow
// a change of appearance after they are made.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ViewExtensions/UIColor+Palette.h"
#include "uikit/UIColor.h"
#include "uikit/UITraitCollection.h"
#include "uikit/UIView.h"

namespace {

using namespace vextor;

struct RGB {
  double red, green, blue;
};

struct Member {
  const char* name;
  Ref<UIColor> (*make)();
  RGB dark, light;  // light is also the value before iOS 13
};

const Member kDynamicMembers[] = {
    {"dynamicBackgroundColor", &dynamicBackgroundColor, {0, 0, 0}, {1, 1, 1}},
    {"dynamicTextColor", &dynamicTextColor, {1, 1, 1}, {0, 0, 0}},
    {"dynamicFooterColor", &dynamicFooterColor, {0.14, 0.15, 0.15}, {0.85, 0.86, 0.86}},
    {"dynamicCellBackgroundColor",
     &dynamicCellBackgroundColor,
     {25 / 255.0, 28 / 255.0, 30 / 255.0},
     {1, 1, 1}},
    {"dynamicTableBackgroundColor",
     &dynamicTableBackgroundColor,
     {0, 0, 0},
     {242 / 255.0, 242 / 255.0, 247 / 255.0}},
};

// Exact comparison: the components are the doubles the table names, not approximations.
void expectComponents(const UIColor* color, RGB want) {
  EXPECT_EQ(color->red(), want.red);
  EXPECT_EQ(color->green(), want.green);
  EXPECT_EQ(color->blue(), want.blue);
  EXPECT_EQ(color->alpha(), 1.0);
}

Ref<UIColor> resolved(const Ref<UIColor>& color, UIUserInterfaceStyle style) {
  return color->resolvedColorWithTraitCollection(
      UITraitCollection::traitCollectionWithUserInterfaceStyle(style).get());
}

class Palette : public testing_support::DeviceTest {
 protected:
  void useSystem(const char* version, device::Appearance appearance) {
    configure([&](device::Settings& s) {
      s.systemVersion = version;
      s.appearance = appearance;
    });
  }
};

TEST_F(Palette, FromIOS13EachDynamicColourIsDarkOnlyForTheDarkStyle) {
  useSystem("13.0", device::Appearance::light);
  for (const Member& member : kDynamicMembers) {
    SCOPED_TRACE(member.name);
    Ref<UIColor> color = member.make();
    EXPECT_TRUE(color->isDynamic());
    expectComponents(resolved(color, UIUserInterfaceStyleDark).get(), member.dark);
    expectComponents(resolved(color, UIUserInterfaceStyleLight).get(), member.light);
    expectComponents(resolved(color, UIUserInterfaceStyleUnspecified).get(), member.light);
  }
}

TEST_F(Palette, BeforeIOS13EachIsTheFixedLightValueWhateverTheAppearance) {
  useSystem("12.4", device::Appearance::dark);
  for (const Member& member : kDynamicMembers) {
    SCOPED_TRACE(member.name);
    Ref<UIColor> color = member.make();
    EXPECT_FALSE(color->isDynamic());
    expectComponents(color, member.light);
    expectComponents(resolved(color, UIUserInterfaceStyleDark).get(), member.light);
  }
}

TEST_F(Palette, AViewBuiltInLightShowsTheDarkValueOnceTheDeviceTurnsDark) {
  useSystem("14.0", device::Appearance::light);
  Ref<UIView> view = make<UIView>();
  view->setBackgroundColor(dynamicFooterColor().get());
  expectComponents(view->backgroundColor(), {0.85, 0.86, 0.86});
  useSystem("14.0", device::Appearance::dark);
  expectComponents(view->backgroundColor(), {0.14, 0.15, 0.15});
}

TEST_F(Palette, FixedColoursIgnoreTheAppearanceAndAreNotClamped) {
  useSystem("14.0", device::Appearance::dark);
  struct Fixed {
    const char* name;
    Ref<UIColor> color;
    RGB want;
  } cases[] = {
      {"rgb(300, -5, 127.5)", rgb(300, -5, 127.5), {300 / 255.0, -5 / 255.0, 0.5}},
      {"disabledBlue", disabledBlue(), {28 / 255.0, 74 / 255.0, 119 / 255.0}},
      {"activeBlue", activeBlue(), {63 / 255.0, 148 / 255.0, 238 / 255.0}},
  };
  for (const Fixed& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.color->isDynamic());
    expectComponents(c.color, c.want);
  }
  EXPECT_FALSE(mainBlue()->isDynamic());
  EXPECT_EQ(mainBlue()->alpha(), 1.0);
}

}  // namespace
