// The installation hooks: what they leave in the configuration store, their exported names, and
// the components that discovery then finds, served by Varnel.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/my_component.h"
#include "install/install_hooks.h"
#include "load/component_discovery.h"
#include "tests/support/cstring_print.h"
#include "tests/support/node_realm_names.h"
#include "tests/support/registry_values.h"
#include "tests/support/scratch_key.h"
#include "tree/my_node.h"

namespace {

// Registry key names ignore case, so this path lies under the "Software\\Tavex" key that the
// fixtures hold.
const wchar_t kCfg[] = L"SOFTWARE\\Tavex\\KVX\\Run\\CFG";
const wchar_t kLibs[] = L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Libs";
const wchar_t kSettings[] = L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Settings";

// The order counts: the value names are compared as a list, and discovery must give component i
// the tag i, which puts Locale at index 2.
const wchar_t* const kVarnelTags[] = {L"Application Builder", L"General", L"Locale"};

// Checks that the component-library table holds exactly Varnel's three components.
void ExpectVarnelTable() {
  // Comparing whole lists makes an extra value fail as well as a missing one.
  EXPECT_EQ(std::vector<std::wstring>(std::begin(kVarnelTags), std::end(kVarnelTags)),
            RegistryValueNames(kLibs));
  for (const wchar_t* tag : kVarnelTags) {
    SCOPED_TRACE(testing::Message() << tag);
    EXPECT_EQ(std::wstring(L"Varnel"), RegistryText(kLibs, tag)) << "a text value";
  }
}

class InstallHooks : public testing::Test {
 protected:
  ScratchKey product{L"Software\\Tavex"};
};

TEST_F(InstallHooks, AreExportedUnderTheirPlainNames) {
  // GetModuleHandleW appends ".dll" to a bare name and loads nothing, so the library must already
  // be in the process. It adds no reference, so nothing is freed here.
  HMODULE library = GetModuleHandleW(L"ZENQUIL");
  ASSERT_NE(nullptr, library);
  // GetProcAddress matches the exact, case-sensitive name, so a decorated C++ export would not be
  // found.
  EXPECT_NE(nullptr, GetProcAddress(library, "install"));
  EXPECT_NE(nullptr, GetProcAddress(library, "uninstall"));
}

TEST_F(InstallHooks, InstallRegistersVarnelsComponents) {
  EXPECT_EQ(0, install());
  ExpectVarnelTable();
  EXPECT_TRUE(ScratchKey::Exists(kSettings));
  EXPECT_TRUE(RegistryValueNames(kSettings).empty());
  EXPECT_TRUE(RegistrySubKeyNames(kSettings).empty());
  EXPECT_EQ((std::vector<std::wstring>{L"Libs", L"Settings"}), RegistrySubKeyNames(kCfg));
}

TEST_F(InstallHooks, InstallingAgainRestoresTheValues) {
  EXPECT_EQ(0, install());
  // A wrong value under an existing name shows that a second install overwrites, and does not just
  // fill in what is absent.
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(kLibs, L"General", L"Other"));
  EXPECT_EQ(0, install());
  ExpectVarnelTable();
}

TEST_F(InstallHooks, UninstallRemovesTheWholeTable) {
  ASSERT_EQ(0, install());
  // Gives Settings a sub-key with a value of its own. RegDeleteKeyW refuses a key that has
  // sub-keys, so uninstall has to clear the whole tree below CFG.
  ASSERT_EQ(ERROR_SUCCESS,
            ScratchKey::SetText(std::wstring(kSettings) + L"\\Locale", L"Language", L"fr-FR"));
  EXPECT_EQ(0, uninstall());
  EXPECT_FALSE(ScratchKey::Exists(kCfg));
  EXPECT_TRUE(ScratchKey::Exists(L"SOFTWARE\\Tavex\\KVX\\Run")) << "the store itself stays";
}

TEST_F(InstallHooks, UninstallWithoutInstallStillAnswersZero) {
  EXPECT_EQ(0, uninstall());
  EXPECT_FALSE(ScratchKey::Exists(kCfg));
}

class InstalledNode : public testing::Test {
 protected:
  ScratchKey product{L"Software\\Tavex"};
  NodeAndRealmNames names{L"NODE-1", L"Realm"};
};

TEST_F(InstalledNode, DiscoveryFindsThreeComponentsBoundToVarnel) {
  ASSERT_EQ(0, install());
  MyNode node;
  AddLibraryComponents(&node);
  ASSERT_EQ(3, node.GetNumComponents());
  // Asked for after discovery and without loading anything: binding the components must have left
  // Varnel in the process, and all three must share this one handle.
  HMODULE varnel = GetModuleHandleW(L"Varnel.dll");
  ASSERT_NE(nullptr, varnel);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << kVarnelTags[i]);
    MyComponent* component = node.GetComponent(i);
    EXPECT_EQ(std::wstring(kVarnelTags[i]), Text(component->GetName()));
    EXPECT_EQ(std::wstring(kVarnelTags[i]), Text(component->m_libraryTag));
    EXPECT_EQ(1, component->isValid());
    EXPECT_EQ(varnel, component->m_hLibrary);
  }
}

TEST_F(InstalledNode, PeekPokeAndTranslateReachVarnel) {
  ASSERT_EQ(0, install());
  MyNode node;
  AddLibraryComponents(&node);
  ASSERT_EQ(3, node.GetNumComponents());
  MyComponent* locale = node.GetComponent(2);
  ASSERT_EQ(std::wstring(L"Locale"), Text(locale->GetName()));

  CString answer;
  // Poke takes "name=value" and echoes it, and the value lands under the component's own key in
  // Settings. Peek takes the bare name and answers just the value.
  EXPECT_EQ(1, locale->Poke(L"Language=fr-FR", &answer));
  EXPECT_EQ(std::wstring(L"Language=fr-FR"), Text(answer));
  EXPECT_EQ(std::wstring(L"fr-FR"),
            RegistryText(L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Settings\\Locale", L"Language"));
  EXPECT_EQ(1, locale->Peek(L"Language", &answer));
  EXPECT_EQ(std::wstring(L"fr-FR"), Text(answer));
  // The answer still holds Peek's text and must be replaced, not appended to. Just Language was
  // poked, yet DateFormat and TimeFormat are expected with values too.
  EXPECT_EQ(1, locale->Translate(&answer));
  EXPECT_EQ(std::wstring(L"Locale on node NODE-1, realm Realm: Language=fr-FR, "
                         L"DateFormat=yyyy-MM-dd, TimeFormat=HH:mm"),
            Text(answer));
}

TEST_F(InstalledNode, AfterUninstallDiscoveryFindsNothing) {
  ASSERT_EQ(0, install());
  // Uninstalling before the node is filled leaves discovery no table to read, so it adds no
  // component.
  ASSERT_EQ(0, uninstall());
  MyNode node;
  AddLibraryComponents(&node);
  EXPECT_EQ(0, node.GetNumComponents());
}

}  // namespace
