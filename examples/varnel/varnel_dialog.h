// VarnelDialog: the settings dialog of a Varnel component, from Varnel's own resources.
#pragma once

#include "examples/varnel/varnel_catalog.h"
#include "framework/cdialog.h"
#include "framework/cstring.h"

// Shows the component's properties, one labelled field each, for `node` and `realm`. OK checks
// every field and stores them all, or says which one is not accepted and stays open; Cancel
// stores nothing. The template is looked up through the current resource module, which is
// Varnel while its component runs the dialog.
class VarnelDialog : public CDialog {
 public:
  VarnelDialog(const VarnelKind& kind, const wchar_t* node, const wchar_t* realm);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  const VarnelKind& m_kind;
  CString m_header;
  CString m_values[kVarnelMaxProperties];
};
