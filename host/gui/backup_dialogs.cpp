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
#include "host/gui/ui_controls.h"
#include "host/user_name.h"

namespace {

struct Column {
  const wchar_t* title;
  int width;
};
const Column kColumns[] = {{L"Backup", 80}, {L"Made", 110}, {L"User", 70}, {L"Comment", 170},
                           {L"Check", 260}};

// The verdict in words, with what is wrong when it does not verify.
std::wstring CheckText(const BackupEntry& entry) {
  std::wstring text = VerdictWord(entry.verdict);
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
  const CString kept = BackupLogField(prompt.m_value);
  if (kept != prompt.m_value &&
      AfxMessageBox(L"The backup log cannot keep this comment exactly: line breaks, tabs and "
                    L"other control characters become spaces, and characters outside the log's "
                    L"character set are replaced. The log will read:\n\n" + kept +
                        L"\n\nMake the backup with this comment?",
                    MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
    return L"No backup was made.";
  }
  const CString folder = DoBackup(CurrentUserName(), prompt.m_value);
  if (folder.IsEmpty()) return L"The backup failed; nothing was added to the backup log.";
  return L"Backed up into " + folder + L".";
}

RestoreDialog::RestoreDialog(CWnd* owner) : CDialog(IDD_ZQEDIT_RESTORE, owner) {}

BOOL RestoreDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND list = GetDlgItem(IDC_RESTORE_LIST)->m_hWnd;
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  for (int c = 0; c < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++c) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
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
  const int newest = static_cast<int>(backups.size()) - 1;
  if (newest >= 0) {
    ListView_SetItemState(list, newest, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, newest, FALSE);
  }
  ::SetFocus(list);
  return FALSE;
}

void RestoreDialog::OnOK() {
  HWND list = GetDlgItem(IDC_RESTORE_LIST)->m_hWnd;
  const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (row < 0) {
    AfxMessageBox(ListView_GetItemCount(list) == 0 ? L"There is no backup to restore from."
                                                   : L"Choose the backup to restore first.",
                  MB_OK | MB_ICONINFORMATION);
    if (ListView_GetItemCount(list) == 0) EndDialog(IDCANCEL);
    return;
  }
  wchar_t name[MAX_PATH] = L"";
  ListView_GetItemText(list, row, 0, name, MAX_PATH);
  m_chosen = name;
  EndDialog(IDOK);
}
