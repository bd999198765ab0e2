// store_worker: one process of the node-store tests that run readers and writers side by side
// and kill writers at random moments. It reports on standard output without buffering, so that
// what a killed worker reported is exactly what it had done.
//
//   read FOLDER NODE EVENT       prints "reading", then reads the node's groups again and again
//                                until the named event is set; prints "reads R failed F" and
//                                exits 0 when no read failed
//   add FOLDER NODE PREFIX N     saves the new groups PREFIX0 .. PREFIX<N-1>, printing
//                                "saved NAME" or "failed NAME STATUS" for each; exits 0 when
//                                every save reached the store
//   resave FOLDER NODE FIRST N   prints "ready", then saves the group K again for k = FIRST ..
//                                FIRST+N-1, printing "saved k" or "failed k STATUS" for each;
//                                exits 0 when every save reached the store
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/siblings/sysconfig/store_saves.h"

namespace {

// One line on standard output, written through at once.
void Report(const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
            &written, nullptr);
}

// The workers' names and folders are ASCII.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

int Read(const std::wstring& folder, const std::wstring& node, const wchar_t* eventName) {
  HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, eventName);
  if (!stop) {
    Report("store_worker: no event " + Narrow(eventName));
    return 2;
  }
  ScSystem system(0, 0, 1, 1, node.c_str(), folder.c_str());
  long reads = 0, failed = 0;
  Report("reading");
  while (WaitForSingleObject(stop, 0) == WAIT_TIMEOUT) {
    ++reads;
    if (system.LoadGroups(1, 1, nullptr, nullptr) != SC_OK) ++failed;
  }
  CloseHandle(stop);
  Report("reads " + std::to_string(reads) + " failed " + std::to_string(failed));
  return failed == 0 ? 0 : 1;
}

// Loads the node and makes `count` saves with `save` (index) -> status, reporting each under
// the label `label` (index) gives.
template <typename Save, typename Label>
int SaveEach(const std::wstring& folder, const std::wstring& node, int count, bool announce,
             Save save, Label label) {
  ScStatus status = SC_OK;
  std::unique_ptr<ScSystem> system = storetest::LoadNode(folder, node, status);
  if (status != SC_OK) {
    Report("store_worker: the node did not load, status " + std::to_string(status));
    return 2;
  }
  if (announce) Report("ready");
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    status = save(*system, i);
    if (status == SC_OK) {
      Report("saved " + label(i));
    } else {
      Report("failed " + label(i) + " " + std::to_string(status));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 5 && wcscmp(argv[1], L"read") == 0) return Read(argv[2], argv[3], argv[4]);
  if (argc == 6 && wcscmp(argv[1], L"add") == 0) {
    const std::wstring prefix = argv[4];
    return SaveEach(
        argv[2], argv[3], _wtoi(argv[5]), false,
        [&](ScSystem& system, int i) {
          return storetest::SaveNewGroup(system, prefix + std::to_wstring(i));
        },
        [&](int i) { return Narrow(prefix) + std::to_string(i); });
  }
  if (argc == 6 && wcscmp(argv[1], L"resave") == 0) {
    const int first = _wtoi(argv[4]);
    return SaveEach(
        argv[2], argv[3], _wtoi(argv[5]), true,
        [&](ScSystem& system, int i) { return storetest::ResaveGroup(system, first + i); },
        [&](int i) { return std::to_string(first + i); });
  }
  fwprintf(stderr, L"usage: store_worker read FOLDER NODE EVENT | add FOLDER NODE PREFIX N |"
                   L" resave FOLDER NODE FIRST N\n");
  return 2;
}
