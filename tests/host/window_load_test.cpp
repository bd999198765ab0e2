// The editor's window at start: the whole load with its progress dialog over the window, what
// the tree shows of the model, the status bar, and a Cancel pressed while the load runs.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/cstring.h"
#include "host/gui/ui_controls.h"
#include "tests/host/window_fixture.h"
#include "tests/support/modal_driver.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"
#include "tree/my_root.h"

namespace {

// Looks through the direct children only and returns the first whose whole text matches, or null.
// Counts in a label are part of the match: "Resources" would not find "Resources (2)".
HTREEITEM ChildNamed(HWND tree, HTREEITEM item, const std::wstring& text) {
  for (HTREEITEM child = TreeView_GetChild(tree, item); child;
       child = TreeView_GetNextSibling(tree, child))
    if (TreeItemText(tree, child) == text) return child;
  return nullptr;
}

// While installed: at the progress bar's first step, notes who owns its dialog and clicks its
// Cancel button the way a click arrives, as a message posted to the button.
struct CancelAtFirstStep {
  // The hook procedure is a plain callback without a context argument, so its state is static and
  // only one instance may exist at a time.
  static HHOOK hook;
  static bool clicked;
  static HWND owner;

  CancelAtFirstStep() {
    // Cleared before the hook goes in, so nothing from an earlier use is taken for this one's
    // result.
    clicked = false;
    owner = nullptr;
    // This hook sees messages sent to windows of this thread before their procedures do, so the
    // progress bar must be stepped on the test's thread.
    hook = SetWindowsHookExW(WH_CALLWNDPROC, OnSent, nullptr, GetCurrentThreadId());
  }
  // Only the hook goes away; clicked and owner can still be read afterwards.
  ~CancelAtFirstStep() { UnhookWindowsHookEx(hook); }

  static LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The flag limits this to the first step, so later steps post no second click.
    if (code == HC_ACTION && sent->message == PBM_STEPIT && !clicked) {
      clicked = true;
      // GA_ROOT follows parents but not owners, so it stops at the dialog and does not run on to
      // the main window.
      HWND dialog = GetAncestor(sent->hwnd, GA_ROOT);
      owner = GetWindow(dialog, GW_OWNER);
      // Posted, not sent, so the current step finishes first and the click waits until the load
      // handles its queue.
      PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
  }
};
HHOOK CancelAtFirstStep::hook;
bool CancelAtFirstStep::clicked;
HWND CancelAtFirstStep::owner;

TEST_F(EditorWindowTest, TheTreeShowsTheNodeItsComponentsResourcesAndGroups) {
  OpenAndLoad();
  HWND tree = m_window.Tree().Window();
  HTREEITEM root = TreeView_GetRoot(tree);
  EXPECT_EQ(L"root", TreeItemText(tree, root));
  EXPECT_EQ(std::vector<std::wstring>{L"Realm Test realm"}, TreeChildTexts(tree, root));
  HTREEITEM realm = TreeView_GetChild(tree, root);
  // The next step takes the realm's first child as the node, which is only right if it is the sole
  // child.
  ASSERT_EQ(1u, TreeChildTexts(tree, realm).size());
  HTREEITEM node = TreeView_GetChild(tree, realm);
  EXPECT_EQ(L"Node " + std::wstring(static_cast<const wchar_t*>(gNodeName)), TreeItemText(tree, node));

  // The comparison covers order as well as content: five components, the unbound one included,
  // then the two headings.
  const std::vector<std::wstring> expected = {
      L"Scheduler",                  // a plug-in, bound to Varnel's General
      L"Lost plug-in (not bound)",   // its library does not exist
      L"Application Builder",        // the registered libraries
      L"General",
      L"Locale",
      L"Resources (2)",
      L"Resource groups",
  };
  EXPECT_EQ(expected, TreeChildTexts(tree, node));
  HTREEITEM resources = ChildNamed(tree, node, L"Resources (2)");
  EXPECT_EQ((std::vector<std::wstring>{L"First printer", L"Second printer"}),
            TreeChildTexts(tree, resources));
  HTREEITEM groups = ChildNamed(tree, node, L"Resource groups");
  EXPECT_EQ((std::vector<std::wstring>{L"Day", L"Week", L"Year"}), TreeChildTexts(tree, groups));
  EXPECT_EQ(std::vector<std::wstring>{L"Office (weekly)"},
            TreeChildTexts(tree, ChildNamed(tree, groups, L"Week")));
  EXPECT_EQ(std::vector<std::wstring>{L"Holidays (yearly)"},
            TreeChildTexts(tree, ChildNamed(tree, groups, L"Year")));

  // Each bound component shows its library's icon; the unbound one another image.
  auto imageOf = [&](const wchar_t* text) {
    TVITEMW query = {};
    query.mask = TVIF_IMAGE;
    query.hItem = ChildNamed(tree, node, text);
    // If the item were missing, iImage would stay 0 from the initialiser, which the first check on
    // Scheduler rejects.
    TreeView_GetItem(tree, &query);
    return query.iImage;
  };
  EXPECT_NE(0, imageOf(L"Scheduler")) << "image 0 is the blank one";
  EXPECT_EQ(imageOf(L"Scheduler"), imageOf(L"Locale")) << "one library, one icon";
  EXPECT_NE(imageOf(L"Scheduler"), imageOf(L"Lost plug-in (not bound)"));

  EXPECT_EQ(L"Node: " + std::wstring(static_cast<const wchar_t*>(gNodeName)),
            std::wstring(m_window.StatusText(MainWindow::kNodePart)));
  EXPECT_STREQ(L"Realm: Test realm", m_window.StatusText(MainWindow::kRealmPart));
  EXPECT_STREQ(L"Subsystem manager: running", m_window.StatusText(MainWindow::kSystemPart));
}

// Cancels one load, checks that the global model and the tree are empty, then loads again in the
// same window. Leftovers would show up as higher counts, for example two realms instead of one.
TEST_F(EditorWindowTest, CancelDuringTheLoadShowsNothingAndReloadLoadsTheNodeWhole) {
  {
    // The block removes the hook before Reload, so the second load runs unwatched.
    CancelAtFirstStep cancel;
    EXPECT_EQ(ModelLoad::kCancelled, m_window.Load());
    EXPECT_TRUE(CancelAtFirstStep::clicked) << "the load stepped its bar";
    EXPECT_EQ(m_window.m_hWnd, CancelAtFirstStep::owner) << "the progress dialog is the window's";
  }
  Pump();
  EXPECT_EQ(0u, TreeView_GetCount(m_window.Tree().Window())) << "nothing of a cancelled load shows";
  EXPECT_EQ(nullptr, gNode);
  EXPECT_EQ(0, Root.GetNumRealms());
  EXPECT_EQ(0, ResRoot.GetNumResGroups());
  EXPECT_STREQ(L"Load cancelled", m_window.StatusText(MainWindow::kMessagePart));

  m_window.Reload();
  Pump();
  // Must be an ASSERT, since the next line dereferences gNode.
  ASSERT_NE(nullptr, gNode);
  // Five counts the unbound plug-in too: Scheduler, Lost plug-in, Application Builder, General and
  // Locale.
  EXPECT_EQ(5, gNode->GetNumComponents());
  EXPECT_EQ(1, Root.GetNumRealms()) << "the cancelled load left nothing behind";
  EXPECT_EQ(3, ResRoot.GetNumResGroups());
  // Find answers -1 when the text is absent, so this checks only that part of the message and
  // leaves the rest free.
  EXPECT_NE(-1, m_window.StatusText(MainWindow::kMessagePart).Find(L"Loaded 5 components"));
}

TEST_F(EditorWindowTest, TheComponentsSettingsDialogOpensOwnedByTheWindow) {
  OpenAndLoad();
  CString name(L"General");
  Select(TreeItem::kComponent, gNode->FindComponent(&name));
  HWND owner = nullptr;
  CString caption;
  // Has to exist before the click, because the dialog is modal and the test's own code waits until
  // it closes. The callback notes owner and caption while the dialog is still there, then cancels
  // it.
  ModalDriver driver([&](HWND dialog) {
    owner = GetWindow(dialog, GW_OWNER);
    caption = WindowText(dialog);
    PressButton(dialog, IDCANCEL);
  });
  // Sent, so the call returns only after the button's handler, and with it the dialog, has
  // finished; the checks below can follow without Pump.
  SendMessageW(Control(ComponentPane::kSettingsId), BM_CLICK, 0, 0);
  // Shows that the callback was reached; otherwise owner and caption would still hold their
  // initial values.
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(m_window.m_hWnd, owner);
  EXPECT_STREQ(L"General settings", caption);
  EXPECT_STREQ(L"The settings dialog was left without storing anything.",
               WindowText(Control(ComponentPane::kAnswerId)));
}

}  // namespace
