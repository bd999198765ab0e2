// Message boxes: through the application object's hook, by text and by string id, and the
// default that shows the real message box.
#include "framework/cwinapp.h"

#include <gtest/gtest.h>

#include "framework/cwnd.h"
#include "tests/framework/form_dialog.h"
#include "tests/framework/test_resources.h"
#include "tests/support/modal_driver.h"
#include "tests/support/scripted_app.h"

namespace {

TEST(MessageBoxes, GoThroughTheApplicationHook) {
  ScriptedApp app;
  // The check is fatal because the calls below rely on the scripted application: with another one
  // current, a real box could open and wait for a user.
  ASSERT_EQ(&app, AfxGetApp());
  // One answer is queued, and the first box uses it up. The three boxes after it fall back to
  // IDOK.
  app.Answer({IDCANCEL});
  EXPECT_EQ(IDCANCEL, AfxMessageBox(L"Proceed?", MB_OKCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(IDOK, AfxMessageBox(IDS_TEST_GREETING, MB_ICONEXCLAMATION)) << "default answer";
  EXPECT_EQ(IDOK, AfxMessageBox(IDS_TEST_GREETING, MB_OK, 77));
  EXPECT_EQ(IDOK, AfxMessageBox(IDS_TEST_MISSING));

  struct Row {
    const wchar_t* text;
    UINT type;
    UINT helpId;
  } expected[] = {
      {L"Proceed?", MB_OKCANCEL | MB_ICONQUESTION, 0},          // by text
      {L"Hello from the test", MB_ICONEXCLAMATION, IDS_TEST_GREETING},  // help id = string id
      {L"Hello from the test", MB_OK, 77},                       // explicit help id
      {L"", MB_OK, IDS_TEST_MISSING},                            // missing string: empty text
  };
  // The counts must match before the loop, which indexes expected by the number of recorded boxes.
  ASSERT_EQ(std::size(expected), app.boxes.size());
  for (size_t i = 0; i < app.boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(expected[i].text, app.boxes[i].text);
    EXPECT_EQ(expected[i].type, app.boxes[i].type);
    EXPECT_EQ(expected[i].helpId, app.boxes[i].helpId);
  }
}

TEST(MessageBoxes, TheLatestApplicationAnswers) {
  ScriptedApp outer(IDYES);
  {
    // The inner application becomes current on construction and gives way at the closing brace.
    // Its box is recorded with it alone, which is why outer holds a single box at the end.
    ScriptedApp inner(IDNO);
    EXPECT_EQ(IDNO, AfxMessageBox(L"inner"));
    EXPECT_EQ(1u, inner.boxes.size());
  }
  EXPECT_EQ(&outer, AfxGetApp()) << "the earlier application is current again";
  EXPECT_EQ(IDYES, AfxMessageBox(L"outer"));
  ASSERT_EQ(1u, outer.boxes.size());
  EXPECT_STREQ(L"outer", outer.boxes[0].text);
}

TEST(MessageBoxes, DefaultShowsTheRealMessageBox) {
  CWinApp app(L"Framework test");
  CString caption(L"sentinel"), text(L"sentinel");
  // The driver has to exist before AfxMessageBox, which does not return until the box closes. Its
  // callback runs while the box is open, copies caption and text while the controls still exist,
  // and then presses the button that ends the call.
  ModalDriver driver([&](HWND box) {
    wchar_t buffer[64] = L"";
    GetWindowTextW(box, buffer, 64);
    caption = buffer;
    text = ControlText(box, 0xFFFF);  // the message box's text control
    PressButton(box, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, AfxMessageBox(L"Really?", MB_OKCANCEL));
  EXPECT_TRUE(driver.Ran());
  EXPECT_STREQ(L"Framework test", caption);
  EXPECT_STREQ(L"Really?", text);
}

TEST(MessageBoxes, TheRealBoxBelongsToTheMainWindowOrTheDialogOpenOverIt) {
  FormDialog main;
  ASSERT_TRUE(main.Create(IDD_TEST_FORM));
  CWinApp app(L"Framework test");
  // The application holds a plain pointer to the dialog. main is declared first and so destroyed
  // last, which keeps the pointer good for the application's whole life.
  app.m_pMainWnd = &main;
  struct Row {
    const char* what;
    bool dialogOpen;  // a modeless dialog of the main window is open and active
  } rows[] = {{"main window alone", false}, {"a dialog over it", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new dialog for each row, gone at the end of the round. In the first row it has no window,
    // leaving the main window as the expected owner.
    FormDialog over;
    if (row.dialogOpen) {
      ASSERT_TRUE(over.Create(IDD_TEST_FORM));
      SetActiveWindow(over.m_hWnd);
    }
    HWND owner = nullptr;
    ModalDriver driver([&](HWND box) {
      // The owner is read inside the callback, since the box's window is gone once AfxMessageBox
      // returns.
      owner = GetWindow(box, GW_OWNER);
      PressButton(box, IDOK);
    });
    EXPECT_EQ(IDOK, AfxMessageBox(L"Owned?", MB_OK));
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(row.dialogOpen ? over.m_hWnd : main.m_hWnd, owner);
  }
}

}  // namespace
