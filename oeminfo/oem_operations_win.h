#pragma once
// The clicks on 按钮 and 按钮2.

namespace tessivar {

void SaveOemInformation();
void RestoreOemInformation();

}  // namespace tessivar
