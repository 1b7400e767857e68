/*
 * Asks an accessible object what a screen reader asks of it, its role, name, state and default
 * action for CHILDID_SELF, and stops at the first call that fails. ObjectOf gets the object
 * through AccessibleObjectFromWindow; AskWindow joins the two. The thread stays in a COM apartment
 * for the life of an AccessibleClient.
 */
#include "tests/e2e/accessible_fixture.h"

namespace tessivar::e2e {
namespace {

using UniqueBstr = UniqueHandle<BSTR, SysFreeString>;

VARIANT Self() {
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// The whole BSTR, NULs too: its length is its own.
Text TextOf(BSTR text) { return text ? Text(std::wstring(text, SysStringLen(text))) : Text(); }

}  // namespace

AccessibleClient::AccessibleClient() : apartment_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

AccessibleClient::~AccessibleClient() {
  // S_FALSE, a thread already in the apartment, also succeeds and also needs this matching call; a
  // failed join needs none.
  if (SUCCEEDED(apartment_)) CoUninitialize();
}

UniqueAccessible AccessibleClient::ObjectOf(HWND window, LONG objectId) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return UniqueAccessible();
  }
  return UniqueAccessible(object);
}

AccessibleAnswer AccessibleClient::Ask(IAccessible* object) {
  AccessibleAnswer answer;
  VARIANT value;
  value.vt = VT_EMPTY;
  answer.result = object->get_accRole(Self(), &value);
  if (FAILED(answer.result)) return answer;
  // A role given as anything but a number, such as a string, is recorded as -1.
  answer.role = value.vt == VT_I4 ? value.lVal : -1;

  UniqueBstr name;
  answer.result = object->get_accName(Self(), name.put());
  if (FAILED(answer.result)) return answer;
  answer.name = TextOf(name.get());

  value.vt = VT_EMPTY;
  answer.result = object->get_accState(Self(), &value);
  if (FAILED(answer.result)) return answer;
  answer.state = value.vt == VT_I4 ? value.lVal : -1;

  UniqueBstr action;
  answer.result = object->get_accDefaultAction(Self(), action.put());
  if (FAILED(answer.result)) return answer;
  // get_accDefaultAction may answer S_FALSE with a null string when there is no action; that
  // leaves defaultAction empty and the result S_OK.
  if (action) answer.defaultAction = TextOf(action.get());
  answer.result = S_OK;
  return answer;
}

AccessibleAnswer AccessibleClient::AskWindow(HWND window) {
  const UniqueAccessible object = ObjectOf(window);
  // The default answer's result is E_FAIL.
  if (!object) return AccessibleAnswer{};
  return Ask(object.get());
}

HRESULT DoDefaultAction(IAccessible* object) { return object->accDoDefaultAction(Self()); }

}  // namespace tessivar::e2e
