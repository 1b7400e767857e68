#pragma once
// What a screen reader learns of the program's controls, asked from this process as one asks:
// AccessibleObjectFromWindow for a control's client area (OBJID_CLIENT), then the object's role,
// name, state and default action. The calls cross to the program through COM, which this
// thread joins as a single-threaded apartment for the life of an AccessibleClient.
#include <windows.h>

#include <oleacc.h>

#include <optional>

#include "tests/e2e/harness.h"

namespace tessivar::e2e {

inline void ReleaseAccessible(IAccessible* object) { object->Release(); }
using UniqueAccessible = UniqueHandle<IAccessible*, ReleaseAccessible>;

// What an object says of itself (CHILDID_SELF). Its texts as it gives them, in UTF-16.
struct AccessibleAnswer {
  HRESULT result = E_FAIL;  // the first call that failed, or S_OK
  long role = 0;
  Text name;
  long state = 0;
  std::optional<Text> defaultAction;  // none when the object has none
};

class AccessibleClient {
 public:
  AccessibleClient();
  ~AccessibleClient();
  AccessibleClient(const AccessibleClient&) = delete;
  AccessibleClient& operator=(const AccessibleClient&) = delete;
  bool Ready() const { return SUCCEEDED(apartment_); }

  // The object of a window's client area, or of another part of it; none when it gives none.
  static UniqueAccessible ObjectOf(HWND window, LONG objectId = OBJID_CLIENT);
  static AccessibleAnswer Ask(IAccessible* object);
  // Both; a failed result when the window gives no object.
  static AccessibleAnswer AskWindow(HWND window);

 private:
  HRESULT apartment_;
};

// The object's own default action (CHILDID_SELF).
HRESULT DoDefaultAction(IAccessible* object);

}  // namespace tessivar::e2e
