#include "base/accessible_win.h"

#include <oleacc.h>
#include <oleidl.h>

#include <algorithm>
#include <new>
#include <vector>

#include "base/system_library_win.h"

namespace tessivar {
namespace {

constexpr UINT_PTR kSubclassId = 0x41434331;  // "ACC1"

class AccessibleObject;

// What a window made accessible keeps: its kind, and the objects it has handed out that still
// speak for it.
struct AccessibleWindow {
  const AccessibleKind* kind;
  std::vector<AccessibleObject*> objects;
  bool closing = false;
};

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The standard object wrapped, with role, name, state and default action of the kind's own.
// Calls arrive on the window's thread, one at a time (a single-threaded apartment).
class AccessibleObject final : public IAccessible, public IOleWindow {
 public:
  AccessibleObject(HWND window, IAccessible* standard, AccessibleWindow* owner)
      : window_(window), standard_(standard), owner_(owner) {}
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  // The window is going: from now on every call fails.
  void Disconnect() {
    owner_ = nullptr;
    window_ = nullptr;
    if (standard_) standard_->Release();
    standard_ = nullptr;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
      *object = static_cast<IAccessible*>(this);
    } else if (id == IID_IOleWindow) {
      *object = static_cast<IOleWindow*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      if (owner_)
        owner_->objects.erase(std::remove(owner_->objects.begin(), owner_->objects.end(), this), owner_->objects.end());
      Disconnect();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IOleWindow: the window it speaks for (WindowFromAccessibleObject asks).
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = window_;
    return window_ ? S_OK : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IDispatch: the standard object's.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_ ? standard_->GetTypeInfoCount(count) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_ ? standard_->GetTypeInfo(index, locale, info) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return standard_ ? standard_->GetIDsOfNames(id, names, count, locale, ids) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
    return standard_ ? standard_->Invoke(member, id, locale, flags, parameters, result, exception, argumentError)
                     : RPC_E_DISCONNECTED;
  }

  // IAccessible: the four answers of the kind's own, for the window itself.
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!standard_) return RPC_E_DISCONNECTED;
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    AccessibleFacts facts;
    if (const HRESULT result = Describe(&facts); FAILED(result)) return result;
    role->vt = VT_I4;
    role->lVal = facts.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!standard_) return RPC_E_DISCONNECTED;
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    AccessibleFacts facts;
    if (const HRESULT result = Describe(&facts); FAILED(result)) return result;
    return NewBstr(facts.name.data(), facts.name.size(), name);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!standard_) return RPC_E_DISCONNECTED;
    if (!IsSelf(child)) return standard_->get_accState(child, state);
    if (state == nullptr) return E_POINTER;
    AccessibleFacts facts;
    if (const HRESULT result = Describe(&facts); FAILED(result)) return result;
    VARIANT system;
    system.vt = VT_EMPTY;
    const long systemStates =
        SUCCEEDED(standard_->get_accState(child, &system)) && system.vt == VT_I4 ? system.lVal : 0;
    state->vt = VT_I4;
    state->lVal = (systemStates & ~facts.removedStates) | facts.addedStates;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!standard_) return RPC_E_DISCONNECTED;
    if (!IsSelf(child)) return standard_->get_accDefaultAction(child, action);
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    AccessibleFacts facts;
    if (const HRESULT result = Describe(&facts); FAILED(result)) return result;
    if (facts.defaultAction == nullptr) return S_FALSE;
    return NewBstr(facts.defaultAction, wcslen(facts.defaultAction), action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!standard_) return RPC_E_DISCONNECTED;
    if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
    const AccessibleKind& kind = *owner_->kind;
    if (kind.doDefaultAction == nullptr) return DISP_E_MEMBERNOTFOUND;
    return kind.doDefaultAction(window_) ? S_OK : E_FAIL;
  }

  // The rest is the standard object's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_ ? standard_->get_accParent(parent) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_ ? standard_->get_accChildCount(count) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_ ? standard_->get_accChild(child, object) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_ ? standard_->get_accValue(child, value) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return standard_ ? standard_->get_accDescription(child, description) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_ ? standard_->get_accHelp(child, help) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_ ? standard_->get_accHelpTopic(file, child, topic) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_ ? standard_->get_accKeyboardShortcut(child, shortcut) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_ ? standard_->get_accFocus(child) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_ ? standard_->get_accSelection(children) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_ ? standard_->accSelect(flags, child) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return standard_ ? standard_->accLocation(left, top, width, height, child) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_ ? standard_->accNavigate(direction, start, end) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_ ? standard_->accHitTest(left, top, child) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_ ? standard_->put_accName(child, name) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_ ? standard_->put_accValue(child, value) : RPC_E_DISCONNECTED;
  }

 private:
  ~AccessibleObject() = default;

  HRESULT Describe(AccessibleFacts* facts) const {
    try {
      return owner_->kind->describe(window_, facts) ? S_OK : E_FAIL;
    } catch (...) {
      return E_OUTOFMEMORY;  // no exception crosses into the caller's frames
    }
  }

  static HRESULT NewBstr(const wchar_t* text, size_t length, BSTR* out) {
    auto* allocate = system_dll::SysAllocStringLen();
    if (allocate == nullptr || length > 0x7FFFFFFF) return E_OUTOFMEMORY;
    *out = allocate(text, static_cast<UINT>(length));
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  LONG references_ = 1;
  HWND window_;
  IAccessible* standard_;    // owned; null once disconnected
  AccessibleWindow* owner_;  // null once disconnected
};

// Calls on an object come through the apartment of the thread that handed it out. A
// single-threaded one turns them into messages of that thread, taken one at a time with every
// other message of the window. Joined at the first request and kept for the thread's life.
bool InSingleThreadedApartment() {
  static const bool joined = [] {
    auto* initialize = system_dll::CoInitializeEx();
    return initialize != nullptr && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  }();
  return joined;
}

// The object for a WM_GETOBJECT of the client area; nothing when it cannot be made, and the
// window's default answer is given instead.
bool AnswerForClient(HWND window, WPARAM flags, AccessibleWindow& record, LRESULT* answer) {
  auto* createStandard = system_dll::CreateStdAccessibleObject();
  auto* lresultFromObject = system_dll::LresultFromObject();
  if (!createStandard || !lresultFromObject || !InSingleThreadedApartment()) return false;
  IAccessible* standard = nullptr;
  if (FAILED(createStandard(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))) ||
      standard == nullptr) {
    return false;
  }
  auto* object = new (std::nothrow) AccessibleObject(window, standard, &record);
  if (object == nullptr) {
    standard->Release();
    return false;
  }
  try {
    record.objects.push_back(object);
  } catch (...) {
    object->Release();
    return false;
  }
  // It holds a reference of its own while the caller has not taken the object.
  const LRESULT result = lresultFromObject(IID_IAccessible, flags, static_cast<IAccessible*>(object));
  object->Release();
  if (result <= 0) return false;
  *answer = result;
  return true;
}

LRESULT CALLBACK AccessibleSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR data) {
  auto& record = *reinterpret_cast<AccessibleWindow*>(data);
  switch (message) {
    case WM_GETOBJECT: {
      // An object id is a DWORD: compared as one, whatever the sign extension of lParam.
      LRESULT answer = 0;
      if (!record.closing && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) &&
          AnswerForClient(window, wParam, record, &answer)) {
        return answer;
      }
      break;
    }
    case WM_DESTROY:
      record.closing = true;
      for (AccessibleObject* object : record.objects) object->Disconnect();
      record.objects.clear();
      break;
    case WM_NCDESTROY:
      if (auto* remove = system_dll::RemoveWindowSubclass()) remove(window, AccessibleSubclassProc, kSubclassId);
      for (AccessibleObject* object : record.objects) object->Disconnect();
      delete &record;
      break;
  }
  // Found: it came from the same DLL as SetWindowSubclass, which put this procedure in place.
  if (auto* next = system_dll::DefSubclassProc()) return next(window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void MakeAccessible(HWND window, const AccessibleKind& kind) {
  auto* subclass = system_dll::SetWindowSubclass();
  if (window == nullptr || subclass == nullptr) return;
  auto* record = new (std::nothrow) AccessibleWindow{&kind, {}, false};
  if (record == nullptr) return;
  if (!subclass(window, AccessibleSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(record))) delete record;
}

void NotifyAccessibleChange(HWND window, DWORD event) { NotifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace tessivar
