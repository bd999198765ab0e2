// FormDialog: a CDialog over the test form that counts its handler calls and exchanges its
// name field, shared by the dialog and progress tests.
#pragma once

#include "framework/cdialog.h"
#include "framework/cprogressctrl.h"
#include "tests/framework/test_resources.h"

class FormDialog : public CDialog {
 public:
  FormDialog() : CDialog(IDD_TEST_FORM) {}

  CString m_name;
  CProgressCtrl m_bar;
  int initCalls = 0;
  int okCalls = 0;
  int cancelCalls = 0;
  int endWith = 0;  // non-zero: OnOK ends the dialog with this result instead

 protected:
  BOOL OnInitDialog() override {
    ++initCalls;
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
  }
};
