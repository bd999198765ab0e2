// VarnelDialog: labelled fields for a component's properties, checked and stored on OK.
#include "examples/varnel/varnel_dialog.h"

#include "examples/varnel/varnel_resource_ids.h"
#include "examples/varnel/varnel_settings.h"
#include "framework/cwinapp.h"

namespace {

const int kLabelIds[kVarnelMaxProperties] = {IDC_VARNEL_LABEL1, IDC_VARNEL_LABEL2,
                                             IDC_VARNEL_LABEL3};
const int kValueIds[kVarnelMaxProperties] = {IDC_VARNEL_VALUE1, IDC_VARNEL_VALUE2,
                                             IDC_VARNEL_VALUE3};

}  // namespace

VarnelDialog::VarnelDialog(const VarnelKind& kind, const wchar_t* node, const wchar_t* realm)
    : CDialog(IDD_VARNEL_SETTINGS), m_kind(kind) {
  m_header = CString(L"Node ") + (node ? node : L"") + L", realm " + (realm ? realm : L"");
  for (int i = 0; i < kind.propertyCount; ++i)
    m_values[i] = ReadVarnelSetting(kind, kind.properties[i]);
}

BOOL VarnelDialog::OnInitDialog() {
  SetWindowText(CString(m_kind.tag) + L" settings");
  for (int i = 0; i < kVarnelMaxProperties; ++i) {
    CWnd* label = GetDlgItem(kLabelIds[i]);
    CWnd* value = GetDlgItem(kValueIds[i]);
    if (!label || !value) continue;
    if (i < m_kind.propertyCount) {
      label->SetWindowText(m_kind.properties[i].name);
    } else {
      label->ShowWindow(SW_HIDE);
      value->ShowWindow(SW_HIDE);
    }
  }
  return CDialog::OnInitDialog();
}

void VarnelDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_VARNEL_HEADER, m_header);
  for (int i = 0; i < m_kind.propertyCount; ++i) DDX_Text(pDX, kValueIds[i], m_values[i]);
}

void VarnelDialog::OnOK() {
  UpdateData(TRUE);
  for (int i = 0; i < m_kind.propertyCount; ++i) {
    const VarnelProperty& property = m_kind.properties[i];
    const wchar_t* value = VarnelStoredValue(property, m_values[i]);
    if (!VarnelAccepts(property, value)) {
      AfxMessageBox(CString(L"'") + value + L"' is not a value of " + property.name + L".",
                    MB_ICONEXCLAMATION | MB_OK);
      return;
    }
  }
  for (int i = 0; i < m_kind.propertyCount; ++i) {
    const VarnelProperty& property = m_kind.properties[i];
    const wchar_t* value = VarnelStoredValue(property, m_values[i]);
    if (!WriteVarnelSetting(m_kind, property, value)) {
      AfxMessageBox(CString(L"The configuration store did not accept ") + property.name + L".",
                    MB_ICONEXCLAMATION | MB_OK);
      return;
    }
  }
  EndDialog(IDOK);
}
