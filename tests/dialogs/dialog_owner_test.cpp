// The progress and prompt dialogs of a host with a main window: owned by it and opened in its
// middle, not in the corner of the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/cprogress.h"
#include "dialogs/cprompt.h"
#include "framework/cwinapp.h"
#include "framework/cwnd.h"
#include "tests/support/modal_driver.h"
#include "tests/support/resource_module_guard.h"

namespace {

// The middle of a window's frame.
POINT Middle(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Where a dialog opened and who owned it.
struct Placement {
  HWND owner = nullptr;
  POINT middle = {-1, -1};
};

Placement PlacementOf(HWND dialog) { return {GetWindow(dialog, GW_OWNER), Middle(dialog)}; }

// A host's main window away from the corner of the screen, as the application's main window.
class HostWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    HWND window = CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 320,
                                  240, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    m_main.Attach(window);
    m_app.m_pMainWnd = &m_main;
  }
  void TearDown() override {
    m_app.m_pMainWnd = nullptr;
    m_main.DestroyWindow();
  }

  CWinApp m_app{L"Host"};
  CWnd m_main;
  ResourceModuleGuard m_resources;
};

TEST_F(HostWindowTest, ProgressAndPromptOpenOwnedByTheMainWindowInItsMiddle) {
  const POINT middle = Middle(m_main.m_hWnd);

  CProgress progress(L"Loading configuration...", 0, 1, 1);
  progress.Show();
  ASSERT_NE(nullptr, progress.m_hWnd);
  const Placement shownProgress = PlacementOf(progress.m_hWnd);
  progress.Remove();

  CPrompt prompt;
  Placement shownPrompt;
  ModalDriver driver([&](HWND dialog) {
    shownPrompt = PlacementOf(dialog);
    PressButton(dialog, IDOK);
  });
  EXPECT_EQ(IDOK, prompt.DoModal());
  EXPECT_TRUE(driver.Ran());

  struct Row {
    const char* what;
    Placement seen;
  } rows[] = {{"progress", shownProgress}, {"prompt", shownPrompt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(m_main.m_hWnd, row.seen.owner);
    EXPECT_NEAR(middle.x, row.seen.middle.x, 1);
    EXPECT_NEAR(middle.y, row.seen.middle.y, 1);
  }
}

}  // namespace
