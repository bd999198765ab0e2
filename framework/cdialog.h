// CDialog: dialogs from resource templates, modeless or modal, with data exchange to members.
#pragma once

#include <windows.h>

#include "framework/cstring.h"
#include "framework/cwnd.h"
#include "framework/framework_export.h"

class CDataExchange;

// A dialog built from a template found through the current resource module, then the
// extension-module chain. The dialog procedure hands the dialog's messages to this object:
// WM_INITDIALOG reaches OnInitDialog, WM_NOTIFY reaches OnNotify, WM_COMMAND reaches OnCommand,
// which sends IDOK and IDCANCEL (buttons, Enter, Escape, the close box) on to OnOK and OnCancel,
// and every other message reaches OnMessage (a handled one answers its result through
// DWLP_MSGRESULT). A template with WS_CHILD makes a dialog inside its parent, as a pane of
// controls. Destroying the object destroys a window still open.
class FRAMEWORK_API CDialog : public CWnd {
 public:
  // A dialog object for template `templateId` (0: none yet, Create names it) and owner `parent`.
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
  ~CDialog() override;

  // Creates the dialog modelessly from template `templateId` with owner `parent` (none: the
  // application's main window, see AfxGetOwnerWindow) and returns once OnInitDialog has run;
  // the window shows only if the template says visible. A dialog with a visible owner opens
  // centred over it. FALSE when a
  // window already exists, the template is not found, or creation fails (m_hWnd stays null).
  BOOL Create(UINT templateId, CWnd* parent = nullptr);

  // Runs the dialog modally on the template given to the constructor and returns the result
  // passed to EndDialog (IDOK after OnOK, IDCANCEL after OnCancel); -1 when this object already
  // has a window, the template is not found or the dialog cannot be created. The window is gone
  // when DoModal returns. The owner, disabled while the dialog runs, is the parent given to the
  // constructor, else the application's main window (or the dialog open over it), else the
  // thread's active window. A dialog with a visible owner opens centred over it.
  virtual INT_PTR DoModal();

  // Ends the dialog with `result`. Modal: DoModal returns `result`. Modeless: the window is
  // hidden, not destroyed, so its owner can still read it and then call DestroyWindow.
  void EndDialog(int result);

  // Runs DoDataExchange: controls into members when `saveAndValidate` is TRUE, members into
  // controls when FALSE. Answers TRUE (the exchanges here never fail) and FALSE without a window.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // The result given to the last EndDialog (0 before any).
  int GetResult() const;

 protected:
  // After the window and its controls exist: UpdateData(FALSE). Answer TRUE to let the dialog
  // put the focus on the first tab stop.
  virtual BOOL OnInitDialog();
  // The IDOK command: UpdateData(TRUE), then EndDialog(IDOK).
  virtual void OnOK();
  // The IDCANCEL command: EndDialog(IDCANCEL), members untouched.
  virtual void OnCancel();
  // Binds controls and transfers data with DDX_ calls; the base does nothing.
  virtual void DoDataExchange(CDataExchange* pDX);
  // A WM_COMMAND from a control, a key or an accelerator: `wParam` holds the command id (low
  // word) and the notification code (high word), `lParam` the control. Answers TRUE when
  // handled. The base sends IDOK and IDCANCEL (clicks, keys and accelerators, not other
  // notifications) to OnOK and OnCancel; an override handles its own ids and calls the base.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // A WM_NOTIFY from control `id` (`header` its notification). Answers TRUE when handled, with
  // `*result` what the dialog answers the control. The base handles nothing.
  virtual BOOL OnNotify(int id, NMHDR* header, LRESULT* result);

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The template resource, or null (then `module` is untouched).
  static LPCDLGTEMPLATEW FindTemplate(UINT templateId, HINSTANCE* module);
  HWND OwnerWindow(BOOL modal) const;

  BOOL m_modal;
  int m_result;
};

// What one run of DoDataExchange works on: the dialog and the direction of the transfer.
class FRAMEWORK_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);
  // The window handle of control `id` of the dialog, or null.
  HWND PrepareCtrl(int id) const;

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
};

// Binds `control` to control `id` of the dialog and follows it (see CWnd::SubclassWindow), unless
// it is already bound; does nothing when the dialog has no such control.
FRAMEWORK_API void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// Saving: the text of control `id` into `value`. Loading: `value` into the control. Does
// nothing when the dialog has no such control.
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int id, CString& value);

// For a combo box `id`, a drop-down list whose items are the values it takes. Saving: the text
// of the selected item into `value`, empty when none is selected. Loading: selects the item
// whose whole text equals `value` (ignoring case, as the combo box compares), none when no item
// has it. Does nothing when the dialog has no such control.
FRAMEWORK_API void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value);
