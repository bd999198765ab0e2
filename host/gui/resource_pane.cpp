// ResourcePane: a report list view over MyResList.
#include "host/gui/resource_pane.h"

#include "framework/clist.h"
#include "framework/cstring.h"
#include "host/gui/ui_controls.h"
#include "resources/my_resource.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_res_list.h"

namespace {

constexpr int kMargin = 10;

struct Column {
  const wchar_t* title;
  int width;
};
const Column kColumns[] = {{L"Resource", 150}, {L"Key", 110}, {L"Attributes", 190},
                           {L"Events", 90}, {L"Properties", 150}};

// The entries of `keys` joined by ", "; with `labelled`, each identifier followed by the node's
// label for it, as in "1a Queue depth".
CString Joined(CList<CString, CString&>& keys, bool labelled) {
  CString text;
  for (POSITION at = keys.GetHeadPosition(); at;) {
    CString key = keys.GetNext(at);
    if (!text.IsEmpty()) text += L", ";
    text += key;
    CString label;
    if (labelled && gNode && gNode->GetAttrLabel(key, &label)) text += L" " + label;
  }
  return text;
}

}  // namespace

void ResourcePane::CreateControls() {
  m_title = MakeControl(m_hWnd, L"STATIC", L"Resources of the node", SS_LEFT, 141);
  ::SendMessageW(m_title, WM_SETFONT, reinterpret_cast<WPARAM>(UiBoldFont()), FALSE);
  m_list = MakeControl(m_hWnd, WC_LISTVIEWW, L"",
                       WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, kListId,
                       WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int c = 0; c < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++c) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(kColumns[c].title);
    column.cx = kColumns[c].width;
    ListView_InsertColumn(m_list, c, &column);
  }
}

void ResourcePane::Layout(int width, int height) {
  const int line = UiLineHeight();
  Place(m_title, kMargin, kMargin, width - 2 * kMargin, line + 2);
  Place(m_list, kMargin, kMargin + line + 8, width - 2 * kMargin, height - 2 * kMargin - line - 8);
}

void ResourcePane::Show(MyResList& resources, int selected) {
  ListView_DeleteAllItems(m_list);
  for (int i = 0; MyResource* resource = resources.GetResource(i); ++i) {
    SetListCell(m_list, i, 0, resource->GetName());
    SetListCell(m_list, i, 1, resource->m_keyName);
    SetListCell(m_list, i, 2, Joined(resource->m_attributes, true));
    SetListCell(m_list, i, 3, Joined(resource->m_events, false));
    SetListCell(m_list, i, 4, Joined(resource->m_properties, false));
  }
  CString title;
  title.Format(L"Resources of the node (%d), with the keys of their types",
               resources.GetNumResources());
  ::SetWindowTextW(m_title, title);
  if (selected < 0) return;
  ListView_SetItemState(m_list, selected, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(m_list, selected, FALSE);
}
