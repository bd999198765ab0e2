// File > Backup... and File > Restore...: the comment asked with the library's prompt dialog,
// and the dialog that lists the backups to restore from.
#pragma once

#include "framework/cdialog.h"
#include "framework/cstring.h"

// Asks for the backup's comment with the prompt dialog over `owner`, then makes the backup
// (DoBackup, with the user's name and the comment for its log line). A comment that the backup
// log cannot keep exactly is shown as the log would hold it, and the user chooses to go on
// (OK) or not. Returns the words for the status bar: where the backup went, that it failed
// (the library has said why in a message box), that none was made after that question, or an
// empty text when the user cancelled the prompt.
CString RunBackupCommand(CWnd* owner);

// The Restore dialog: every backup of the backup root with when it was made, who made it, its
// comment and whether it verifies (and what is wrong when not), the newest selected.
class RestoreDialog : public CDialog {
 public:
  explicit RestoreDialog(CWnd* owner);

  // After IDOK: the name of the backup chosen.
  CString m_chosen;

 protected:
  BOOL OnInitDialog() override;
  // Takes the selected backup; without one, says so and stays open.
  void OnOK() override;
};
