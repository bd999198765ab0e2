// The Restore dialog's preview of a backup comparison.
#include "host/gui/restore_preview.h"

#include <commctrl.h>

#include "backup/backup_diff_text.h"

namespace {

// Turns one backup comparison, kept in m_comparison, into a summary line, a tree and a details
// text per tree item. Show empties the controls, compares, writes the summary and then adds the
// items; each item's lParam is the position of its text in m_itemDetails, which ShowDetails
// follows back. CountsText reads the same stored comparison, so it describes the last Show until
// Clear empties the lists.
CString Plural(int count, const wchar_t* word) {
  CString text;
  text.Format(L"%d %s%s", count, word, count == 1 ? L"" : L"s");
  return text;
}

// Every field of `difference`, a line each.
CString DetailsOf(const BackupDifference& difference) {
  CString text = CString(BackupDiffKindName(difference.kind)) + L": " + difference.type + L" " +
                 difference.name + L"\r\n";
  if (!difference.field.IsEmpty()) text += L"Field: " + difference.field + L"\r\n";
  // Returns early because before and after are already written here; falling through would add
  // them a second time.
  if (difference.kind == kDiffRenamed) {
    return text + L"\r\nNow: " + difference.before + L"\r\nAfter the restore: " + difference.after;
  }
  // An added entry has no present value and a removed one has none after the restore, so each gets
  // one value line; the other kinds that reach this point get both.
  if (difference.kind != kDiffAdded) text += L"\r\nNow: " + difference.before;
  if (difference.kind != kDiffRemoved) {
    text += difference.kind == kDiffKept ? L"\r\nIn the backup: " : L"\r\nAfter the restore: ";
    text += difference.after;
  }
  return text;
}

}  // namespace

RestorePreview::RestorePreview(HWND tree, HWND details, HWND summary)
    : m_tree(tree), m_details(details), m_summary(summary) {}

void RestorePreview::Clear(const wchar_t* summary) {
  // The items go before the texts they index, so no item is left with an lParam into an emptied
  // vector.
  TreeView_DeleteAllItems(m_tree);
  m_itemDetails.clear();
  m_comparison.problems.RemoveAll();
  m_comparison.differences.RemoveAll();
  SetWindowTextW(m_details, L"");
  SetWindowTextW(m_summary, summary);
}

HTREEITEM RestorePreview::AddItem(HTREEITEM parent, const CString& text, const CString& details) {
  TVINSERTSTRUCTW insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(text));
  // The size before the push is the index of the text pushed next: 0 for the first item, 1 for the
  // second. Swapping the two statements would shift every item to the wrong text.
  insert.item.lParam = static_cast<LPARAM>(m_itemDetails.size());
  m_itemDetails.push_back(details);
  return TreeView_InsertItem(m_tree, &insert);
}

int RestorePreview::Show(const CString& name, const CString& other) {
  Clear(L"");
  const int count = CompareBackup(name, other, &m_comparison);
  const CString over = other.IsEmpty() ? CString(L"the node") : L"backup " + other;
  CString summary;
  if (count < 0) {
    summary = L"The backup " + name + L" cannot be compared.";
  } else if (count == 0) {
    summary = L"Restoring " + name + L" over " + over + L" would change nothing.";
  } else {
    summary =
        L"Restoring " + name + L" over " + over + L" would change " + Plural(count, L"item") + L":";
  }
  SetWindowTextW(m_summary, summary);

  HTREEITEM first = nullptr;
  // Problems are listed whatever the count, so a failed comparison can still show them.
  if (!m_comparison.problems.IsEmpty()) {
    CString all;
    for (POSITION pos = m_comparison.problems.GetHeadPosition(); pos != nullptr;) {
      all += m_comparison.problems.GetNext(pos) + L"\r\n";
    }
    CString title;
    title.Format(L"Problems (%d)", m_comparison.problems.GetCount());
    first =
        AddItem(TVI_ROOT, title, L"The comparison goes as far as the files read.\r\n\r\n" + all);
    for (POSITION pos = m_comparison.problems.GetHeadPosition(); pos != nullptr;) {
      const CString& problem = m_comparison.problems.GetNext(pos);
      AddItem(first, problem, problem);
    }
    TreeView_Expand(m_tree, first, TVE_EXPAND);
  }
  if (count >= 0) {
    for (int area = 0; area < kDiffAreaCount; ++area) {
      // The number in the title comes from CountAreaChanges, not from the children added below. An
      // area without changes still gets its item, reading "(0 changes)".
      const int changes = CountAreaChanges(m_comparison, area);
      const CString title =
          CString(BackupAreaName(area)) + L" (" + Plural(changes, L"change") + L")";
      HTREEITEM head = AddItem(TVI_ROOT, title, title);
      if (first == nullptr) first = head;
      // The whole list is walked once per area, which keeps the entries of an area in list order.
      for (POSITION pos = m_comparison.differences.GetHeadPosition(); pos != nullptr;) {
        const BackupDifference& difference = m_comparison.differences.GetNext(pos);
        if (difference.area == area)
          AddItem(head, DifferenceText(difference), DetailsOf(difference));
      }
      TreeView_Expand(m_tree, head, TVE_EXPAND);
    }
  }
  // Stays null when the comparison failed and reported no problems; then there is nothing to
  // select.
  if (first != nullptr) {
    TreeView_SelectItem(m_tree, first);
    TreeView_EnsureVisible(m_tree, first);
  }
  return count;
}

void RestorePreview::ShowDetails(HTREEITEM item) {
  TVITEMW data = {};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  // The null test comes first so that the control is not asked about a null item. The cast makes a
  // negative lParam huge, so one comparison covers both ends of the range.
  if (item == nullptr || !TreeView_GetItem(m_tree, &data) ||
      static_cast<size_t>(data.lParam) >= m_itemDetails.size()) {
    SetWindowTextW(m_details, L"");
    return;
  }
  SetWindowTextW(m_details, m_itemDetails[data.lParam]);
}

CString RestorePreview::CountsText() const { return ChangeCountsText(m_comparison); }
