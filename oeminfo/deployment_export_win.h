#pragma once
// The system menu's export commands.

namespace tessivar {

void ExportRegFile();     // 导出注册表文件(&E)...
void ExportAnswerFile();  // 导出应答文件(&U)...

}  // namespace tessivar
