// Binding components to real component libraries: outcomes, capability answers, release of the
// component object, and the resource module around "GetComponent".
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/my_component.h"
#include "tests/components/debug_output_capture.h"
#include "tests/components/output_libraries.h"
#include "tests/components/recorder_library.h"
#include "tests/support/current_directory.h"
#include "tests/support/path_folder.h"
#include "tests/support/planted_library.h"
#include "tests/support/resource_module_guard.h"
#include "tests/support/scratch_folder.h"

namespace {

typedef int (*FreeCountProc)();
typedef VavUvaronent* (*LastFreedProc)();
typedef const wchar_t* (*QueryOrderProc)();
typedef void (*ClearQueryOrderProc)();

TEST(ComponentBinding, NewComponentIsUnboundAndEmpty) {
  MyComponent plugin;
  EXPECT_EQ(0, plugin.m_isCore);
  EXPECT_EQ(1, plugin.m_fromSystem);
  MyComponent core(1, 0);
  EXPECT_EQ(1, core.m_isCore);
  EXPECT_EQ(0, core.m_fromSystem);
  EXPECT_EQ(nullptr, core.m_component);
  EXPECT_EQ(nullptr, core.m_hLibrary);
  EXPECT_EQ(nullptr, core.m_freeComponent);
  EXPECT_TRUE(core.GetName().IsEmpty());
  EXPECT_TRUE(core.GetFullName().IsEmpty());
  EXPECT_TRUE(core.m_libraryPath.IsEmpty());
  EXPECT_TRUE(core.m_libraryTag.IsEmpty());
  EXPECT_EQ(0, core.m_attrs.GetCount());
}

TEST(ComponentBinding, OutcomesFollowWhatTheLibraryOffers) {
  struct Row {
    const char* what;
    const wchar_t* library;  // in the output folder; null: the empty path
    const wchar_t* tag;
    int bound;
    bool keepsHandle;  // m_hLibrary is the library's module
    bool hasFree;      // m_freeComponent is the library's "FreeComponent"
  };
  const Row rows[] = {
      // An empty path loads nothing.
      {"empty path", nullptr, L"0/1", 0, false, false},
      // A file that does not exist.
      {"missing library", L"fx_missing.dll", L"0/1", 0, false, false},
      // Loads, but without "GetComponent" its handle is not kept.
      {"no GetComponent", L"fx_no_entry.dll", L"any", 0, false, false},
      // "GetComponent" knows no such tag: unbound, yet the handle is kept.
      {"null component", L"fx_null_component.dll", L"any", 0, true, true},
      // Bound, and the library exports no "FreeComponent".
      {"bound without FreeComponent", L"fx_flags.dll", L"0/1", 1, true, false},
      // Bound with a "FreeComponent".
      {"bound with FreeComponent", L"fx_counting_free.dll", L"any", 1, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MyComponent component;
    component.SetLibrary(row.library ? OutputLibraryPath(row.library) : CString());
    component.SetLibraryTag(row.tag);
    component.LoadComponentFuncs();

    HMODULE module = row.library ? LoadedModule(row.library) : nullptr;
    EXPECT_EQ(row.bound, component.isValid());
    EXPECT_EQ(row.keepsHandle ? module : nullptr, component.m_hLibrary);
    FreeComponentFunc free =
        module ? FindEntryPoint<FreeComponentFunc>(module, "FreeComponent") : nullptr;
    if (row.hasFree) {
      EXPECT_NE(nullptr, free) << "the fixture should export FreeComponent";
    }
    // Only consulted while bound; when bound it is exactly the library's entry point.
    if (component.m_component) {
      EXPECT_EQ(free, component.m_freeComponent);
      EXPECT_NE(nullptr, component.m_hLibrary);
    }
  }
  // A library without "GetComponent" stays loaded even though its handle was dropped.
  EXPECT_NE(nullptr, LoadedModule(L"fx_no_entry.dll"));
}

TEST(ComponentBinding, BareLibraryNameIsNeverTakenFromTheCurrentDirectory) {
  enum Source { kUnbound, kOutputFolder, kPathFolder };
  struct Row {
    const char* what;
    const wchar_t* library;  // a load-marker copy of this name is planted in the current directory
    bool absolute;           // the component names the planted copy by its full path
    const wchar_t* pathCopyOf;  // output-folder library copied into a PATH folder as `library`
    Source source;              // where the bound library comes from
    bool plantedLoaded;         // the planted copy was loaded
  };
  const Row rows[] = {
      {"the output folder's library", L"fx_flags.dll", false, nullptr, kOutputFolder, false},
      {"a PATH folder's library", L"fx_searched.dll", false, L"fx_flags.dll", kPathFolder, false},
      // Found nowhere else: unbound, as for any missing library.
      {"only the planted copy", L"fx_planted.dll", false, nullptr, kUnbound, false},
      // A full path is loaded as given; the copy has no "GetComponent".
      {"the planted copy by its full path", L"fx_named.dll", true, nullptr, kUnbound, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScratchFolder current;
    CurrentDirectory directory(current.Path());
    PathFolder path;
    ASSERT_TRUE(PlantLoadMarker(current.Path(), row.library));
    if (row.pathCopyOf) {
      ASSERT_TRUE(CopyFileW(OutputLibraryPath(row.pathCopyOf), path.File(row.library).c_str(),
                            FALSE));
    }
    const std::wstring planted = current.File(row.library);
    auto component = std::make_unique<MyComponent>();
    component->SetLibrary(row.absolute ? CString(planted.c_str()) : CString(row.library));
    component->SetLibraryTag(L"0/1");
    component->LoadComponentFuncs();

    EXPECT_EQ(row.source != kUnbound ? 1 : 0, component->isValid());
    const std::wstring expected =
        row.source == kOutputFolder ? TestProgramFolder() + L"\\" + row.library
        : row.source == kPathFolder ? path.File(row.library)
                                    : L"(not loaded)";
    EXPECT_EQ(expected, ModulePath(component->m_hLibrary));
    EXPECT_EQ(row.plantedLoaded, WasLoaded(planted));

    // Component libraries stay loaded; this test unloads the scratch folders' copies so that
    // the folders can go.
    component.reset();
    for (const std::wstring& copy : {planted, path.File(row.library)}) {
      if (HMODULE module = GetModuleHandleW(copy.c_str())) FreeLibrary(module);
    }
  }
}

TEST(ComponentBinding, CapabilitiesFollowFlagsSubsystemAndIcon) {
  struct Row {
    const char* what;
    const wchar_t* library;
    const wchar_t* tag;  // fx_flags.dll: "<flags hex>/<isSubsystem>"
    int fromSystem;
    int isValid, hasDialog, hasPropFilter, hasProperties, hasAdvanced, hasResources, hasIcon;
  };
  const Row rows[] = {
      // Unbound: properties offered, advanced only for plug-ins and cores.
      {"unbound, from the system", L"fx_missing.dll", L"0/1", 1, 0, 0, 0, 1, 1, 0, 0},
      {"unbound, from the registry", L"fx_missing.dll", L"0/1", 0, 0, 0, 0, 1, 0, 0, 0},
      {"null component, from the registry", L"fx_null_component.dll", L"x", 0, 0, 0, 0, 1, 0, 0,
       0},
      // Flags 0 on a subsystem: everything but the property filter.
      {"flags 0, subsystem", L"fx_flags.dll", L"0/1", 1, 1, 1, 0, 1, 1, 1, 0},
      // Flags 0x1F on a subsystem: only the property filter.
      {"flags 0x1F, subsystem", L"fx_flags.dll", L"1f/1", 1, 1, 0, 1, 0, 0, 0, 0},
      // No subsystem: no properties, advanced or resources whatever the flags.
      {"flags 0, no subsystem", L"fx_flags.dll", L"0/0", 1, 1, 1, 0, 0, 0, 0, 0},
      {"flags 0x1F, no subsystem", L"fx_flags.dll", L"1f/0", 1, 1, 0, 1, 0, 0, 0, 0},
      // The dialog follows bit 0x02 alone.
      {"COMP_NO_DIALOG only, no subsystem", L"fx_flags.dll", L"2/0", 1, 1, 0, 0, 0, 0, 0, 0},
      {"all but COMP_NO_DIALOG, subsystem", L"fx_flags.dll", L"1d/1", 1, 1, 1, 1, 0, 0, 0, 0},
      // Each "no" bit alone switches off exactly its answer.
      {"COMP_NO_RESOURCES, subsystem", L"fx_flags.dll", L"1/1", 1, 1, 1, 0, 1, 1, 0, 0},
      {"COMP_NO_ADVANCED, subsystem", L"fx_flags.dll", L"4/1", 1, 1, 1, 0, 1, 0, 1, 0},
      {"COMP_NO_PROPERTIES, subsystem", L"fx_flags.dll", L"8/1", 1, 1, 1, 0, 0, 1, 1, 0},
      // Bits above 0x1F mean nothing.
      {"unknown bits, subsystem", L"fx_flags.dll", L"ffffffe0/1", 1, 1, 1, 0, 1, 1, 1, 0},
      // An icon id of -1 is no icon; 0 is one.
      {"icon -1", L"fx_icon.dll", L"none", 1, 1, 1, 0, 0, 0, 0, 0},
      {"icon 0", L"fx_icon.dll", L"zero", 1, 1, 1, 0, 0, 0, 0, 1},
      {"icon 101", L"fx_icon.dll", L"icon", 1, 1, 1, 0, 0, 0, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto component = BoundComponent(row.library, row.tag, row.fromSystem);
    EXPECT_EQ(row.isValid, component->isValid());
    EXPECT_EQ(row.hasDialog, component->hasDialog());
    EXPECT_EQ(row.hasPropFilter, component->hasPropFilter());
    EXPECT_EQ(row.hasProperties, component->hasProperties());
    EXPECT_EQ(row.hasAdvanced, component->hasAdvanced());
    EXPECT_EQ(row.hasResources, component->hasResources());
    EXPECT_EQ(row.hasIcon, component->hasIcon());
  }
}

TEST(ComponentBinding, SubsystemIsAskedBeforeTheFlagsAndOnlyWhenNeeded) {
  struct Row {
    const char* what;
    const wchar_t* tag;
    int (MyComponent::*answer)();
    const wchar_t* queries;  // "S": isSubsystem, "F": GetFlags, in order
  };
  const Row rows[] = {
      {"hasProperties, subsystem", L"0/1", &MyComponent::hasProperties, L"SF"},
      {"hasProperties, no subsystem", L"0/0", &MyComponent::hasProperties, L"S"},
      {"hasAdvanced, subsystem", L"0/1", &MyComponent::hasAdvanced, L"SF"},
      {"hasAdvanced, no subsystem", L"1f/0", &MyComponent::hasAdvanced, L"S"},
      {"hasResources, subsystem", L"0/1", &MyComponent::hasResources, L"SF"},
      {"hasResources, no subsystem", L"0/0", &MyComponent::hasResources, L"S"},
      {"hasDialog asks the flags only", L"0/1", &MyComponent::hasDialog, L"F"},
      {"hasPropFilter asks the flags only", L"0/0", &MyComponent::hasPropFilter, L"F"},
      {"hasIcon asks nothing", L"0/1", &MyComponent::hasIcon, L""},
      {"isValid asks nothing", L"0/1", &MyComponent::isValid, L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto component = BoundComponent(L"fx_flags.dll", row.tag);
    ASSERT_EQ(1, component->isValid());
    auto clear = LibraryExport<ClearQueryOrderProc>(L"fx_flags.dll", "FixtureClearQueryOrder");
    auto order = LibraryExport<QueryOrderProc>(L"fx_flags.dll", "FixtureQueryOrder");
    ASSERT_NE(nullptr, clear);
    ASSERT_NE(nullptr, order);
    clear();
    (component.get()->*row.answer)();
    EXPECT_EQ(std::wstring(row.queries), std::wstring(order()));
  }
}

// A component bound to fx_counting_free.dll, and what that library was handed back since the
// binding: the library counts over the life of the process, so earlier tests may have counted.
class CountingFreeBinding : public testing::Test {
 protected:
  void SetUp() override {
    component = BoundComponent(L"fx_counting_free.dll", L"any");
    ASSERT_EQ(1, component->isValid());
    m_freeCount = LibraryExport<FreeCountProc>(L"fx_counting_free.dll", "FixtureFreeCount");
    lastFreed = LibraryExport<LastFreedProc>(L"fx_counting_free.dll", "FixtureLastFreed");
    ASSERT_NE(nullptr, m_freeCount);
    ASSERT_NE(nullptr, lastFreed);
    m_countAtStart = m_freeCount();
  }

  // The objects handed to "FreeComponent" since the binding.
  int FreedSinceStart() const { return m_freeCount() - m_countAtStart; }

  std::unique_ptr<MyComponent> component;
  LastFreedProc lastFreed = nullptr;

 private:
  FreeCountProc m_freeCount = nullptr;
  int m_countAtStart = 0;
};

TEST_F(CountingFreeBinding, DestructionHandsTheObjectBackExactlyOnce) {
  VavUvaronent* object = component->m_component;
  EXPECT_EQ(0, FreedSinceStart()) << "nothing is released while the component lives";

  component.reset();
  EXPECT_EQ(1, FreedSinceStart());
  EXPECT_EQ(object, lastFreed());
  // The component library is never unloaded.
  EXPECT_NE(nullptr, LoadedModule(L"fx_counting_free.dll"));
}

TEST_F(CountingFreeBinding, SecondBindingReleasesTheFirstObject) {
  VavUvaronent* first = component->m_component;

  component->LoadComponentFuncs();
  EXPECT_EQ(1, FreedSinceStart());
  EXPECT_EQ(first, lastFreed());
  ASSERT_EQ(1, component->isValid());
  VavUvaronent* second = component->m_component;

  component.reset();
  EXPECT_EQ(2, FreedSinceStart());
  EXPECT_EQ(second, lastFreed());
}

TEST(ComponentBinding, NullComponentIsNeverHandedBack) {
  auto component = BoundComponent(L"fx_null_component.dll", L"any");
  ASSERT_EQ(0, component->isValid());
  auto freeCount = LibraryExport<FreeCountProc>(L"fx_null_component.dll", "FixtureFreeCount");
  ASSERT_NE(nullptr, freeCount);
  component.reset();
  EXPECT_EQ(0, freeCount());
}

TEST(ComponentBinding, RebindingToAMissingLibraryLeavesItUnbound) {
  auto component = BoundComponent(L"fx_flags.dll", L"0/1");
  ASSERT_EQ(1, component->isValid());
  component->SetLibrary(OutputLibraryPath(L"fx_missing.dll"));
  component->LoadComponentFuncs();
  EXPECT_EQ(0, component->isValid());
  EXPECT_EQ(nullptr, component->m_hLibrary);
  EXPECT_EQ(nullptr, component->m_freeComponent);
}

TEST(ComponentBinding, GetComponentRunsWithTheLibraryAsResourceModule) {
  RecorderLibrary recorder;
  ResourceModuleGuard guard;
  HINSTANCE host = GetModuleHandleW(L"zqframework.dll");
  struct Row {
    const char* what;
    const wchar_t* tag;
    int bound;
  };
  const Row rows[] = {
      {"tag served", L"sub", 1},
      {"tag unknown", L"unknown", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    recorder.Reset();
    AfxSetResourceHandle(host);
    MyComponent component;
    component.SetLibrary(OutputLibraryPath(L"fx_recorder.dll"));
    component.SetLibraryTag(row.tag);
    component.LoadComponentFuncs();
    EXPECT_EQ(row.bound, component.isValid());
    EXPECT_EQ(host, AfxGetResourceHandle()) << "the host's module is put back";

    std::vector<RecordedCall> calls = recorder.Calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(std::wstring(L"GetComponent"), calls[0].operation);
    EXPECT_EQ(std::wstring(row.tag), calls[0].first);
    EXPECT_EQ(recorder.module(), calls[0].resourceModule);
  }
}

TEST(ComponentBinding, ProductionBuildTracesNothing) {
#ifdef ZQ_LIBRARY_TRACES
  GTEST_SKIP() << "this ZENQUIL is built with ZQ_DIAGNOSTICS";
#endif
  DebugOutputCapture capture;
  BoundComponent(L"fx_missing.dll", L"x");
  BoundComponent(L"fx_no_entry.dll", L"x");
  BoundComponent(L"fx_null_component.dll", L"x");
  BoundComponent(L"fx_flags.dll", L"0/1");
  // A marker of our own shows that the capture sees debug output at all.
  OutputDebugStringW(L"marker");
  ASSERT_EQ(1u, capture.messages().size()) << "the binding traced something";
  EXPECT_EQ(std::wstring(L"marker"), capture.messages()[0]);
}

}  // namespace
