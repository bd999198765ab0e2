// ModelTree: the tree view of the model: root, realm, node, the node's components, its
// resources and its resource groups with their schedules.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <vector>

#include "framework/cstring.h"

class MyResGroup;
class MyResList;

// What a tree item stands for. `object` points into the model (a MyRealm, MyNode, MyComponent,
// MyResource, MyResGroup or MySchedule); `index` is a schedule's index in its group.
struct TreeItem {
  enum Kind { kRoot, kRealm, kNode, kComponent, kResources, kResource, kGroups, kGroup, kSchedule };
  Kind kind;
  void* object;
  MyResGroup* group;  // the group of a group or schedule item, else null
  int index;
};

class ModelTree {
 public:
  ModelTree() = default;
  ~ModelTree();
  ModelTree(const ModelTree&) = delete;
  ModelTree& operator=(const ModelTree&) = delete;

  // Creates the tree view as child `id` of `parent`. False when it cannot be created.
  bool Create(HWND parent, int id);
  HWND Window() const { return m_tree; }

  // Shows Root with its realms and nodes; below the local node its components (each with the
  // icon its library gives, unbound ones marked), the resources of `resources` and the groups of
  // ResRoot with their schedules. Expands down to the node's folders; selects nothing.
  void Fill(MyResList& resources);
  // Removes every item (before the model they point into goes).
  void Clear();

  // What `item` stands for, or null.
  const TreeItem* ItemOf(HTREEITEM item) const;
  // The selected item's meaning, or null.
  const TreeItem* Selected() const;
  // The item that stands for `object` (of kind `kind`; for schedules also `index`), or null.
  HTREEITEM Find(TreeItem::Kind kind, const void* object, int index = 0) const;
  // The first item of `kind`, or null.
  HTREEITEM FindFirst(TreeItem::Kind kind) const;
  // Selects `item` (null: nothing).
  void Select(HTREEITEM item);

  // Shows `group` (already in ResRoot) with its schedules afresh: a new item at the end of the
  // groups, or its existing item renamed and its schedule items rebuilt. Returns its item.
  HTREEITEM ShowGroup(MyResGroup* group);

 private:
  struct Entry {
    std::unique_ptr<TreeItem> meaning;
    HTREEITEM item;
  };

  HTREEITEM Insert(HTREEITEM parent, const CString& text, const TreeItem& meaning, int image);
  void InsertSchedules(HTREEITEM groupItem, MyResGroup* group);
  // Deletes the items below `item` and forgets what they stood for.
  void DeleteChildren(HTREEITEM item);
  // The image list index of `icon`, added on first use; 0 (the blank image) for null.
  int ImageOf(HICON icon);

  HWND m_tree = nullptr;
  HIMAGELIST m_images = nullptr;
  std::map<HICON, int> m_imageOfIcon;
  HTREEITEM m_groupsItem = nullptr;
  std::vector<Entry> m_entries;
};

// The text a group's tree item shows, and a schedule's: "Office hours (weekly)".
CString GroupItemText(MyResGroup& group);
CString ScheduleItemText(MyResGroup& group, int index);
