// CDialog: modeless and modal runs from a template, data exchange, and the IDOK/IDCANCEL routing.
#include "framework/cdialog.h"

#include <gtest/gtest.h>

#include "framework/cwinapp.h"
#include "framework/resource_module.h"
#include "tests/framework/form_dialog.h"
#include "tests/support/modal_driver.h"

namespace {

// The tests run FormDialog in both ways a dialog can live and follow its data: members go into the
// controls on creation and come back only on OK. Modeless tests call Create and then press buttons
// directly. Modal tests set up a ModalDriver before DoModal, because that call blocks until the
// dialog ends; the callback records what it sees in local variables, which are checked afterwards.
// Owner tests depend on which window is active or is the application's main window when the dialog
// opens.
TEST(CDialogModeless, ExchangesTextAndRoutesOkAndCancel) {
  FormDialog dialog;
  dialog.m_name = L"initial";
  ASSERT_TRUE(dialog.Create(IDD_TEST_FORM));
  ASSERT_NE(nullptr, dialog.m_hWnd);
  EXPECT_EQ(1, dialog.initCalls);
  EXPECT_STREQ(L"initial", ControlText(dialog.m_hWnd, IDC_TEST_NAME)) << "members into controls";
  EXPECT_TRUE(dialog.IsWindowVisible()) << "the template says visible";
  EXPECT_FALSE(dialog.Create(IDD_TEST_FORM)) << "a second window for the same object";

  SetDlgItemTextW(dialog.m_hWnd, IDC_TEST_NAME, L"typed");
  // WM_COMMAND carries the id in the low word and the notification code in the high word. Only the
  // code differs from a real OK here, so a dialog that looked at the id alone would close.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, EN_CHANGE), 0);
  EXPECT_EQ(0, dialog.okCalls) << "a notification carrying id 1 is not the OK command";
  PressButton(dialog.m_hWnd, IDOK);
  EXPECT_EQ(1, dialog.okCalls);
  EXPECT_STREQ(L"typed", dialog.m_name) << "OK brings the controls into the members";
  EXPECT_EQ(IDOK, dialog.GetResult());
  EXPECT_TRUE(IsWindow(dialog.m_hWnd)) << "a modeless dialog survives EndDialog";
  EXPECT_FALSE(dialog.IsWindowVisible());

  // The OK above hid the window without destroying it, so the same window serves for the Cancel
  // round.
  dialog.ShowWindow(SW_SHOW);
  SetDlgItemTextW(dialog.m_hWnd, IDC_TEST_NAME, L"discarded");
  PressButton(dialog.m_hWnd, IDCANCEL);
  EXPECT_EQ(1, dialog.cancelCalls);
  EXPECT_EQ(1, dialog.okCalls);
  EXPECT_STREQ(L"typed", dialog.m_name) << "Cancel leaves the members alone";
  EXPECT_EQ(IDCANCEL, dialog.GetResult());
  EXPECT_FALSE(dialog.IsWindowVisible());

  // DestroyWindow clears m_hWnd, so the handle is kept to ask the system about the window itself.
  HWND window = dialog.m_hWnd;
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_EQ(nullptr, dialog.m_hWnd);
  EXPECT_FALSE(IsWindow(window));
}

TEST(CDialogModeless, GetDlgItemWrappersStayValid) {
  FormDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_TEST_FORM));
  CWnd* edit = dialog.GetDlgItem(IDC_TEST_NAME);
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ(edit, dialog.GetDlgItem(IDC_TEST_NAME)) << "one wrapper per control";
  EXPECT_EQ(IDC_TEST_NAME, edit->GetDlgCtrlID());
  edit->SetWindowText(L"via wrapper");
  EXPECT_STREQ(L"via wrapper", dialog.GetDlgItem(IDC_TEST_NAME)->GetWindowText());
  // An id without a control gives null and not an empty wrapper, so callers have to check before
  // using the result.
  EXPECT_EQ(nullptr, dialog.GetDlgItem(4242));
  dialog.GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
  EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());
}

TEST(CDialogTemplate, IsFoundThroughTheCurrentModuleOrTheExtensionChain) {
  HINSTANCE exe = GetModuleHandleW(nullptr);
  ResourceModuleScope framework(GetModuleHandleW(L"zqframework.dll"));  // holds no templates
  FormDialog dialog;
  EXPECT_FALSE(dialog.Create(IDD_TEST_FORM)) << "neither the current module nor the chain";
  EXPECT_EQ(nullptr, dialog.m_hWnd);
  // -1 tells a dialog that could not be opened from one that ended with a button's id.
  EXPECT_EQ(-1, dialog.DoModal());
  EXPECT_EQ(0, dialog.initCalls);

  // The framework is still the current module, so only the extension chain can lead to the
  // template now.
  AfxAddExtensionModule(exe);
  EXPECT_TRUE(dialog.Create(IDD_TEST_FORM)) << "found in an extension module";
  AfxRemoveExtensionModule(exe);
  dialog.DestroyWindow();

  AfxSetResourceHandle(exe);
  // The executable does hold the form template, so this failure comes from the id and not from the
  // module searched.
  FormDialog missing;
  EXPECT_FALSE(missing.Create(IDD_TEST_MISSING));
}

TEST(CDialogModal, DoModalReturnsTheResultOfEndDialog) {
  struct Row {
    const char* what;
    int button;
    // 0 leaves the standard handling in place. With 42 the OK button ends the dialog with 42, and
    // the field is not saved.
    int endWith;         // FormDialog::endWith
    INT_PTR expected;    // DoModal's result
    const wchar_t* name; // m_name afterwards
  } rows[] = {
      {"OK", IDOK, 0, IDOK, L"after"},                   // standard OK saves the field
      {"Cancel", IDCANCEL, 0, IDCANCEL, L"before"},      // standard Cancel keeps the member
      {"own result", IDOK, 42, 42, L"before"},           // EndDialog's value passes through
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FormDialog dialog;
    dialog.m_name = L"before";
    dialog.endWith = row.endWith;
    CString shown(L"sentinel");
    ModalDriver driver([&](HWND window) {
      shown = ControlText(window, IDC_TEST_NAME);
      // The text is typed in every row, so a member that still reads "before" proves that nothing
      // was copied back.
      SetDlgItemTextW(window, IDC_TEST_NAME, L"after");
      PressButton(window, row.button);
    });
    EXPECT_EQ(row.expected, dialog.DoModal());
    EXPECT_TRUE(driver.Ran());
    EXPECT_STREQ(L"before", shown) << "the member was shown when the dialog opened";
    EXPECT_STREQ(row.name, dialog.m_name);
    EXPECT_EQ(1, dialog.initCalls);
    EXPECT_EQ(nullptr, dialog.m_hWnd) << "the modal window is gone after DoModal";
  }
}

TEST(CDialogModal, BlocksTheActiveWindowWhileItRuns) {
  FormDialog host;
  ASSERT_TRUE(host.Create(IDD_TEST_FORM));
  // A dialog without a parent takes the active window as its owner, so the host must really be
  // active; the assertion secures that.
  SetActiveWindow(host.m_hWnd);
  ASSERT_EQ(host.m_hWnd, GetActiveWindow());
  FormDialog modal;
  // Starts as TRUE, the opposite of what is expected, so a callback that never ran cannot pass.
  BOOL hostEnabled = TRUE;
  HWND owner = nullptr;
  ModalDriver driver([&](HWND window) {
    hostEnabled = IsWindowEnabled(host.m_hWnd);
    owner = GetWindow(window, GW_OWNER);
    PressButton(window, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, modal.DoModal());
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(host.m_hWnd, owner) << "without a parent the active window owns the dialog";
  EXPECT_FALSE(hostEnabled) << "the owner is disabled while the dialog runs";
  EXPECT_TRUE(host.IsWindowEnabled()) << "and enabled again afterwards";
}

// The middle of a window's frame.
POINT Middle(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST(CDialogOwner, WithoutAParentTheMainWindowOwnsTheDialogAndItOpensInItsMiddle) {
  FormDialog main;
  ASSERT_TRUE(main.Create(IDD_TEST_FORM));
  // A main window away from the corner, larger than the dialog, so that the middle tells.
  SetWindowPos(main.m_hWnd, nullptr, 300, 200, 600, 400, SWP_NOZORDER);
  CWinApp app(L"Owner test");
  app.m_pMainWnd = &main;
  ASSERT_EQ(&main, AfxGetMainWnd());
  // The frame starts at 300, 200 and measures 600 by 400, so it ends at 900, 600 and its middle is
  // 600, 400.
  const POINT middle = Middle(main.m_hWnd);

  FormDialog modeless;
  ASSERT_TRUE(modeless.Create(IDD_TEST_FORM));
  EXPECT_EQ(main.m_hWnd, GetWindow(modeless.m_hWnd, GW_OWNER)) << "modeless";
  POINT seen = Middle(modeless.m_hWnd);
  // Halving whole pixels can lose half a pixel on odd sizes, hence the tolerance of 1.
  EXPECT_NEAR(middle.x, seen.x, 1) << "modeless";
  EXPECT_NEAR(middle.y, seen.y, 1) << "modeless";
  modeless.DestroyWindow();

  FormDialog modal;
  HWND owner = nullptr;
  // Cleared so that the place of the modeless dialog cannot stand in for that of the modal one.
  seen = {};
  ModalDriver driver([&](HWND window) {
    owner = GetWindow(window, GW_OWNER);
    seen = Middle(window);
    PressButton(window, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, modal.DoModal());
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(main.m_hWnd, owner) << "modal";
  EXPECT_NEAR(middle.x, seen.x, 1) << "modal";
  EXPECT_NEAR(middle.y, seen.y, 1) << "modal";

  // The application still points to this object, so it is the lost window, not a null pointer,
  // that ends the ownership.
  main.DestroyWindow();
  EXPECT_EQ(nullptr, AfxGetMainWnd()) << "a main window that is gone owns nothing";
  FormDialog unowned;
  ASSERT_TRUE(unowned.Create(IDD_TEST_FORM));
  EXPECT_EQ(nullptr, GetWindow(unowned.m_hWnd, GW_OWNER));
}

TEST(CDialogExchange, AChoiceListSelectsTheMembersValueAndHandsBackTheSelectedItem) {
  struct Row {
    const char* what;
    const wchar_t* member;   // before the dialog opens
    // An index into the list, counted from 0; -1 is what the list answers when nothing is
    // selected.
    int shownItem;           // the item selected when it opens
    int chosenItem;          // the item the user selects (-1: none)
    const wchar_t* after;    // the member after OK
  } rows[] = {
      {"a value of the list", L"Manual", 1, 2, L"Disabled"},
      {"the case of the value does not matter", L"automatic", 0, 0, L"Automatic"},
      {"a value the list does not have selects nothing", L"Sometimes", -1, -1, L""},
      {"a part of a value is not the value", L"Auto", -1, 1, L"Manual"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FormDialog dialog;
    // The list and the member are set before Create, because the selection is read as soon as the
    // window exists.
    dialog.choices = {L"Automatic", L"Manual", L"Disabled"};
    dialog.m_choice = row.member;
    ASSERT_TRUE(dialog.Create(IDD_TEST_FORM));
    HWND list = GetDlgItem(dialog.m_hWnd, IDC_TEST_CHOICE);
    EXPECT_EQ(row.shownItem, SendMessageW(list, CB_GETCURSEL, 0, 0));
    // -1 clears the selection. OK then empties the member, so "Sometimes" is not kept.
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(row.chosenItem), 0);
    PressButton(dialog.m_hWnd, IDOK);
    // The member takes the list's own spelling: "automatic" selects item 0 and comes back as
    // "Automatic" although the user changed nothing.
    EXPECT_STREQ(row.after, dialog.m_choice);
    dialog.DestroyWindow();
  }
}

}  // namespace
