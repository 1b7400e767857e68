#include "shell/click_handlers.h"

namespace tessivar {

void OnBlogClicked() {}

}  // namespace tessivar
