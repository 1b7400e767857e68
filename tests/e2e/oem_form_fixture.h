#pragma once
// The OEM form as the save, restore and export tests fill it in: the five boxes typed as a
// person types, the logo chosen in the real open-file dialog, the program's message boxes read
// and closed, and the OEM key as 64-bit Windows shows it, cleared before and after each test.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/harness.h"

namespace tessivar::e2e {

// Spelled out here rather than taken from the program, so a wrong constant there shows.
extern const char kOemKey[];        // SOFTWARE\Microsoft\Windows\CurrentVersion\OEMInformation
extern const char kMessageTitle[];  // "提示"

// One of the five boxes, the registry value it becomes, and what is typed into it.
struct FormField {
  Control box;
  const char* valueName;
  const char* text;
};

// A key's values by name.
using Values = std::map<std::string, RegValue>;
bool SameValues(const Values& a, const Values& b);
std::string Describe(const Values& values);
// A REG_SZ as a save writes it: the text and its terminating NUL, in UTF-16 as the registry
// keeps it (from a test's text, code page 936, or from UTF-16).
RegValue StringValue(const std::string& text);
RegValue StringValue(const std::wstring& text);
// The system's words for an error code, as the program shows them (no trailing line break).
Text SystemMessage(DWORD code);
// A small 24-bit bitmap: a real picture for the dialog to accept and the preview to show.
std::vector<uint8_t> SmallLogo();

// The names in a folder, "." and ".." left out.
std::set<std::string> FilesIn(const std::string& folder);
// Runs a Windows program and waits for it; its exit code, or -1.
DWORD RunAndWait(const std::string& program, const std::string& arguments);
// The 64-bit regedit /S, as a double-click on a .reg file runs it on 64-bit Windows; its exit code.
DWORD ImportWith64BitRegedit(const std::string& file);
// Where the program keeps the key's copies: %ProgramData%\Tessivar.
std::string CopiesFolder();

class OemFormTest : public AppTest {
 protected:
  // The five fields of the test's form, in their order.
  explicit OemFormTest(std::vector<FormField> fields) : fields_(std::move(fields)) {}
  void SetUp() override;
  void TearDown() override;
  // Both views; a DACL a test set on the key is taken off first.
  static void ClearKey();
  // The copies folder and what is in it, or a file a test put in its place.
  static void ClearCopies();

  // Each box clicked and its text typed.
  void TypeFiveFields();
  // A small bitmap in a folder of its own beside the test program; both go in TearDown.
  std::string PlaceLogo(const std::string& folderName, const std::string& fileName);
  // The browse button, the path into the open-file dialog, Open, and the path in its box.
  void ChooseLogo(const std::string& path);
  void FillAll(const std::string& logoPath);
  // The program's message box: its text, and OK pressed.
  Text Message();
  // A click on the button (posted: the box it brings is modal), then Message().
  Text ClickForMessage(Control button);
  // The OEM key in the 64-bit view, and what a save of the fields and the logo writes there.
  Values Saved() const;
  Values Expected(const std::string& logoPath) const;

  const std::vector<FormField>& Fields() const { return fields_; }

 private:
  std::vector<FormField> fields_;
  std::vector<std::string> placedLogos_;  // each a folder and its file
};

}  // namespace tessivar::e2e
