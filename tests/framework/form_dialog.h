// FormDialog: a CDialog over the test form that counts its handler calls and exchanges its
// name field, shared by the dialog and progress tests.
#pragma once

#include <vector>

#include "framework/cdialog.h"
#include "framework/cprogressctrl.h"
#include "tests/framework/test_resources.h"

class FormDialog : public CDialog {
 public:
  FormDialog() : CDialog(IDD_TEST_FORM) {}

  CString m_name;
  CString m_choice;
  std::vector<const wchar_t*> choices;  // the items of the choice list, added before the exchange
  CProgressCtrl m_bar;
  int initCalls = 0;
  int okCalls = 0;
  int cancelCalls = 0;
  int endWith = 0;  // non-zero: OnOK ends the dialog with this result instead

 protected:
  BOOL OnInitDialog() override {
    ++initCalls;
    for (const wchar_t* choice : choices)
      ::SendDlgItemMessageW(m_hWnd, IDC_TEST_CHOICE, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(choice));
    return CDialog::OnInitDialog();
  }
  void OnOK() override {
    ++okCalls;
    if (endWith) {
      EndDialog(endWith);
      return;
    }
    CDialog::OnOK();
  }
  void OnCancel() override {
    ++cancelCalls;
    CDialog::OnCancel();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEST_BAR, m_bar);
    DDX_Text(pDX, IDC_TEST_NAME, m_name);
    DDX_CBStringExact(pDX, IDC_TEST_CHOICE, m_choice);
  }
};
