// The current resource module: its default, and scopes that select one and put the last back.
#include "framework/resource_module.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceModuleScope, NestedScopesPutEachModuleBack) {
  HINSTANCE exe = GetModuleHandleW(nullptr);
  HINSTANCE framework = GetModuleHandleW(L"zqframework.dll");
  HINSTANCE kernel = GetModuleHandleW(L"kernel32.dll");
  // Fatal, because the expectations below start from the executable as the current module.
  ASSERT_EQ(exe, AfxGetResourceHandle()) << "the executable until someone selects another";
  {
    ResourceModuleScope outer(framework);
    EXPECT_EQ(framework, AfxGetResourceHandle());
    {
      ResourceModuleScope inner(kernel);
      EXPECT_EQ(kernel, AfxGetResourceHandle());
      // The inner scope remembers the module it displaced, and that is the one its end puts back.
      EXPECT_EQ(framework, inner.previous());
    }
    EXPECT_EQ(framework, AfxGetResourceHandle());
    {
      // Null selects a module like any other value, so leaving this scope leads back to framework
      // and not to the executable.
      ResourceModuleScope none(nullptr);
      EXPECT_EQ(exe, AfxGetResourceHandle()) << "null selects the executable";
    }
    EXPECT_EQ(framework, AfxGetResourceHandle());
  }
  EXPECT_EQ(exe, AfxGetResourceHandle());
}

}  // namespace
