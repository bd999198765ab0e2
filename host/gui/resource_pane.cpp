// ResourcePane: a report list view over MyResList.
#include "host/gui/resource_pane.h"

#include "framework/clist.h"
#include "framework/cstring.h"
#include "host/gui/ui_controls.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "tree/globals.h"
#include "tree/my_node.h"

namespace {

// Fills a report list from the node's resources, with one row per resource and one column per
// entry of a static table. OnCreated inserts the columns once the dialog's controls exist; each
// Show then rebuilds the rows from nothing and writes cells by column number, so its SetListCell
// calls must stay in the table's order. Joined turns a key list into one cell's text and asks the
// global node for labels.
struct Column {
  UINT title;
  int width;  // in dialog units
};
const Column kColumns[] = {{IDS_RESOURCE_COLUMN, 80}, {IDS_KEY_COLUMN, 60},
                           {IDS_ATTRIBUTES_COLUMN, 100}, {IDS_EVENTS_COLUMN, 50},
                           {IDS_PROPERTIES_COLUMN, 80}};

// The entries of `keys` joined by ", "; with `labelled`, each identifier followed by the node's
// label for it, as in "1a Queue depth".
CString Joined(CList<CString, CString&>& keys, bool labelled) {
  CString text;
  for (POSITION at = keys.GetHeadPosition(); at;) {
    CString key = keys.GetNext(at);
    if (!text.IsEmpty()) text += L", ";
    text += key;
    // Declared inside the loop so that no key inherits the label of the one before. Without a
    // label, or while gNode is null, the bare identifier is shown.
    CString label;
    if (labelled && gNode && gNode->GetAttrLabel(key, &label)) text += L" " + label;
  }
  return text;
}

}  // namespace

ResourcePane::ResourcePane() : Pane(IDD_PANE_RESOURCES) {}

void ResourcePane::OnCreated() {
  m_title = Item(IDC_RESOURCE_TITLE);
  m_list = Item(kListId);
  ::SendMessageW(m_title, WM_SETFONT, reinterpret_cast<WPARAM>(UiBoldFont()), FALSE);
  ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  int c = 0;
  for (const Column& each : kColumns) {
    CString title = LoadText(each.title);
    RECT width = {0, 0, each.width, 0};
    // Converts dialog units to pixels in place; as left is 0, right comes back as the column's
    // width.
    MapDialogRect(m_hWnd, &width);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(title));
    column.cx = width.right;
    ListView_InsertColumn(m_list, c++, &column);
  }
  Anchor(IDC_RESOURCE_TITLE, kGrowRight);
  Anchor(kListId, kGrowRight | kGrowDown);
}

void ResourcePane::Show(MyResList& resources, int selected) {
  ListView_DeleteAllItems(m_list);
  // Stops at the first null. Row numbers equal resource indexes, so `selected` can be used
  // directly as a row below.
  for (int i = 0; MyResource* resource = resources.GetResource(i); ++i) {
    SetListCell(m_list, i, 0, resource->GetName());
    SetListCell(m_list, i, 1, resource->m_keyName);
    SetListCell(m_list, i, 2, Joined(resource->m_attributes, true));
    SetListCell(m_list, i, 3, Joined(resource->m_events, false));
    SetListCell(m_list, i, 4, Joined(resource->m_properties, false));
  }
  CString title;
  title.Format(LoadText(IDS_RESOURCES_TITLE), resources.GetNumResources());
  ::SetWindowTextW(m_title, title);
  if (selected < 0) return;
  ListView_SetItemState(m_list, selected, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(m_list, selected, FALSE);
}
