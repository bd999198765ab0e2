// CPrompt: the modal dialog that asks the host's user for one line of text.
#pragma once

#include "framework/cdialog.h"
#include "framework/cstring.h"
#include "iface/zenquil_export.h"

// A prompt line above an edit field, an OK button and an optional Cancel button. The host fills
// the public members, runs DoModal and reads m_value back. The template has no caption bar, so
// m_caption is the window text without being drawn.
class ZENQUIL_API CPrompt : public CDialog {
 public:
  // A dialog on the prompt template with owner `parent` (null: the application's main window, see
  // CDialog::DoModal); strings empty, Cancel not shown.
  explicit CPrompt(CWnd* parent = nullptr);
  // Releases the strings, then the dialog.
  ~CPrompt() override;

  // Runs the dialog modally with the library's own template, whatever resource module the host
  // has selected (put back afterwards, also after Cancel). IDOK after OK: m_value holds the
  // edited text and m_prompt the prompt line. IDCANCEL after Cancel: the members keep their
  // values. -1 when the dialog cannot be opened (the framework's modal result, unchanged).
  INT_PTR DoModal() override;

  CString m_caption;  // window text of the dialog
  int m_showCancel;   // non-zero: the Cancel button is shown
  CString m_value;    // the edit field: shown on opening, the typed text after OK
  CString m_prompt;   // the line above the edit field

 protected:
  // The framework's initialisation (members into controls), then the Cancel button shown if
  // asked and the window text set to m_caption. Answers 1: the focus goes to the edit field.
  BOOL OnInitDialog() override;
  // The base exchange, then the edit field with m_value and the prompt line with m_prompt.
  void DoDataExchange(CDataExchange* pDX) override;
};
