// CProgress: the not-shown state, Show's settings on the real progress bar, stepping, Cancel and
// the resource module, on real windows.
#include "dialogs/cprogress.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include "framework/resource_module.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/cstring_print.h"
#include "tests/support/resource_module_guard.h"
#include "win32_resources/resource_ids.h"

namespace {

// Each test builds a progress dialog on the stack, shows it as a real window and checks two things
// together: what Update answers and what the window and its bar then report. Update answers 1
// while work may go on and 0 once a Cancel has been handled. A Cancel is posted by DeliverCancel
// and takes effect only when PumpMessages runs, so the tests keep the order Show, deliver, pump,
// Update. Remove destroys the window but leaves the object usable for another Show.
CString Caption(const CProgress& progress) { return progress.GetWindowText(); }

// IsWindowVisible also looks at the parents, so the button counts as visible only while the dialog
// itself is shown. A missing button gives false.
bool CancelVisible(const CProgress& progress) {
  HWND cancel = GetDlgItem(progress.m_hWnd, IDCANCEL);
  return cancel && IsWindowVisible(cancel);
}

// A CProgress whose window is gone before creation ends, as when the window cannot be created.
class UncreatableProgress : public CProgress {
 public:
  using CProgress::CProgress;
  // Tells a window that was created and then lost from a template that was never found; both leave
  // m_hWnd null.
  int initCalls = 0;

 protected:
  BOOL OnInitDialog() override {
    ++initCalls;
    // The window goes away while creation is still running, so Show has to cope with a null m_hWnd
    // afterwards. FALSE keeps the dialog manager from setting a default focus.
    DestroyWindow();
    return FALSE;
  }
};

class CProgressTest : public ::testing::Test {
 protected:
  ResourceModuleGuard m_resources;
};

TEST_F(CProgressTest, NotShownAnswersOneKeepsTheLabelAndRemoveDoesNothing) {
  CProgress withParent(nullptr);
  CProgress withValues(L"first", 0, 10, 1);
  struct Row {
    const char* what;
    CProgress* progress;
  } rows[] = {
      {"parent-window construction", &withParent},
      {"label, range and Cancel choice", &withValues},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CProgress& progress = *row.progress;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(1, progress.Update()) << "step " << i;
    EXPECT_EQ(1, progress.Update(5));
    progress.SetLabel(L"second");
    // Two labels in a row show that the later one replaces the earlier one while there is no
    // window to carry either.
    progress.SetLabel(L"last label");
    progress.Remove();
    EXPECT_EQ(nullptr, progress.m_hWnd) << "Remove creates nothing";
    EXPECT_EQ(nullptr, progress.GetControl().m_hWnd) << "no bar without a window";
    EXPECT_EQ(1, progress.Update());

    progress.Show();
    ASSERT_NE(nullptr, progress.m_hWnd);
    EXPECT_STREQ(L"last label", Caption(progress)) << "the last label given while not shown";
    // Four plain steps and one Update(5) came before Show. If any of them had been remembered, the
    // bar would not start at 0.
    EXPECT_EQ(0, progress.GetControl().GetPos()) << "updates while not shown moved nothing";
    progress.Remove();
  }
}

TEST_F(CProgressTest, ShowAppliesCaptionRangeStepAndCancelChoice) {
  struct Row {
    const char* what;
    const wchar_t* label;
    int lower, upper, allowCancel;
    // Each bound keeps only its low 16 bits: 70000 - 65536 = 4464, and 65536 + 3 and 65536 + 40
    // become 3 and 40.
    int shownLower, shownUpper;  // the range the bar reports
    bool cancelVisible;
  } rows[] = {
      {"plain range, Cancel kept", L"Loading plug-ins", 0, 12, 1, 0, 12, true},
      {"upper bound cut to 16 bits", L"Loading", 0, 70000, 1, 0, 4464, true},
      {"both bounds cut to 16 bits", L"Loading", 65536 + 3, 65536 + 40, 1, 3, 40, true},
      {"Cancel choice 0 hides Cancel", L"No way out", 2, 9, 0, 2, 9, false},
      {"any non-zero Cancel choice keeps it", L"x", 0, 5, 7, 0, 5, true},
      {"empty label, empty caption", L"", 0, 1, 1, 0, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CProgress progress(row.label, row.lower, row.upper, row.allowCancel);
    progress.Show();
    ASSERT_NE(nullptr, progress.m_hWnd);
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_STREQ(row.label, Caption(progress)) << "the template's caption is replaced";
    // -99 lies outside every expected range, so a GetRange that wrote nothing would fail the
    // checks.
    int lower = -99, upper = -99;
    progress.GetControl().GetRange(lower, upper);
    EXPECT_EQ(row.shownLower, lower);
    EXPECT_EQ(row.shownUpper, upper);
    // The position is read first instead of taken as 0, because some ranges start at 2 or 3. Every
    // row leaves room for one step, as a bar stepped past its upper bound wraps round.
    int before = progress.GetControl().GetPos();
    EXPECT_EQ(1, progress.Update());
    EXPECT_EQ(before + 1, progress.GetControl().GetPos()) << "the step is 1";
    EXPECT_EQ(row.cancelVisible, CancelVisible(progress));
  }
}

TEST_F(CProgressTest, ParentWindowConstructionShowsAPercentBarWithCancel) {
  CProgress progress(nullptr);
  progress.Show();
  ASSERT_NE(nullptr, progress.m_hWnd);
  // This constructor takes no label, and the empty one must still replace the caption from the
  // template.
  EXPECT_STREQ(L"", Caption(progress));
  int lower = -99, upper = -99;
  progress.GetControl().GetRange(lower, upper);
  EXPECT_EQ(0, lower);
  EXPECT_EQ(100, upper);
  EXPECT_TRUE(CancelVisible(progress));
}

TEST_F(CProgressTest, RangeChangedThroughTheControlIsFilledByTwelveUpdates) {
  CProgress progress(L"Loading", 0, 1, 1);
  progress.Show();
  ASSERT_NE(nullptr, progress.m_hWnd);
  // The bar starts with the range 0 to 1, so it can follow twelve steps only if the new range
  // really reached the control.
  progress.GetControl().SetRange(0, 12);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(1, progress.Update()) << "update " << i;
    EXPECT_EQ(i, progress.GetControl().GetPos()) << "after update " << i;
  }
  int lower = -1, upper = -1;
  progress.GetControl().GetRange(lower, upper);
  EXPECT_EQ(upper, progress.GetControl().GetPos()) << "the bar is full";

  // The bar stands at 12 and goes back to 4, which shows that the argument is a position and not
  // an amount to add.
  EXPECT_EQ(1, progress.Update(4));
  EXPECT_EQ(4, progress.GetControl().GetPos()) << "Update(pos) moves the bar there";
}

TEST_F(CProgressTest, SetLabelOnAShownDialogChangesTheCaptionAtOnce) {
  CProgress progress(L"Loading plug-ins", 0, 3, 1);
  progress.Show();
  ASSERT_NE(nullptr, progress.m_hWnd);
  progress.SetLabel(L"Loading cores");
  EXPECT_STREQ(L"Loading cores", Caption(progress)) << "without a message loop in between";
  progress.SetLabel(L"");
  EXPECT_STREQ(L"", Caption(progress));
}

// How the user's Cancel reaches the dialog through the host's message loop.
enum class CancelBy { MouseClick, Command, EscapeKey };

// Everything is posted, so nothing happens before the queue is pumped. The three ways enter at
// different points: the click goes through the button, which then notifies the dialog, the command
// goes straight to the dialog, and the key depends on IsDialogMessageW.
void DeliverCancel(HWND dialog, CancelBy how) {
  HWND button = GetDlgItem(dialog, IDCANCEL);
  switch (how) {
    case CancelBy::MouseClick:
      // The point is in the button's client coordinates. Press and release must both fall inside
      // the button to make a click.
      PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      break;
    case CancelBy::Command:
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
      break;
    case CancelBy::EscapeKey:
      // Only IsDialogMessageW turns Escape into the IDCANCEL command. Dispatched plainly, the key
      // would end at the button without effect.
      PostMessageW(button, WM_KEYDOWN, VK_ESCAPE, 0);
      break;
  }
}

TEST_F(CProgressTest, AfterCancelEveryUpdateAnswersZeroUntilTheNextShow) {
  struct Row {
    const char* what;
    CancelBy how;
  } rows[] = {
      {"mouse click on Cancel", CancelBy::MouseClick},
      {"Cancel command", CancelBy::Command},
      {"Escape key", CancelBy::EscapeKey},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CProgress progress(L"Loading", 0, 10, 1);
    progress.Show();
    ASSERT_NE(nullptr, progress.m_hWnd);
    // Messages left over from Show are delivered first, so that the changes seen after the second
    // pump come from the Cancel.
    PumpMessages(progress.m_hWnd);
    DeliverCancel(progress.m_hWnd, row.how);
    EXPECT_EQ(1, progress.Update()) << "Update itself delivers no messages";
    PumpMessages(progress.m_hWnd);

    EXPECT_EQ(0, progress.Update());
    // The form with a position must report the Cancel as well, since a caller may use either.
    EXPECT_EQ(0, progress.Update(7));
    EXPECT_EQ(0, progress.Update());
    ASSERT_NE(nullptr, progress.m_hWnd) << "Cancel does not destroy the window";
    EXPECT_FALSE(progress.IsWindowVisible()) << "Cancel ends the dialog";
    progress.Remove();
    EXPECT_EQ(nullptr, progress.m_hWnd);
    EXPECT_EQ(0, progress.Update()) << "Remove does not forget the Cancel";

    progress.Show();
    ASSERT_NE(nullptr, progress.m_hWnd) << "usable again after Remove";
    EXPECT_EQ(1, progress.Update()) << "Show forgets the Cancel";
    EXPECT_TRUE(progress.IsWindowVisible());
  }
}

// A progress dialog whose Cancel choice a subclass changes between two Shows.
class AdjustableProgress : public CProgress {
 public:
  using CProgress::CProgress;
  // Changes only the stored choice; the test calls Show after it to bring the button in line.
  void AllowCancel(int allow) { m_allowCancel = allow; }
};

TEST_F(CProgressTest, SecondShowReusesTheWindowAndForgetsTheCancel) {
  AdjustableProgress progress(L"Loading", 0, 10, 0);
  progress.Show();
  HWND first = progress.m_hWnd;
  ASSERT_NE(nullptr, first);
  // Sent, not posted, so the Cancel is handled before the next line without a pump. It counts even
  // though this dialog hides its Cancel button.
  progress.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  ASSERT_EQ(0, progress.Update());

  // The window is hidden but still exists here, so the label has to reach a caption that the next
  // Show displays.
  progress.SetLabel(L"Again");
  progress.Show();
  EXPECT_EQ(first, progress.m_hWnd) << "no second window";
  EXPECT_TRUE(progress.IsWindowVisible()) << "shown again after Cancel hid it";
  EXPECT_EQ(1, progress.Update());
  EXPECT_STREQ(L"Again", Caption(progress));
  EXPECT_FALSE(CancelVisible(progress));

  // Cancel allowed again: the same window offers it again.
  progress.AllowCancel(1);
  progress.Show();
  EXPECT_EQ(first, progress.m_hWnd);
  EXPECT_TRUE(CancelVisible(progress));
  progress.AllowCancel(0);
  progress.Show();
  EXPECT_FALSE(CancelVisible(progress)) << "and hides it again";
}

TEST_F(CProgressTest, ShowWithoutAWindowStaysInTheNotShownState) {
  HINSTANCE host = GetModuleHandleW(nullptr);
  // A known module is selected first, which gives the check after the failed Show a definite value
  // to compare with.
  AfxSetResourceHandle(host);
  UncreatableProgress progress(L"Loading", 0, 10, 1);
  progress.Show();
  ASSERT_EQ(1, progress.initCalls) << "creation was attempted";
  EXPECT_EQ(nullptr, progress.m_hWnd);
  EXPECT_EQ(nullptr, progress.GetControl().m_hWnd);
  EXPECT_EQ(host, AfxGetResourceHandle()) << "the resource module is put back all the same";
  EXPECT_EQ(1, progress.Update());
  EXPECT_EQ(1, progress.Update(3));
  progress.SetLabel(L"still usable");
  progress.Remove();
  EXPECT_EQ(nullptr, progress.m_hWnd);
}

TEST_F(CProgressTest, RemoveDestroysTheWindowAndItsBar) {
  CProgress progress(L"Loading", 0, 10, 1);
  progress.Show();
  HWND window = progress.m_hWnd;
  // Both handles are copied before Remove, because the object forgets them and the system must
  // still be asked about the old window.
  HWND bar = progress.GetControl().m_hWnd;
  ASSERT_NE(nullptr, window);
  ASSERT_NE(nullptr, bar) << "Show binds the bar";
  EXPECT_EQ(GetDlgItem(window, IDC_ZQ_PROGRESS_BAR), bar);
  progress.Remove();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(nullptr, progress.m_hWnd);
  EXPECT_EQ(nullptr, progress.GetControl().m_hWnd);
  EXPECT_EQ(1, progress.Update());
  progress.SetLabel(L"after");
  EXPECT_EQ(nullptr, progress.m_hWnd) << "SetLabel does not bring the window back";
}

TEST_F(CProgressTest, DestroyingTheObjectDestroysItsWindow) {
  // Declared outside the inner block so that the handle outlives the object, whose destructor runs
  // at the closing brace.
  HWND window = nullptr;
  {
    CProgress progress(L"Loading", 0, 10, 1);
    progress.Show();
    window = progress.m_hWnd;
    ASSERT_NE(nullptr, window);
  }
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(CProgressTest, ShowUsesTheLibraryTemplateAndLeavesTheResourceModuleAsItFoundIt) {
  for (const HostSelection& host : HostSelections()) {
    SCOPED_TRACE(host.what);
    ASSERT_NE(nullptr, host.module);
    // The framework holds no templates, so a Show that searched only the selected module would
    // create no window in that round.
    AfxSetResourceHandle(host.module);
    CProgress progress(L"Loading", 0, 10, 1);
    progress.Show();
    EXPECT_EQ(host.module, AfxGetResourceHandle()) << "after Show";
    ASSERT_NE(nullptr, progress.m_hWnd);
    // The id alone proves nothing, since the host has look-alike templates under the same ids; the
    // window class tells them apart.
    EXPECT_TRUE(HasControl(progress.m_hWnd, IDC_ZQ_PROGRESS_BAR, PROGRESS_CLASSW))
        << "the library's template, not the host's look-alike";
    PumpMessages(progress.m_hWnd);
    DeliverCancel(progress.m_hWnd, CancelBy::Command);
    PumpMessages(progress.m_hWnd);
    EXPECT_EQ(0, progress.Update());
    progress.Remove();
    EXPECT_EQ(host.module, AfxGetResourceHandle()) << "after Cancel and Remove";
  }
}

}  // namespace
