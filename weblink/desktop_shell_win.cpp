#include "weblink/desktop_shell_win.h"

#include <windows.h>

#include <exdisp.h>
#include <objbase.h>
#include <oleauto.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "base/code_page_win.h"
#include "base/system_library_win.h"
#include "base/unique_handle_win.h"

// shellapi.h's name for ShellExecuteA/W; here it is IShellDispatch2's method.
#undef ShellExecute

namespace tessivar {
namespace {

// A shell that takes longer than this to handle a message is taken as hung.
constexpr UINT kShellAnswerMs = 300;

// The longest the window waits for a request to the shell; past it the click counts as done.
constexpr DWORD kShellRequestBoundMs = 5000;

// ---- Tokens ------------------------------------------------------------------------------

UniqueKernelObject TokenOf(HANDLE process) {
  UniqueKernelObject token;
  HANDLE opened = nullptr;
  if (OpenProcessToken(process, TOKEN_QUERY, &opened)) token.reset(opened);
  return token;
}

// Nothing when it cannot be told (a system without elevation, a token that does not say).
std::optional<bool> ElevationOf(HANDLE token) {
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size)) return std::nullopt;
  return elevation.TokenIsElevated != 0;
}

std::vector<BYTE> TokenUserOf(HANDLE token) {
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  if (size < sizeof(TOKEN_USER)) return {};
  std::vector<BYTE> buffer(size);
  if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
  return buffer;
}

bool SameUser(HANDLE a, HANDLE b) {
  const std::vector<BYTE> userA = TokenUserOf(a), userB = TokenUserOf(b);
  if (userA.empty() || userB.empty()) return false;
  return EqualSid(reinterpret_cast<const TOKEN_USER*>(userA.data())->User.Sid,
                  reinterpret_cast<const TOKEN_USER*>(userB.data())->User.Sid) != FALSE;
}

// ---- COM: ole32 and oleaut32, reached through their getters ------------------------------

bool ComFunctionsPresent() {
  return system_dll::CoInitializeEx() && system_dll::CoUninitialize() && system_dll::CoCreateInstance() &&
         system_dll::SysAllocStringLen() && system_dll::SysFreeString() && system_dll::VariantClear();
}

// The owners below are made only once ComFunctionsPresent() said yes.

// CoInitializeEx for the object's life; a thread already in another apartment can still call.
class ComApartment {
 public:
  ComApartment() : result_(system_dll::CoInitializeEx()(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) system_dll::CoUninitialize()();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

template <typename Interface>
void ReleaseComObject(Interface* object) {
  object->Release();
}
template <typename Interface>
using ComPointer = UniqueHandle<Interface*, ReleaseComObject<Interface>>;

void FreeBstr(BSTR text) { system_dll::SysFreeString()(text); }
using UniqueBstr = UniqueHandle<BSTR, FreeBstr>;

UniqueBstr NewBstr(const std::wstring& text) {
  return UniqueBstr(system_dll::SysAllocStringLen()(text.data(), static_cast<UINT>(text.size())));
}

// A VARIANT that clears itself. Empty unless given a number or a text.
class Variant {
 public:
  Variant() {
    std::memset(&value_, 0, sizeof value_);
    value_.vt = VT_EMPTY;
  }
  explicit Variant(LONG number) : Variant() {
    value_.vt = VT_I4;
    value_.lVal = number;
  }
  // False when the text could not be held.
  bool SetText(const std::wstring& text) {
    UniqueBstr held = NewBstr(text);
    if (!held) return false;
    system_dll::VariantClear()(&value_);
    value_.vt = VT_BSTR;
    value_.bstrVal = held.release();
    return true;
  }
  ~Variant() { system_dll::VariantClear()(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* get() { return &value_; }
  const VARIANT& value() const { return value_; }

 private:
  VARIANT value_;
};

// The Shell.Application object of the desktop's own Explorer: the desktop window's view,
// the view's background object, its application. False when any step fails.
bool FindDesktopShellDispatch(ComPointer<IShellDispatch2>& shell) {
  ComPointer<IShellWindows> windows;
  if (FAILED(system_dll::CoCreateInstance()(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                            IID_PPV_ARGS(windows.put())))) {
    return false;
  }
  Variant desktopLocation(CSIDL_DESKTOP), noRoot;
  LONG window = 0;
  ComPointer<IDispatch> desktop;
  if (windows.get()->FindWindowSW(desktopLocation.get(), noRoot.get(), SWC_DESKTOP, &window, SWFO_NEEDDISPATCH,
                                  desktop.put()) != S_OK ||
      !desktop) {
    return false;
  }
  ComPointer<IServiceProvider> services;
  if (FAILED(desktop.get()->QueryInterface(IID_PPV_ARGS(services.put())))) return false;
  ComPointer<IShellBrowser> browser;
  if (FAILED(services.get()->QueryService(SID_STopLevelBrowser, IID_PPV_ARGS(browser.put())))) return false;
  ComPointer<IShellView> view;
  if (FAILED(browser.get()->QueryActiveShellView(view.put())) || !view) return false;
  ComPointer<IDispatch> background;
  if (FAILED(view.get()->GetItemObject(SVGIO_BACKGROUND, IID_PPV_ARGS(background.put()))) || !background) return false;
  ComPointer<IShellFolderViewDual> folderView;
  if (FAILED(background.get()->QueryInterface(IID_PPV_ARGS(folderView.put())))) return false;
  ComPointer<IDispatch> application;
  if (FAILED(folderView.get()->get_Application(application.put())) || !application) return false;
  return SUCCEEDED(application.get()->QueryInterface(IID_PPV_ARGS(shell.put()))) && shell;
}

// One request, shared by the window's thread and the thread that makes it: whichever lets go
// last frees it.
struct ShellRequestJob {
  std::string file, arguments;
  int showCommand = SW_SHOW;
  volatile LONG givenUp = 0;  // the window stopped waiting: nothing may be asked any more
  ShellRequest answer = ShellRequest::NotMade;
};

ShellRequest AskDesktopShell(ShellRequestJob& job) {
  ComPointer<IShellDispatch2> shell;
  if (!FindDesktopShellDispatch(shell)) return ShellRequest::NotMade;
  // The file and its arguments are in the process's code page; one that cannot be read as such
  // is no request.
  std::wstring file, arguments;
  if (WidenText(job.file, CP_ACP, &file) != ERROR_SUCCESS ||
      WidenText(job.arguments, CP_ACP, &arguments) != ERROR_SUCCESS) {
    return ShellRequest::NotMade;
  }
  const UniqueBstr name = NewBstr(file);
  Variant parameters, directory, verb, show(job.showCommand);
  if (!name || (!arguments.empty() && !parameters.SetText(arguments)) || !verb.SetText(L"open")) {
    return ShellRequest::NotMade;
  }
  // A click that already counts as done never opens anything later.
  if (InterlockedCompareExchange(&job.givenUp, 0, 0) != 0) return ShellRequest::NotMade;
  // The program the shell starts may then come to the front, as it would from a click there.
  DWORD shellProcess = 0;
  if (GetWindowThreadProcessId(GetShellWindow(), &shellProcess)) AllowSetForegroundWindow(shellProcess);
  // The shell answers S_FALSE when it could not open the file. Any answer but S_OK counts as a
  // refusal (a broken connection too): the shell was asked, and asking anywhere else as well
  // could open the file twice.
  const HRESULT result =
      shell.get()->ShellExecute(name.get(), parameters.value(), directory.value(), verb.value(), show.value());
  return result == S_OK ? ShellRequest::Accepted : ShellRequest::Refused;
}

DWORD WINAPI RunShellRequest(void* parameter) {
  const std::unique_ptr<std::shared_ptr<ShellRequestJob>> held(static_cast<std::shared_ptr<ShellRequestJob>*>(parameter));
  ShellRequestJob& job = **held;
  const ComApartment apartment;
  // Every object of the request is released inside the call, before the apartment ends.
  if (apartment.Usable()) job.answer = AskDesktopShell(job);
  return 0;
}

// Waits for the thread, still handling messages sent to this thread's windows (another
// program's SendMessage must not hang on it); input stays queued for afterwards.
bool WaitForThread(HANDLE thread, DWORD boundMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= boundMs) return false;
    const DWORD woke = MsgWaitForMultipleObjects(1, &thread, FALSE, boundMs - spent, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

DesktopShellFacts ExamineDesktopShell() {
  DesktopShellFacts facts;
  const UniqueKernelObject own = TokenOf(GetCurrentProcess());
  const std::optional<bool> elevated = own ? ElevationOf(own.get()) : std::nullopt;
  facts.elevation = !elevated ? Elevation::Unknown : *elevated ? Elevation::Elevated : Elevation::Limited;
  if (facts.elevation == Elevation::Limited) return facts;

  const HWND shell = GetShellWindow();
  facts.shellPresent = shell != nullptr;
  if (!facts.shellPresent) return facts;
  DWORD processId = 0;
  GetWindowThreadProcessId(shell, &processId);
  const UniqueKernelObject process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  const UniqueKernelObject token = process ? TokenOf(process.get()) : UniqueKernelObject();
  if (token) {
    facts.shellElevated = ElevationOf(token.get()).value_or(true);
    facts.sameUser = SameUser(own.get(), token.get());
  }
  DWORD_PTR result = 0;
  facts.shellAnswers = SendMessageTimeoutA(shell, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kShellAnswerMs, &result) != 0;
  return facts;
}

ShellRequest ShellExecuteThroughDesktop(const std::string& file, const std::string& arguments, int showCommand) {
  if (!ComFunctionsPresent()) return ShellRequest::NotMade;
  auto job = std::make_shared<ShellRequestJob>();
  job->file = file;
  job->arguments = arguments;
  job->showCommand = showCommand;
  // The request runs on a thread of its own, so that a shell that stops answering holds up
  // that thread only, never the window.
  auto* forThread = new std::shared_ptr<ShellRequestJob>(job);
  const UniqueKernelObject thread(CreateThread(nullptr, 0, RunShellRequest, forThread, 0, nullptr));
  if (!thread) {
    delete forThread;
    return ShellRequest::NotMade;
  }
  if (!WaitForThread(thread.get(), kShellRequestBoundMs)) {
    InterlockedExchange(&job->givenUp, 1);
    return ShellRequest::TimedOut;
  }
  return job->answer;
}

}  // namespace tessivar
