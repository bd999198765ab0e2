// MakeData over a test installation: the node, its components, the realm under Root and the
// groups; the progress dialog's labels, range and steps; Cancel; the host's resource module.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/my_component.h"
#include "framework/resource_module.h"
#include "iface/sysconfig.h"
#include "load/make_data.h"
#include "schedules/my_res_group.h"
#include "tests/support/cstring_print.h"
#include "tests/support/installed_node.h"
#include "tests/support/progress_spy.h"
#include "tests/support/resource_module_guard.h"
#include "tests/support/scratch_key.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"

namespace {

const wchar_t kLibs[] = L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Libs";

// `count` plug-in entries named <prefix>1, <prefix>2 ... labelled "<Label> 1" ..., each served by
// Varnel's "General" component.
std::string Plugins(const char* prefix, const char* label, int count) {
  std::string json = "[";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) json += ", ";
    json += std::string("{\"name\": \"") + prefix + std::to_string(i) + "\", \"label\": \"" +
            label + " " + std::to_string(i) +
            R"(", "packages": [{"library": "Varnel", "tag": "General"}]})";
  }
  return json + "]";
}

// `count` groups G1, G2 ... with one set each.
std::string Groups(int count) {
  std::string json = "[";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) json += ", ";
    json += "{\"name\": \"G" + std::to_string(i) +
            R"(", "sets": [{"name": "Always", "schedules": [], "resources": ["R"]}]})";
  }
  return json + "]";
}

// The computer name as the load reads it.
std::wstring ComputerName() {
  wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerNameW(buffer, &size) ? std::wstring(buffer, size) : std::wstring();
}

// The names of the node's components, in order.
std::vector<std::wstring> ComponentNames(MyNode* node) {
  std::vector<std::wstring> names;
  for (int i = 0; i < node->GetNumComponents(); ++i)
    names.push_back(Text(node->GetComponent(i)->GetName()));
  return names;
}

// A test installation and a system configuration loaded from it; the model's globals start and
// end empty, and the host's resource module is a sentinel of the test's own.
class LoadDriver : public ::testing::Test {
 protected:
  LoadDriver() : system(-1, -1, -1, 1, nullptr, nullptr) {
    ClearModel();
    AfxSetResourceHandle(HostModule());
  }
  ~LoadDriver() override { ClearModel(); }

  static HINSTANCE HostModule() { return GetModuleHandleW(nullptr); }

  // Writes the node's files and loads it.
  void Install(int plugins, int cores, int groups) {
    ASSERT_TRUE(installation.WriteRes(Plugins("P", "Plug", plugins), Plugins("C", "Core", cores)));
    ASSERT_TRUE(installation.WriteGroups(Groups(groups)));
    ASSERT_EQ(SC_OK, system.Load(3, 3, 3, 0, InstalledNode::kNode, nullptr));
  }

  // Destroys every realm, group and a node left without realm, and resets the globals.
  static void ClearModel() {
    bool nodeOwned = false;
    while (MyRealm* realm = Root.GetRealm(0)) {
      for (int i = 0; i < realm->GetNumNodes(); ++i) nodeOwned |= realm->GetNode(i) == gNode;
      delete Root.RemoveRealm(realm);
    }
    if (!nodeOwned) delete gNode;
    while (MyResGroup* group = ResRoot.GetResGroup(0)) delete ResRoot.RemoveResGroup(group);
    Root.SetName(CString());
    gNode = nullptr;
    gRealm = nullptr;
    gNodeName = CString();
  }

  ResourceModuleGuard hostModule;
  InstalledNode installation;
  ScSystem system;
};

TEST_F(LoadDriver, BuildsTheWholeModelWithoutAWindow) {
  Install(2, 1, 2);
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"Locale", L"Varnel"));
  ProgressSpy spy;
  ASSERT_TRUE(spy.Active());
  ASSERT_EQ(1, MakeData(&system, CString(L"Realm One"), CString(L"Ignored"), CString(L"x"),
                        CString(L"y"), 0));
  EXPECT_EQ(0, spy.dialogsCreated) << "no window without the sixth argument";

  const std::wstring computer = ComputerName();
  ASSERT_FALSE(computer.empty());
  EXPECT_EQ(computer, Text(gNodeName));
  ASSERT_NE(nullptr, gNode);
  EXPECT_EQ(computer, Text(gNode->GetName())) << "the third argument is never the name";
  // Plug-ins, then cores, then the configured libraries.
  const std::vector<std::wstring> components = {L"Plug 1", L"Plug 2", L"Core 1", L"Locale"};
  EXPECT_EQ(components, ComponentNames(gNode));
  EXPECT_EQ(1, gNode->GetComponent(2)->m_isCore);

  ASSERT_NE(nullptr, gRealm);
  EXPECT_EQ(std::wstring(L"Realm One"), Text(gRealm->GetName()));
  ASSERT_EQ(1, gRealm->GetNumNodes());
  EXPECT_EQ(gNode, gRealm->GetNode(0));
  EXPECT_EQ(std::wstring(L"root"), Text(Root.GetName()));
  ASSERT_EQ(1, Root.GetNumRealms());
  EXPECT_EQ(gRealm, Root.GetRealm(0));

  ASSERT_EQ(2, ResRoot.GetNumResGroups());
  EXPECT_EQ(std::wstring(L"G2"), Text(ResRoot.GetResGroup(1)->GetName()));
  MySchedule* always = nullptr;
  ASSERT_EQ(1, ResRoot.GetResGroup(1)->GetSchedule(0, &always));
  ASSERT_EQ(1, always->m_resources.GetCount());
  EXPECT_EQ(std::wstring(InstalledNode::kNode), Text(always->m_resources.GetHead().m_nodeName))
      << "resources name the node the system addresses";
  EXPECT_EQ(HostModule(), AfxGetResourceHandle());
}

TEST_F(LoadDriver, TheShownDialogLabelsAndStepsEveryItem) {
  Install(2, 3, 1);
  ProgressSpy spy;
  ASSERT_TRUE(spy.Active());
  ASSERT_EQ(1, MakeData(&system, CString(L"R"), CString(), CString(), CString(), 1));
  const std::vector<std::wstring> captions = {
      L"Loading configuration...", L"Loading Configuration Components...",
      L"Loading Plug 1...",        L"Loading Plug 2...",
      L"Loading Core 1...",        L"Loading Core 2...",
      L"Loading Core 3...",        L"Loading Resource Groups..."};
  EXPECT_EQ(captions, spy.captions);
  ASSERT_FALSE(spy.ranges.empty());
  EXPECT_EQ(std::make_pair(0, 6), spy.ranges.back()) << "plug-ins + cores + groups";
  EXPECT_EQ(6, spy.steps);
  EXPECT_EQ(1, spy.dialogsCreated);
  EXPECT_EQ(1, spy.dialogsDestroyed) << "the window is removed at the end";
  EXPECT_EQ(HostModule(), AfxGetResourceHandle());
}

TEST_F(LoadDriver, AnEmptySystemGivesARealmWithAnEmptyNode) {
  Install(0, 0, 0);
  ProgressSpy spy;
  ASSERT_EQ(1, MakeData(&system, CString(L""), CString(), CString(), CString(), 1));
  ASSERT_FALSE(spy.ranges.empty());
  EXPECT_EQ(std::make_pair(0, 0), spy.ranges.back());
  ASSERT_NE(nullptr, gNode);
  EXPECT_EQ(0, gNode->GetNumComponents());
  ASSERT_NE(nullptr, gRealm);
  EXPECT_EQ(std::wstring(L""), Text(gRealm->GetName())) << "an empty realm name is kept";
  EXPECT_EQ(gNode, gRealm->GetNode(0));
  EXPECT_EQ(std::wstring(L"root"), Text(Root.GetName()));
  EXPECT_EQ(1, Root.GetNumRealms());
  EXPECT_EQ(0, ResRoot.GetNumResGroups());
}

TEST_F(LoadDriver, CancelStopsTheLoadWhereTheUserPressedIt) {
  struct Row {
    const char* what;
    int cancelAtStep;        // bar step during which Cancel is clicked; 0: never
    int result;
    int components;          // in gNode afterwards
    bool realmBuilt;         // gRealm set, Root named and holding it
    int groups;              // in ResRoot afterwards
  };
  // Two plug-ins, three cores, two groups, and one configured library.
  const Row rows[] = {
      {"never", 0, 1, 6, true, 2},
      // The component of the item being stepped is already in the node.
      {"right after the second plug-in", 2, 0, 2, false, 0},
      {"at the first core", 3, 0, 3, false, 0},
      // During the groups the node, its libraries and the realm are in place.
      {"at the first group", 6, 0, 6, true, 1},
  };
  Install(2, 3, 2);
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"Locale", L"Varnel"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ClearModel();
    ProgressSpy spy;
    ASSERT_TRUE(spy.Active());
    spy.CancelAtStep(row.cancelAtStep);
    EXPECT_EQ(row.result, MakeData(&system, CString(L"R"), CString(), CString(), CString(), 1));
    ASSERT_NE(nullptr, gNode);
    EXPECT_EQ(row.components, gNode->GetNumComponents());
    EXPECT_EQ(row.realmBuilt, gRealm != nullptr);
    EXPECT_EQ(std::wstring(row.realmBuilt ? L"root" : L""), Text(Root.GetName()));
    EXPECT_EQ(row.realmBuilt ? 1 : 0, Root.GetNumRealms());
    EXPECT_EQ(row.groups, ResRoot.GetNumResGroups());
    EXPECT_EQ(1, spy.dialogsDestroyed) << "the window is removed after a cancel too";
    EXPECT_EQ(HostModule(), AfxGetResourceHandle());
  }
}

TEST_F(LoadDriver, WithoutTheDialogNothingCanBeCancelled) {
  Install(2, 0, 1);
  ProgressSpy spy;
  spy.CancelAtStep(1);
  EXPECT_EQ(1, MakeData(&system, CString(L"R"), CString(), CString(), CString(), 0));
  EXPECT_EQ(0, spy.steps);
  EXPECT_EQ(2, gNode->GetNumComponents());
  EXPECT_EQ(1, ResRoot.GetNumResGroups());
}

TEST_F(LoadDriver, ASecondLoadAddsBesideTheFirst) {
  Install(1, 0, 1);
  ASSERT_EQ(1, MakeData(&system, CString(L"First"), CString(), CString(), CString(), 0));
  MyRealm* first = gRealm;
  MyNode* firstNode = gNode;
  ASSERT_EQ(1, MakeData(&system, CString(L"Second"), CString(), CString(), CString(), 0));
  ASSERT_EQ(2, Root.GetNumRealms());
  EXPECT_EQ(first, Root.GetRealm(0));
  EXPECT_EQ(gRealm, Root.GetRealm(1));
  EXPECT_NE(first, gRealm);
  EXPECT_NE(firstNode, gNode);
  EXPECT_EQ(std::wstring(L"Second"), Text(gRealm->GetName()));
  EXPECT_EQ(2, ResRoot.GetNumResGroups()) << "the groups are loaded again";
}

TEST_F(LoadDriver, ANullSystemChangesNothing) {
  ProgressSpy spy;
  EXPECT_EQ(0, MakeData(nullptr, CString(L"R"), CString(), CString(), CString(), 1));
  EXPECT_EQ(nullptr, gNode);
  EXPECT_EQ(nullptr, gRealm);
  EXPECT_EQ(0, Root.GetNumRealms());
  EXPECT_TRUE(gNodeName.IsEmpty());
  EXPECT_EQ(0, spy.dialogsCreated);
  EXPECT_EQ(HostModule(), AfxGetResourceHandle());
}

}  // namespace
