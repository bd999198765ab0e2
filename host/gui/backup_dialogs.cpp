// The Backup and Restore commands of the window.
#include "host/gui/backup_dialogs.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "backup/backup.h"
#include "dialogs/cprompt.h"
#include "framework/cwinapp.h"
#include "host/backup_list.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/restore_preview.h"
#include "host/gui/ui_controls.h"
#include "host/user_name.h"

namespace {

// Asks for a comment and makes a backup, and lets the user pick a backup to restore while a
// preview shows its effect. The dialog restores nothing itself: OnOK leaves the name and the
// change counts in m_chosen and m_changeCounts for the caller. The list's selection drives the
// preview: SelectedNames reads it, and ShowPreview compares it with m_shown so that the preview is
// loaded again only when it differs. OnInitDialog must create m_preview before it selects a row,
// because the list reports that selection through OnNotify, which uses the preview.
struct Column {
  const wchar_t* title;
  int width;
};
const Column kColumns[] = {{L"Backup", 80}, {L"Made", 110}, {L"User", 70}, {L"Comment", 170},
                           {L"Check", 260}};

// The verdict in words, with what is wrong when it does not verify.
std::wstring CheckText(const BackupEntry& entry) {
  std::wstring text = VerdictWord(entry.verdict);
  // The first problem follows a colon and later ones a semicolon, so two problems read "word:
  // first; second"; without problems the verdict word stands alone.
  for (size_t i = 0; i < entry.problems.size(); ++i)
    text += (i == 0 ? L": " : L"; ") + entry.problems[i];
  return text;
}

}  // namespace

CString RunBackupCommand(CWnd* owner) {
  CPrompt prompt(owner);
  prompt.m_caption = L"Backup";
  prompt.m_prompt = L"A comment for the backup log (what the backup is for):";
  prompt.m_showCancel = 1;
  if (prompt.DoModal() != IDOK) return CString();
  // BackupLogField gives the comment as the log would hold it; a difference from the typed text is
  // what triggers the question, so a comment that survives unchanged goes straight to the backup.
  const CString kept = BackupLogField(prompt.m_value);
  if (kept != prompt.m_value &&
      AfxMessageBox(L"The backup log cannot keep this comment exactly: line breaks, tabs and "
                    L"other control characters become spaces, and characters outside the log's "
                    L"character set are replaced. The log will read:\n\n" + kept +
                        L"\n\nMake the backup with this comment?",
                    MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
    return L"No backup was made.";
  }
  // The comment is passed as typed, not as `kept`, which serves for the comparison and the
  // question.
  const CString folder = DoBackup(CurrentUserName(), prompt.m_value);
  if (folder.IsEmpty()) return L"The backup failed; nothing was added to the backup log.";
  return L"Backed up into " + folder + L".";
}

RestoreDialog::RestoreDialog(CWnd* owner) : CDialog(IDD_ZQEDIT_RESTORE, owner) {}

RestoreDialog::~RestoreDialog() = default;

BOOL RestoreDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_preview.reset(new RestorePreview(GetDlgItem(IDC_RESTORE_PREVIEW)->m_hWnd,
                                     GetDlgItem(IDC_RESTORE_DETAILS)->m_hWnd,
                                     GetDlgItem(IDC_RESTORE_SUMMARY)->m_hWnd));
  HWND list = GetDlgItem(IDC_RESTORE_LIST)->m_hWnd;
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  for (int c = 0; c < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++c) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    // LVCOLUMNW has a non-const text pointer because it is also used to read columns; inserting
    // does not write through it, so casting the constant title is harmless.
    column.pszText = const_cast<wchar_t*>(kColumns[c].title);
    column.cx = kColumns[c].width;
    ListView_InsertColumn(list, c, &column);
  }
  const std::vector<BackupEntry> backups = FindBackups();
  for (int row = 0; row < static_cast<int>(backups.size()); ++row) {
    const BackupEntry& entry = backups[row];
    SetListCell(list, row, 0, entry.name.c_str());
    SetListCell(list, row, 1, entry.date.c_str());
    SetListCell(list, row, 2, entry.user.c_str());
    SetListCell(list, row, 3, entry.comment.c_str());
    SetListCell(list, row, 4, CheckText(entry).c_str());
  }
  // The backups come oldest first, so the last row is the newest; with no backups this is -1 and
  // nothing is selected.
  const int newest = static_cast<int>(backups.size()) - 1;
  if (newest >= 0) {
    ListView_SetItemState(list, newest, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, newest, FALSE);
  }
  // When selecting the row above has already brought a notification, m_shown matches the selection
  // and this call returns at once.
  ShowPreview();
  ::SetFocus(list);
  // FALSE tells the dialog manager that the focus has been set here; TRUE would let it move the
  // focus to its default control.
  return FALSE;
}

std::vector<CString> RestoreDialog::SelectedNames() const {
  HWND list = GetDlgItem(IDC_RESTORE_LIST)->m_hWnd;
  std::vector<CString> names;
  // Searching from -1 includes row 0, and each further search starts after the row just found. The
  // names therefore come in row order, oldest first, which ShowPreview needs to tell the older of
  // two from the newer.
  for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
    wchar_t name[MAX_PATH] = L"";
    ListView_GetItemText(list, row, 0, name, MAX_PATH);
    names.push_back(name);
  }
  return names;
}

void RestoreDialog::ShowPreview() {
  const std::vector<CString> names = SelectedNames();
  // A selection that moves sends a change for every row it leaves and enters.
  if (names == m_shown) return;
  m_shown = names;
  if (names.empty()) {
    m_preview->Clear(L"Choose a backup to see what its restore would change.");
  } else if (names.size() == 1) {
    // The empty second name stands for the node's present state: the preview shows what restoring
    // this one backup would change there.
    m_preview->Show(names[0], CString());
  } else if (names.size() == 2) {
    // Names are oldest first, so names[1] is the newer backup and is shown over the older
    // names[0].
    m_preview->Show(names[1], names[0]);
  } else {
    m_preview->Clear(L"Choose one backup to see what its restore would change, or two to "
                     L"compare them.");
  }
}

BOOL RestoreDialog::OnNotify(int id, NMHDR* header, LRESULT*) {
  if (id == IDC_RESTORE_LIST && header->code == LVN_ITEMCHANGED) {
    // LVN_ITEMCHANGED also reports changes of text or image; the selection can differ only when
    // the state changed.
    if (reinterpret_cast<NMLISTVIEW*>(header)->uChanged & LVIF_STATE) ShowPreview();
    return TRUE;
  }
  if (id == IDC_RESTORE_PREVIEW && header->code == TVN_SELCHANGEDW) {
    m_preview->ShowDetails(reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem);
    return TRUE;
  }
  return FALSE;
}

void RestoreDialog::OnOK() {
  HWND list = GetDlgItem(IDC_RESTORE_LIST)->m_hWnd;
  const std::vector<CString> names = SelectedNames();
  if (names.size() != 1) {
    const bool none = ListView_GetItemCount(list) == 0;
    AfxMessageBox(none            ? L"There is no backup to restore from."
                  : names.empty() ? L"Choose the backup to restore first."
                                  : L"Choose the one backup to restore; two or more are selected "
                                    L"to compare them.",
                  MB_OK | MB_ICONINFORMATION);
    // With an empty list no choice could ever succeed, so the dialog closes as cancelled; in the
    // other cases it stays open for a new selection.
    if (none) EndDialog(IDCANCEL);
    return;
  }
  ShowPreview();  // the counts of what is restored, not of an earlier selection
  m_chosen = names[0];
  m_changeCounts = m_preview->CountsText();
  EndDialog(IDOK);
}
