#include "oeminfo/oem_operations.h"

#include <vector>

#include "base/message_box_rules.h"

namespace tessivar {

const char* const kFieldsIncompleteText = "需要填写完整！";
const char* const kSaveSucceededText = "设置成功！";
const char* const kSaveFailedText = "设置失败！";
const char* const kNotWrittenLabel = "未写入：";
const char* const kNameSeparator = "、";
const char* const kRestoreSucceededText = "恢复成功！";
const char* const kRestoreFailedText = "恢复失败！";
const char* const kLineBreak = "\r\n";

void SaveOemRecord(const FieldReader& read, RegistryStore& store, CopyFolder& copies, const MessageSink& show) {
  if (FirstEmptyField(read)) {
    show({kFieldsIncompleteText, kMbIconError, kMessageBoxTitle});
    return;
  }
  const KeyCopyResult copy = CopyKeyBeforeChange(store, copies);
  if (!copy.ok) {
    show({std::string(kSaveFailedText) + kLineBreak + copy.failure, kMbIconError, kMessageBoxTitle, copy.systemWords});
    return;
  }

  // A failed write does not stop the ones after it; every failure is reported.
  const FieldTexts texts = ReadFields(read);
  std::vector<const char*> unwritten;
  uint32_t firstError = 0;
  for (std::size_t i = 0; i < kOemRecord.size(); ++i) {
    const StoreResult r = store.WriteText(kOemKeyPath, kOemRecord[i].valueName, texts[i]);
    if (r.done()) continue;
    if (unwritten.empty()) firstError = r.error;
    unwritten.push_back(kOemRecord[i].valueName);
  }

  if (unwritten.empty()) {
    show({kSaveSucceededText, kMbIconInformation, kMessageBoxTitle});
    return;
  }
  std::string text = std::string(kSaveFailedText) + kLineBreak + kNotWrittenLabel;
  for (std::size_t i = 0; i < unwritten.size(); ++i) {
    if (i > 0) text += kNameSeparator;
    text += unwritten[i];
  }
  show({text, kMbIconError, kMessageBoxTitle, store.DescribeError(firstError)});
}

void RestoreOemRecord(RegistryStore& store, CopyFolder& copies, const MessageSink& show) {
  const KeyCopyResult copy = CopyKeyBeforeChange(store, copies);
  if (!copy.ok) {
    show({std::string(kRestoreFailedText) + kLineBreak + copy.failure, kMbIconError, kMessageBoxTitle,
          copy.systemWords});
    return;
  }
  // Nothing to remove counts as restored.
  const StoreResult r = store.DeleteKey(kOemKeyPath);
  if (r.status != StoreResult::Status::Failed) {
    show({kRestoreSucceededText, kMbIconInformation, kMessageBoxTitle});
    return;
  }
  show({kRestoreFailedText, kMbIconError, kMessageBoxTitle, store.DescribeError(r.error)});
}

}  // namespace tessivar
