#pragma once
// A copy of the OEM key before a save or a restore changes it: the key as it is, every value of
// every type and every key below it, written as a .reg file (oeminfo/key_copy_file.h) into the
// copies' folder (%ProgramData%\Tessivar on Windows) under a name that sorts by time
// (oeminfo/key_copy_names.h). No Windows here: the folder is a CopyFolder.

#include <cstdint>
#include <string>
#include <vector>

#include "oeminfo/key_copy_names.h"
#include "oeminfo/registry_store.h"

namespace tessivar {

// The program's texts for a copy that could not be taken (code page 936).
extern const char* const kCopyFailedText;  // "未能先备份 OEMInformation 项原有的内容，注册表没有改动。"
extern const char* const kNameNotCopyableText;    // a name with a line break
extern const char* const kStringNotCopyableText;  // a string's data without its NUL
extern const char* const kLinkNotCopyableText;    // a registry link

// The folder the copies live in, as a copy reaches it (Windows in the program, a fake in
// tests). Error codes are the system's, 0 for none.
class CopyFolder {
 public:
  virtual ~CopyFolder() = default;
  // Opens the folder, making it where it is missing, and holds it until the object goes.
  virtual uint32_t Open() = 0;
  // The names of the files in it.
  virtual uint32_t List(std::vector<std::string>* names) = 0;
  // A new file `name` holding all of `bytes`, or nothing; ERROR_ALREADY_EXISTS or
  // ERROR_FILE_EXISTS when the name is taken.
  virtual uint32_t WriteNew(const std::string& name, const std::string& bytes) = 0;
  virtual void Delete(const std::string& name) = 0;
  // The time a copy taken now is named after.
  virtual CopyTime Now() const = 0;
  // The system's own words for an error code, without a trailing line break.
  virtual std::string DescribeError(uint32_t error) const = 0;
};

// Why a copy was not taken, in two parts that reach the message box apart: the program's words
// (code page 936, converted on the way) and the system's (its words for an error, already in the
// process's code page).
struct KeyCopyResult {
  bool ok = true;           // the copy is written, or there is no key to copy
  std::string failure;      // otherwise: kCopyFailedText, and the reason a key is refused on a line of its own
  std::string systemWords;  // and the system's words for the error that stopped it; empty for a refusal
};

// Takes the copy of the OEM key before a change: nothing when the key is absent; else the
// whole key in a new file of the folder, then the copies beyond the kept ones deleted. When the
// key cannot be read, copied faithfully or written, nothing is written and the result says why.
KeyCopyResult CopyKeyBeforeChange(RegistryStore& store, CopyFolder& folder);

}  // namespace tessivar
