// The Restore dialog's preview, driven as a user drives it: what restoring the selected backup
// would change, area by area with the details of an entry, two backups compared, and what the
// status bar says a restore applied. A screenshot of the preview is left in the test
// screenshots.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backup/backup.h"
#include "framework/cstring.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/screenshot_png.h"
#include "schedules/my_res_group.h"
#include "tests/host/png_file.h"
#include "tests/host/window_fixture.h"
#include "tests/support/modal_driver.h"
#include "tests/support/scratch_folder.h"
#include "tree/globals.h"
#include "tree/my_res_root.h"

namespace {

// Makes backups that differ from the node in known ways, then checks what the Restore dialog says
// about them and what it does. The fixture stores a known "Mode" value and loads the editor;
// Backup() takes a copy of that state and ChangeTheNode() moves the node away from it, so their
// order decides which side of a difference is old and which is new. A ModalDriver is set up before
// m_window.Restore() is called, and its callback reads the dialog and presses its buttons. The
// texts it collects go into locals of the test, which are compared once the dialog has closed.
const wchar_t kBackupRoot[] = L"C:\\kvxCfgBackups";
const wchar_t kSettings[] = L"Software\\Tavex\\KVX\\Run\\Settings";

std::wstring Wide(const CString& text) { return static_cast<const wchar_t*>(text); }

class RestorePreviewTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    // Backups left by an interrupted run would appear in the dialog's list and upset which entry
    // is the newest and which is at index 0.
    RemoveFolderTree(kBackupRoot);
    EditorWindowTest::SetUp();
    // "Mode" tells the states apart: "saved" goes into the first backup, "live" comes with
    // ChangeTheNode() and "after both" is in no backup.
    ScratchKey::SetText(kSettings, L"Mode", L"saved");
    OpenAndLoad();
  }
  void TearDown() override {
    EditorWindowTest::TearDown();
    RemoveFolderTree(kBackupRoot);
  }

  static std::wstring Backup() {
    const CString folder = DoBackup(L"test", L"preview");
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns void.
    EXPECT_FALSE(folder.IsEmpty());
    // Keeps only the last part of the path, the name by which the dialog's summary and the status
    // bar call the backup.
    return Wide(folder.Mid(folder.ReverseFind(L'\\') + 1));
  }

  // The node after a backup: another run-time value, and Monday of "Week" until 13:00 (the
  // backup has 08:00-12:00), saved through the library.
  static void ChangeTheNode() {
    ScratchKey::SetText(kSettings, L"Mode", L"live");
    CString week(L"Week");
    MyResGroup* group = ResRoot.FindResGroup(&week);
    ASSERT_NE(nullptr, group);
    MySchedule* schedule = nullptr;
    ASSERT_TRUE(group->GetSchedule(0, &schedule));
    // Times are minutes of the day: 720 to 780 is 12:00 to 13:00, which joins the stored
    // 08:00-12:00 and so reads as 08:00-13:00.
    schedule->AddTime(1, 16, 12 * 60, 13 * 60);
    group->WriteOut(nullptr, 0);
  }

  // Every item of the preview tree as "item" or "  child", in order.
  static std::vector<std::wstring> PreviewLines(HWND dialog) {
    HWND tree = GetDlgItem(dialog, IDC_RESTORE_PREVIEW);
    std::vector<std::wstring> lines;
    for (HTREEITEM item = TreeView_GetRoot(tree); item;
         item = TreeView_GetNextSibling(tree, item)) {
      lines.push_back(TreeItemText(tree, item));
      for (const std::wstring& child : TreeChildTexts(tree, item)) lines.push_back(L"  " + child);
    }
    return lines;
  }

  // Selects the preview entry whose text is `text`; false when there is none.
  static bool SelectEntry(HWND dialog, const std::wstring& text) {
    HWND tree = GetDlgItem(dialog, IDC_RESTORE_PREVIEW);
    for (HTREEITEM item = TreeView_GetRoot(tree); item;
         item = TreeView_GetNextSibling(tree, item)) {
      for (HTREEITEM child = TreeView_GetChild(tree, item); child;
           child = TreeView_GetNextSibling(tree, child)) {
        // Only entries below an area are compared, not the area headings. The tree view notifies
        // its parent while the selection changes, so the details can be read as soon as this
        // returns.
        if (TreeItemText(tree, child) == text) return TreeView_SelectItem(tree, child) != FALSE;
      }
    }
    return false;
  }

  void SaveScreenshot(const wchar_t* name) const {
    Picture picture;
    // A failed ASSERT leaves only this function, so the rest of the dialog's callback still runs
    // and closes the dialog.
    ASSERT_TRUE(CaptureWindowPicture(m_window.m_hWnd, &picture));
    EXPECT_EQ(S_OK, SavePng(picture, (TestScreenshotFolder() + L"\\" + name + L".png").c_str()));
  }
};

TEST_F(RestorePreviewTest, TheSelectedBackupsChangesAreShownByAreaBeforeTheRestore) {
  const std::wstring name = Backup();
  ChangeTheNode();
  // The node's present value stands left of the arrow and the backup's, which a restore would
  // bring back, on the right.
  const std::wstring monday = L"group Week: Office, weekly, Monday: 08:00-13:00 \u2192 08:00-12:00";
  std::wstring summary, details;
  std::vector<std::wstring> lines;
  ModalDriver driver([&](HWND dialog) {
    summary = Wide(ControlText(dialog, IDC_RESTORE_SUMMARY));
    lines = PreviewLines(dialog);
    EXPECT_TRUE(SelectEntry(dialog, monday));
    details = Wide(ControlText(dialog, IDC_RESTORE_DETAILS));
    SaveScreenshot(L"RestorePreview");
    PressButton(dialog, IDOK);  // the newest backup, the one previewed
  });
  m_window.Restore();
  ASSERT_TRUE(driver.Ran());
  EXPECT_EQ(L"Restoring " + name + L" over the node would change 2 items:", summary);
  // Lines marked "kept" are listed but not counted: the run-time key has two lines below it yet "1
  // change", and the total of 2 is that value plus Monday's times.
  EXPECT_EQ((std::vector<std::wstring>{
                L"Run-time key (1 change)",
                L"  value Settings \"Mode\": REG_SZ \"live\" \u2192 REG_SZ \"saved\"",
                L"  key Common\\Paths kept: this machine's installation paths",
                L"Plug-ins and resources (.res) (0 changes)",
                L"Groups and schedules (.grp) (1 change)",
                L"  " + monday,
                L"Node settings (.set) (0 changes)",
                L"  file node.set kept: the backup holds no settings: the node's stay as they are",
            }),
            lines);
  EXPECT_EQ(
      L"changed: group Week\r\nField: Office, weekly, Monday\r\n\r\nNow: 08:00-13:00\r\n"
      L"After the restore: 08:00-12:00",
      details);
  const std::wstring status = Wide(m_window.StatusText(MainWindow::kMessagePart));
  // Searches for the sentence instead of comparing the whole text, so other words around it do not
  // matter. Its counts 1, 0, 1, 0 repeat those of the preview's area headings.
  EXPECT_NE(std::wstring::npos,
            status.find(L"Restored from \"" + name +
                        L"\" (changes applied: run-time key 1, .res 0, .grp 1, .set 0)"))
      << std::string(status.begin(), status.end());
}

TEST_F(RestorePreviewTest, TwoSelectedBackupsAreComparedAndNeitherIsRestored) {
  const std::wstring older = Backup();
  ChangeTheNode();
  const std::wstring newer = Backup();
  // A third value, found in neither backup, shows that the comparison reads the backups and not
  // the node, and reveals at the end whether anything was restored.
  ScratchKey::SetText(kSettings, L"Mode", L"after both");
  std::wstring summary;
  std::vector<std::wstring> lines;
  ModalDriver driver([&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_RESTORE_LIST);
    // Changes item 0 alone, so the newest backup stays selected beside it and the dialog has two
    // to compare.
    ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);  // the newest was selected
    summary = Wide(ControlText(dialog, IDC_RESTORE_SUMMARY));
    lines = PreviewLines(dialog);
    // Given before OK is pressed, because the message box comes up during that press.
    m_app.Answer({IDOK});
    PressButton(dialog, IDOK);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "two selected backups restore neither";
    // The refused OK leaves the dialog open, so it has to be cancelled for Restore() to return.
    PressButton(dialog, IDCANCEL);
  });
  m_window.Restore();
  ASSERT_TRUE(driver.Ran());
  EXPECT_EQ(L"Restoring " + newer + L" over backup " + older + L" would change 2 items:", summary);
  // The older backup takes the node's place on the left, so the arrow runs opposite to the first
  // test: "saved" to "live", and 12:00 to 13:00 below.
  EXPECT_EQ(L"  value Settings \"Mode\": REG_SZ \"saved\" \u2192 REG_SZ \"live\"", lines.at(1));
  EXPECT_EQ(L"  group Week: Office, weekly, Monday: 08:00-12:00 \u2192 08:00-13:00", lines.at(5));
  ASSERT_EQ(1u, m_app.boxes.size());
  EXPECT_EQ(L"Choose the one backup to restore; two or more are selected to compare them.",
            Wide(m_app.boxes[0].text));
  std::wstring mode;
  EXPECT_TRUE(ScratchKey::GetText(kSettings, L"Mode", mode));
  EXPECT_EQ(L"after both", mode) << "nothing was restored";
}

}  // namespace
