// The fixture of the resource tests: ZENQUIL.dll loaded into the test process as a host loads
// it, the test executable as the current resource module, and the raw bytes of a resource.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/resource_module.h"

// English (United States), the language of all of the library's resources.
constexpr WORD kEnglishUS = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

class ZenquilResources : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_module = LoadLibraryW(L"ZENQUIL.dll"); }
  static void TearDownTestSuite() {
    if (s_module) FreeLibrary(s_module);
    s_module = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(nullptr, s_module) << "ZENQUIL.dll did not load: " << GetLastError();
  }

  // The bytes of resource `name` of `type` in language `language` of the library; empty when
  // it is not there.
  static std::string ResourceBytes(LPCWSTR type, LPCWSTR name, WORD language = kEnglishUS) {
    HRSRC found = FindResourceExW(s_module, type, name, language);
    HGLOBAL loaded = found ? LoadResource(s_module, found) : nullptr;
    const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return data ? std::string(data, SizeofResource(s_module, found)) : std::string();
  }

  static HMODULE s_module;
  ResourceModuleScope m_host{GetModuleHandleW(nullptr)};  // the host, not the library
};
