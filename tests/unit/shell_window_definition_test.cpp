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
    Control back;
    ASSERT_TRUE(ControlFromIdentifier(id, &back));
    EXPECT_EQ(back, def.name);
  }
  Control none;
  EXPECT_FALSE(ControlFromIdentifier(99, &none));
  EXPECT_FALSE(ControlFromIdentifier(105, &none));
  EXPECT_FALSE(ControlFromIdentifier(370, &none));
}

TEST(WindowDefinition, RowsAreInTableOrderAndParentsComeBeforeChildren) {
  for (int i = 0; i < kControlCount; ++i) EXPECT_EQ(TableIndex(kControls[static_cast<size_t>(i)].name), i);
  for (const auto& def : kControls) {
    Control parent;
    if (ParentControl(def.name, &parent)) {
      EXPECT_LT(CreationIndex(parent), CreationIndex(def.name));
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
  Control above;
  EXPECT_FALSE(SiblingAbove(Control::超级链接框, &above));
  EXPECT_FALSE(SiblingAbove(Control::按钮4, &above));  // first child of 分组框1
  EXPECT_FALSE(SiblingAbove(Control::通用对话框, &above));  // only child of 图片框1
  ASSERT_TRUE(SiblingAbove(Control::编辑框6, &above));
  EXPECT_EQ(above, Control::标签6);
  ASSERT_TRUE(SiblingAbove(Control::分组框1, &above));
  EXPECT_EQ(above, Control::编辑框7);
  ASSERT_TRUE(SiblingAbove(Control::图片框1, &above));
  EXPECT_EQ(above, Control::标签7);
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
  Control next;
  ASSERT_TRUE(NextInFocusOrder(order, Control::编辑框1, true, false, &next));
  EXPECT_EQ(next, Control::编辑框2);
  ASSERT_TRUE(NextInFocusOrder(order, Control::按钮4, true, false, &next));
  EXPECT_EQ(next, Control::编辑框1);
  ASSERT_TRUE(NextInFocusOrder(order, Control::编辑框1, true, true, &next));
  EXPECT_EQ(next, Control::按钮4);
  // Focus on something outside the order (a label, or nothing): Tab goes to the first.
  ASSERT_TRUE(NextInFocusOrder(order, Control::标签1, true, false, &next));
  EXPECT_EQ(next, Control::编辑框1);
  ASSERT_TRUE(NextInFocusOrder(order, Control::标签1, false, true, &next));
  EXPECT_EQ(next, Control::按钮4);
  EXPECT_FALSE(NextInFocusOrder({}, Control::编辑框1, true, false, &next));
}

}  // namespace
}  // namespace tessivar
