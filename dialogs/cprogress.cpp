// CProgress: showing the progress dialog, stepping its bar and noticing Cancel.
#include "dialogs/cprogress.h"

#include "win32_resources/own_resources.h"
#include "win32_resources/resource_ids.h"

// The bar's own default range and a way out: what a plain progress dialog offers.
CProgress::CProgress(CWnd* parent)
    : CDialog(IDD_ZQ_PROGRESS, parent), m_allowCancel(1), m_upper(100), m_lower(0) {
  Init();
}

CProgress::CProgress(CString label, int lower, int upper, int allowCancel)
    : m_label(label), m_allowCancel(allowCancel), m_upper(upper), m_lower(lower) {
  Init();
}

CProgress::~CProgress() {
  // Gone before the members, so no late message reaches a half-destroyed object.
  Remove();
}

void CProgress::Init() { m_cancelled = 0; }

void CProgress::Show() {
  OwnResourcesScope ownResources;
  m_cancelled = 0;
  // A window that exists already is set up and shown again rather than doubled; one that cannot
  // be created keeps the object in the not-shown state, in which loading still runs, unseen.
  if (!m_hWnd && !Create(IDD_ZQ_PROGRESS)) return;
  SetWindowText(m_label);
  m_ctrl.SetRange(static_cast<short>(m_lower), static_cast<short>(m_upper));
  m_ctrl.SetStep(1);
  // Shown as well as hidden: the window may be one that an earlier Show set up without Cancel.
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (cancel) cancel->ShowWindow(m_allowCancel ? SW_SHOW : SW_HIDE);
  UpdateData(FALSE);
  ShowWindow(SW_SHOWNORMAL);
}

void CProgress::SetLabel(CString label) {
  if (m_hWnd) SetWindowText(label);
  m_label = label;
}

int CProgress::Update() {
  if (m_hWnd) m_ctrl.StepIt();
  return m_cancelled ? 0 : 1;
}

int CProgress::Update(int pos) {
  if (m_hWnd) m_ctrl.SetPos(pos);
  return m_cancelled ? 0 : 1;
}

CProgressCtrl& CProgress::GetControl() { return m_ctrl; }

void CProgress::Remove() {
  if (m_hWnd) DestroyWindow();
}

void CProgress::OnCancel() {
  m_cancelled = 1;
  CDialog::OnCancel();
}

void CProgress::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ZQ_PROGRESS_BAR, m_ctrl);
}
