// The component-library contract across a real DLL: entry points found by name, the object's
// data members and slot order, and answers written into a stream from inside the library.
#include "iface/plugin_support.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The entry point `name` of `module` as a function of type F, or null. The detour through a
// plain function pointer type is the sanctioned way to change a function pointer's type.
template <class F>
F EntryPoint(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

class ComponentContract : public testing::Test {
 protected:
  void SetUp() override {
    module = LoadLibraryW(L"echo_component.dll");
    ASSERT_NE(nullptr, module) << "error " << GetLastError();
    getComponent = EntryPoint<GetComponentFunc>(module, kGetComponentName);
    freeComponent = EntryPoint<FreeComponentFunc>(module, kFreeComponentName);
    released = EntryPoint<int(__cdecl*)()>(module, "ReleasedCount");
    ASSERT_NE(nullptr, getComponent) << "exported undecorated as GetComponent";
    ASSERT_NE(nullptr, freeComponent) << "exported undecorated as FreeComponent";
    ASSERT_NE(nullptr, released);
  }
  void TearDown() override {
    if (module) FreeLibrary(module);
  }

  HMODULE module = nullptr;
  GetComponentFunc getComponent = nullptr;
  FreeComponentFunc freeComponent = nullptr;
  int(__cdecl* released)() = nullptr;
};

TEST_F(ComponentContract, EveryOperationReachesItsSlot) {
  EXPECT_EQ(nullptr, getComponent(L"Echo")) << "tags are the library's, compared exactly";
  VavUvaronent* component = getComponent(L"echo");
  ASSERT_NE(nullptr, component);
  EXPECT_EQ(7, component->m_version);
  EXPECT_EQ(0x10065, component->m_iconId);
  EXPECT_EQ(0xC0FFEEu, component->m_state[15]) << "sixteen state words after the two members";

  EXPECT_EQ(5ul, component->ComponentDlg(L"N1", L"R1", 4));
  {
    translateStream out;
    EXPECT_EQ(11, component->Translate(L"N1", L"R1", out));
    EXPECT_STREQ(L"N1@R1", out.GetBuffer());
  }
  {
    translateStream out;
    EXPECT_EQ(12, component->Peek(L"N1", L"R1", L"Port", out));
    EXPECT_STREQ(L"N1/R1/Port", out.GetBuffer());
  }
  {
    translateStream out;
    EXPECT_EQ(13, component->Poke(L"N1", L"R1", L"Port", L"8080", out));
    EXPECT_STREQ(L"Port=8080;-42", out.GetBuffer());
  }
  EXPECT_EQ(1, component->isSubsystem());
  CString key;
  EXPECT_EQ(1, component->GetRegistryKey(&key));
  EXPECT_STREQ(L"Software\\Tavex\\Echo", key);
  CString property(L"Host");
  CList<CString, CString&> list(10);
  EXPECT_EQ(6, component->EditProperty(&property, &list, 3));
  ASSERT_EQ(1, list.GetCount());
  EXPECT_STREQ(L"Host", list.GetHead());
  EXPECT_EQ(COMP_NO_ADVANCED | COMP_PROP_FILTER, component->GetFlags());

  freeComponent(component);
  EXPECT_EQ(1, released()) << "FreeComponent received the object GetComponent gave";
}

}  // namespace
