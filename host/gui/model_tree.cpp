// ModelTree: filling the tree view from the model and finding items again.
#include "host/gui/model_tree.h"

#include <algorithm>

#include "components/my_component.h"
#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "resources/my_resource.h"
#include "schedules/my_res_group.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"
#include "tree/my_res_list.h"

namespace {

// Mirrors the model into a Win32 tree view and leads from an item back to the object it shows. An
// item's lParam points to a TreeItem on the heap that m_entries owns, so the control and that
// vector have to change together: Insert adds to both, Clear and DeleteChildren remove from both.
// Create comes first; Fill then walks from Root down to the contents of gNode. ShowGroup later
// refreshes a single group below m_groupsItem, which stays null until Fill has met the local node.
constexpr int kIconSize = 16;

// An image list whose image 0 is blank, for the items that have no icon of their own.
HIMAGELIST MakeImages() {
  HIMAGELIST images = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 8, 8);
  HDC screen = GetDC(nullptr);
  // The bitmap is made from the screen's DC, not from dc: a new memory DC holds a monochrome
  // bitmap, and one compatible with it would have no colours.
  HBITMAP blank = CreateCompatibleBitmap(screen, kIconSize, kIconSize);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, blank);
  RECT all = {0, 0, kIconSize, kIconSize};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, magenta);
  DeleteObject(magenta);
  // The bitmap has to be out of the DC before the image list reads it, since a bitmap can be
  // selected into one DC at a time.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // Magenta is the mask colour and fills the whole bitmap, so every pixel of image 0 is
  // transparent. The list keeps its own copy, which is why the bitmap can be deleted next.
  ImageList_AddMasked(images, blank, RGB(255, 0, 255));
  DeleteObject(blank);
  return images;
}

CString NameOr(const CString& name, const wchar_t* fallback) {
  return name.IsEmpty() ? CString(fallback) : name;
}

CString ComponentText(MyComponent& component) {
  CString text = component.GetName();
  return component.isValid() ? text : text + L" (not bound)";
}

}  // namespace

CString GroupItemText(MyResGroup& group) { return NameOr(group.GetName(), L"(no name)"); }

// An index past the group's last schedule gives an empty string.
CString ScheduleItemText(MyResGroup& group, int index) {
  MySchedule* schedule = nullptr;
  if (!group.GetSchedule(index, &schedule)) return CString();
  return NameOr(schedule->GetName(), L"(no name)") + L" (" + KindName(schedule->m_kind) + L")";
}

// A tree view does not destroy the image list set on it, so the list is freed here.
ModelTree::~ModelTree() {
  if (m_images) ImageList_Destroy(m_images);
}

bool ModelTree::Create(HWND parent, int id) {
  m_tree = MakeControl(parent, WC_TREEVIEWW, L"",
                       WS_TABSTOP | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS |
                           TVS_SHOWSELALWAYS,
                       id, WS_EX_CLIENTEDGE);
  if (!m_tree) return false;
  // A window opened again makes a new tree: its images start afresh too.
  if (m_images) ImageList_Destroy(m_images);
  m_images = MakeImages();
  // The remembered numbers are positions in the old image list and mean nothing in the new one.
  m_imageOfIcon.clear();
  TreeView_SetImageList(m_tree, m_images, TVSIL_NORMAL);
  return true;
}

HTREEITEM ModelTree::Insert(HTREEITEM parent, const CString& text, const TreeItem& meaning,
                            int image) {
  // The TreeItem is allocated on its own so that its address, stored in lParam below, stays the
  // same when m_entries grows or entries move within it.
  Entry entry{std::make_unique<TreeItem>(meaning), nullptr};
  TVINSERTSTRUCTW insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  // The control copies the text while inserting and does not write to it, so the cast is enough
  // and `text` may be a temporary.
  insert.item.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(text));
  insert.item.lParam = reinterpret_cast<LPARAM>(entry.meaning.get());
  // Both images are set alike; otherwise the icon would change when the item is selected.
  insert.item.iImage = insert.item.iSelectedImage = image;
  entry.item = TreeView_InsertItem(m_tree, &insert);
  m_entries.push_back(std::move(entry));
  return m_entries.back().item;
}

int ModelTree::ImageOf(HICON icon) {
  if (!icon) return 0;
  auto known = m_imageOfIcon.find(icon);
  if (known != m_imageOfIcon.end()) return known->second;
  const int image = ImageList_AddIcon(m_images, icon);
  // A failed add is remembered as 0, so that icon shows blank and is not tried again. Image 0 is
  // the blank one, so the first icon added gets 1, and a second component with the same handle
  // reuses it.
  m_imageOfIcon[icon] = image < 0 ? 0 : image;
  return m_imageOfIcon[icon];
}

void ModelTree::InsertSchedules(HTREEITEM groupItem, MyResGroup* group) {
  MySchedule* schedule = nullptr;
  for (int s = 0; group->GetSchedule(s, &schedule); ++s)
    Insert(groupItem, ScheduleItemText(*group, s), {TreeItem::kSchedule, schedule, group, s}, 0);
}

void ModelTree::Fill(MyResList& resources) {
  Clear();
  HTREEITEM root = Insert(TVI_ROOT, NameOr(Root.GetName(), L"root"), {TreeItem::kRoot, &Root, nullptr, 0}, 0);
  // Slots for the root, a realm and the local node, from the top down. A slot stays null when the
  // walk meets no such object, and is skipped when expanding.
  HTREEITEM expand[] = {root, nullptr, nullptr};
  // GetRealm answers null past the last realm, which ends the loop; the loops below end the same
  // way.
  for (int r = 0; MyRealm* realm = Root.GetRealm(r); ++r) {
    HTREEITEM realmItem = Insert(root, L"Realm " + NameOr(realm->GetName(), L"(no name)"),
                                 {TreeItem::kRealm, realm, nullptr, 0}, 0);
    expand[1] = realmItem;
    for (int n = 0; MyNode* node = realm->GetNode(n); ++n) {
      HTREEITEM nodeItem = Insert(realmItem, L"Node " + NameOr(node->GetName(), L"(no name)"),
                                  {TreeItem::kNode, node, nullptr, 0}, 0);
      // Nodes other than the local one get a bare item with nothing below it.
      if (node != gNode) continue;
      expand[2] = nodeItem;
      for (int c = 0; MyComponent* component = node->GetComponent(c); ++c) {
        // Stays null when the component gives no icon, and ImageOf turns that into the blank
        // image. An unbound component is not asked; it gets the system's warning icon.
        HICON icon = nullptr;
        if (!component->isValid())
          icon = LoadIconW(nullptr, IDI_WARNING);
        else
          component->GetIcon(&icon);
        Insert(nodeItem, ComponentText(*component), {TreeItem::kComponent, component, nullptr, 0},
               ImageOf(icon));
      }
      CString resourcesText;
      resourcesText.Format(L"Resources (%d)", resources.GetNumResources());
      HTREEITEM resourcesItem =
          Insert(nodeItem, resourcesText, {TreeItem::kResources, &resources, nullptr, 0}, 0);
      for (int i = 0; MyResource* resource = resources.GetResource(i); ++i)
        Insert(resourcesItem, NameOr(resource->GetName(), L"(no label)"),
               {TreeItem::kResource, resource, nullptr, i}, 0);
      // Has to be set before the loop below, because ShowGroup inserts under m_groupsItem and does
      // nothing while it is null.
      m_groupsItem = Insert(nodeItem, L"Resource groups", {TreeItem::kGroups, &ResRoot, nullptr, 0}, 0);
      for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g) ShowGroup(group);
    }
  }
  // Expanding comes last because a tree view does not expand an item that has no children yet.
  for (HTREEITEM item : expand)
    if (item) TreeView_Expand(m_tree, item, TVE_EXPAND);
  if (m_groupsItem) TreeView_Expand(m_tree, m_groupsItem, TVE_EXPAND);
}

void ModelTree::Clear() {
  // The items go before their meanings: the control may send notifications while it deletes, and
  // their lParam must still point to a living TreeItem.
  if (m_tree) TreeView_DeleteAllItems(m_tree);
  m_entries.clear();
  m_groupsItem = nullptr;
}

const TreeItem* ModelTree::ItemOf(HTREEITEM item) const {
  if (!item) return nullptr;
  TVITEMW query = {};
  query.mask = TVIF_PARAM;
  query.hItem = item;
  if (!TreeView_GetItem(m_tree, &query)) return nullptr;
  return reinterpret_cast<const TreeItem*>(query.lParam);
}

const TreeItem* ModelTree::Selected() const { return ItemOf(TreeView_GetSelection(m_tree)); }

// For a schedule, `object` is its group and `index` its place there, not the schedule itself: the
// third schedule of a group is found with the group and 2. For the other kinds `index` is ignored.
HTREEITEM ModelTree::Find(TreeItem::Kind kind, const void* object, int index) const {
  for (const Entry& entry : m_entries) {
    const TreeItem& meaning = *entry.meaning;
    if (meaning.kind != kind) continue;
    if (kind == TreeItem::kSchedule ? meaning.group == object && meaning.index == index
                                    : meaning.object == object)
      return entry.item;
  }
  return nullptr;
}

// First means earliest inserted, since m_entries keeps the order of insertion.
HTREEITEM ModelTree::FindFirst(TreeItem::Kind kind) const {
  for (const Entry& entry : m_entries)
    if (entry.meaning->kind == kind) return entry.item;
  return nullptr;
}

void ModelTree::Select(HTREEITEM item) { TreeView_SelectItem(m_tree, item); }

void ModelTree::DeleteChildren(HTREEITEM item) {
  for (HTREEITEM child = TreeView_GetChild(m_tree, item); child;) {
    // The sibling is fetched before the child is deleted, as a deleted item's handle can no longer
    // lead to the next one.
    HTREEITEM next = TreeView_GetNextSibling(m_tree, child);
    const TreeItem* meaning = ItemOf(child);
    // Goes depth first: deleting an item also removes its descendants from the control, and their
    // entries could then no longer be looked up through it. Erasing entries here leaves `meaning`
    // valid, because the TreeItem does not move with its entry.
    DeleteChildren(child);
    TreeView_DeleteItem(m_tree, child);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& entry) { return entry.meaning.get() == meaning; }),
                    m_entries.end());
    child = next;
  }
}

HTREEITEM ModelTree::ShowGroup(MyResGroup* group) {
  HTREEITEM item = Find(TreeItem::kGroup, group);
  if (!item) {
    if (!m_groupsItem) return nullptr;
    item = Insert(m_groupsItem, GroupItemText(*group), {TreeItem::kGroup, group, group, 0}, 0);
  } else {
    CString text = GroupItemText(*group);
    TVITEMW change = {};
    change.mask = TVIF_TEXT;
    change.hItem = item;
    change.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(text));
    TreeView_SetItem(m_tree, &change);
    // Schedule items are rebuilt, not patched, because they carry indexes: once schedule 0 is
    // removed, the former schedule 1 answers to 0.
    DeleteChildren(item);
  }
  InsertSchedules(item, group);
  return item;
}
