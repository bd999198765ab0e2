// ComponentPane: a component's properties, edited in place through its library, its settings
// dialog, its translation and what else it tells about itself.
#pragma once

#include <utility>
#include <vector>

#include "framework/cstring.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/pane.h"

class MyComponent;

class ComponentPane : public Pane {
 public:
  // Control ids, for the tests that drive the pane.
  static constexpr int kPropertiesId = IDC_COMPONENT_PROPERTIES;    // the properties list view
  static constexpr int kSettingsId = IDC_COMPONENT_SETTINGS;        // the general dialog's button
  static constexpr int kFilterId = IDC_COMPONENT_FILTER;            // for components that offer it
  static constexpr int kTranslationId = IDC_COMPONENT_TRANSLATION;  // the translation text
  static constexpr int kAnswerId = IDC_COMPONENT_ANSWER;  // the answer to the last change
  static constexpr int kEditorId = IDC_COMPONENT_EDITOR;  // the in-place editor, while it is open

  ComponentPane();

  // Shows `component` (null: nothing): name, library, tag and whether it is bound, what it
  // offers, its properties as its Peek "?" lists them, its registry key, its attributes with
  // their labels and its translation. An editor still open stores its value first, as leaving
  // it does.
  void Show(MyComponent* component);
  // Opens the in-place editor on the value of list row `row`: a drop-down list of the values
  // the component names for the property (through EditProperty), else a text field. False for
  // no such row. Enter, a choice from the list or leaving the editor stores the value through
  // Poke; Escape drops it.
  bool BeginEdit(int row);

 protected:
  void OnCreated() override;
  bool OnControl(int id, int code, HWND control) override;
  BOOL OnNotify(int id, NMHDR* header, LRESULT* result) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
  // Reads the properties and the translation afresh and fills the list through the filter.
  void Refresh();
  void FillList();
  // Closes the editor; with `store`, Pokes its value first and shows the answer.
  void EndEdit(bool store);
  void RunSettings();

  MyComponent* m_component = nullptr;
  std::vector<std::pair<CString, CString>> m_properties;  // name, value, as Peek "?" gave them
  std::vector<int> m_shown;                                // list row -> index of m_properties
  HWND m_title = nullptr, m_about = nullptr, m_settings = nullptr, m_filterLabel = nullptr,
       m_filter = nullptr, m_list = nullptr, m_answer = nullptr, m_translationLabel = nullptr,
       m_translation = nullptr;
  HWND m_editor = nullptr;
  bool m_editorIsList = false;
  bool m_listDropped = false;  // the editor's list is open: a choice in it stores the value
  CString m_editName;
  bool m_ending = false;
};
