// The library's dialog templates 140, 158 and 170: their compiled bytes, and the dialogs they
// give when opened through the extension-module chain from the host.
#include <gtest/gtest.h>

#include <vector>

#include "framework/cdialog.h"
#include "framework/cprogressctrl.h"
#include "tests/win32_resources/dialog_template.h"
#include "tests/win32_resources/zenquil_resources.h"
#include "win32_resources/resource_ids.h"

namespace {

// Checks the templates in two forms: as stored bytes, decoded by ReadDialogTemplate and compared
// field by field with kDialogs, and as live windows made by CDialog::Create while the test
// executable is the current resource module. A third test attaches a CProgressCtrl to the bar
// inside the progress dialog and exercises its range. The tests rest on the fixture, which loads
// the library once for the suite and makes the host the resource module for each test.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

struct ExpectedItem {
  // A control with no identifier of its own carries 0xFFFF, which is -1 cut to the 16 bits of a
  // WORD.
  WORD id;
  const wchar_t* className;
  const wchar_t* text;
  short x, y, cx, cy;
  DWORD style;
};

struct ExpectedDialog {
  UINT id;
  DWORD style;
  // The size only: the test does not compare the position that the template stores.
  short cx, cy;
  const wchar_t* caption;
  // In template order, since the test pairs these entries with the parsed controls by index.
  std::vector<ExpectedItem> items;
};

const ExpectedDialog kDialogs[] = {
    // The prompt: no caption bar; Cancel hidden until the dialog asks for it.
    {IDD_ZQ_PROMPT, WS_POPUP | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT, 315, 90, L"",
     {{IDC_ZQ_PROMPT_EDIT, L"Edit", L"", 7, 22, 236, 14,
       kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
      {IDOK, L"Button", L"OK", 258, 7, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {IDC_ZQ_PROMPT_TEXT, L"Static", L"", 7, 7, 238, 8, kChild | WS_GROUP | SS_LEFT},
      {IDCANCEL, L"Button", L"Cancel", 258, 26, 50, 14, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON}}},
    // The error dialog that nothing opens.
    {IDD_ZQ_ERROR, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 269, 87, L"Error",
     {{IDOK, L"Button", L"OK", 212, 66, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {0xFFFF, L"Static", L"An error occured during program execution:", 7, 7, 137, 8,
       kChild | WS_GROUP | SS_LEFT},
      {IDC_ZQ_ERROR_TEXT, L"Static", L"", 7, 18, 255, 30, kChild | WS_GROUP | SS_LEFT}}},
    // The progress dialog: not visible at creation.
    {IDD_ZQ_PROGRESS, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 186, 55, L"Progress...",
     {{IDCANCEL, L"Button", L"Cancel", 129, 34, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
      {IDC_ZQ_PROGRESS_BAR, L"msctls_progress32", L"Progress1", 7, 14, 172, 14,
       kChild | WS_BORDER}}},
};

TEST_F(ZenquilResources, DialogTemplatesHoldTheirStylesAndControls) {
  for (const ExpectedDialog& expected : kDialogs) {
    SCOPED_TRACE(testing::Message() << "dialog " << expected.id);
    std::string bytes = ResourceBytes(RT_DIALOG, MAKEINTRESOURCEW(expected.id));
    ASSERT_FALSE(bytes.empty()) << "an English (United States) template";
    DialogTemplate actual;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), static_cast<DWORD>(bytes.size()), &actual));
    // The XOR in the message leaves just the style bits that differ, in hex.
    EXPECT_EQ(expected.style, actual.style) << std::hex << (expected.style ^ actual.style);
    EXPECT_EQ(0u, actual.exStyle);
    EXPECT_EQ(expected.cx, actual.cx);
    EXPECT_EQ(expected.cy, actual.cy);
    EXPECT_EQ(expected.caption, actual.caption);
    // Point size and font are parsed only under DS_SETFONT, which each style in kDialogs includes;
    // without it they would stay 0 and empty.
    EXPECT_EQ(8, actual.pointSize);
    EXPECT_EQ(L"MS Sans Serif", actual.font);
    // Fatal on a mismatch, because the loop below indexes actual.items up to the expected count.
    ASSERT_EQ(expected.items.size(), actual.items.size());
    for (size_t i = 0; i < expected.items.size(); ++i) {
      const ExpectedItem& want = expected.items[i];
      const DialogItem& got = actual.items[i];
      SCOPED_TRACE(testing::Message() << "control " << i + 1 << " (id " << want.id << ")");
      EXPECT_EQ(want.id, got.id);
      // Class names compare without regard to case, as Windows looks them up; the resource
      // compiler stores custom class names in upper case.
      EXPECT_EQ(0, _wcsicmp(want.className, got.className.c_str())) << got.className;
      EXPECT_EQ(want.text, got.text);
      EXPECT_EQ(want.x, got.x);
      EXPECT_EQ(want.y, got.y);
      EXPECT_EQ(want.cx, got.cx);
      EXPECT_EQ(want.cy, got.cy);
      EXPECT_EQ(want.style, got.style) << std::hex << (want.style ^ got.style);
    }
  }
}

TEST_F(ZenquilResources, DialogsOpenWhileTheHostIsTheResourceModule) {
  struct Row {
    UINT id;
    const wchar_t* caption;
    int hiddenButton;   // a button created without WS_VISIBLE, or 0
    int visibleButton;  // a button created visible
  } rows[] = {
      {IDD_ZQ_PROMPT, L"", IDCANCEL, IDOK},
      {IDD_ZQ_ERROR, L"Error", 0, IDOK},
      {IDD_ZQ_PROGRESS, L"Progress...", 0, IDCANCEL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "dialog " << row.id);
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(row.id)) << "found through the extension-module chain";
    EXPECT_FALSE(dialog.IsWindowVisible()) << "none is visible at creation";
    EXPECT_STREQ(row.caption, dialog.GetWindowText());
    wchar_t className[32] = L"";
    GetClassNameW(dialog.m_hWnd, className, 32);
    EXPECT_STREQ(L"#32770", className) << "a standard dialog window";
    if (row.hiddenButton) {
      ASSERT_NE(nullptr, dialog.GetDlgItem(row.hiddenButton));
      // Reads the style bit instead of asking IsWindowVisible, which also reports false for a
      // visible child while its parent is hidden, as the dialog is here.
      EXPECT_EQ(0u, dialog.GetDlgItem(row.hiddenButton)->GetStyle() & WS_VISIBLE);
    }
    ASSERT_NE(nullptr, dialog.GetDlgItem(row.visibleButton));
    EXPECT_NE(0u, dialog.GetDlgItem(row.visibleButton)->GetStyle() & WS_VISIBLE);
    dialog.DestroyWindow();
  }
}

TEST_F(ZenquilResources, ProgressTemplateHoldsTheRealProgressBar) {
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_ZQ_PROGRESS));
  CProgressCtrl bar;
  ASSERT_TRUE(bar.Attach(::GetDlgItem(dialog.m_hWnd, IDC_ZQ_PROGRESS_BAR)));
  wchar_t className[32] = L"";
  GetClassNameW(bar.m_hWnd, className, 32);
  EXPECT_STREQ(L"msctls_progress32", className) << "the common controls' own class";
  // 70000 is 65536 + 4464, so a bound kept in 16 bits reads back as 4464.
  int upper = 70000;
  bar.SetRange(0, upper);
  // Both start at -1 so that a GetRange that wrote nothing would fail the two checks.
  int lower = -1, actualUpper = -1;
  bar.GetRange(lower, actualUpper);
  EXPECT_EQ(0, lower);
  EXPECT_EQ(4464, actualUpper) << "the bound is cut to 16 bits";
  // The dialog owns this window. bar is declared after dialog and so destroyed first; detaching
  // lets go of the handle before that.
  bar.Detach();
}

}  // namespace
