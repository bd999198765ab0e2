// EditorWindowTest: the test installation, the window and the ways a test drives it.
#include "tests/host/window_fixture.h"

#include <nlohmann/json.hpp>

#include "host/gui/editor_window.h"
#include "host/gui/screenshot_png.h"
#include "host/gui/ui_controls.h"
#include "host/gui/window_placement.h"
#include "iface/supervisor.h"
#include "tests/host/png_file.h"
#include "tests/support/installed_product.h"
#include "tree/globals.h"
#include "tree/my_res_root.h"

// Drives the editor's window from the test's own thread and reads back what it shows, stores and
// sends. SetUp needs the mailslot and the stored node in place before it opens the window; a test
// then loads the model, selects tree items and presses keys, and Pump delivers what those steps
// left in the queue. Results come from the tree control, the stored group text and the mailslot.
std::wstring TreeItemText(HWND tree, HTREEITEM item) {
  wchar_t text[128] = L"";
  TVITEMW query = {};
  query.mask = TVIF_TEXT;
  query.hItem = item;
  query.pszText = text;
  query.cchTextMax = 128;
  TreeView_GetItem(tree, &query);
  return text;
}

std::vector<std::wstring> TreeChildTexts(HWND tree, HTREEITEM item) {
  std::vector<std::wstring> texts;
  for (HTREEITEM child = TreeView_GetChild(tree, item); child;
       child = TreeView_GetNextSibling(tree, child)) {
    texts.push_back(TreeItemText(tree, child));
  }
  return texts;
}

void EditorWindowTest::SetUp() {
  // A failed assertion leaves SetUp at once, so no later step runs on a half-made installation.
  ASSERT_TRUE(m_manager.Created());
  ASSERT_TRUE(WriteEditorTestNode(m_node));
  ASSERT_TRUE(InstallProductOver(m_node));
  PrepareCommonControls();
  // Each test starts as a first start: no place kept from the test before.
  RegDeleteKeyW(HKEY_CURRENT_USER, kWindowPlacementKey);
  ASSERT_TRUE(m_window.Open(SW_SHOWNORMAL));
}

void EditorWindowTest::TearDown() {
  // TearDown also runs after a SetUp that failed before the window existed.
  if (!m_window.m_hWnd) return;
  // What the test left on the screen, to look at in the build tree.
  Picture picture;
  const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  // Widening char by char is enough because a test name is a C++ identifier.
  const std::wstring name(test.begin(), test.end());
  if (CaptureWindowPicture(m_window.m_hWnd, &picture))
    SavePng(picture, (TestScreenshotFolder() + L"\\" + name + L".png").c_str());
  DestroyWindow(m_window.m_hWnd);
}

void EditorWindowTest::OpenAndLoad() {
  // On failure this leaves only OpenAndLoad; the calling test goes on unless it checks for itself.
  ASSERT_EQ(ModelLoad::kBuilt, m_window.Load());
  Pump();
}

void EditorWindowTest::Pump() { PumpWaitingMessages(m_window); }

void EditorWindowTest::Select(TreeItem::Kind kind, const void* object, int index) {
  HTREEITEM item = m_window.Tree().Find(kind, object, index);
  ASSERT_NE(nullptr, item) << "no tree item of kind " << kind;
  // TVM_SELECTITEM, as a click on the item does.
  SendMessageW(m_window.Tree().Window(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  Pump();
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. The group is
// returned even when its tree item was not found.
MyResGroup* EditorWindowTest::SelectGroup(const wchar_t* name) {
  CString wanted(name);
  MyResGroup* group = ResRoot.FindResGroup(&wanted);
  EXPECT_NE(nullptr, group) << "no group " << testing::PrintToString(name);
  if (group) Select(TreeItem::kGroup, group);
  return group;
}

HWND EditorWindowTest::Control(int id) const { return FindDescendant(m_window.m_hWnd, id); }

void EditorWindowTest::PressWithControl(HWND target, WPARAM key) {
  BYTE keys[256];
  GetKeyboardState(keys);
  const BYTE saved = keys[VK_CONTROL];
  // The high bit marks a key as down.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(target, WM_KEYDOWN, key, 1);
  // Shortcuts are looked up while the loop handles the message, so the queue must be emptied
  // before Ctrl is restored.
  Pump();
  keys[VK_CONTROL] = saved;
  SetKeyboardState(keys);
}

void EditorWindowTest::SendKey(HWND target, WPARAM key, bool shift) {
  BYTE keys[256];
  GetKeyboardState(keys);
  const BYTE saved = keys[VK_SHIFT];
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  // Sent straight to the window procedure, so the message loop and its shortcuts never see this
  // key.
  SendMessageW(target, WM_KEYDOWN, key, 1);
  keys[VK_SHIFT] = saved;
  SetKeyboardState(keys);
}

std::string EditorWindowTest::StoredGroups() const { return m_node.GrpBytes(); }

std::vector<std::string> EditorWindowTest::StoredDayMaps(const char* name) const {
  std::vector<std::string> maps;
  // With exceptions off, text that does not parse gives a discarded value and thus an empty list.
  nlohmann::json doc = nlohmann::json::parse(StoredGroups(), nullptr, false);
  if (doc.is_discarded()) return maps;
  for (const nlohmann::json& group : doc["groups"]) {
    // A missing "sets" is read as null, which counts as empty, so such a group is skipped.
    if (group.value("name", "") != name || group["sets"].empty()) continue;
    for (const nlohmann::json& map : group["sets"][0]["schedules"][0]["view"]["dayMaps"])
      maps.push_back(map.get<std::string>());
  }
  return maps;
}

std::vector<std::pair<int, std::wstring>> EditorWindowTest::ManagerMessages() {
  std::vector<std::pair<int, std::wstring>> messages;
  for (const std::vector<unsigned char>& bytes : m_manager.TakeAll()) {
    UpdateConfigMsg message;
    int flags = 0;
    if (message.Decode(bytes.data(), static_cast<int>(bytes.size()), &flags) != SV_OK) {
      // The type -1 keeps an undecodable message in the list, so a test comparing the whole list
      // notices it.
      messages.emplace_back(-1, L"(not an update message)");
      continue;
    }
    // Texts count from 0, so 4 is the fifth.
    const wchar_t* name = message.GetText(4);
    messages.emplace_back(message.GetType(),
                          name ? std::wstring(name, message.GetTextLength(4)) : L"(none)");
  }
  return messages;
}
