#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "shell/focus_order.h"
#include "shell/window_definition.h"

namespace tessivar {
namespace {

TEST(WindowDefinition, IdentifiersFollowCreationOrderUpwardThroughTheTable) {
  EXPECT_EQ(ControlIdentifier(Control::分组框1), 100);
  EXPECT_EQ(ControlIdentifier(Control::标签1), 110);
  EXPECT_EQ(ControlIdentifier(Control::编辑框1), 120);
  EXPECT_EQ(ControlIdentifier(Control::图片框1), 240);
  EXPECT_EQ(ControlIdentifier(Control::通用对话框), 340);
  EXPECT_EQ(ControlIdentifier(Control::超级链接框), 360);
  std::set<int> seen;
  for (const auto& def : kControls) {
    const int id = ControlIdentifier(def.name);
    EXPECT_TRUE(seen.insert(id).second);
    const auto back = ControlFromIdentifier(id);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, def.name);
  }
  EXPECT_FALSE(ControlFromIdentifier(99));
  EXPECT_FALSE(ControlFromIdentifier(105));
  EXPECT_FALSE(ControlFromIdentifier(370));
}

TEST(WindowDefinition, RowsAreInTableOrderAndParentsComeBeforeChildren) {
  for (int i = 0; i < kControlCount; ++i) EXPECT_EQ(TableIndex(kControls[static_cast<size_t>(i)].name), i);
  for (const auto& def : kControls) {
    if (const auto parent = ParentControl(def.name)) {
      EXPECT_LT(CreationIndex(*parent), CreationIndex(def.name));
    }
  }
}

TEST(WindowDefinition, PositionsInTheMainWindowAddTheParentsOffsets) {
  struct Case {
    Control c;
    int x, y;
  } cases[] = {
      {Control::超级链接框, 8, 360}, {Control::编辑框7, 352, 360}, {Control::通用对话框, 216, 224},
      {Control::按钮4, 264, 312},    {Control::标签11, 256, 152},  {Control::图片框1, 88, 216},
      {Control::按钮1, 208, 184},    {Control::编辑框1, 88, 24},   {Control::分组框1, 8, 8},
  };
  for (const auto& c : cases) {
    const Point p = PositionInMainWindow(c.c);
    EXPECT_EQ(p.x, c.x) << Definition(c.c).nameText;
    EXPECT_EQ(p.y, c.y) << Definition(c.c).nameText;
  }
}

TEST(WindowDefinition, SiblingsStackInTableOrderPerParent) {
  EXPECT_FALSE(SiblingAbove(Control::超级链接框));
  EXPECT_FALSE(SiblingAbove(Control::按钮4));  // first child of 分组框1
  EXPECT_FALSE(SiblingAbove(Control::通用对话框));  // only child of 图片框1
  ASSERT_TRUE(SiblingAbove(Control::编辑框6));
  EXPECT_EQ(*SiblingAbove(Control::编辑框6), Control::标签6);
  ASSERT_TRUE(SiblingAbove(Control::分组框1));
  EXPECT_EQ(*SiblingAbove(Control::分组框1), Control::编辑框7);
  ASSERT_TRUE(SiblingAbove(Control::图片框1));
  EXPECT_EQ(*SiblingAbove(Control::图片框1), Control::标签7);
}

TEST(FocusOrder, AsTheWindowStandsItHoldsElevenControls) {
  const auto order = FocusOrder([](Control c) { return !Definition(c).disabled && Definition(c).visible; });
  const std::vector<Control> expected = {Control::编辑框1, Control::编辑框2, Control::编辑框3, Control::编辑框4,
                                         Control::编辑框5, Control::编辑框6, Control::按钮1,   Control::按钮,
                                         Control::按钮2,   Control::按钮3,   Control::按钮4};
  EXPECT_EQ(order, expected);
}

TEST(FocusOrder, IsTakenAfreshFromWhatIsEnabledNow) {
  const auto order = FocusOrder([](Control c) { return c != Control::编辑框3 && c != Control::按钮2; });
  // 编辑框7 has the tab-stop style; enabled here, it joins at its place in creation order.
  EXPECT_EQ(order.size(), 10u);
  EXPECT_EQ(order.back(), Control::编辑框7);
  EXPECT_EQ(std::count(order.begin(), order.end(), Control::编辑框3), 0);
}

TEST(FocusOrder, TabAndShiftTabWrapAtBothEnds) {
  const std::vector<Control> order = {Control::编辑框1, Control::编辑框2, Control::按钮4};
  EXPECT_EQ(NextInFocusOrder(order, Control::编辑框1, false), Control::编辑框2);
  EXPECT_EQ(NextInFocusOrder(order, Control::按钮4, false), Control::编辑框1);
  EXPECT_EQ(NextInFocusOrder(order, Control::编辑框1, true), Control::按钮4);
  // Focus on something outside the order (a label, or nothing): Tab goes to the first.
  EXPECT_EQ(NextInFocusOrder(order, Control::标签1, false), Control::编辑框1);
  EXPECT_EQ(NextInFocusOrder(order, std::nullopt, true), Control::按钮4);
  EXPECT_FALSE(NextInFocusOrder({}, Control::编辑框1, false));
}

}  // namespace
}  // namespace tessivar
