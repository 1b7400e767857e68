#pragma once
// The main window and its 27 controls as constant data. No Windows types here:
// the host tests read the same table that MainWindow::Create builds from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tessivar {

// Control names, in the order of the window definition's list (#1 first).
// That order is also the stacking order among siblings; creation runs the other way.
enum class Control : int {
  LinkText,
  AuthorLine,
  LogoFileDialog,
  ExitButton,
  BlogButton,
  RestoreButton,
  SaveButton,
  WebSiteHint,
  PhoneHint,
  HoursHint,
  ModelHint,
  BrandHint,
  LogoPreview,
  BrowseButton,
  LogoCaption,
  LogoPathBox,
  WebSiteCaption,
  WebSiteBox,
  PhoneCaption,
  PhoneBox,
  HoursCaption,
  HoursBox,
  ModelBox,
  ModelCaption,
  BrandBox,
  BrandCaption,
  OemGroup,
};

constexpr int kControlCount = 27;

enum class ControlKind { Label, EditBox, Button, GroupBox, PictureBox, FileDialog, LinkText };

// What a button's click runs.
enum class ClickHandler { None, SaveOemInformation, RestoreOemInformation, Browse, Blog, Exit };

enum class Parent { MainWindow, OemGroup, LogoPreview };

struct ControlDefinition {
  Control name;
  const char* nameText;  // the name as the window definition spells it (code page 936)
  ControlKind kind;
  Parent parent;
  int left, top, width, height;  // relative to the parent's client area
  bool visible;
  bool disabled;
  bool tabStop;
  bool readOnly;        // edit boxes
  bool clientEdge;      // edit boxes: sunken WS_EX_CLIENTEDGE border
  bool buttonFaceBack;  // edit boxes: background COLOR_BTNFACE instead of white
  const char* text;     // window text; "" for none
  ClickHandler click;
};

struct MainWindowDefinition {
  const char* caption;
  int storedLeft, storedTop;  // overridden by centring
  int width, height;          // outer size
};

extern const MainWindowDefinition kMainWindow;
extern const std::array<ControlDefinition, kControlCount> kControls;

// The table row of a control.
const ControlDefinition& Definition(Control c);

// Position of a control in the window definition's list, 0 for #1.
constexpr int TableIndex(Control c) { return static_cast<int>(c); }

// Controls are created in the table read upward: #27 first.
constexpr int CreationIndex(Control c) { return kControlCount - 1 - TableIndex(c); }
constexpr Control ControlAtCreation(int k) { return static_cast<Control>(kControlCount - 1 - k); }

// The child-window identifier that creation gives: 100 + 10 * creation index.
constexpr int ControlIdentifier(Control c) { return 100 + 10 * CreationIndex(c); }

// The control with that identifier; nothing when none has it.
std::optional<Control> ControlFromIdentifier(int id);

// The control that is the parent window; nothing when the parent is the main window.
std::optional<Control> ParentControl(Control c);

// Position of a control in the main window's client area (neither the group box nor the logo preview has a
// border outside its client area).
struct Point {
  int x, y;
};
Point PositionInMainWindow(Control c);

// The label before an edit box that says what goes in it (电脑品牌： for the brand box); nothing
// for the author line and for any other control.
std::optional<Control> CaptionLabelOf(Control box);

// Stacking: the sibling directly above c (the nearest lower # with the same parent);
// nothing when c goes to the top.
std::optional<Control> SiblingAbove(Control c);

}  // namespace tessivar
