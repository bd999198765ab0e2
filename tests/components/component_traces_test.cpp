// The diagnostic build's traces of binding and discovery, read from the debug output.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/my_component.h"
#include "framework/clist.h"
#include "load/component_discovery.h"
#include "tests/components/debug_output_capture.h"
#include "tests/components/output_libraries.h"
#include "tests/support/cstring_print.h"
#include "tests/support/registry_values.h"
#include "tests/support/scratch_key.h"
#include "tree/my_node.h"

namespace {

// Each row binds a fresh component once and expects exactly one message, so a second trace from
// the constructor, the setters or the binding would fail the row too.
TEST(ComponentTraces, BindingReportsEachOutcome) {
  struct Row {
    const char* what;
    const wchar_t* library;  // in the output folder, or a bare name to be searched for
    bool inOutputFolder;
    const wchar_t* tag;
    const wchar_t* format;  // the trace, with the path (and the tag first where it has one)
  };
  const Row rows[] = {
      {"library not found", L"fx_nowhere.dll", false, L"x", L"Library: '%s' not found."},
      {"empty library path", L"", false, L"x", L"Library: '%s' not found."},
      {"no GetComponent", L"fx_no_entry.dll", true, L"x", L"EntryProc not found in libary '%s'."},
      {"tag not served", L"fx_null_component.dll", true, L"x",
       L"Tag '%s' not found in library '%s'."},
      // fx_flags.dll serves version 3.
      {"tag found", L"fx_flags.dll", true, L"0/1", L"Tag '%s' found in library '%s': Version 3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CString path = row.inOutputFolder ? OutputLibraryPath(row.library) : CString(row.library);
    CString expected;
    // Formats that begin with "Tag" take two arguments, the tag and then the path; the others take
    // the path alone. Find gives 0 just for a match at the very start, so "EntryProc not found..."
    // (-1) goes to the second branch. A new row must keep to this pattern, as Format cannot check
    // its arguments.
    if (CString(row.format).Find(L"Tag") == 0)
      expected.Format(row.format, static_cast<const wchar_t*>(row.tag),
                      static_cast<const wchar_t*>(path));
    else
      expected.Format(row.format, static_cast<const wchar_t*>(path));

    // Declared inside the loop, so its handler is removed before the next row installs one; two
    // captures may not overlap.
    DebugOutputCapture capture;
    MyComponent component;
    component.SetLibrary(path);
    component.SetLibraryTag(row.tag);
    component.LoadComponentFuncs();
    // Must stop the test on failure, since the next line indexes the first message.
    ASSERT_EQ(1u, capture.messages().size());
    EXPECT_EQ(Text(expected), capture.messages()[0]);
  }
}

TEST(ComponentTraces, ForwardingTracesNothing) {
  MyComponent component;
  component.SetLibrary(L"fx_nowhere.dll");
  // Binding fails here and traces "not found", so it has to happen before the capture starts.
  component.LoadComponentFuncs();
  DebugOutputCapture capture;
  CString text;
  CList<CString, CString&> list(10);
  component.Peek(L"a", &text);
  component.Poke(L"a=b", &text);
  component.Translate(&text);
  component.EditProperty(&text, &list, 0);
  component.GetRegKey();
  // The marker shows that the capture works: without it, an empty list could also mean that
  // nothing was being noted.
  OutputDebugStringW(L"marker");
  ASSERT_EQ(1u, capture.messages().size()) << "an unbound operation traced something";
  EXPECT_EQ(std::wstring(L"marker"), capture.messages()[0]);
}

TEST(ComponentTraces, DiscoveryReportsEachRegistryComponent) {
  ScratchKey product{L"Software\\Tavex"};
  CString library = OutputLibraryPath(L"fx_flags.dll");
  // The value's name, 0/1, appears in the first trace as both subsystem and tag, and its data as
  // the library.
  ASSERT_EQ(ERROR_SUCCESS,
            ScratchKey::SetText(L"SOFTWARE\\Tavex\\KVX\\Run\\CFG\\Libs", L"0/1", Text(library)));
  MyNode node;
  // Starts after the node is built, so that just the discovery's own messages are counted.
  DebugOutputCapture capture;
  AddLibraryComponents(&node);
  // One registry value gives two messages in a fixed order: the component's creation, then the
  // outcome of binding it.
  ASSERT_EQ(2u, capture.messages().size());
  EXPECT_EQ(L"Component created: Subsystem: '0/1' Tag: '0/1' Lib: '" + Text(library) + L"'",
            capture.messages()[0]);
  EXPECT_EQ(L"Tag '0/1' found in library '" + Text(library) + L"': Version 3",
            capture.messages()[1]);
}

}  // namespace
