#include "shell/click_handlers.h"

namespace tessivar {

void OnBrowseClicked() {}

}  // namespace tessivar
