// ModelTreeView: filling the tree view from the model and finding items again.
#include "host/gui/model_tree_view.h"

#include <algorithm>
#include <climits>

#include "common/win32_owners.h"
#include "components/my_component.h"
#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "schedules/my_res_group.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"

namespace {

// Shows the model in a Win32 tree view, narrowed by a text filter, and marks groups with unsaved
// changes. An item's lParam points to a TreeItem owned by m_entries, a map ordered by kind, object
// and index, so lookups need no walk through the control; Insert and the deleting methods keep the
// two in step. After Create, Fill builds the items and remembers the resource list, which lets
// SetFilter build them again by itself. The unsaved marks live in m_unsaved, apart from the items,
// and so outlast a refill.
constexpr int kIconSize = 16;

// An image list whose image 0 is blank, for the items that have no icon of their own.
HIMAGELIST MakeImages() {
  HIMAGELIST images = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 8, 8);
  zq::WindowDc screen(nullptr);
  // Made compatible with the screen, because a bitmap compatible with a fresh memory DC would be
  // monochrome.
  zq::UniqueGdiObject<HBITMAP> blank(CreateCompatibleBitmap(screen.get(), kIconSize, kIconSize));
  {
    // The inner scope ends the drawing before the image list reads the bitmap, which must not be
    // selected into a DC by then.
    zq::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    zq::SelectedObject drawnOn(dc.get(), blank.get());
    RECT all = {0, 0, kIconSize, kIconSize};
    zq::UniqueGdiObject<HBRUSH> magenta(CreateSolidBrush(RGB(255, 0, 255)));
    FillRect(dc.get(), &all, magenta.get());
  }
  // The bitmap is all magenta, the mask colour, so image 0 comes out fully transparent. The list
  // keeps a copy.
  ImageList_AddMasked(images, blank.get(), RGB(255, 0, 255));
  return images;
}

CString NameOr(const CString& name, const wchar_t* fallback) {
  return name.IsEmpty() ? CString(fallback) : name;
}

// `text` in lower case, as the filter compares names.
CString Lowered(const CString& text) {
  CString lowered = text;
  const int length = lowered.GetLength();
  // Works on the buffer in place with an explicit length. Lowering does not change the number of
  // characters, so the same length is handed back to ReleaseBuffer.
  CharLowerBuffW(lowered.GetBuffer(length), static_cast<DWORD>(length));
  lowered.ReleaseBuffer(length);
  return lowered;
}

CString ComponentText(MyComponent& component) {
  CString text = component.GetName();
  return component.isValid() ? text : text + L" (not bound)";
}

}  // namespace

CString GroupItemText(MyResGroup& group) { return NameOr(group.GetName(), L"(no name)"); }

CString ScheduleItemText(MyResGroup& group, int index) {
  MySchedule* schedule = nullptr;
  if (!group.GetSchedule(index, &schedule)) return CString();
  return NameOr(schedule->GetName(), L"(no name)") + L" (" + KindName(schedule->m_kind) + L")";
}

ModelTreeView::~ModelTreeView() {
  if (m_images) ImageList_Destroy(m_images);
}

bool ModelTreeView::Create(HWND parent, int id) {
  m_tree = MakeControl(parent, WC_TREEVIEWW, L"",
                       WS_TABSTOP | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS |
                           TVS_SHOWSELALWAYS,
                       id, WS_EX_CLIENTEDGE);
  if (!m_tree) return false;
  // A window opened again makes a new tree: its images start afresh too.
  if (m_images) ImageList_Destroy(m_images);
  m_images = MakeImages();
  // These positions belong to the image list just destroyed; kept, they would show wrong icons
  // from the new one.
  m_imageOfIcon.clear();
  TreeView_SetImageList(m_tree, m_images, TVSIL_NORMAL);
  return true;
}

HTREEITEM ModelTreeView::Insert(HTREEITEM parent, const CString& text, const TreeItem& meaning,
                            int image) {
  // The TreeItem has its own allocation, so the address put into lParam survives the move of the
  // entry into the map.
  Entry entry{std::make_unique<TreeItem>(meaning), nullptr};
  TVINSERTSTRUCTW insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(text));
  insert.item.lParam = reinterpret_cast<LPARAM>(entry.meaning.get());
  insert.item.iImage = insert.item.iSelectedImage = image;
  entry.item = TreeView_InsertItem(m_tree, &insert);
  const HTREEITEM item = entry.item;
  // The key must be unique among the items: a second insert under the same key would replace the
  // TreeItem that the first item's lParam still points to.
  m_entries[KeyOf(meaning)] = std::move(entry);
  return item;
}

// A schedule is keyed by its group and index, the others by their object with index 0. A resource
// at position 5 thus has 0 in its key, although its TreeItem holds 5.
ModelTreeView::Key ModelTreeView::KeyOf(const TreeItem& meaning) {
  return meaning.kind == TreeItem::kSchedule ? Key(meaning.kind, meaning.group, meaning.index)
                                             : Key(meaning.kind, meaning.object, 0);
}

bool ModelTreeView::Matches(const CString& name) const {
  // An empty filter lets everything through. Otherwise the filter may stand anywhere in the name:
  // "off" matches "Office hours" at position 0, which is why 0 counts as found.
  return m_lowerFilter.IsEmpty() || Lowered(name).Find(m_lowerFilter) >= 0;
}

bool ModelTreeView::SetFilter(const CString& text) {
  if (text == m_filter) return false;
  m_filter = text;
  m_lowerFilter = Lowered(text);
  // Without a filled tree the filter is only stored, and the next Fill applies it.
  if (!m_resources) return true;
  const TreeItem* selected = Selected();
  // A copy, because Fill frees the TreeItem that `selected` points to. After the refill that
  // pointer serves only to tell whether there was a selection.
  const TreeItem keep = selected ? *selected : TreeItem{TreeItem::kRoot, nullptr, nullptr, 0};
  Fill(*m_resources);
  if (selected) {
    // The items have new handles after the refill, so the old selection is looked up by key. When
    // the filter has hidden it, it is not selected again.
    auto found = m_entries.find(KeyOf(keep));
    if (found != m_entries.end()) Select(found->second.item);
  }
  return true;
}

int ModelTreeView::ImageOf(HICON icon) {
  if (!icon) return 0;
  auto known = m_imageOfIcon.find(icon);
  if (known != m_imageOfIcon.end()) return known->second;
  const int image = ImageList_AddIcon(m_images, icon);
  // A failed add is stored as 0, the blank image, so the icon is not tried again.
  m_imageOfIcon[icon] = image < 0 ? 0 : image;
  return m_imageOfIcon[icon];
}

void ModelTreeView::InsertSchedules(HTREEITEM groupItem, MyResGroup* group) {
  MySchedule* schedule = nullptr;
  for (int s = 0; group->GetSchedule(s, &schedule); ++s)
    Insert(groupItem, ScheduleItemText(*group, s), {TreeItem::kSchedule, schedule, group, s}, 0);
}

void ModelTreeView::Fill(MyResList& resources) {
  // ClearItems and not Clear: a refill for a new filter has to keep the unsaved marks.
  ClearItems();
  // Kept for SetFilter, so the list has to live until Clear or until Fill is given another one.
  m_resources = &resources;
  // Thousands of groups go in at once: the tree draws once, at the end.
  ::SendMessageW(m_tree, WM_SETREDRAW, FALSE, 0);
  HTREEITEM root = Insert(TVI_ROOT, NameOr(Root.GetName(), L"root"), {TreeItem::kRoot, &Root, nullptr, 0}, 0);
  HTREEITEM expand[] = {root, nullptr, nullptr};
  for (int r = 0; MyRealm* realm = Root.GetRealm(r); ++r) {
    HTREEITEM realmItem = Insert(root, L"Realm " + NameOr(realm->GetName(), L"(no name)"),
                                 {TreeItem::kRealm, realm, nullptr, 0}, 0);
    expand[1] = realmItem;
    for (int n = 0; MyNode* node = realm->GetNode(n); ++n) {
      HTREEITEM nodeItem = Insert(realmItem, L"Node " + NameOr(node->GetName(), L"(no name)"),
                                  {TreeItem::kNode, node, nullptr, 0}, 0);
      // Only the local node is filled; the others stay bare items.
      if (node != gNode) continue;
      expand[2] = nodeItem;
      for (int c = 0; MyComponent* component = node->GetComponent(c); ++c) {
        // The filter sees the plain name, not the text shown, so typing "not bound" does not find
        // the unbound components by their suffix.
        if (!Matches(component->GetName())) continue;
        HICON icon = nullptr;
        if (!component->isValid())
          icon = LoadIconW(nullptr, IDI_WARNING);
        else
          component->GetIcon(&icon);
        Insert(nodeItem, ComponentText(*component), {TreeItem::kComponent, component, nullptr, 0},
               ImageOf(icon));
      }
      CString resourcesText;
      // Counts the whole list whatever the filter: with 3 of 40 resources matching, it still reads
      // "Resources (40)".
      resourcesText.Format(L"Resources (%d)", resources.GetNumResources());
      HTREEITEM resourcesItem =
          Insert(nodeItem, resourcesText, {TreeItem::kResources, &resources, nullptr, 0}, 0);
      // `i` is the position in the full list, so the indexes of the shown resources can have gaps
      // under a filter.
      for (int i = 0; MyResource* resource = resources.GetResource(i); ++i)
        if (Matches(resource->GetName()))
          Insert(resourcesItem, NameOr(resource->GetName(), L"(no label)"),
               {TreeItem::kResource, resource, nullptr, i}, 0);
      // Set before the groups are added, since ShowGroup puts new items under it.
      m_groupsItem = Insert(nodeItem, L"Resource groups", {TreeItem::kGroups, &ResRoot, nullptr, 0}, 0);
      // A group is judged by its own name. When it matches, its schedules all come with it; a
      // schedule's name does not bring in its group.
      for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g)
        if (Matches(group->GetName())) ShowGroup(group);
    }
  }
  // Done after the items are in, because an item without children does not expand.
  for (HTREEITEM item : expand)
    if (item) TreeView_Expand(m_tree, item, TVE_EXPAND);
  if (m_groupsItem) TreeView_Expand(m_tree, m_groupsItem, TVE_EXPAND);
  ::SendMessageW(m_tree, WM_SETREDRAW, TRUE, 0);
  // Turning drawing on again does not repaint what changed meanwhile, so the whole tree is marked
  // for painting.
  InvalidateRect(m_tree, nullptr, TRUE);
}

// For when the model itself goes: besides the items it drops the resource list and the unsaved
// marks, which hold pointers into the model. The filter text stays and applies to the next Fill.
void ModelTreeView::Clear() {
  ClearItems();
  m_resources = nullptr;
  m_unsaved.clear();
}

void ModelTreeView::ClearItems() {
  // Deleted while m_entries is still whole, so that notifications sent by the control on the way
  // find valid meanings.
  if (m_tree) TreeView_DeleteAllItems(m_tree);
  m_entries.clear();
  m_groupsItem = nullptr;
}

const TreeItem* ModelTreeView::ItemOf(HTREEITEM item) const {
  if (!item) return nullptr;
  TVITEMW query = {};
  query.mask = TVIF_PARAM;
  query.hItem = item;
  if (!TreeView_GetItem(m_tree, &query)) return nullptr;
  return reinterpret_cast<const TreeItem*>(query.lParam);
}

const TreeItem* ModelTreeView::Selected() const { return ItemOf(TreeView_GetSelection(m_tree)); }

HTREEITEM ModelTreeView::Find(TreeItem::Kind kind, const void* object, int index) const {
  // The index is set to 0 for kinds other than schedules, as in KeyOf. For a schedule, `object`
  // must be its group.
  auto found = m_entries.find(Key(kind, object, kind == TreeItem::kSchedule ? index : 0));
  return found == m_entries.end() ? nullptr : found->second.item;
}

HTREEITEM ModelTreeView::FindFirst(TreeItem::Kind kind) const {
  // The smallest possible key of this kind, so lower_bound lands on the kind's first entry, or on
  // a later kind or the end when it has none. First is by the key's order, that is by address, not
  // by place in the tree.
  auto found = m_entries.lower_bound(Key(kind, nullptr, INT_MIN));
  return found == m_entries.end() || std::get<0>(found->first) != kind ? nullptr
                                                                        : found->second.item;
}

void ModelTreeView::Select(HTREEITEM item) { TreeView_SelectItem(m_tree, item); }

void ModelTreeView::DeleteChildren(HTREEITEM item) {
  for (HTREEITEM child = TreeView_GetChild(m_tree, item); child;) {
    HTREEITEM next = TreeView_GetNextSibling(m_tree, child);
    const TreeItem* meaning = ItemOf(child);
    // Children go first, while the control can still lead to their meanings; deleting the parent
    // item would take them along.
    DeleteChildren(child);
    TreeView_DeleteItem(m_tree, child);
    // The entry is erased after the item, so the lParam is valid while the control deletes. The
    // key is built before the erase frees `meaning`.
    if (meaning) m_entries.erase(KeyOf(*meaning));
    child = next;
  }
}

void ModelTreeView::RemoveGroup(MyResGroup* group) {
  // The mark goes even when the filter hides the group and there is no item. Here `group` is used
  // only as an address to look up, not read.
  m_unsaved.erase(group);
  HTREEITEM item = Find(TreeItem::kGroup, group);
  if (!item) return;
  DeleteChildren(item);
  TreeView_DeleteItem(m_tree, item);
  m_entries.erase(Key(TreeItem::kGroup, group, 0));
}

void ModelTreeView::MarkUnsaved(MyResGroup* group, bool unsaved) {
  const bool was = m_unsaved.count(group) != 0;
  if (was == unsaved) return;
  if (unsaved)
    m_unsaved.insert(group);
  else
    m_unsaved.erase(group);
  // A group hidden by the filter has no item, but its mark is kept; ShowGroup applies it when the
  // group appears again.
  if (HTREEITEM item = Find(TreeItem::kGroup, group)) ShowGroupText(item, group);
}

void ModelTreeView::ShowGroupText(HTREEITEM item, MyResGroup* group) {
  const bool unsaved = m_unsaved.count(group) != 0;
  // The text is built afresh from the group, so a rename shows too: "Office hours" with unsaved
  // changes reads "Office hours *".
  CString text = GroupItemText(*group) + (unsaved ? L" *" : L"");
  TVITEMW change = {};
  change.mask = TVIF_TEXT | TVIF_STATE;
  change.hItem = item;
  change.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(text));
  change.state = unsaved ? TVIS_BOLD : 0;
  // Limits the change to the bold bit; the item's expanded and selected states stay as they are.
  change.stateMask = TVIS_BOLD;
  TreeView_SetItem(m_tree, &change);
}

CString ModelTreeView::ItemText(HTREEITEM item) const {
  wchar_t text[260] = L"";
  TVITEMW query = {};
  query.mask = TVIF_TEXT;
  query.hItem = item;
  query.pszText = text;
  // Counts the terminating null, so at most 259 characters come back and a longer text is cut.
  query.cchTextMax = 260;
  if (!TreeView_GetItem(m_tree, &query)) return CString();
  return text;
}

HTREEITEM ModelTreeView::ShowGroup(MyResGroup* group) {
  HTREEITEM item = Find(TreeItem::kGroup, group);
  if (!item) {
    // There is no folder to put the group in before Fill has met the local node, or after Clear.
    if (!m_groupsItem) return nullptr;
    // The filter is not asked here, only in Fill, so a group added while a filter is set still
    // appears at the end.
    item = Insert(m_groupsItem, GroupItemText(*group), {TreeItem::kGroup, group, group, 0}, 0);
    if (m_unsaved.count(group)) ShowGroupText(item, group);
  } else {
    ShowGroupText(item, group);
    // The schedules are rebuilt whole because their keys hold indexes, which shift when a schedule
    // is added or removed before them.
    DeleteChildren(item);
  }
  InsertSchedules(item, group);
  return item;
}
