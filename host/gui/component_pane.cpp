// ComponentPane: the properties list with its in-place editor, the settings button and the
// component's texts.
#include "host/gui/component_pane.h"

#include <algorithm>

#include "components/my_component.h"
#include "framework/clist.h"
#include "host/gui/ui_controls.h"
#include "tree/globals.h"
#include "tree/my_node.h"

namespace {

// Shows a component's properties in a filtered list and lets the user change a value in an editor
// placed over its cell. Refresh reads the properties into m_properties, FillList puts those that
// pass the filter in the list and records their indexes in m_shown, and BeginEdit uses m_shown to
// get from a row back to its property. EndEdit closes the editor and, when storing, sends
// "name=value" to the component and refreshes. Events from the editor itself post kEndEditMessage
// instead of calling EndEdit, so the control is not destroyed while it is still handling its own
// message.
constexpr UINT kEndEditMessage = WM_APP + 1;  // wParam: 1 store, 0 drop
constexpr UINT_PTR kEditorSubclass = 1;

// "name=value" lines (CR LF or LF) as pairs; a line without "=" is a name without a value.
std::vector<std::pair<CString, CString>> ParseProperties(const CString& text) {
  std::vector<std::pair<CString, CString>> properties;
  int start = 0;
  while (start < text.GetLength()) {
    // The last line may lack a line feed; it then ends at the end of the text, and `start` moves
    // past the end and stops the loop.
    int end = text.Find(L'\n', start);
    if (end < 0) end = text.GetLength();
    CString line = text.Mid(start, end - start);
    start = end + 1;
    if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\r') line = line.Left(line.GetLength() - 1);
    if (line.IsEmpty()) continue;
    // The first "=" splits the line, so a value may contain more of them: "a=b=c" gives the name
    // "a" and the value "b=c".
    const int equals = line.Find(L'=');
    if (equals < 0)
      properties.emplace_back(line, CString());
    else
      properties.emplace_back(line.Left(equals), line.Mid(equals + 1));
  }
  return properties;
}

// Compares `part` at each position where it still fits. An empty part matches at position 0, even
// in an empty text, so an empty filter lets all properties through; a part longer than the text
// never matches.
bool ContainsIgnoringCase(const CString& text, const CString& part) {
  const int length = part.GetLength();
  for (int at = 0; at + length <= text.GetLength(); ++at)
    if (text.Mid(at, length).CompareNoCase(part) == 0) return true;
  return false;
}

CString Offers(MyComponent& component) {
  CString offers;
  // Appends the word for one capability when the component answers nonzero, with a comma before it
  // unless it is the first.
  auto add = [&](int answer, UINT word) {
    if (!answer) return;
    if (!offers.IsEmpty()) offers += L", ";
    offers += LoadText(word);
  };
  add(component.hasDialog(), IDS_OFFERS_DIALOG);
  add(component.hasPropFilter(), IDS_OFFERS_FILTER);
  add(component.hasProperties(), IDS_OFFERS_PROPERTIES);
  add(component.hasAdvanced(), IDS_OFFERS_ADVANCED);
  add(component.hasResources(), IDS_OFFERS_RESOURCES);
  return offers.IsEmpty() ? LoadText(IDS_OFFERS_NOTHING) : offers;
}

// The component's attributes with the node's labels: "1a Queue depth, ff Retries".
CString Attributes(MyComponent& component) {
  CString text;
  CString id;
  // GetAttr is asked for index 0, 1, 2 and so on until it answers zero, which ends the list.
  for (int i = 0; component.GetAttr(i, &id); ++i) {
    CString label;
    if (!text.IsEmpty()) text += L", ";
    text += id;
    if (gNode && gNode->GetAttrLabel(id, &label)) text += L" " + label;
  }
  return text;
}

CString About(MyComponent& component) {
  CString about;
  about.Format(LoadText(IDS_ABOUT_LIBRARY), static_cast<const wchar_t*>(component.m_libraryPath),
               static_cast<const wchar_t*>(component.m_libraryTag),
               static_cast<const wchar_t*>(
                   LoadText(component.isValid() ? IDS_ABOUT_BOUND : IDS_ABOUT_NOT_BOUND)));
  // A component that is not bound is described by its library line alone; the questions below are
  // put only to a bound one.
  if (!component.isValid()) return about;
  // Each further line only when the component has something to say in it.
  auto line = [&](UINT format, const CString& value) {
    if (value.IsEmpty()) return;
    CString text;
    text.Format(LoadText(format), static_cast<const wchar_t*>(value));
    about += text;
  };
  line(IDS_ABOUT_OFFERS, Offers(component));
  line(IDS_ABOUT_KEY, component.GetRegKey());
  line(IDS_ABOUT_ATTRIBUTES, Attributes(component));
  return about;
}

}  // namespace

ComponentPane::ComponentPane() : Pane(IDD_PANE_COMPONENT) {}

void ComponentPane::OnCreated() {
  m_title = Item(IDC_COMPONENT_TITLE);
  m_about = Item(IDC_COMPONENT_ABOUT);
  m_settings = Item(kSettingsId);
  m_filterLabel = Item(IDC_COMPONENT_FILTER_LABEL);
  m_filter = Item(kFilterId);
  m_list = Item(kPropertiesId);
  m_answer = Item(kAnswerId);
  m_translationLabel = Item(IDC_COMPONENT_TRANSLATION_LABEL);
  m_translation = Item(kTranslationId);
  ::SendMessageW(m_title, WM_SETFONT, reinterpret_cast<WPARAM>(UiBoldFont()), FALSE);
  ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const UINT titles[] = {IDS_PROPERTY_COLUMN, IDS_VALUE_COLUMN};
  const int widths[] = {100, 180};  // dialog units
  for (int c = 0; c < 2; ++c) {
    // The title is held in a local variable because the column structure points into its text
    // until the insert call returns.
    CString title = LoadText(titles[c]);
    RECT width = {0, 0, widths[c], 0};
    // The list view takes widths in pixels, so MapDialogRect converts the dialog units, which
    // depend on the dialog's font; the result is read from `right`.
    MapDialogRect(m_hWnd, &width);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(title));
    column.cx = width.right;
    ListView_InsertColumn(m_list, c, &column);
  }
  Anchor(IDC_COMPONENT_TITLE, kGrowRight);
  Anchor(IDC_COMPONENT_ABOUT, kGrowRight);
  Anchor(kPropertiesId, kGrowRight | kGrowDown);
  Anchor(kAnswerId, kGrowRight | kMoveDown);
  Anchor(IDC_COMPONENT_TRANSLATION_LABEL, kMoveDown);
  Anchor(kTranslationId, kGrowRight | kMoveDown);
}

void ComponentPane::Show(MyComponent* component) {
  // This must come before m_component changes: EndEdit stores through m_component, and the typed
  // value belongs to the component shown until now.
  if (m_editor) EndEdit(true);
  m_component = component;
  ::SetWindowTextW(m_answer, L"");
  ::SetWindowTextW(m_filter, L"");
  if (!component) return;
  CString title;
  title.Format(LoadText(IDS_COMPONENT_TITLE), static_cast<const wchar_t*>(component->GetName()));
  ::SetWindowTextW(m_title, title);
  ::SetWindowTextW(m_about, About(*component));
  ::EnableWindow(m_settings, component->hasDialog());
  const int filterShown = component->hasPropFilter() ? SW_SHOW : SW_HIDE;
  ::ShowWindow(m_filterLabel, filterShown);
  ::ShowWindow(m_filter, filterShown);
  // The filter box has been emptied by now, so text typed for the previous component hides none of
  // this one's properties.
  Refresh();
}

void ComponentPane::Refresh() {
  m_properties.clear();
  CString overview, translation;
  // The old properties are already cleared, so when Peek gives nothing the list ends up empty
  // instead of showing outdated values.
  if (m_component && m_component->Peek(L"?", &overview)) m_properties = ParseProperties(overview);
  // The "no translation" text appears only when Translate fails and left no text; any text it gave
  // with a failure is shown as it is.
  if (m_component && !m_component->Translate(&translation) && translation.IsEmpty())
    translation = LoadText(IDS_NO_TRANSLATION);
  ::SetWindowTextW(m_translation, translation);
  FillList();
}

void ComponentPane::FillList() {
  ListView_DeleteAllItems(m_list);
  m_shown.clear();
  const CString filter = WindowText(m_filter);
  for (int i = 0; i < static_cast<int>(m_properties.size()); ++i) {
    // Skipped properties make row numbers and property indexes differ. If the first and third of
    // three pass, m_shown is {0, 2}, and row 1 stands for property 2.
    if (!ContainsIgnoringCase(m_properties[i].first, filter)) continue;
    const int row = static_cast<int>(m_shown.size());
    SetListCell(m_list, row, 0, m_properties[i].first);
    SetListCell(m_list, row, 1, m_properties[i].second);
    m_shown.push_back(i);
  }
}

bool ComponentPane::BeginEdit(int row) {
  if (!m_component || row < 0 || row >= static_cast<int>(m_shown.size())) return false;
  if (m_editor) EndEdit(true);
  // The reference is taken after EndEdit, whose Refresh rebuilds m_properties and would leave an
  // earlier reference dangling.
  const auto& property = m_properties[m_shown[row]];
  m_editName = property.first;
  // EditProperty gets its own copy by pointer, so whatever it does to the name, m_editName keeps
  // the listed one for the later Poke.
  CString name = property.first;
  CList<CString, CString&> choices;
  // A drop-down list needs both a nonzero answer and at least one choice; otherwise the value is
  // edited as free text.
  m_editorIsList = m_component->EditProperty(&name, &choices, -1) && choices.GetCount() > 0;

  RECT cell = {};
  ListView_GetSubItemRect(m_list, row, 1, LVIR_LABEL, &cell);
  // The cell is measured in the list's coordinates, but the editor is a child of the pane; the
  // rectangle is converted as two points.
  MapWindowPoints(m_list, m_hWnd, reinterpret_cast<POINT*>(&cell), 2);
  const int height = cell.bottom - cell.top;
  if (m_editorIsList) {
    m_editor = MakeControl(m_hWnd, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                           kEditorId);
    m_listDropped = false;
    for (POSITION at = choices.GetHeadPosition(); at;)
      ::SendMessageW(m_editor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(
                                                  static_cast<const wchar_t*>(choices.GetNext(at))));
    const LRESULT current = ::SendMessageW(m_editor, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(
                                             static_cast<const wchar_t*>(property.second)));
    ::SendMessageW(m_editor, CB_SETCURSEL, current == CB_ERR ? 0 : current, 0);
    // The height given to a drop-down combo box includes its open list. With a cell 16 high this
    // is 16 + 8 * 16 = 144, while the closed part keeps its own height.
    Place(m_editor, cell.left, cell.top - 2, cell.right - cell.left, height + 8 * height);
  } else {
    m_editor = MakeControl(m_hWnd, L"EDIT", property.second, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                           kEditorId);
    Place(m_editor, cell.left, cell.top - 1, cell.right - cell.left, height + 2);
    ::SendMessageW(m_editor, EM_SETSEL, 0, -1);
  }
  ::SendMessageW(m_editor, WM_SETFONT, ::SendMessageW(m_list, WM_GETFONT, 0, 0), FALSE);
  // The editor and the list are siblings that overlap, so the editor is raised to the top to keep
  // the list from covering it.
  SetWindowPos(m_editor, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The pane's address travels as the subclass data, which is how the static EditorProc finds its
  // pane.
  SetWindowSubclass(m_editor, EditorProc, kEditorSubclass, reinterpret_cast<DWORD_PTR>(this));
  ::SetFocus(m_editor);
  return true;
}

void ComponentPane::EndEdit(bool store) {
  if (!m_editor || m_ending) return;
  m_ending = true;  // destroying the editor takes its focus, which would end it again
  // The text is read first because it is lost with the window.
  const CString value = WindowText(m_editor);
  HWND editor = m_editor;
  // Cleared before the window goes, so an end that arrives during or after the destruction finds
  // no editor and does nothing.
  m_editor = nullptr;
  ::DestroyWindow(editor);
  ::SetFocus(m_list);
  m_ending = false;
  if (!store || !m_component) return;
  CString answer;
  // The component receives one "name=value" text: the name "Depth" with "20" typed in goes as
  // "Depth=20".
  const int result = m_component->Poke(m_editName + L"=" + value, &answer);
  ::SetWindowTextW(m_answer, LoadText(result ? IDS_STORED : IDS_NOT_STORED) + answer);
  // Read again whether or not the value was accepted, so the list shows what the component reports
  // and not what was typed.
  Refresh();
}

void ComponentPane::RunSettings() {
  if (!m_component) return;
  // OK and Cancel have their own words; any other result is shown as a number. The refresh below
  // follows in each case, since the dialog may have changed properties.
  const unsigned long result = m_component->GeneralDialog(0);
  CString words;
  if (result == IDOK)
    words = LoadText(IDS_SETTINGS_STORED);
  else if (result == IDCANCEL)
    words = LoadText(IDS_SETTINGS_LEFT);
  else
    words.Format(LoadText(IDS_SETTINGS_ANSWERED), result);
  ::SetWindowTextW(m_answer, words);
  Refresh();
}

bool ComponentPane::OnControl(int id, int code, HWND) {
  if (id == kSettingsId && code == BN_CLICKED) {
    RunSettings();
    return true;
  }
  if (id == kFilterId && code == EN_CHANGE) {
    // Filling the list again gives the rows new places, so an open editor would no longer lie over
    // its property; its value is dropped.
    if (m_editor) EndEdit(false);
    FillList();
    return true;
  }
  if (id != kEditorId) return false;
  // Arrows in the closed list only browse the values (Escape still drops them); a choice made
  // in the open list, Enter or leaving the editor stores.
  if (code == CBN_DROPDOWN) m_listDropped = true;
  if (code == CBN_CLOSEUP) m_listDropped = false;
  // Both kinds of editor report here under one id, hence the two focus codes. The end is posted
  // because EndEdit destroys the control that is sending this notification.
  if ((code == CBN_SELENDOK && m_listDropped) || code == EN_KILLFOCUS || code == CBN_KILLFOCUS)
    ::PostMessageW(m_hWnd, kEndEditMessage, 1, 0);
  return true;
}

BOOL ComponentPane::OnNotify(int id, NMHDR* header, LRESULT* result) {
  if (id != kPropertiesId) return FALSE;
  if (header->code == NM_DBLCLK) {
    // A double click beside the rows gives item -1, which BeginEdit rejects; the same holds for
    // the keys below when no row is selected.
    BeginEdit(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
  } else if (header->code == LVN_KEYDOWN) {
    const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey;
    if (key == VK_F2 || key == VK_RETURN)
      BeginEdit(ListView_GetNextItem(m_list, -1, LVNI_SELECTED));
  } else if (header->code == LVN_BEGINSCROLL && m_editor) {
    // Scrolling would move the cell away from under the editor, so the value is stored and the
    // editor closed first.
    EndEdit(true);
  }
  *result = 0;
  return TRUE;
}

BOOL ComponentPane::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != kEndEditMessage) return Pane::OnMessage(message, wParam, lParam, result);
  EndEdit(wParam != 0);
  *result = 0;
  return TRUE;
}

LRESULT CALLBACK ComponentPane::EditorProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* pane = reinterpret_cast<ComponentPane*>(data);
  switch (message) {
    case WM_GETDLGCODE:
      // Without this the dialog manager would take Enter and Escape as the dialog's OK and Cancel,
      // and they would not reach WM_KEYDOWN below.
      return DLGC_WANTALLKEYS | DefSubclassProc(window, message, wParam, lParam);
    case WM_KEYDOWN:
      // The comparison in the posted message gives 1 for Enter, which stores, and 0 for Escape,
      // which drops.
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        ::PostMessageW(pane->m_hWnd, kEndEditMessage, wParam == VK_RETURN, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == 27) return 0;  // no beep for the keys handled above
      break;
    case WM_NCDESTROY:
      // A subclass has to be removed before its window is gone, and WM_NCDESTROY is the last
      // message the window gets; it is still passed on below.
      RemoveWindowSubclass(window, EditorProc, kEditorSubclass);
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
