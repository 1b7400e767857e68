#include "shell/click_handlers.h"

namespace tessivar {

void SaveOemInformation() {}
void RestoreOemInformation() {}

}  // namespace tessivar
