// Exporting the OEM information for deployment, from outside: the two commands picked from
// the system menu with Alt+Space and their letters, the real save-file dialog, and the files
// as the deployment tools read them: the .reg file imported by the 64-bit regedit and reg,
// the answer file read by an XML parser (MSXML).
#include <msxml2.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "tests/e2e/oem_form_fixture.h"

namespace tessivar::e2e {
namespace {

using C = tessivar::Control;

constexpr int kFileTypeCombo = 1136;  // the Explorer-style dialog's cmb1
constexpr int kLookInCombo = 1137;    // cmb2

// Texts a .reg file must escape (quotes, a backslash at the end, a 0x5C trail byte) and an
// answer file must escape (&, <, >), with blanks at both ends.
const std::vector<FormField> kTyped = {
    {C::BrandBox, "Manufacturer", "DELL \"戴尔\" 乗\\"},
    {C::ModelBox, "Model", "  Inspiron 1420 & <XPS> "},
    {C::HoursBox, "SupportHours", "周一至周五 8点30至17点30"},
    {C::PhoneBox, "SupportPhone", "800-858-2060"},
    {C::WebSiteBox, "SupportURL", "http://www.dell.com.cn/?a=1&b=2"},
};

// reg import from a 64-bit prompt: sysnative is the 64-bit system32 as a 32-bit program sees it.
DWORD ImportWith64BitReg(const std::string& file) {
  return RunAndWait("C:\\windows\\sysnative\\reg.exe", "import \"" + file + "\"");
}

// ---- The answer file through MSXML --------------------------------------------------------

std::string Narrow(const std::wstring& wide) {
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

class Bstr {
 public:
  explicit Bstr(const std::wstring& s) : b_(SysAllocStringLen(s.data(), static_cast<UINT>(s.size()))) {}
  Bstr() = default;
  ~Bstr() { SysFreeString(b_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR get() const { return b_; }
  BSTR* put() {
    SysFreeString(b_);
    b_ = nullptr;
    return &b_;
  }
  std::wstring str() const { return b_ ? std::wstring(b_, SysStringLen(b_)) : std::wstring(); }

 private:
  BSTR b_ = nullptr;
};

template <typename T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T** put() { return &p; }
  T* operator->() const { return p; }
};

// An answer file as Windows Setup reads it: a validating parser's verdict, then each
// component's OEMInformation texts by processor architecture.
struct AnswerFile {
  std::string parseError;                                            // empty when the parser took it; UTF-8
  std::map<std::string, std::map<std::string, std::wstring>> texts;  // architecture -> element -> text
};

AnswerFile ReadAnswerFile(const std::string& path) {
  AnswerFile result;
  static const CLSID kDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
  static const IID kDomDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};
  Com<IXMLDOMDocument2> doc;
  if (FAILED(CoCreateInstance(kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kDomDocument2,
                              reinterpret_cast<void**>(doc.put())))) {
    result.parseError = "no MSXML";
    return result;
  }
  doc->put_async(VARIANT_FALSE);
  doc->put_validateOnParse(VARIANT_FALSE);
  doc->put_resolveExternals(VARIANT_FALSE);
  doc->put_preserveWhiteSpace(VARIANT_TRUE);  // else get_text trims the blanks the texts hold
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  Bstr file(Wide(path));
  source.bstrVal = file.get();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  doc->load(source, &loaded);
  if (loaded != VARIANT_TRUE) {
    Com<IXMLDOMParseError> error;
    Bstr reason;
    if (SUCCEEDED(doc->get_parseError(error.put())) && error.p) error->get_reason(reason.put());
    result.parseError = "not loaded: " + Narrow(reason.str());
    return result;
  }
  VARIANT ns;
  VariantInit(&ns);
  ns.vt = VT_BSTR;
  Bstr nsText(L"xmlns:u='urn:schemas-microsoft-com:unattend'");
  ns.bstrVal = nsText.get();
  Bstr property(L"SelectionNamespaces");
  doc->setProperty(property.get(), ns);
  Bstr language(L"SelectionLanguage");
  VARIANT xpath;
  VariantInit(&xpath);
  xpath.vt = VT_BSTR;
  Bstr xpathText(L"XPath");
  xpath.bstrVal = xpathText.get();
  doc->setProperty(language.get(), xpath);

  Com<IXMLDOMNodeList> components;
  Bstr query(L"/u:unattend/u:settings[@pass='specialize']/u:component[@name='Microsoft-Windows-Shell-Setup']");
  if (FAILED(doc->selectNodes(query.get(), components.put())) || !components.p) return result;
  long count = 0;
  components->get_length(&count);
  for (long i = 0; i < count; ++i) {
    Com<IXMLDOMNode> component;
    components->get_item(i, component.put());
    Com<IXMLDOMElement> element;
    component->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.put()));
    VARIANT architecture;
    VariantInit(&architecture);
    Bstr attribute(L"processorArchitecture");
    element->getAttribute(attribute.get(), &architecture);
    const std::string arch = architecture.vt == VT_BSTR ? Narrow(architecture.bstrVal) : "?";
    VariantClear(&architecture);
    Com<IXMLDOMNodeList> fields;
    Bstr fieldQuery(L"u:OEMInformation/*");
    component->selectNodes(fieldQuery.get(), fields.put());
    long n = 0;
    if (fields.p) fields->get_length(&n);
    auto& texts = result.texts[arch];
    for (long j = 0; j < n; ++j) {
      Com<IXMLDOMNode> field;
      fields->get_item(j, field.put());
      Bstr name, text;
      field->get_baseName(name.put());
      field->get_text(text.put());
      texts[Narrow(name.str())] = text.str();
    }
  }
  return result;
}

// ---- The fixture ---------------------------------------------------------------------------

// The program copied into a folder of its own with a double-byte name, so that the folder
// the dialog opens in is known; started from another folder.
class ExportTest : public OemFormTest {
 protected:
  ExportTest() : OemFormTest(kTyped) {}
  void SetUp() override {
    OemFormTest::SetUp();
    TerminateAllNamed("tessivar.exe");
    runName_ = "导出 乗" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    runDir_ = TestProgramDirectory() + "\\" + runName_;
    exe_ = runDir_ + "\\tessivar.exe";
    logoPath_ = runDir_ + "\\厂商标志.bmp";
    ASSERT_TRUE(CreateDirectoryW(Wide(runDir_).c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(Wide(TessivarPath()).c_str(), Wide(exe_).c_str(), FALSE)) << GetLastError();
    ASSERT_TRUE(WriteFileBytes(logoPath_, SmallLogo()));
    app.SetProgram(exe_);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  }
  void TearDown() override {
    OemFormTest::TearDown();
    CoUninitialize();
    RemoveTree(runDir_);
  }
  static void RemoveTree(const std::string& folder) {
    for (const std::string& name : FilesIn(folder)) {
      const std::string path = folder + "\\" + name;
      if (GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(Wide(path).c_str());
      }
    }
    RemoveDirectoryW(Wide(folder).c_str());
  }

  void FillAll() { OemFormTest::FillAll(logoPath_); }

  // Alt+Space, as a person opens the system menu.
  void OpenSystemMenu() {
    ASSERT_TRUE(app.Activate());
    // A late word from X about the program's last dialog would close the menu at once.
    ASSERT_TRUE(app.CatchUpWithX());
    ASSERT_TRUE(app.PressKey(VK_SPACE, {VK_MENU}));
    ASSERT_TRUE(WaitUntil([&] {
      for (HWND w : TopLevelWindows(app.ProcessId())) {
        if (ClassName(w) == "#32768") return true;
      }
      return false;
    })) << "no system menu";
  }
  // The menu, then the command's letter.
  void PickFromSystemMenu(WORD letter) {
    ASSERT_NO_FATAL_FAILURE(OpenSystemMenu());
    ASSERT_TRUE(app.PressKey(letter));
  }
  // The save-file dialog a command opened.
  HWND SaveDialog() { return WaitForOwnedDialog(app.ProcessId(), app.MainWindow()); }
  // A whole export to `path` (the dialog's offer when empty): the message it ends with.
  Text Export(WORD letter, const std::string& path = "") {
    PickFromSystemMenu(letter);
    const HWND dialog = SaveDialog();
    if (!dialog) return Text("<no save dialog>");
    if (path.empty()) {
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      if (!WaitUntilGone(dialog)) return Text("<the dialog stayed>");
    } else if (!AcceptFileDialog(dialog, path)) {
      return Text("<the dialog stayed for " + path + ">");
    }
    return Message();
  }
  // A whole export to the offered file, which exists: the dialog asks before replacing it,
  // and Yes is the answer. The message it ends with.
  Text ExportReplacing(WORD letter) {
    PickFromSystemMenu(letter);
    const HWND dialog = SaveDialog();
    if (!dialog) return Text("<no save dialog>");
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    const HWND replace = WaitForOwnedDialog(app.ProcessId(), dialog);
    if (!replace) return Text("<no question before replacing>");
    PostMessageA(replace, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    if (!WaitUntilGone(dialog)) return Text("<the dialog stayed>");
    return Message();
  }

  // Its visible top-level windows, in any z-order.
  std::set<HWND> WindowsOfTheProgram() {
    const std::vector<HWND> windows = TopLevelWindows(app.ProcessId());
    return std::set<HWND>(windows.begin(), windows.end());
  }

  std::string runName_, runDir_, exe_, logoPath_;
};

// ---- Tests ---------------------------------------------------------------------------------

TEST_F(ExportTest, TheRegFileImportedByThe64BitRegeditAndRegGivesWhatASaveWrites) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  ASSERT_EQ(Utf8(ClickForMessage(C::SaveButton)), Utf8("设置成功！"));
  const Values saved = Saved();
  ASSERT_EQ(saved.size(), 6u) << Describe(saved);

  ASSERT_EQ(Utf8(ClickForMessage(C::RestoreButton)), Utf8("恢复成功！"));
  ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOemKey, View::Bits64));

  // The dialog as offered: the run directory, the .reg type, the default name.
  ASSERT_NO_FATAL_FAILURE(PickFromSystemMenu('E'));
  const HWND dialog = SaveDialog();
  ASSERT_NE(dialog, nullptr) << "no save dialog";
  EXPECT_FALSE(IsWindowEnabled(app.MainWindow())) << "the main window takes clicks under the dialog";
  EXPECT_EQ(Utf8(WindowText(GetDlgItem(dialog, kLookInCombo))), Utf8(runName_));
  EXPECT_EQ(Utf8(WindowText(GetDlgItem(dialog, kFileTypeCombo))), Utf8("注册表文件 (*.reg)"));
  EXPECT_EQ(WindowText(GetDlgItem(dialog, kFileDialogNameBox)), "OEMInformation.reg");
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitUntilGone(dialog));
  EXPECT_EQ(Utf8(Message()), Utf8("导出成功！"));
  const std::string file = runDir_ + "\\OEMInformation.reg";
  // Nothing beside it: no temporary file left.
  EXPECT_EQ(FilesIn(runDir_), (std::set<std::string>{"tessivar.exe", "厂商标志.bmp", "OEMInformation.reg"}));

  ASSERT_EQ(ImportWith64BitRegedit(file), 0u);
  EXPECT_TRUE(SameValues(Saved(), saved)) << "after regedit:\n" << Describe(Saved()) << "saved:\n" << Describe(saved);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOemKey, View::Bits32)) << "regedit wrote into Wow6432Node";

  ClearKey();
  ASSERT_EQ(ImportWith64BitReg(file), 0u);
  EXPECT_TRUE(SameValues(Saved(), saved)) << "after reg import:\n"
                                          << Describe(Saved()) << "saved:\n"
                                          << Describe(saved);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOemKey, View::Bits32)) << "reg import wrote into Wow6432Node";
}

TEST_F(ExportTest, TheAnswerFileIsWellFormedAndSetsTheSixTextsForBothArchitectures) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());

  ASSERT_NO_FATAL_FAILURE(PickFromSystemMenu('U'));
  const HWND dialog = SaveDialog();
  ASSERT_NE(dialog, nullptr) << "no save dialog";
  EXPECT_EQ(Utf8(WindowText(GetDlgItem(dialog, kFileTypeCombo))), Utf8("应答文件 (*.xml)"));
  EXPECT_EQ(WindowText(GetDlgItem(dialog, kFileDialogNameBox)), "OEMInformation.xml");
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitUntilGone(dialog));
  EXPECT_EQ(Utf8(Message()), Utf8("导出成功！"));

  const AnswerFile answer = ReadAnswerFile(runDir_ + "\\OEMInformation.xml");
  ASSERT_EQ(answer.parseError, "");
  std::map<std::string, std::wstring> expected;
  for (const FormField& f : kTyped) expected[f.valueName] = Wide(f.text);
  expected["Logo"] = Wide(logoPath_);
  ASSERT_EQ(answer.texts.size(), 2u);
  for (const char* architecture : {"amd64", "x86"}) {
    ASSERT_EQ(answer.texts.count(architecture), 1u) << architecture;
    const auto& texts = answer.texts.at(architecture);
    EXPECT_EQ(texts.size(), 6u) << architecture;
    for (const auto& [name, text] : expected) {
      EXPECT_TRUE(texts.count(name) && texts.at(name) == text)
          << architecture << " " << name << ": " << (texts.count(name) ? Narrow(texts.at(name)) : "<missing>");
    }
  }
}

TEST_F(ExportTest, AnEmptyFieldGivesTheSavesMessageAndNoDialog) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(TypeFiveFields());  // no logo
  for (WORD letter : {'E', 'U'}) {
    ASSERT_NO_FATAL_FAILURE(PickFromSystemMenu(letter));
    const HWND box = WaitForMessageBox(app.ProcessId(), kMessageTitle);
    ASSERT_NE(box, nullptr) << static_cast<char>(letter);
    EXPECT_EQ(Utf8(MessageBoxText(box)), Utf8("需要填写完整！"));
    EXPECT_EQ(WindowsOfTheProgram(), (std::set<HWND>{box, app.MainWindow()})) << "a dialog besides the message";
    ASSERT_TRUE(PressOk(box));
  }
  EXPECT_EQ(FilesIn(runDir_), (std::set<std::string>{"tessivar.exe", "厂商标志.bmp"}));
}

TEST_F(ExportTest, CancellingTheDialogWritesAndShowsNothing) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  ASSERT_NO_FATAL_FAILURE(PickFromSystemMenu('E'));
  HWND dialog = SaveDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(CancelFileDialog(dialog));
  // The next command opening its dialog shows that no box came in between: a box would have
  // held the keys and disabled the window.
  ASSERT_NO_FATAL_FAILURE(PickFromSystemMenu('U'));
  dialog = SaveDialog();
  ASSERT_NE(dialog, nullptr) << "the second command did not open its dialog";
  EXPECT_EQ(WindowsOfTheProgram(), (std::set<HWND>{dialog, app.MainWindow()}));
  ASSERT_TRUE(CancelFileDialog(dialog));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(app.MainWindow()) != FALSE; }));
  EXPECT_EQ(WindowsOfTheProgram(), std::set<HWND>{app.MainWindow()});
  EXPECT_EQ(FilesIn(runDir_), (std::set<std::string>{"tessivar.exe", "厂商标志.bmp"}));
}

// Under Wine neither a read-only folder nor a read-only file stops a write (Unix permissions,
// and the tests run as root); a target another program holds open does: it cannot be
// replaced, as on Windows, and after a few tries the export says so.
TEST_F(ExportTest, ATargetHeldOpenFailsTheExportAndTheEarlierFileStaysByteForByte) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  const std::string file = runDir_ + "\\OEMInformation.reg";
  ASSERT_EQ(Utf8(Export('E')), Utf8("导出成功！"));
  const auto before = ReadFileBytes(file);
  ASSERT_TRUE(before.has_value());

  ASSERT_NO_FATAL_FAILURE(app.TypeInto(C::BrandBox, "新"));
  UniqueFile held(CreateFileW(Wide(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  const Text message = ExportReplacing('E');
  held.reset();
  EXPECT_EQ(Utf8(message), Utf8(Text("导出失败！\r\n") + SystemMessage(ERROR_SHARING_VIOLATION)));
  EXPECT_EQ(ReadFileBytes(file), before);
  EXPECT_EQ(FilesIn(runDir_), (std::set<std::string>{"tessivar.exe", "厂商标志.bmp", "OEMInformation.reg"}));
}

// A "<target>.tmp" left by a crash of old, held open by another program as a virus scanner
// would: the export writes under a name of its own, and the leftover stays as it was.
TEST_F(ExportTest, ALeftoverTmpBesideTheTargetIsLeftAloneAndTheExportSucceeds) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  const std::string file = runDir_ + "\\OEMInformation.reg";
  const std::string leftover = file + ".tmp";
  const std::string leftoverBytes = "half a file from a crash";
  ASSERT_TRUE(WriteFileBytes(leftover, leftoverBytes));
  UniqueFile held(CreateFileW(Wide(leftover).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);

  EXPECT_EQ(Utf8(Export('E')), Utf8("导出成功！"));  // a new file
  const auto first = ReadFileBytes(file);
  ASSERT_TRUE(first.has_value());
  ASSERT_NO_FATAL_FAILURE(app.TypeInto(C::BrandBox, "新"));
  EXPECT_EQ(Utf8(ExportReplacing('E')), Utf8("导出成功！"));  // over the file just written
  held.reset();

  const auto second = ReadFileBytes(file);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second, first);  // the new texts
  EXPECT_EQ(ReadFileBytes(leftover), leftoverBytes);
  EXPECT_EQ(FilesIn(runDir_),
            (std::set<std::string>{"tessivar.exe", "厂商标志.bmp", "OEMInformation.reg", "OEMInformation.reg.tmp"}));
}

// An export over a file keeps what Explorer shows of it: a hidden system file stays one.
TEST_F(ExportTest, AnExportOverAFileKeepsItsAttributes) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  const std::string file = runDir_ + "\\OEMInformation.reg";
  ASSERT_EQ(Utf8(Export('E')), Utf8("导出成功！"));
  const auto first = ReadFileBytes(file);
  ASSERT_TRUE(SetFileAttributesW(Wide(file).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  const DWORD attributes = GetFileAttributesW(Wide(file).c_str());
  ASSERT_EQ(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
      << "this file system keeps no attributes";

  ASSERT_NO_FATAL_FAILURE(app.TypeInto(C::BrandBox, "新"));
  EXPECT_EQ(Utf8(ExportReplacing('E')), Utf8("导出成功！"));
  EXPECT_NE(ReadFileBytes(file), first);
  EXPECT_EQ(GetFileAttributesW(Wide(file).c_str()), attributes);
  EXPECT_EQ(FilesIn(runDir_), (std::set<std::string>{"tessivar.exe", "厂商标志.bmp", "OEMInformation.reg"}));
}

// The menu's items cannot be read from another process (its handle is the program's own), so
// keys find them: Up from the first item wraps round to the last. (Wine puts its own
// "关于 Wine" between the system's items and ours.)
TEST_F(ExportTest, TheCommandsEndTheSystemMenuAfterASeparatorAndTheSystemsOwnStillWork) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  struct Case {
    int ups;
    const char* fileType;
  } cases[] = {{1, "应答文件 (*.xml)"}, {2, "注册表文件 (*.reg)"}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(OpenSystemMenu());
    for (int i = 0; i < c.ups; ++i) ASSERT_TRUE(app.PressKey(VK_UP));
    ASSERT_TRUE(app.PressKey(VK_RETURN));
    const HWND dialog = SaveDialog();
    ASSERT_NE(dialog, nullptr) << c.ups << " up";
    EXPECT_EQ(Utf8(WindowText(GetDlgItem(dialog, kFileTypeCombo))), Utf8(c.fileType));
    ASSERT_TRUE(CancelFileDialog(dialog));
  }
  // The system's own items go on to the system: 关闭(&C) still closes the window.
  ASSERT_NO_FATAL_FAILURE(PickFromSystemMenu('C'));
  EXPECT_EQ(app.WaitForExit(), 0u);
}

// The dialog takes names of up to 259 bytes (MAX_PATH with the NUL) in the program's code page,
// UTF-8 (its manifest asks for it, and Wine honours that). One that long, in folders named in
// Chinese, is written whole: with no room to append ".tmp", its temporary file takes a short
// name in the same folder, and is gone afterwards. A longer one is cut by Wine's dialog
// (Windows' fails instead): refused with a clear error, nothing written.
TEST_F(ExportTest, A259BytePathIsWrittenWholeAndALongerOneIsRefused) {
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  ASSERT_EQ(Utf8(Export('E')), Utf8("导出成功！"));
  const auto reference = ReadFileBytes(runDir_ + "\\OEMInformation.reg");
  ASSERT_TRUE(reference.has_value());

  const auto bytes = [](const std::string& path) { return Utf8(path).size(); };
  std::string folder = runDir_;
  while (bytes(folder) < 220) {
    folder += "\\子目录乗表";
    ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr)) << GetLastError();
  }
  std::string name = "厂商信息乗";
  name += std::string(259 - bytes(folder) - 1 - bytes(name) - 4, 'x') + ".reg";
  const std::string path = folder + "\\" + name;
  ASSERT_EQ(bytes(path), 259u);
  EXPECT_EQ(Utf8(Export('E', path)), Utf8("导出成功！"));
  EXPECT_EQ(ReadFileBytes(path), reference);
  EXPECT_EQ(FilesIn(folder), std::set<std::string>{name});

  const std::string longer = folder + "\\" + std::string(40, 'y') + ".reg";
  EXPECT_EQ(Utf8(Export('E', longer)), Utf8(Text("导出失败！\r\n") + SystemMessage(ERROR_FILENAME_EXCED_RANGE)));
  EXPECT_EQ(FilesIn(folder), std::set<std::string>{name});
}

// The target's folder is held open while the file is written; a drive's root is opened as
// "C:\\", as "C:" alone would be that drive's current folder: the program's own, when it runs
// from that drive.
TEST_F(ExportTest, AFileInADrivesRootGoesThereNotIntoTheCurrentFolder) {
  const std::string onC = "C:\\" + runName_;
  ASSERT_TRUE(CreateDirectoryW(Wide(onC).c_str(), nullptr));
  ASSERT_TRUE(CopyFileW(Wide(exe_).c_str(), Wide(onC + "\\tessivar.exe").c_str(), FALSE)) << GetLastError();
  app.SetProgram(onC + "\\tessivar.exe");
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  ASSERT_EQ(Utf8(Export('E')), Utf8("导出成功！"));  // beside the program, its current folder
  const auto reference = ReadFileBytes(onC + "\\OEMInformation.reg");
  ASSERT_TRUE(reference.has_value());

  const std::string name = runName_ + ".reg";
  const std::set<std::string> before = FilesIn("C:");
  EXPECT_EQ(Utf8(Export('E', "C:\\" + name)), Utf8("导出成功！"));
  EXPECT_EQ(ReadFileBytes("C:\\" + name), reference);
  std::set<std::string> expected = before;
  expected.insert(name);
  EXPECT_EQ(FilesIn("C:"), expected);  // and no temporary file left beside it
  EXPECT_EQ(FilesIn(onC), (std::set<std::string>{"tessivar.exe", "OEMInformation.reg"}));
  app.Terminate();
  DeleteFileW(Wide("C:\\" + name).c_str());
  RemoveTree(onC);
}

// Wine's dialog lets a path on a drive that does not exist through (Windows' refuses it
// itself): the write fails with the system's words, and nothing is left anywhere.
TEST_F(ExportTest, APathOnAMissingDriveIsAClearError) {
  ASSERT_EQ(GetLogicalDrives() & (1u << ('Q' - 'A')), 0u) << "Q: exists";
  ASSERT_TRUE(app.StartToMainWindow(TestProgramDirectory()));
  ASSERT_NO_FATAL_FAILURE(FillAll());
  const Text message = Export('E', "Q:\\OEMInformation.reg");
  EXPECT_TRUE(message == Text("导出失败！\r\n") + SystemMessage(ERROR_PATH_NOT_FOUND) ||
              message == Text("导出失败！\r\n") + SystemMessage(ERROR_FILE_NOT_FOUND))
      << Utf8(message);
  EXPECT_EQ(FilesIn(runDir_), (std::set<std::string>{"tessivar.exe", "厂商标志.bmp"}));
}

}  // namespace
}  // namespace tessivar::e2e
