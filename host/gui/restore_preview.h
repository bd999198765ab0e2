// The Restore dialog's preview: what restoring a backup would change, as a tree of areas with
// their counts, and the details of the selected entry.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "backup/backup_diff.h"
#include "framework/cstring.h"

class RestorePreview {
 public:
  // Over the dialog's tree, details and summary controls.
  RestorePreview(HWND tree, HWND details, HWND summary);

  // Shows nothing but `summary` (why there is no comparison).
  void Clear(const wchar_t* summary);
  // Compares backup `name` with backup `other` (the live node when empty) and shows it: a
  // "Problems" item first when there are any, then one item per area, "Run-time key (2
  // changes)", with one child per difference; the first item is selected. Returns the number
  // of changes (-1 when there is no comparison).
  int Show(const CString& name, const CString& other);
  // Puts the details of tree item `item` in the details box.
  void ShowDetails(HTREEITEM item);
  // What a restore of the backup shown would apply per area (ChangeCountsText).
  CString CountsText() const;

 private:
  HTREEITEM AddItem(HTREEITEM parent, const CString& text, const CString& details);

  HWND m_tree;
  HWND m_details;
  HWND m_summary;
  BackupComparison m_comparison;
  std::vector<CString> m_itemDetails;  // by the items' lParam
};
