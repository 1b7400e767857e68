#pragma once
// The save and restore operations of the OEM information, over their seams: the edit
// boxes (a FieldReader), the registry (a RegistryStore), the folder of the key's copies (a
// CopyFolder) and the message box (a sink).

#include <cstdint>
#include <functional>
#include <string>

#include "oeminfo/key_copies.h"
#include "oeminfo/oem_fields.h"
#include "oeminfo/registry_store.h"

namespace tessivar {

// The program's words and, kept apart, the system's: only the program's own texts (code page
// 936) are converted to the process's code page where they reach Windows, and the system's
// words for an error (its FormatMessage text) are in the process's code page already.
struct Message {
  std::string text;  // the program's words
  uint32_t flags;    // MB_ICON... bits
  const char* title;
  std::string systemWords = {};  // shown on a line of their own below `text`; empty: none
};
using MessageSink = std::function<void(const Message&)>;

// The program's texts for these operations (code page 936).
extern const char* const kFieldsIncompleteText;  // "需要填写完整！"
extern const char* const kSaveSucceededText;     // "设置成功！"
extern const char* const kSaveFailedText;        // "设置失败！"
extern const char* const kNotWrittenLabel;       // "未写入："
extern const char* const kNameSeparator;         // "、"
extern const char* const kRestoreSucceededText;  // "恢复成功！"
extern const char* const kRestoreFailedText;     // "恢复失败！"
extern const char* const kLineBreak;             // "\r\n"

// Click on the save button: check the boxes, copy the key as it is (CopyKeyBeforeChange), then
// write all six values and say how it went. Without the copy nothing is written.
void SaveOemRecord(const FieldReader& read, RegistryStore& store, CopyFolder& copies, const MessageSink& show);

// Click on the restore button: copy the key as it is, then remove it with its values. Without
// the copy nothing is removed.
void RestoreOemRecord(RegistryStore& store, CopyFolder& copies, const MessageSink& show);

}  // namespace tessivar
