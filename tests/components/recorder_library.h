// RecorderLibrary: the test's hold on fx_recorder.dll and on the calls it noted.
#pragma once

#include <windows.h>

#include <vector>

#include "tests/components/fixtures/recorder_protocol.h"

// Loads the recording fixture library (it stays loaded, as component libraries do), resolves
// its exports and forgets what it noted before.
class RecorderLibrary {
 public:
  RecorderLibrary();

  HMODULE module() const { return m_module; }
  // Every call noted since the last Reset, oldest first.
  std::vector<RecordedCall> Calls() const;
  // Those of them that were `operation`.
  std::vector<RecordedCall> Calls(const wchar_t* operation) const;
  void Reset() const { m_reset(); }
  void Answer(int result, const wchar_t* text) const { m_answer(result, text); }
  void RegistryKey(int answer, const wchar_t* key) const { m_registryKey(answer, key); }

 private:
  HMODULE m_module;
  FixtureCallCountProc m_count;
  FixtureCallAtProc m_callAt;
  FixtureResetProc m_reset;
  FixtureAnswerProc m_answer;
  FixtureRegistryKeyProc m_registryKey;
};
