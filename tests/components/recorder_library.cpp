// RecorderLibrary: loading fx_recorder.dll and reading its notes.
#include "tests/components/recorder_library.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "components/entry_point.h"
#include "tests/components/output_libraries.h"

namespace {

template <class T>
T Resolve(HMODULE module, const char* name) {
  // A missing export is reported by name and returned as null. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value.
  T proc = FindEntryPoint<T>(module, name);
  EXPECT_NE(nullptr, proc) << "fx_recorder.dll lacks " << name;
  return proc;
}

}  // namespace

// Members are initialized in the order of their declaration, so m_module must stay declared first:
// the exports are resolved from it. The closing Reset drops notes left by earlier users of the
// library, which stays loaded between them.
RecorderLibrary::RecorderLibrary()
    : m_module(LoadLibraryW(OutputLibraryPath(L"fx_recorder.dll"))),
      m_count(Resolve<FixtureCallCountProc>(m_module, "FixtureCallCount")),
      m_callAt(Resolve<FixtureCallAtProc>(m_module, "FixtureCallAt")),
      m_reset(Resolve<FixtureResetProc>(m_module, "FixtureReset")),
      m_answer(Resolve<FixtureAnswerProc>(m_module, "FixtureAnswer")),
      m_registryKey(Resolve<FixtureRegistryKeyProc>(m_module, "FixtureRegistryKey")) {
  Reset();
}

std::vector<RecordedCall> RecorderLibrary::Calls() const {
  std::vector<RecordedCall> calls;
  // Copies the record behind the pointer, so the result does not change with a later Reset.
  for (int i = 0; i < m_count(); ++i) calls.push_back(*m_callAt(i));
  return calls;
}

std::vector<RecordedCall> RecorderLibrary::Calls(const wchar_t* operation) const {
  std::vector<RecordedCall> calls;
  for (const RecordedCall& call : Calls())
    if (wcscmp(call.operation, operation) == 0) calls.push_back(call);
  return calls;
}
