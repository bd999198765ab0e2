// VarnelDialog: a labelled row per property, a drop-down list or a text field, stored on OK.
#include "examples/varnel/varnel_dialog.h"

#include "examples/varnel/varnel_resource_ids.h"
#include "examples/varnel/varnel_settings.h"
#include "framework/cwinapp.h"

namespace {

// The three id tables run in parallel: index i is row i of the template and shows property i of
// the component.
const int kLabelIds[kVarnelMaxProperties] = {IDC_VARNEL_LABEL1, IDC_VARNEL_LABEL2,
                                             IDC_VARNEL_LABEL3};
const int kValueIds[kVarnelMaxProperties] = {IDC_VARNEL_VALUE1, IDC_VARNEL_VALUE2,
                                             IDC_VARNEL_VALUE3};
const int kChoiceIds[kVarnelMaxProperties] = {IDC_VARNEL_CHOICE1, IDC_VARNEL_CHOICE2,
                                              IDC_VARNEL_CHOICE3};

bool HasFixedValues(const VarnelProperty& property) { return property.choices[0] != nullptr; }

// The top-left corner of control `id` of `dialog`, in the dialog's client coordinates.
POINT Corner(HWND dialog, int id) {
  // GetWindowRect answers in screen coordinates, but a child window is positioned in its parent's
  // client coordinates, hence the conversion before MoveUp can use the corner.
  RECT rect = {};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  POINT corner = {rect.left, rect.top};
  ScreenToClient(dialog, &corner);
  return corner;
}

void MoveUp(HWND dialog, int id, int by) {
  const POINT corner = Corner(dialog, id);
  SetWindowPos(GetDlgItem(dialog, id), nullptr, corner.x, corner.y - by, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

VarnelDialog::VarnelDialog(const VarnelKind& kind, const wchar_t* node, const wchar_t* realm)
    : CDialog(IDD_VARNEL_SETTINGS), m_kind(kind) {
  m_header = CString(L"Node ") + (node ? node : L"") + L", realm " + (realm ? realm : L"");
  // The values are read before any window exists; the exchange in CDialog::OnInitDialog later
  // copies them into the controls.
  for (int i = 0; i < kind.propertyCount; ++i)
    m_values[i] = ReadVarnelSetting(kind, kind.properties[i]);
}

BOOL VarnelDialog::OnInitDialog() {
  SetWindowText(CString(m_kind.tag) + L" settings");
  for (int i = 0; i < kVarnelMaxProperties; ++i) {
    CWnd* label = GetDlgItem(kLabelIds[i]);
    CWnd* value = GetDlgItem(kValueIds[i]);
    CWnd* choice = GetDlgItem(kChoiceIds[i]);
    // A row is set up only when all three of its controls exist.
    if (!label || !value || !choice) continue;
    if (i >= m_kind.propertyCount) {
      label->ShowWindow(SW_HIDE);
      value->ShowWindow(SW_HIDE);
      choice->ShowWindow(SW_HIDE);
      continue;
    }
    const VarnelProperty& property = m_kind.properties[i];
    label->SetWindowText(CString(property.label) + L":");
    // Each row has both a text field and a list, and one of them is hidden. DoDataExchange makes
    // the same choice through HasFixedValues, so the two must stay in step or the hidden control
    // would be read.
    const bool fixed = HasFixedValues(property);
    (fixed ? value : choice)->ShowWindow(SW_HIDE);
    for (const wchar_t* const* entry = property.choices; *entry; ++entry)
      choice->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*entry));
  }
  CloseUpUnusedRows();
  // The lists are filled before the members go into them.
  return CDialog::OnInitDialog();
}

void VarnelDialog::CloseUpUnusedRows() {
  const int unused = kVarnelMaxProperties - m_kind.propertyCount;
  if (unused <= 0) return;
  // The row distance is measured on the live labels, so it is in pixels at whatever size the
  // dialog was laid out. With rows 30 pixels apart, "General" uses two of three rows and
  // everything below moves up by 1 * 30 = 30. Hidden labels still have a position to measure.
  const int pitch = Corner(m_hWnd, kLabelIds[1]).y - Corner(m_hWnd, kLabelIds[0]).y;
  const int by = unused * pitch;
  MoveUp(m_hWnd, IDOK, by);
  MoveUp(m_hWnd, IDCANCEL, by);
  RECT frame = {};
  ::GetWindowRect(m_hWnd, &frame);
  // Only the height changes, by the same distance as the buttons; SWP_NOMOVE makes the two zeros
  // for the position irrelevant.
  SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top - by,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs with m_bSaveAndValidate FALSE when the dialog opens and TRUE from OnOK, so the same calls
// fill the controls and read them back.
void VarnelDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_VARNEL_HEADER, m_header);
  for (int i = 0; i < m_kind.propertyCount; ++i) {
    if (HasFixedValues(m_kind.properties[i]))
      DDX_CBStringExact(pDX, kChoiceIds[i], m_values[i]);
    else
      DDX_Text(pDX, kValueIds[i], m_values[i]);
  }
}

void VarnelDialog::OnOK() {
  UpdateData(TRUE);
  // Each value is one of its property's own values or free text: the store is all that can
  // refuse it.
  for (int i = 0; i < m_kind.propertyCount; ++i) {
    const VarnelProperty& property = m_kind.properties[i];
    // Values are written in catalog order and the first refusal stops the loop: properties before
    // it are already stored, those after it are not. Pressing OK again writes them all once more.
    if (!WriteVarnelSetting(m_kind, property, VarnelStoredValue(property, m_values[i]))) {
      AfxMessageBox(CString(L"The configuration store did not accept ") + property.label + L".",
                    MB_ICONEXCLAMATION | MB_OK);
      // Leaving without EndDialog keeps the dialog open with the entered values in place.
      return;
    }
  }
  EndDialog(IDOK);
}
