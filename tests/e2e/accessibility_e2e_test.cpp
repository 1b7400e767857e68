// What a screen reader learns of the main window's controls, asked from this process as a
// screen reader asks (AccessibleObjectFromWindow, OBJID_CLIENT), and what the controls answer
// to other requests and once they are gone.
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/accessible_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/window_probe_fixture.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

constexpr LONG kUiaRootObjectId = -25;  // what UI Automation asks for

// What the test checks of a control: everything, only its name (buttons and the group box,
// which Windows' own proxies describe and Wine 8 answers as "client"), or that it is hidden.
enum class Check { All, NameOnly, Hidden };

struct Expected {
  C control;
  Check check;
  long role;
  const char* name;
  long state;
  const char* defaultAction;  // none when null
};

constexpr long kReadOnly = STATE_SYSTEM_READONLY;
constexpr long kFocusable = STATE_SYSTEM_FOCUSABLE;

// The window just after start, the focus in the brand box; spelled out, not taken from the program.
const Expected kControlsAtStart[] = {
    {C::LinkText, Check::All, ROLE_SYSTEM_LINK, "Pumbrick博客", STATE_SYSTEM_LINKED, "跳转"},
    {C::AuthorLine, Check::All, ROLE_SYSTEM_TEXT, "软件作者：Orlemon", STATE_SYSTEM_UNAVAILABLE, nullptr},
    {C::LogoFileDialog, Check::Hidden, 0, "", 0, nullptr},
    {C::ExitButton, Check::NameOnly, 0, "退出程序", 0, nullptr},
    {C::BlogButton, Check::NameOnly, 0, "Pumbrick博客", 0, nullptr},
    {C::RestoreButton, Check::NameOnly, 0, "恢复原始", 0, nullptr},
    {C::SaveButton, Check::NameOnly, 0, "确认修改", 0, nullptr},
    {C::WebSiteHint, Check::All, ROLE_SYSTEM_STATICTEXT, "例：www.dell.com.cn", kReadOnly, nullptr},
    {C::PhoneHint, Check::All, ROLE_SYSTEM_STATICTEXT, "例：800-858-2060", kReadOnly, nullptr},
    {C::HoursHint, Check::All, ROLE_SYSTEM_STATICTEXT, "例：周一至周五 8点30至17点30", kReadOnly, nullptr},
    {C::ModelHint, Check::All, ROLE_SYSTEM_STATICTEXT, "例：Inspiron 1420", kReadOnly, nullptr},
    {C::BrandHint, Check::All, ROLE_SYSTEM_STATICTEXT, "例：DELL(戴尔)", kReadOnly, nullptr},
    {C::LogoPreview, Check::All, ROLE_SYSTEM_GRAPHIC, "无图片", kReadOnly | STATE_SYSTEM_UNAVAILABLE, nullptr},
    {C::BrowseButton, Check::NameOnly, 0, "....", 0, nullptr},
    {C::LogoCaption, Check::All, ROLE_SYSTEM_STATICTEXT, "OEMLOGO：", kReadOnly, nullptr},
    {C::LogoPathBox, Check::All, ROLE_SYSTEM_TEXT, "OEMLOGO：", kFocusable | kReadOnly, nullptr},
    {C::WebSiteCaption, Check::All, ROLE_SYSTEM_STATICTEXT, "官方网站：", kReadOnly, nullptr},
    {C::WebSiteBox, Check::All, ROLE_SYSTEM_TEXT, "官方网站：", kFocusable, nullptr},
    {C::PhoneCaption, Check::All, ROLE_SYSTEM_STATICTEXT, "客服电话：", kReadOnly, nullptr},
    {C::PhoneBox, Check::All, ROLE_SYSTEM_TEXT, "客服电话：", kFocusable, nullptr},
    {C::HoursCaption, Check::All, ROLE_SYSTEM_STATICTEXT, "客服时间：", kReadOnly, nullptr},
    {C::HoursBox, Check::All, ROLE_SYSTEM_TEXT, "客服时间：", kFocusable, nullptr},
    {C::ModelBox, Check::All, ROLE_SYSTEM_TEXT, "电脑型号：", kFocusable, nullptr},
    {C::ModelCaption, Check::All, ROLE_SYSTEM_STATICTEXT, "电脑型号：", kReadOnly, nullptr},
    {C::BrandBox, Check::All, ROLE_SYSTEM_TEXT, "电脑品牌：", kFocusable | STATE_SYSTEM_FOCUSED, nullptr},
    {C::BrandCaption, Check::All, ROLE_SYSTEM_STATICTEXT, "电脑品牌：", kReadOnly, nullptr},
    {C::OemGroup, Check::NameOnly, 0, "自定义信息(OEMLGO)：", 0, nullptr},
};

std::string Described(const AccessibleAnswer& a) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "role %ld, state 0x%lX", a.role, static_cast<unsigned long>(a.state));
  return std::string(numbers) + ", name \"" + Utf8(a.name) + "\", default action " +
         (a.defaultAction ? "\"" + Utf8(*a.defaultAction) + "\"" : std::string("none"));
}

class AccessibilityTest : public AppTest {
 protected:
  void SetUp() override { ASSERT_TRUE(client_.Ready()); }

  AccessibleClient client_;
};

TEST_F(AccessibilityTest, EveryControlTellsAScreenReaderWhatItIs) {
  ASSERT_EQ(std::size(kControlsAtStart), static_cast<size_t>(kControlCount));
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_EQ(app.Focus(), app.Control(C::BrandBox));
  std::vector<bool> seen(kControlCount, false);
  for (const Expected& e : kControlsAtStart) {
    seen[static_cast<size_t>(TableIndex(e.control))] = true;
    const HWND control = app.Control(e.control);
    SCOPED_TRACE(Utf8(Definition(e.control).nameText));
    const AccessibleAnswer a = AccessibleClient::AskWindow(control);
    ASSERT_EQ(a.result, S_OK) << std::hex << a.result;
    switch (e.check) {
      case Check::All:
        EXPECT_EQ(a.role, e.role) << Described(a);
        EXPECT_EQ(a.name, e.name) << Described(a);
        EXPECT_EQ(a.state, e.state) << Described(a);
        EXPECT_EQ(a.defaultAction, e.defaultAction ? std::optional<Text>(Text(e.defaultAction)) : std::nullopt)
            << Described(a);
        break;
      case Check::NameOnly:
        EXPECT_EQ(a.name, e.name) << Described(a);
        break;
      case Check::Hidden:
        EXPECT_NE(a.state & STATE_SYSTEM_INVISIBLE, 0) << Described(a);
        break;
    }
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "a control is missing from the table";
}

// The name of a box follows its caption's text and the state the focus, as they are when asked.
TEST_F(AccessibilityTest, AnEditBoxIsNamedByItsCaptionAndFollowsTheFocus) {
  ASSERT_TRUE(app.StartToMainWindow());
  ASSERT_TRUE(app.PressKey(VK_TAB));
  ASSERT_TRUE(WaitUntil([&] { return app.Focus() == app.Control(C::ModelBox); }));
  const UniqueAccessible model = AccessibleClient::ObjectOf(app.Control(C::ModelBox));
  const UniqueAccessible brand = AccessibleClient::ObjectOf(app.Control(C::BrandBox));
  ASSERT_TRUE(model && brand);
  EXPECT_EQ(AccessibleClient::Ask(model.get()).state, kFocusable | STATE_SYSTEM_FOCUSED);
  EXPECT_EQ(AccessibleClient::Ask(brand.get()).state, kFocusable);

  ASSERT_TRUE(SetWindowTextTo(app.Control(C::ModelCaption), Wide("型号：")));
  EXPECT_EQ(AccessibleClient::Ask(model.get()).name, "型号：");
  EXPECT_EQ(AccessibleClient::AskWindow(app.Control(C::ModelCaption)).name, "型号：");
}

// Any other object id gets the default answer, which is no object of the program's own: 0. The
// client area's id, asked the same way, gets one, which this test then takes (ObjectFromLresult).
TEST_F(AccessibilityTest, OtherObjectIdsGetTheDefaultAnswer) {
  ASSERT_TRUE(app.StartToMainWindow());
  const LONG ids[] = {OBJID_WINDOW, OBJID_CARET, OBJID_VSCROLL, OBJID_NATIVEOM, kUiaRootObjectId, 1, 0x7FFFFFFF};
  for (const C c : {C::BrandCaption, C::BrandBox, C::LogoPathBox, C::AuthorLine, C::LinkText, C::LogoPreview}) {
    SCOPED_TRACE(Utf8(Definition(c).nameText));
    const HWND control = app.Control(c);
    const auto answer = [&](LONG id) {
      DWORD_PTR result = 0xDEAD;
      EXPECT_TRUE(SendMessageTimeoutA(control, WM_GETOBJECT, 0, static_cast<LPARAM>(id), SMTO_NORMAL, kDefaultTimeoutMs,
                                      &result))
          << id;
      return static_cast<LRESULT>(result);
    };
    for (const LONG id : ids) EXPECT_EQ(answer(id), 0) << id;

    const LRESULT client = answer(OBJID_CLIENT);
    ASSERT_GT(client, 0);
    IAccessible* object = nullptr;
    ASSERT_EQ(ObjectFromLresult(client, IID_IAccessible, 0, reinterpret_cast<void**>(&object)), S_OK);
    const UniqueAccessible owned(object);
    EXPECT_EQ(AccessibleClient::Ask(owned.get()).result, S_OK);
  }
  EXPECT_TRUE(app.Running());
}

// Objects handed out before let go of their windows: every call fails, the program goes on.
TEST_F(AccessibilityTest, AnObjectWhoseWindowIsGoneFailsEveryCall) {
  ASSERT_TRUE(app.StartToMainWindow());
  WindowProbe probe(app.ThreadId());
  ASSERT_TRUE(probe.Ready());
  const C controls[] = {C::BrandCaption, C::ModelBox, C::LinkText, C::LogoPreview};
  std::vector<UniqueAccessible> objects;
  for (const C c : controls) {
    objects.push_back(AccessibleClient::ObjectOf(app.Control(c)));
    ASSERT_TRUE(objects.back()) << Utf8(Definition(c).nameText);
    ASSERT_EQ(AccessibleClient::Ask(objects.back().get()).result, S_OK) << Utf8(Definition(c).nameText);
  }
  for (size_t i = 0; i < std::size(controls); ++i) {
    SCOPED_TRACE(Utf8(Definition(controls[i]).nameText));
    LRESULT whileClosing = -1;
    ASSERT_TRUE(probe.Destroy(app.Control(controls[i]), &whileClosing));
    EXPECT_EQ(whileClosing, 0) << "a window being destroyed handed out an object";

    IAccessible* object = objects[i].get();
    EXPECT_EQ(AccessibleClient::Ask(object).result, RPC_E_DISCONNECTED);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, self), RPC_E_DISCONNECTED);
    EXPECT_EQ(DoDefaultAction(object), RPC_E_DISCONNECTED);
    IDispatch* parent = nullptr;
    EXPECT_EQ(object->get_accParent(&parent), RPC_E_DISCONNECTED);
    EXPECT_EQ(parent, nullptr);
  }
  objects.clear();  // released while the program runs
  EXPECT_TRUE(app.Running());
  DWORD_PTR result = 0;
  EXPECT_TRUE(SendMessageTimeoutA(app.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &result));
}

}  // namespace
}  // namespace tessivar::e2e
