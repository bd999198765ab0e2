// InfoPane: a title and a read-only text.
#include "host/gui/info_pane.h"

#include "components/my_component.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/ui_controls.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"

// Shows a bold title above a text that grows with the pane, and builds the summaries for the root,
// a realm and a node. The summary functions only format names and counts into resource texts and
// do not touch the pane; a text reaches it through Show, which needs the handles stored by
// OnCreated.
InfoPane::InfoPane() : Pane(IDD_PANE_INFO) {}

void InfoPane::OnCreated() {
  m_title = Item(IDC_INFO_TITLE);
  m_text = Item(IDC_INFO_TEXT);
  ::SendMessageW(m_title, WM_SETFONT, reinterpret_cast<WPARAM>(UiBoldFont()), FALSE);
  Anchor(IDC_INFO_TITLE, kGrowRight);
  Anchor(IDC_INFO_TEXT, kGrowRight | kGrowDown);
}

void InfoPane::Show(const CString& title, const CString& text) {
  ::SetWindowTextW(m_title, title);
  ::SetWindowTextW(m_text, text);
}

CString RootSummary() {
  CString text;
  text.Format(LoadText(IDS_ROOT_SUMMARY), static_cast<const wchar_t*>(Root.GetName()),
              Root.GetNumRealms());
  return text;
}

CString RealmSummary(MyRealm& realm) {
  CString text;
  text.Format(LoadText(IDS_REALM_SUMMARY), static_cast<const wchar_t*>(realm.GetName()),
              realm.GetNumNodes());
  return text;
}

CString NodeSummary(MyNode& node, int resourceCount, bool systemUp) {
  int bound = 0;
  // Runs until GetComponent answers null; with three components of which one is not valid, bound
  // is 2.
  for (int c = 0; MyComponent* component = node.GetComponent(c); ++c) bound += component->isValid();
  CString text;
  const CString state = LoadText(systemUp ? IDS_MANAGER_RUNNING : IDS_MANAGER_NOT_RUNNING);
  const CString save = LoadText(systemUp ? IDS_SAVE_ANNOUNCED : IDS_SAVE_STORE_ONLY);
  // The arguments must keep the order of the placeholders in IDS_NODE_SUMMARY.
  text.Format(LoadText(IDS_NODE_SUMMARY), static_cast<const wchar_t*>(node.GetName()),
              static_cast<const wchar_t*>(gRealmName), node.GetNumComponents(), bound,
              resourceCount, ResRoot.GetNumResGroups(), static_cast<const wchar_t*>(state),
              static_cast<const wchar_t*>(save));
  return text;
}
