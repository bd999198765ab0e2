// VarnelDialog: the settings dialog of a Varnel component, from Varnel's own resources.
#pragma once

#include "examples/varnel/varnel_catalog.h"
#include "framework/cdialog.h"
#include "framework/cstring.h"

// Shows the component's properties for `node` and `realm`, one row each: the property's label
// in words, then a drop-down list of the values a property with fixed values takes, or a text
// field for one that takes any text. Rows the component does not use are hidden and the
// buttons move up into their place. OK stores every value (an empty text stores the
// property's default) or says which one the store refused and stays open; Cancel stores
// nothing. The template is looked up through the current resource module, which is Varnel while
// its component runs the dialog.
class VarnelDialog : public CDialog {
 public:
  VarnelDialog(const VarnelKind& kind, const wchar_t* node, const wchar_t* realm);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  // Hides the rows after the component's last property and moves the buttons and the bottom
  // edge up by as many rows.
  void CloseUpUnusedRows();

  const VarnelKind& m_kind;
  CString m_header;
  CString m_values[kVarnelMaxProperties];
};
