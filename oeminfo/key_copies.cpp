#include "oeminfo/key_copies.h"

#include <utility>

#include "oeminfo/key_copy_file.h"
#include "oeminfo/oem_record.h"

namespace tessivar {

const char* const kCopyFailedText = "未能先备份 OEMInformation 项原有的内容，注册表没有改动。";
const char* const kNameNotCopyableText = "项中有名称含换行符或空字符，.reg 文件无法原样保存它。";
const char* const kStringNotCopyableText = "项中有不以空字符结尾的字符串值，.reg 文件无法原样保存它。";
const char* const kLinkNotCopyableText = "项中有注册表链接，.reg 文件无法原样保存它。";

namespace {

constexpr uint32_t kErrorFileExists = 80, kErrorAlreadyExists = 183;
// Names tried when another program took the copy's name first, a millisecond later each.
constexpr int kCopyNameTries = 100;

// A key that a .reg file cannot give back as it is: the program's own reason.
KeyCopyResult Refused(const char* reason) { return {false, std::string(kCopyFailedText) + "\r\n" + reason, {}}; }

// An error of the registry or of the folder: the system's words for it.
KeyCopyResult Failed(std::string systemWords) { return {false, kCopyFailedText, std::move(systemWords)}; }

}  // namespace

KeyCopyResult CopyKeyBeforeChange(RegistryStore& store, CopyFolder& folder) {
  const KeyTreeRead read = store.ReadKeyTree(kOemKeyPath);
  if (read.result.status == StoreResult::Status::Absent) return {};
  if (read.result.status == StoreResult::Status::Failed) return Failed(store.DescribeError(read.result.error));

  const KeyCopyFile file = BuildKeyCopyFile(kOemKeyPath, read.tree);
  switch (file.refusal) {
    case KeyCopyFile::Refusal::None:
      break;
    case KeyCopyFile::Refusal::LineBreakInName:
      return Refused(kNameNotCopyableText);
    case KeyCopyFile::Refusal::UnterminatedString:
      return Refused(kStringNotCopyableText);
    case KeyCopyFile::Refusal::Link:
      return Refused(kLinkNotCopyableText);
  }

  uint32_t error = folder.Open();
  std::vector<std::string> names;
  if (error == 0) error = folder.List(&names);
  if (error != 0) return Failed(folder.DescribeError(error));

  CopyName copy = NextCopy(names, folder.Now());
  std::string name;
  error = kErrorAlreadyExists;
  for (int i = 0; i < kCopyNameTries && (error == kErrorAlreadyExists || error == kErrorFileExists); ++i, ++copy.time) {
    name = CopyFileName(copy);
    error = folder.WriteNew(name, file.bytes);
  }
  if (error != 0) return Failed(folder.DescribeError(error));

  // Too many copies only take room: one that cannot be deleted stays.
  names.push_back(name);
  for (const std::string& doomed : CopiesToDelete(names)) folder.Delete(doomed);
  return {};
}

}  // namespace tessivar
