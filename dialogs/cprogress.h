// CProgress: the cancellable modeless progress dialog shown while the configuration loads.
#pragma once

#include "framework/cdialog.h"
#include "framework/cprogressctrl.h"
#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// A progress bar with a Cancel button, captioned with its label. It also works without ever
// being shown: then it only keeps the label and answers that nothing was cancelled. The window
// exists from Show until Remove; every other operation treats a missing window as not shown.
// Nothing here waits or pumps messages: a click on Cancel counts once the caller's message loop
// has delivered it.
class ZENQUIL_API CProgress : public CDialog {
 public:
  // A dialog on the progress template for `parent` (Show still names no parent: the window is
  // owned by the application's main window when there is one). Label empty, range 0..100 and
  // Cancel offered, as a plain progress bar would be.
  explicit CProgress(CWnd* parent = nullptr);
  // A dialog with label `label`, range `lower`..`upper` (applied by Show, each bound cut to 16
  // bits) and the Cancel button kept when `allowCancel` is non-zero, hidden when 0.
  CProgress(CString label, int lower, int upper, int allowCancel);
  // Destroys the window if it still exists.
  ~CProgress() override;

  // Creates and shows the window with the library's own template, whatever resource module the
  // host has selected (put back afterwards), owned by and centred over the application's main
  // window when there is one: caption = label, range as given to the
  // constructor, step 1, Cancel hidden unless allowed; forgets an earlier Cancel. When the
  // window cannot be created the object stays in the not-shown state. On a window that exists
  // already (shown, or hidden by Cancel) the same settings are applied to it again and it is
  // shown again, rather than opening a second window.
  void Show();
  // Stores `label`; if the window exists it becomes the caption at once.
  void SetLabel(CString label);
  // If the window exists, advances the bar by its step. 1 while Cancel has not been pressed
  // since the last Show, 0 once it has.
  int Update();
  // If the window exists, moves the bar to `pos`. Answers as Update().
  int Update(int pos);
  // The bar itself, so a caller can change its range or position directly (unbound, and
  // answering 0 to everything, while no window exists).
  CProgressCtrl& GetControl();
  // Destroys the window if it exists; the object stays usable in the not-shown state and keeps
  // its label and its Cancel answer.
  void Remove();

 protected:
  // Cancel pressed: remembers it, then ends the dialog as the framework does (the window is
  // hidden, not destroyed; the owner calls Remove).
  void OnCancel() override;
  // The base exchange, then binds the progress bar control to m_ctrl.
  void DoDataExchange(CDataExchange* pDX) override;

  CProgressCtrl m_ctrl;
  CString m_label;
  int m_allowCancel;
  int m_cancelled;
  int m_upper;
  int m_lower;

 private:
  void Init();
};
