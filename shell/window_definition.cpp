#include "shell/window_definition.h"

namespace tessivar {

const MainWindowDefinition kMainWindow = {"Tessivar v1.01", 50, 50, 452, 405};

namespace {
using K = ControlKind;
using P = Parent;
using H = ClickHandler;
constexpr bool Y = true;
constexpr bool N = false;
}  // namespace

// clang-format off
const std::array<ControlDefinition, kControlCount> kControls = {{
  // name                  text of the name  kind    parent          left top  w    h   vis dis tab ro edge face text                                  click
  {Control::LinkText,       "超级链接框",      K::LinkText,  P::MainWindow,  8,   360, 64,  16,  Y, N, N, N, N, N, "Pumbrick博客",                        H::None},
  {Control::AuthorLine,     "编辑框7",       K::EditBox,   P::MainWindow,  352, 360, 88,  16,  Y, Y, Y, N, N, Y, "软件作者：Orlemon",                   H::None},
  {Control::LogoFileDialog, "通用对话框",      K::FileDialog, P::LogoPreview, 128, 8,   32,  32,  N, N, N, N, N, N, "",                                    H::None},
  {Control::ExitButton,     "按钮4",        K::Button,    P::OemGroup,    256, 304, 168, 32,  Y, N, Y, N, N, N, "退出程序",                            H::Exit},
  {Control::BlogButton,     "按钮3",        K::Button,    P::OemGroup,    256, 264, 168, 32,  Y, N, Y, N, N, N, "Pumbrick博客",                        H::Blog},
  {Control::RestoreButton,  "按钮2",        K::Button,    P::OemGroup,    256, 224, 168, 32,  Y, N, Y, N, N, N, "恢复原始",                            H::RestoreOemInformation},
  {Control::SaveButton,     "按钮",         K::Button,    P::OemGroup,    256, 184, 168, 32,  Y, N, Y, N, N, N, "确认修改",                            H::SaveOemInformation},
  {Control::WebSiteHint,    "标签11",       K::Label,     P::OemGroup,    248, 144, 176, 24,  Y, N, N, N, N, N, "例：www.dell.com.cn",                 H::None},
  {Control::PhoneHint,      "标签10",       K::Label,     P::OemGroup,    248, 112, 120, 24,  Y, N, N, N, N, N, "例：800-858-2060",                    H::None},
  {Control::HoursHint,      "标签9",        K::Label,     P::OemGroup,    248, 80,  176, 24,  Y, N, N, N, N, N, "例：周一至周五 8点30至17点30",        H::None},
  {Control::ModelHint,      "标签8",        K::Label,     P::OemGroup,    248, 48,  120, 24,  Y, N, N, N, N, N, "例：Inspiron 1420",                   H::None},
  {Control::BrandHint,      "标签7",        K::Label,     P::OemGroup,    248, 16,  120, 24,  Y, N, N, N, N, N, "例：DELL(戴尔)",                      H::None},
  {Control::LogoPreview,    "图片框1",       K::PictureBox, P::OemGroup,    80,  208, 160, 121, Y, N, N, N, N, N, "",                                    H::None},
  {Control::BrowseButton,   "按钮1",        K::Button,    P::OemGroup,    200, 176, 40,  24,  Y, N, Y, N, N, N, "....",                                H::Browse},
  {Control::LogoCaption,    "标签6",        K::Label,     P::OemGroup,    8,   176, 64,  24,  Y, N, N, N, N, N, "OEMLOGO：",                           H::None},
  {Control::LogoPathBox,    "编辑框6",       K::EditBox,   P::OemGroup,    80,  176, 160, 24,  Y, N, Y, Y, Y, N, "",                                    H::None},
  {Control::WebSiteCaption, "标签5",        K::Label,     P::OemGroup,    8,   144, 64,  24,  Y, N, N, N, N, N, "官方网站：",                          H::None},
  {Control::WebSiteBox,     "编辑框5",       K::EditBox,   P::OemGroup,    80,  144, 160, 24,  Y, N, Y, N, Y, N, "",                                    H::None},
  {Control::PhoneCaption,   "标签4",        K::Label,     P::OemGroup,    8,   112, 64,  24,  Y, N, N, N, N, N, "客服电话：",                          H::None},
  {Control::PhoneBox,       "编辑框4",       K::EditBox,   P::OemGroup,    80,  112, 160, 24,  Y, N, Y, N, Y, N, "",                                    H::None},
  {Control::HoursCaption,   "标签3",        K::Label,     P::OemGroup,    8,   80,  64,  24,  Y, N, N, N, N, N, "客服时间：",                          H::None},
  {Control::HoursBox,       "编辑框3",       K::EditBox,   P::OemGroup,    80,  80,  160, 24,  Y, N, Y, N, Y, N, "",                                    H::None},
  {Control::ModelBox,       "编辑框2",       K::EditBox,   P::OemGroup,    80,  48,  160, 24,  Y, N, Y, N, Y, N, "",                                    H::None},
  {Control::ModelCaption,   "标签2",        K::Label,     P::OemGroup,    8,   48,  64,  24,  Y, N, N, N, N, N, "电脑型号：",                          H::None},
  {Control::BrandBox,       "编辑框1",       K::EditBox,   P::OemGroup,    80,  16,  160, 24,  Y, N, Y, N, Y, N, "",                                    H::None},
  {Control::BrandCaption,   "标签1",        K::Label,     P::OemGroup,    8,   16,  64,  24,  Y, N, N, N, N, N, "电脑品牌：",                          H::None},
  {Control::OemGroup,       "分组框1",       K::GroupBox,  P::MainWindow,  8,   8,   432, 344, Y, N, N, N, N, N, "自定义信息(OEMLGO)：",                H::None},
}};
// clang-format on

const ControlDefinition& Definition(Control c) { return kControls[static_cast<size_t>(TableIndex(c))]; }

std::optional<Control> ControlFromIdentifier(int id) {
  if (id < 100 || (id - 100) % 10 != 0) return std::nullopt;
  const int k = (id - 100) / 10;
  if (k >= kControlCount) return std::nullopt;
  return ControlAtCreation(k);
}

std::optional<Control> ParentControl(Control c) {
  switch (Definition(c).parent) {
    case Parent::MainWindow:
      return std::nullopt;
    case Parent::OemGroup:
      return Control::OemGroup;
    case Parent::LogoPreview:
      return Control::LogoPreview;
  }
  return std::nullopt;
}

Point PositionInMainWindow(Control c) {
  Point p{Definition(c).left, Definition(c).top};
  for (auto parent = ParentControl(c); parent; parent = ParentControl(*parent)) {
    p.x += Definition(*parent).left;
    p.y += Definition(*parent).top;
  }
  return p;
}

std::optional<Control> CaptionLabelOf(Control box) {
  switch (box) {
    case Control::BrandBox:
      return Control::BrandCaption;
    case Control::ModelBox:
      return Control::ModelCaption;
    case Control::HoursBox:
      return Control::HoursCaption;
    case Control::PhoneBox:
      return Control::PhoneCaption;
    case Control::WebSiteBox:
      return Control::WebSiteCaption;
    case Control::LogoPathBox:
      return Control::LogoCaption;
    default:
      return std::nullopt;
  }
}

std::optional<Control> SiblingAbove(Control c) {
  const Parent parent = Definition(c).parent;
  for (int i = TableIndex(c) - 1; i >= 0; --i) {
    if (kControls[static_cast<size_t>(i)].parent == parent) return kControls[static_cast<size_t>(i)].name;
  }
  return std::nullopt;
}

}  // namespace tessivar
