// A component's pane driven as a user drives it: a value edited in place (a drop-down list of
// the values the component names, or a text field), stored through the component library or
// dropped with Escape, and the property filter of a component that offers one.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/my_component.h"
#include "host/gui/ui_controls.h"
#include "tests/host/window_fixture.h"
#include "tests/support/registry_values.h"
#include "tree/globals.h"
#include "tree/my_node.h"

namespace {

const wchar_t kBuilderSettings[] = L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Settings\\Application Builder";

std::vector<std::wstring> Column(HWND list, int column) {
  std::vector<std::wstring> texts;
  for (int row = 0; row < ListView_GetItemCount(list); ++row) {
    wchar_t text[128] = L"";
    ListView_GetItemText(list, row, column, text, 128);
    texts.push_back(text);
  }
  return texts;
}

int RowOf(HWND list, const std::wstring& name) {
  const std::vector<std::wstring> names = Column(list, 0);
  for (size_t row = 0; row < names.size(); ++row)
    if (names[row] == name) return static_cast<int>(row);
  return -1;
}

class ComponentPaneTest : public EditorWindowTest {
 protected:
  void SelectComponent(const wchar_t* name) {
    CString wanted(name);
    MyComponent* component = gNode ? gNode->FindComponent(&wanted) : nullptr;
    ASSERT_NE(nullptr, component);
    Select(TreeItem::kComponent, component);
  }
  // Selects the row of `property` and presses F2 on the list, as a user opens the editor.
  HWND OpenEditor(const wchar_t* property) {
    HWND list = Control(ComponentPane::kPropertiesId);
    const int row = RowOf(list, property);
    EXPECT_GE(row, 0) << "no row " << testing::PrintToString(property);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(list, WM_KEYDOWN, VK_F2, 1);
    return Control(ComponentPane::kEditorId);
  }
};

TEST_F(ComponentPaneTest, AValueEditedInPlaceIsStoredThroughTheLibraryOrDroppedWithEscape) {
  OpenAndLoad();
  SelectComponent(L"Application Builder");
  HWND list = Control(ComponentPane::kPropertiesId);
  EXPECT_EQ((std::vector<std::wstring>{L"ProjectFolder", L"BuildMode", L"KeepIntermediates"}),
            Column(list, 0));
  EXPECT_EQ((std::vector<std::wstring>{L"C:\\Projects", L"Release", L"No"}), Column(list, 1));

  struct Edit {
    const char* what;
    const wchar_t* property;
    bool dropDown;                 // the editor is a list of the component's values
    std::vector<WPARAM> keys;      // sent to the editor
    const wchar_t* typed;          // typed into a text field, or null
    const wchar_t* stored;         // what the store holds afterwards, "(missing)" for nothing
    const wchar_t* answer;         // the pane's line for the component's answer
  } edits[] = {
      {"a choice one up the list, then Enter", L"BuildMode", true, {VK_UP, VK_RETURN}, nullptr,
       L"Debug", L"Stored: BuildMode=Debug"},
      {"text typed over the old value, then Enter", L"ProjectFolder", false, {VK_RETURN},
       L"D:\\Work", L"D:\\Work", L"Stored: ProjectFolder=D:\\Work"},
      {"a choice made, then Escape", L"KeepIntermediates", true, {VK_UP, VK_ESCAPE}, nullptr,
       L"(missing)", L""},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    SetWindowTextW(Control(ComponentPane::kAnswerId), L"");
    HWND editor = OpenEditor(edit.property);
    ASSERT_NE(nullptr, editor);
    wchar_t className[32] = L"";
    GetClassNameW(editor, className, 32);
    EXPECT_EQ(edit.dropDown, wcscmp(className, WC_COMBOBOXW) == 0) << className;
    if (edit.dropDown) {
      EXPECT_LE(2, SendMessageW(editor, CB_GETCOUNT, 0, 0)) << "the values the property takes";
    }
    if (edit.typed)
      for (const wchar_t* ch = edit.typed; *ch; ++ch) SendMessageW(editor, WM_CHAR, *ch, 1);
    for (WPARAM key : edit.keys) SendMessageW(editor, WM_KEYDOWN, key, 1);
    Pump();
    EXPECT_EQ(nullptr, Control(ComponentPane::kEditorId)) << "the editor closed";
    EXPECT_EQ(std::wstring(edit.stored), RegistryText(kBuilderSettings, edit.property));
    EXPECT_STREQ(edit.answer, WindowText(Control(ComponentPane::kAnswerId)));
  }
  EXPECT_EQ((std::vector<std::wstring>{L"D:\\Work", L"Debug", L"No"}), Column(list, 1))
      << "the list shows what the library answers now";
  EXPECT_NE(-1, WindowText(Control(ComponentPane::kTranslationId)).Find(L"BuildMode=Debug"));
}

TEST_F(ComponentPaneTest, OnlyAComponentThatOffersAFilterShowsOneAndItNarrowsTheList) {
  OpenAndLoad();
  SelectComponent(L"Application Builder");
  EXPECT_FALSE(IsWindowVisible(Control(ComponentPane::kFilterId))) << "no COMP_PROP_FILTER";
  SelectComponent(L"Locale");
  HWND filter = Control(ComponentPane::kFilterId);
  ASSERT_TRUE(IsWindowVisible(filter));
  HWND list = Control(ComponentPane::kPropertiesId);
  struct Row {
    const wchar_t* filter;
    std::vector<std::wstring> shown;
  } rows[] = {
      {L"format", {L"DateFormat", L"TimeFormat"}},
      {L"LANG", {L"Language"}},  // case does not matter
      {L"nothing", {}},
      {L"", {L"Language", L"DateFormat", L"TimeFormat"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.filter));
    SetWindowTextW(filter, row.filter);
    EXPECT_EQ(row.shown, Column(list, 0));
  }
}

}  // namespace
