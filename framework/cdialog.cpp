// CDialog: template look-up, the dialog procedure that routes messages to the object, modal and
// modeless runs, and the DDX_ exchanges.
#include "framework/cdialog.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/cwinapp.h"
#include "framework/resource_module.h"

namespace {

// The window property that leads the dialog procedure from a window to its CDialog.
constexpr wchar_t kDialogProperty[] = L"ZqFrameworkDialog";

// Templates may hold common controls (the progress bar): their classes must exist first.
void RegisterCommonControls() {
  // The initialiser of a static local runs on the first call only, so Create and DoModal can both
  // call this before every window they make.
  static const BOOL registered = [] {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS};
    return InitCommonControlsEx(&controls);
  }();
  (void)registered;
}

// Puts `dialog` in the middle of its owner, kept inside the owner's monitor. A template places a
// dialog at its own offset from the owner's corner, which lands it at the owner's edge or, with
// no owner, at the corner of the screen; over the middle of its owner is where a user looks.
void CenterOverOwner(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  // Without a visible, unminimised owner there is no useful rectangle to centre on, and the dialog
  // stays where the template put it.
  if (!owner || !IsWindowVisible(owner) || IsIconic(owner)) return;
  RECT ownerRect, dialogRect;
  if (!GetWindowRect(owner, &ownerRect) || !GetWindowRect(dialog, &dialogRect)) return;
  const int width = dialogRect.right - dialogRect.left;
  const int height = dialogRect.bottom - dialogRect.top;
  // The middle of the owner less half the dialog: an owner from 100 to 900 and a dialog 300 wide
  // give (100 + 900 - 300) / 2 = 350.
  int left = (ownerRect.left + ownerRect.right - width) / 2;
  int top = (ownerRect.top + ownerRect.bottom - height) / 2;
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& area = monitor.rcWork;
    // The right limit is applied first and the left one last, so a dialog wider than the work area
    // keeps its left edge visible. In a work area from 0 to 1920, a dialog 400 wide at 1700 is
    // pulled back to 1520. The next line does the same for the height.
    left = std::max<int>(area.left, std::min<int>(left, area.right - width));
    top = std::max<int>(area.top, std::min<int>(top, area.bottom - height));
  }
  SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDTemplate(templateId), m_pParentWnd(parent), m_modal(FALSE), m_result(0) {}

CDialog::~CDialog() {
  // The derived part of the object is already gone here, so messages sent while the window is
  // destroyed reach this class's versions of the virtual methods, not an override.
  if (m_hWnd) ::DestroyWindow(m_hWnd);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  // One object serves one window at a time: DialogProc keeps a single handle in m_hWnd, which a
  // second window would overwrite.
  if (m_hWnd) return FALSE;
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  HINSTANCE module = nullptr;
  LPCDLGTEMPLATEW dialogTemplate = FindTemplate(templateId, &module);
  if (!dialogTemplate) return FALSE;
  RegisterCommonControls();
  m_modal = FALSE;
  m_result = 0;
  // The object travels as the creation parameter and comes back as lParam of WM_INITDIALOG, where
  // DialogProc ties it to the window. OnInitDialog has therefore already run when this call
  // returns.
  return CreateDialogIndirectParamW(module, dialogTemplate, OwnerWindow(FALSE), DialogProc,
                                    reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd) return -1;
  HINSTANCE module = nullptr;
  LPCDLGTEMPLATEW dialogTemplate = FindTemplate(m_nIDTemplate, &module);
  if (!dialogTemplate) return -1;
  RegisterCommonControls();
  // Set before the dialog box starts, because EndDialog reads it to choose how to close and may be
  // called as early as OnInitDialog.
  m_modal = TRUE;
  m_result = 0;
  INT_PTR result = DialogBoxIndirectParamW(module, dialogTemplate, OwnerWindow(TRUE), DialogProc,
                                           reinterpret_cast<LPARAM>(this));
  m_modal = FALSE;
  return result;
}

void CDialog::EndDialog(int result) {
  // The result is kept even without a window, so GetResult can report it. A modal dialog must be
  // closed through the system's EndDialog, which ends its message loop and makes DoModal return; a
  // modeless one is only hidden and still exists.
  m_result = result;
  if (!m_hWnd) return;
  if (m_modal)
    ::EndDialog(m_hWnd, result);
  else
    ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  if (!m_hWnd) return FALSE;
  // TRUE moves control contents into the members, FALSE moves members into the controls;
  // DoDataExchange overrides see the direction through this object.
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

int CDialog::GetResult() const { return m_result; }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnNotify(int, NMHDR*, LRESULT*) { return FALSE; }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  // Clicks, Enter and Escape (code 0) and accelerators (code 1); not an edit control's
  // notifications that happen to carry id 1 or 2.
  if (HIWORD(wParam) > 1) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    OnOK();
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CDialog*>(lParam);
    // The property and m_hWnd must both be in place before OnInitDialog, whose exchange finds the
    // controls through m_hWnd. Centring comes before it too, so an override may still move or
    // resize the dialog.
    SetPropW(window, kDialogProperty, self);
    self->m_hWnd = window;
    CenterOverOwner(window);
    return self->OnInitDialog();
  }
  // Messages before WM_INITDIALOG (the font, the frame) find no object yet.
  auto* self = static_cast<CDialog*>(GetPropW(window, kDialogProperty));
  if (!self) return FALSE;
  switch (message) {
    case WM_COMMAND:
      return self->OnCommand(wParam, lParam);
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (!self->OnNotify(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam), &result)) {
        return FALSE;
      }
      // A dialog procedure's return value only says whether the message was handled; the actual
      // answer for the sender goes into DWLP_MSGRESULT. The default branch does the same for
      // OnMessage.
      SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
      return TRUE;
    }
    case WM_NCDESTROY:
      // This is the last message a window receives. The property has to be removed before the
      // window is gone, and self was fetched above, so it can still be told.
      RemovePropW(window, kDialogProperty);
      self->OnWindowGone();
      return FALSE;
    default: {
      LRESULT result = 0;
      if (!self->OnMessage(message, wParam, lParam, &result)) return FALSE;
      SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
      return TRUE;
    }
  }
}

LPCDLGTEMPLATEW CDialog::FindTemplate(UINT templateId, HINSTANCE* module) {
  LPCWSTR name = MAKEINTRESOURCEW(templateId);
  // The module found here is also handed back to the caller, so that the dialog is created with
  // the same module that holds its template.
  HINSTANCE holder = AfxFindResourceHandle(name, RT_DIALOG);
  if (!holder) return nullptr;
  HRSRC resource = FindResourceW(holder, name, RT_DIALOG);
  HGLOBAL loaded = resource ? LoadResource(holder, resource) : nullptr;
  // Resource memory belongs to its module and stays valid while that is loaded, so the pointer is
  // returned without anything to free.
  auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(loaded ? LockResource(loaded) : nullptr);
  if (dialogTemplate) *module = holder;
  return dialogTemplate;
}

HWND CDialog::OwnerWindow(BOOL modal) const {
  // A parent object that has no window yet counts as no parent, and the application's owner window
  // is used.
  if (m_pParentWnd && m_pParentWnd->m_hWnd) return m_pParentWnd->m_hWnd;
  return AfxGetOwnerWindow(modal);
}

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) const {
  return m_pDlgWnd && m_pDlgWnd->m_hWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  // The exchange runs again on each UpdateData, but a control may be subclassed only once; a bound
  // one is left alone.
  if (control.m_hWnd) return;
  HWND window = pDX->PrepareCtrl(id);
  if (window) control.SubclassWindow(window);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
  CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate)
    control->GetWindowText(value);
  else
    control->SetWindowText(value);
}

void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value) {
  HWND combo = pDX->PrepareCtrl(id);
  if (!combo) return;
  if (!pDX->m_bSaveAndValidate) {
    // The start index -1 searches the whole list, and only a complete match counts, ignoring case.
    // In "Debug", "Release" the value "Release" selects item 1; a value not in the list clears the
    // selection.
    const LRESULT item = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(value)));
    ::SendMessageW(combo, CB_SETCURSEL, item == CB_ERR ? static_cast<WPARAM>(-1) : item, 0);
    return;
  }
  const LRESULT item = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // With nothing selected the value becomes empty, which VarnelDialog::OnOK then turns into the
  // property's default.
  if (item == CB_ERR) {
    value.Empty();
    return;
  }
  // The length reported leaves out the terminating null, which CB_GETLBTEXT writes as well.
  const int length = static_cast<int>(::SendMessageW(combo, CB_GETLBTEXTLEN, item, 0));
  CString text;
  const LRESULT copied = ::SendMessageW(combo, CB_GETLBTEXT, item,
                                        reinterpret_cast<LPARAM>(text.GetBuffer(length)));
  // The count copied becomes the string's length; a failed copy gives an empty text.
  text.ReleaseBuffer(copied == CB_ERR ? 0 : static_cast<int>(copied));
  value = text;
}
