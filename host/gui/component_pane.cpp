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

constexpr int kMargin = 10;
constexpr UINT kEndEditMessage = WM_APP + 1;  // wParam: 1 store, 0 drop
constexpr UINT_PTR kEditorSubclass = 1;

// "name=value" lines (CR LF or LF) as pairs; a line without "=" is a name without a value.
std::vector<std::pair<CString, CString>> ParseProperties(const CString& text) {
  std::vector<std::pair<CString, CString>> properties;
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find(L'\n', start);
    if (end < 0) end = text.GetLength();
    CString line = text.Mid(start, end - start);
    start = end + 1;
    if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\r') line = line.Left(line.GetLength() - 1);
    if (line.IsEmpty()) continue;
    const int equals = line.Find(L'=');
    if (equals < 0)
      properties.emplace_back(line, CString());
    else
      properties.emplace_back(line.Left(equals), line.Mid(equals + 1));
  }
  return properties;
}

bool ContainsIgnoringCase(const CString& text, const CString& part) {
  const int length = part.GetLength();
  for (int at = 0; at + length <= text.GetLength(); ++at)
    if (text.Mid(at, length).CompareNoCase(part) == 0) return true;
  return false;
}

CString Offers(MyComponent& component) {
  CString offers;
  auto add = [&](int answer, const wchar_t* word) {
    if (!answer) return;
    if (!offers.IsEmpty()) offers += L", ";
    offers += word;
  };
  add(component.hasDialog(), L"a settings dialog");
  add(component.hasPropFilter(), L"a property filter");
  add(component.hasProperties(), L"a properties page");
  add(component.hasAdvanced(), L"an advanced page");
  add(component.hasResources(), L"resources");
  return offers.IsEmpty() ? CString(L"nothing beyond its properties") : offers;
}

// The component's attributes with the node's labels: "1a Queue depth, ff Retries".
CString Attributes(MyComponent& component) {
  CString text;
  CString id;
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
  about.Format(L"Library %s, tag \"%s\": %s.", static_cast<const wchar_t*>(component.m_libraryPath),
               static_cast<const wchar_t*>(component.m_libraryTag),
               component.isValid() ? L"bound" : L"could not be bound, so it has no properties to show");
  if (!component.isValid()) return about;
  about += L"\r\nOffers " + Offers(component) + L".";
  CString key = component.GetRegKey();
  if (!key.IsEmpty()) about += L"\r\nRegistry key: " + key;
  CString attributes = Attributes(component);
  if (!attributes.IsEmpty()) about += L"\r\nAttributes: " + attributes;
  return about;
}

}  // namespace

void ComponentPane::CreateControls() {
  m_title = MakeControl(m_hWnd, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 126);
  ::SendMessageW(m_title, WM_SETFONT, reinterpret_cast<WPARAM>(UiBoldFont()), FALSE);
  m_about = MakeControl(m_hWnd, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 127);
  m_settings = MakeControl(m_hWnd, L"BUTTON", L"&Settings...", BS_PUSHBUTTON | WS_TABSTOP, kSettingsId);
  m_filterLabel = MakeControl(m_hWnd, L"STATIC", L"&Filter:", SS_LEFT, 128);
  m_filter = MakeControl(m_hWnd, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kFilterId, WS_EX_CLIENTEDGE);
  m_list = MakeControl(m_hWnd, WC_LISTVIEWW, L"",
                       WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, kPropertiesId,
                       WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const wchar_t* titles[] = {L"Property", L"Value"};
  const int widths[] = {180, 320};
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(titles[c]);
    column.cx = widths[c];
    ListView_InsertColumn(m_list, c, &column);
  }
  m_answer = MakeControl(m_hWnd, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kAnswerId);
  m_translationLabel = MakeControl(m_hWnd, L"STATIC", L"Translation:", SS_LEFT, 129);
  m_translation = MakeControl(m_hWnd, L"EDIT", L"",
                              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                              kTranslationId, WS_EX_CLIENTEDGE);
}

void ComponentPane::Layout(int width, int height) {
  const int line = UiLineHeight();
  const int inner = width - 2 * kMargin;
  int y = kMargin;
  Place(m_title, kMargin, y, inner, line + 2);
  y += line + 8;
  Place(m_about, kMargin, y, inner, 4 * line + 4);
  y += 4 * line + 10;
  Place(m_settings, kMargin, y, 110, line + 12);
  Place(m_filterLabel, kMargin + 130, y + 5, 40, line + 2);
  Place(m_filter, kMargin + 172, y + 2, 200, line + 8);
  y += line + 20;
  const int translationHeight = 4 * line + 8;
  const int listHeight = std::max(60, height - y - kMargin - translationHeight - 3 * line - 24);
  Place(m_list, kMargin, y, inner, listHeight);
  y += listHeight + 6;
  Place(m_answer, kMargin, y, inner, line + 4);
  y += line + 12;
  Place(m_translationLabel, kMargin, y, inner, line + 2);
  y += line + 4;
  Place(m_translation, kMargin, y, inner, translationHeight);
}

void ComponentPane::Show(MyComponent* component) {
  if (m_editor) EndEdit(true);
  m_component = component;
  ::SetWindowTextW(m_answer, L"");
  ::SetWindowTextW(m_filter, L"");
  if (!component) return;
  ::SetWindowTextW(m_title, L"Component " + component->GetName());
  ::SetWindowTextW(m_about, About(*component));
  ::EnableWindow(m_settings, component->hasDialog());
  const int filterShown = component->hasPropFilter() ? SW_SHOW : SW_HIDE;
  ::ShowWindow(m_filterLabel, filterShown);
  ::ShowWindow(m_filter, filterShown);
  Refresh();
}

void ComponentPane::Refresh() {
  m_properties.clear();
  CString overview, translation;
  if (m_component && m_component->Peek(L"?", &overview)) m_properties = ParseProperties(overview);
  if (m_component && !m_component->Translate(&translation) && translation.IsEmpty())
    translation = L"(the component gives no translation)";
  ::SetWindowTextW(m_translation, translation);
  FillList();
}

void ComponentPane::FillList() {
  ListView_DeleteAllItems(m_list);
  m_shown.clear();
  const CString filter = WindowText(m_filter);
  for (int i = 0; i < static_cast<int>(m_properties.size()); ++i) {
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
  const auto& property = m_properties[m_shown[row]];
  m_editName = property.first;
  CString name = property.first;
  CList<CString, CString&> choices;
  m_editorIsList = m_component->EditProperty(&name, &choices, -1) && choices.GetCount() > 0;

  RECT cell = {};
  ListView_GetSubItemRect(m_list, row, 1, LVIR_LABEL, &cell);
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
    Place(m_editor, cell.left, cell.top - 2, cell.right - cell.left, height + 8 * height);
  } else {
    m_editor = MakeControl(m_hWnd, L"EDIT", property.second, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                           kEditorId);
    Place(m_editor, cell.left, cell.top - 1, cell.right - cell.left, height + 2);
    ::SendMessageW(m_editor, EM_SETSEL, 0, -1);
  }
  SetWindowPos(m_editor, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowSubclass(m_editor, EditorProc, kEditorSubclass, reinterpret_cast<DWORD_PTR>(this));
  ::SetFocus(m_editor);
  return true;
}

void ComponentPane::EndEdit(bool store) {
  if (!m_editor || m_ending) return;
  m_ending = true;  // destroying the editor takes its focus, which would end it again
  const CString value = WindowText(m_editor);
  HWND editor = m_editor;
  m_editor = nullptr;
  ::DestroyWindow(editor);
  ::SetFocus(m_list);
  m_ending = false;
  if (!store || !m_component) return;
  CString answer;
  const int result = m_component->Poke(m_editName + L"=" + value, &answer);
  ::SetWindowTextW(m_answer, (result ? L"Stored: " : L"Not stored: ") + answer);
  Refresh();
}

void ComponentPane::RunSettings() {
  if (!m_component) return;
  const unsigned long result = m_component->GeneralDialog(0);
  CString words;
  if (result == IDOK)
    words = L"The settings dialog stored its values.";
  else if (result == IDCANCEL)
    words = L"The settings dialog was left without storing anything.";
  else
    words.Format(L"The settings dialog answered %lu.", result);
  ::SetWindowTextW(m_answer, words);
  Refresh();
}

bool ComponentPane::OnCommand(int id, int code, HWND) {
  if (id == kSettingsId && code == BN_CLICKED) {
    RunSettings();
    return true;
  }
  if (id == kFilterId && code == EN_CHANGE) {
    if (m_editor) EndEdit(false);
    FillList();
    return true;
  }
  if (id != kEditorId) return false;
  // Arrows in the closed list only browse the values (Escape still drops them); a choice made
  // in the open list, Enter or leaving the editor stores.
  if (code == CBN_DROPDOWN) m_listDropped = true;
  if (code == CBN_CLOSEUP) m_listDropped = false;
  if ((code == CBN_SELENDOK && m_listDropped) || code == EN_KILLFOCUS || code == CBN_KILLFOCUS)
    ::PostMessageW(m_hWnd, kEndEditMessage, 1, 0);
  return true;
}

LRESULT ComponentPane::OnNotify(const NMHDR& header) {
  if (header.idFrom != kPropertiesId) return 0;
  if (header.code == NM_DBLCLK) {
    BeginEdit(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
  } else if (header.code == LVN_KEYDOWN) {
    const WORD key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
    if (key == VK_F2 || key == VK_RETURN)
      BeginEdit(ListView_GetNextItem(m_list, -1, LVNI_SELECTED));
  } else if (header.code == LVN_BEGINSCROLL && m_editor) {
    EndEdit(true);
  }
  return 0;
}

LRESULT ComponentPane::OnAppMessage(UINT message, WPARAM wParam, LPARAM, bool* handled) {
  *handled = message == kEndEditMessage;
  if (*handled) EndEdit(wParam != 0);
  return 0;
}

LRESULT CALLBACK ComponentPane::EditorProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* pane = reinterpret_cast<ComponentPane*>(data);
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DefSubclassProc(window, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        ::PostMessageW(pane->m_hWnd, kEndEditMessage, wParam == VK_RETURN, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == 27) return 0;  // no beep for the keys handled above
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, EditorProc, kEditorSubclass);
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
