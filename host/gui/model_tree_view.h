// ModelTreeView: the tree view of the model: root, realm, node, the node's components, its
// resources and its resource groups with their schedules.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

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

class ModelTreeView {
 public:
  ModelTreeView() = default;
  ~ModelTreeView();
  ModelTreeView(const ModelTreeView&) = delete;
  ModelTreeView& operator=(const ModelTreeView&) = delete;

  // Creates the tree view as child `id` of `parent`. False when it cannot be created.
  bool Create(HWND parent, int id);
  HWND Window() const { return m_tree; }

  // Shows Root with its realms and nodes; below the local node its components (each with the
  // icon its library gives, unbound ones marked), the resources of `resources` and the groups of
  // ResRoot with their schedules; with a filter set, only the components, resources and groups
  // whose names hold it. Expands down to the node's folders; selects nothing.
  void Fill(MyResList& resources);
  // Shows only the components, resources and groups whose names hold `text` (ignoring case;
  // empty: everything), filling the tree afresh from the list of the last Fill; the item
  // selected stays selected when it is still shown. Answers whether the filter changed.
  bool SetFilter(const CString& text);
  const CString& Filter() const { return m_filter; }
  // Removes every item and the unsaved marks (before the model they point into goes); the
  // filter stays.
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
  // Takes `group`'s item and its schedules out of the tree (before the group goes).
  void RemoveGroup(MyResGroup* group);
  // Marks `group`'s item as unsaved (bold, its text followed by " *") or not; the mark stays
  // with the group through ShowGroup and Fill.
  void MarkUnsaved(MyResGroup* group, bool unsaved);
  // The text of `item`.
  CString ItemText(HTREEITEM item) const;

 private:
  struct Entry {
    std::unique_ptr<TreeItem> meaning;
    HTREEITEM item;
  };
  // Entries are found by kind, object (a schedule's: its group) and index, so that finding one
  // item among tens of thousands stays cheap.
  using Key = std::tuple<int, const void*, int>;
  static Key KeyOf(const TreeItem& meaning);

  HTREEITEM Insert(HTREEITEM parent, const CString& text, const TreeItem& meaning, int image);
  // Whether `name` holds the filter (ignoring case).
  bool Matches(const CString& name) const;
  // The text and state of `group`'s item, with its unsaved mark.
  void ShowGroupText(HTREEITEM item, MyResGroup* group);
  void InsertSchedules(HTREEITEM groupItem, MyResGroup* group);
  void ClearItems();
  // Deletes the items below `item` and forgets what they stood for.
  void DeleteChildren(HTREEITEM item);
  // The image list index of `icon`, added on first use; 0 (the blank image) for null.
  int ImageOf(HICON icon);

  HWND m_tree = nullptr;
  HIMAGELIST m_images = nullptr;
  std::map<HICON, int> m_imageOfIcon;
  HTREEITEM m_groupsItem = nullptr;
  std::map<Key, Entry> m_entries;
  MyResList* m_resources = nullptr;  // the list of the last Fill
  CString m_filter;
  CString m_lowerFilter;
  std::set<const MyResGroup*> m_unsaved;
};

// The text a group's tree item shows, and a schedule's: "Office hours (weekly)".
CString GroupItemText(MyResGroup& group);
CString ScheduleItemText(MyResGroup& group, int index);
