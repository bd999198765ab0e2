// File > Backup... and File > Restore...: the comment asked with the library's prompt dialog,
// and the dialog that lists the backups to restore from.
#pragma once

#include <memory>
#include <vector>

#include "framework/cdialog.h"
#include "framework/cstring.h"

class RestorePreview;

// Asks for the backup's comment with the prompt dialog over `owner`, then makes the backup
// (DoBackup, with the user's name and the comment for its log line). A comment that the backup
// log cannot keep exactly is shown as the log would hold it, and the user chooses to go on
// (OK) or not. Returns the words for the status bar: where the backup went, that it failed
// (the library has said why in a message box), that none was made after that question, or an
// empty text when the user cancelled the prompt.
CString RunBackupCommand(CWnd* owner);

// The Restore dialog: every backup of the backup root with when it was made, who made it, its
// comment and whether it verifies (and what is wrong when not), the newest selected; below,
// what restoring the selected backup would change on the node, by area, with the details of
// the entry selected. Two selected backups are compared with each other (the newer over the
// older) and restore neither.
class RestoreDialog : public CDialog {
 public:
  explicit RestoreDialog(CWnd* owner);
  ~RestoreDialog() override;

  // After IDOK: the name of the backup chosen, and what its restore applies per area as the
  // preview counted it ("run-time key 2, .res 0, .grp 1, .set 0").
  CString m_chosen;
  CString m_changeCounts;

 protected:
  BOOL OnInitDialog() override;
  // Takes the one selected backup; without one, or with two, says so and stays open.
  void OnOK() override;
  // A new selection of backups compares them again; a new entry of the preview shows its
  // details.
  BOOL OnNotify(int id, NMHDR* header, LRESULT* result) override;

 private:
  // The names of the selected backups, oldest first.
  std::vector<CString> SelectedNames() const;
  void ShowPreview();

  std::unique_ptr<RestorePreview> m_preview;
  std::vector<CString> m_shown;  // the backups the preview compares
};
