// CPrompt: running the one-line prompt dialog on the library's own template.
#include "dialogs/cprompt.h"

#include "win32_resources/own_resources.h"
#include "win32_resources/resource_ids.h"

CPrompt::CPrompt(CWnd* parent) : CDialog(IDD_ZQ_PROMPT, parent), m_showCancel(0) {}

CPrompt::~CPrompt() = default;

INT_PTR CPrompt::DoModal() {
  // The scope has to surround the base call, because CDialog::DoModal looks the template up
  // itself; it ends when this function returns, whatever the result.
  OwnResourcesScope ownResources;
  return CDialog::DoModal();
}

BOOL CPrompt::OnInitDialog() {
  CDialog::OnInitDialog();
  // Nothing hides the button when m_showCancel is 0, so its starting state comes from the
  // template.
  if (m_showCancel) {
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel) cancel->ShowWindow(SW_SHOW);
  }
  SetWindowText(m_caption);
  return TRUE;
}

void CPrompt::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ZQ_PROMPT_EDIT, m_value);
  DDX_Text(pDX, IDC_ZQ_PROMPT_TEXT, m_prompt);
}
