// CPrompt: what the modal prompt shows, what it hands back after OK and Cancel, and the resource
// module around it, driven from inside the real modal loop.
#include "dialogs/cprompt.h"

#include <gtest/gtest.h>

#include "framework/resource_module.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/cstring_print.h"
#include "tests/support/modal_driver.h"
#include "tests/support/resource_module_guard.h"
#include "win32_resources/resource_ids.h"

namespace {

// A CPrompt that keeps what its initialisation answered (the focus itself belongs to whichever
// window of the shared display is in front, so it is not looked at).
class ProbedPrompt : public CPrompt {
 public:
  // -1 is neither TRUE nor FALSE, so it shows that initialisation never ran.
  BOOL initResult = -1;

 protected:
  BOOL OnInitDialog() override {
    // The base answer is passed on unchanged, so that probing does not alter how the dialog
    // manager treats the focus.
    initResult = CPrompt::OnInitDialog();
    return initResult;
  }
};

// What the dialog showed while it was open.
struct Seen {
  // The sentinels match no expected text, so a field that was never read cannot pass for an empty
  // one.
  CString caption = L"sentinel";
  CString value = L"sentinel";
  CString prompt = L"sentinel";
  bool cancelVisible = false;
  bool cancelBelowOk = false;
  // Starts as the opposite of what the tests expect, as does libraryTemplate, so a look that never
  // happened fails.
  bool hasCaptionBar = true;
  bool libraryTemplate = false;
  HINSTANCE resources = nullptr;
};

// Records what `dialog` shows into `seen`, types `typed` (unless null) and presses `button`.
void LookTypeAndPress(HWND dialog, Seen& seen, const wchar_t* typed, int button) {
  seen.caption = CString();
  int length = GetWindowTextLengthW(dialog);
  // The length leaves out the terminating null, so "Rename" gives 6 and the copy is allowed 7
  // characters. GetBuffer reserves room for the terminator too, and ReleaseBuffer must follow to
  // set the string's length from it.
  GetWindowTextW(dialog, seen.caption.GetBuffer(length), length + 1);
  seen.caption.ReleaseBuffer();
  seen.value = ControlText(dialog, IDC_ZQ_PROMPT_EDIT);
  seen.prompt = ControlText(dialog, IDC_ZQ_PROMPT_TEXT);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  HWND ok = GetDlgItem(dialog, IDOK);
  seen.cancelVisible = cancel && IsWindowVisible(cancel);
  RECT cancelRect = {}, okRect = {};
  // The positions are compared only when both buttons exist and both rectangles were read;
  // otherwise the answer stays false. Touching edges count as below, so a Cancel top equal to the
  // OK bottom is enough.
  if (cancel && ok && GetWindowRect(cancel, &cancelRect) && GetWindowRect(ok, &okRect))
    seen.cancelBelowOk = cancelRect.top >= okRect.bottom && cancelRect.left == okRect.left;
  // WS_CAPTION is made of two style bits. Testing for any of them would take a window with a plain
  // border for one with a title bar.
  seen.hasCaptionBar = (GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  seen.libraryTemplate = HasControl(dialog, IDC_ZQ_PROMPT_EDIT, L"Edit");
  seen.resources = AfxGetResourceHandle();
  if (typed) SetDlgItemTextW(dialog, IDC_ZQ_PROMPT_EDIT, typed);
  // Must stay last: the press ends the dialog, and after it there may be no controls left to read.
  PressButton(dialog, button);
}

class CPromptTest : public ::testing::Test {
 protected:
  // Runs `prompt` modally, looking, typing and pressing as LookTypeAndPress does.
  INT_PTR Run(CPrompt& prompt, const wchar_t* typed, int button) {
    // The driver has to exist before DoModal, which does not return until the dialog has ended. It
    // captures by reference, so it must not outlive this call.
    ModalDriver driver([&](HWND dialog) { LookTypeAndPress(dialog, m_seen, typed, button); });
    INT_PTR result = prompt.DoModal();
    // An EXPECT, because an ASSERT returns without a value and cannot be used in a function that
    // returns a result.
    EXPECT_TRUE(driver.Ran()) << "the dialog never showed";
    return result;
  }

  ResourceModuleGuard m_resources;
  Seen m_seen;
};

TEST_F(CPromptTest, ConstructionLeavesEverythingEmptyAndCancelHidden) {
  CPrompt prompt(nullptr);
  // The members are checked before the run, since OK writes the controls back and could hide a
  // wrong start value.
  EXPECT_STREQ(L"", prompt.m_caption);
  EXPECT_EQ(0, prompt.m_showCancel);
  EXPECT_STREQ(L"", prompt.m_value);
  EXPECT_STREQ(L"", prompt.m_prompt);
  EXPECT_EQ(IDOK, Run(prompt, nullptr, IDOK));
  EXPECT_FALSE(m_seen.cancelVisible);
  EXPECT_STREQ(L"", m_seen.caption);
  EXPECT_STREQ(L"", m_seen.value);
  EXPECT_STREQ(L"", m_seen.prompt);
}

TEST_F(CPromptTest, ShowsTheMembersAndHandsBackTheTextAfterOkOnly) {
  struct Row {
    const char* what;
    int showCancel;
    const wchar_t* prompt;
    const wchar_t* caption;
    int button;
    INT_PTR result;
    // OK replaces "old text" with "typed", while Cancel leaves "old text" although the field held
    // "typed" when the dialog closed.
    const wchar_t* valueAfter;  // m_value after DoModal; the text typed is always "typed"
    bool cancelVisible;
  } rows[] = {
      {"OK takes the typed text", 0, L"Name of the new group:", L"Rename", IDOK, IDOK, L"typed",
       false},
      {"Cancel keeps the old text", 1, L"Name of the new group:", L"Rename", IDCANCEL, IDCANCEL,
       L"old text", true},
      {"any non-zero choice shows Cancel", 5, L"Node:", L"Node", IDOK, IDOK, L"typed", true},
      {"empty prompt and caption", 0, L"", L"", IDOK, IDOK, L"typed", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ProbedPrompt prompt;
    prompt.m_showCancel = row.showCancel;
    prompt.m_prompt = row.prompt;
    prompt.m_caption = row.caption;
    prompt.m_value = L"old text";
    // Reset for each row, so that nothing seen in the row before can satisfy this one.
    m_seen = Seen();
    EXPECT_EQ(row.result, Run(prompt, L"typed", row.button));
    EXPECT_STREQ(L"old text", m_seen.value) << "m_value is shown in the edit field";
    EXPECT_STREQ(row.prompt, m_seen.prompt) << "m_prompt is the line above the field";
    EXPECT_STREQ(row.caption, m_seen.caption) << "m_caption is the window text";
    EXPECT_FALSE(m_seen.hasCaptionBar) << "the caption is never drawn in a title bar";
    EXPECT_EQ(row.cancelVisible, m_seen.cancelVisible);
    // A hidden button still has a rectangle, so its place is checked only where the user can see
    // it.
    if (row.cancelVisible) {
      EXPECT_TRUE(m_seen.cancelBelowOk);
    }
    EXPECT_EQ(TRUE, prompt.initResult) << "the dialog puts the focus on the edit field";

    EXPECT_STREQ(row.valueAfter, prompt.m_value);
    EXPECT_STREQ(row.prompt, prompt.m_prompt) << "the prompt line comes back unchanged";
    EXPECT_STREQ(row.caption, prompt.m_caption);
    EXPECT_EQ(nullptr, prompt.m_hWnd) << "the window is gone after DoModal";
  }
}

TEST_F(CPromptTest, RunsOnTheLibraryTemplateAndLeavesTheResourceModuleAsItFoundIt) {
  for (const HostSelection& host : HostSelections()) {
    // Both ways out are run for each module, because the selection has to be put back after
    // either.
    for (int button : {IDOK, IDCANCEL}) {
      SCOPED_TRACE(testing::Message() << host.what << (button == IDOK ? ", OK" : ", Cancel"));
      ASSERT_NE(nullptr, host.module);
      AfxSetResourceHandle(host.module);
      CPrompt prompt;
      // Makes Cancel available to the user in the round that presses it.
      prompt.m_showCancel = 1;
      m_seen = Seen();
      EXPECT_EQ(button, Run(prompt, nullptr, button));
      EXPECT_TRUE(m_seen.libraryTemplate) << "the library's template, not the host's look-alike";
      // The library's module is selected only for the time of the run. It was noted from inside
      // the modal loop, as afterwards the host's module is back.
      EXPECT_EQ(LibraryModule(), m_seen.resources) << "while the dialog runs";
      EXPECT_EQ(host.module, AfxGetResourceHandle()) << "after DoModal";
    }
  }
}

}  // namespace
