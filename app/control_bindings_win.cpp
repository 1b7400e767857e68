#include "app/control_bindings_win.h"

#include <iterator>

#include "logo/browse_win.h"
#include "logo/file_dialog_control_win.h"
#include "logo/picture_box_win.h"
#include "oeminfo/oem_operations_win.h"
#include "shell/main_window_win.h"
#include "weblink/blog_win.h"
#include "weblink/hyperlinker_win.h"

namespace tessivar {
namespace {

const ControlKindBinding kControlKinds[] = {
    {ControlKind::PictureBox, RegisterPictureBoxClass, CreatePictureBox},                // 图片框1
    {ControlKind::FileDialog, RegisterFileDialogControlClass, CreateFileDialogControl},  // 通用对话框
    {ControlKind::LinkText, RegisterHyperLinkerClass, CreateHyperLinker},                // 超级链接框
};

const ClickBinding kClicks[] = {
    {ClickHandler::SaveOemInformation, SaveOemInformation},        // 按钮
    {ClickHandler::RestoreOemInformation, RestoreOemInformation},  // 按钮2
    {ClickHandler::Browse, OnBrowseClicked},                       // 按钮1
    {ClickHandler::Blog, OnBlogClicked},                           // 按钮3
    {ClickHandler::Exit, OnExitClicked},                           // 按钮4
};

}  // namespace

const MainWindowBindings kMainWindowBindings = {kControlKinds, std::size(kControlKinds), kClicks, std::size(kClicks)};

}  // namespace tessivar
