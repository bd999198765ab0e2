// EditorWindowTest: the test installation, the window and the ways a test drives it.
#include "tests/host/window_fixture.h"

#include <nlohmann/json.hpp>

#include "host/gui/editor_window.h"
#include "host/gui/ui_controls.h"
#include "iface/supervisor.h"
#include "install/install_hooks.h"
#include "tree/globals.h"
#include "tree/my_res_root.h"

namespace {

const wchar_t kPaths[] = L"SOFTWARE\\Tavex\\KVX\\Run\\Common\\Paths";

// Varnel serves the plug-in; a second plug-in names a library that does not exist.
const char kPlugins[] = R"([
  {"name": "kvxScheduler", "label": "Scheduler",
   "packages": [{"library": "Varnel.dll", "tag": "General"}],
   "attributes": [{"id": 26, "key": "QueueDepth", "label": "Queue depth"}],
   "resourceTypes": [{"key": "Printer", "id": 10,
                      "attributes": [{"id": 26, "key": "QueueDepth", "label": "Queue depth"}],
                      "events": [{"id": 4097, "key": "JobFailed", "label": "Job failed"}],
                      "properties": [{"key": "Host", "values": ["printhost"]}]}],
   "resources": [{"key": "PRN-1", "type": "Printer", "label": "First printer"},
                 {"key": "PRN-2", "type": "Printer", "label": "Second printer"}]},
  {"name": "kvxLost", "label": "Lost plug-in",
   "packages": [{"library": "NoSuchComponentLibrary.dll", "tag": "Lost"}]}
])";

std::string Maps(int count, const std::vector<std::pair<int, std::string>>& set) {
  std::string maps;
  for (int i = 0; i < count; ++i) {
    std::string map = DayMapText({});
    for (const auto& entry : set)
      if (entry.first == i) map = entry.second;
    maps += (i ? ", \"" : "\"") + map + "\"";
  }
  return maps;
}

// A daily group, a weekly one (Monday 08:00-12:00) and a yearly one (1 January all day, 24
// December 00:00-12:00).
std::string Groups() {
  const std::string daily = Maps(1, {{0, DayMapText({{480, 1020}})}});
  const std::string weekly = Maps(7, {{1, DayMapText({{480, 720}})}});
  const std::string yearly =
      Maps(372, {{0, DayMapText({{0, 1440}})}, {11 * 31 + 23, DayMapText({{0, 720}})}});
  auto group = [](const char* name, const char* set, int view, const std::string& maps) {
    return std::string("{\"name\": \"") + name + "\", \"desc\": \"" + name +
           " group\", \"sets\": [{\"name\": \"" + set +
           "\", \"resources\": [\"PRN-1\"], \"schedules\": [{\"name\": \"" + set +
           "\", \"view\": {\"type\": " + std::to_string(view) + ", \"dayMaps\": [" + maps +
           "]}}]}]}";
  };
  return "[" + group("Day", "Every day", 1, daily) + ", " + group("Week", "Office", 2, weekly) +
         ", " + group("Year", "Holidays", 6, yearly) + "]";
}

}  // namespace

std::string DayMapText(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<bool> slots(288, false);
  for (const auto& range : ranges)
    for (int slot = range.first / 5; slot < range.second / 5; ++slot) slots[slot] = true;
  std::string text;
  for (int digit = 0; digit < 72; ++digit) {
    int value = 0;
    for (int bit = 0; bit < 4; ++bit) value = value * 2 + (slots[digit * 4 + bit] ? 1 : 0);
    text += "0123456789abcdef"[value];
  }
  return text;
}

std::vector<bool> SlotsOfDayMap(const std::string& text) {
  std::vector<bool> slots(288, false);
  if (text.size() != 72) return slots;
  for (int digit = 0; digit < 72; ++digit) {
    const int value = std::stoi(text.substr(digit, 1), nullptr, 16);
    for (int bit = 0; bit < 4; ++bit) slots[digit * 4 + bit] = (value >> (3 - bit)) & 1;
  }
  return slots;
}

void EditorWindowTest::SetUp() {
  ASSERT_TRUE(m_manager.Created());
  ASSERT_TRUE(m_node.WriteRes(kPlugins));
  ASSERT_TRUE(m_node.WriteGroups(Groups()));
  ASSERT_EQ(0, install());
  RegistryTree::SetText(L"SOFTWARE\\Tavex\\Corvane\\8.1", L"Build", L"1");
  RegistryTree::SetText(kPaths, L"RootPath", m_node.Folder().Path());
  ReloadKVXPath();
  PrepareCommonControls();
  ASSERT_TRUE(m_window.Open(SW_SHOWNORMAL));
}

void EditorWindowTest::TearDown() {
  if (m_window.m_hWnd) DestroyWindow(m_window.m_hWnd);
}

void EditorWindowTest::OpenAndLoad() {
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
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(target, WM_KEYDOWN, key, 1);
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
  SendMessageW(target, WM_KEYDOWN, key, 1);
  keys[VK_SHIFT] = saved;
  SetKeyboardState(keys);
}

std::string EditorWindowTest::StoredGroups() const {
  std::string text;
  m_node.Folder().Read(std::wstring(InstalledNode::kNode) + L".grp", text);
  return text;
}

std::vector<std::string> EditorWindowTest::StoredDayMaps(const char* name) const {
  std::vector<std::string> maps;
  nlohmann::json doc = nlohmann::json::parse(StoredGroups(), nullptr, false);
  if (doc.is_discarded()) return maps;
  for (const nlohmann::json& group : doc["groups"]) {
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
      messages.emplace_back(-1, L"(not an update message)");
      continue;
    }
    const wchar_t* name = message.GetText(4);
    messages.emplace_back(message.GetType(),
                          name ? std::wstring(name, message.GetTextLength(4)) : L"(none)");
  }
  return messages;
}
