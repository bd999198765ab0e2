// The node store under readers and writers in separate processes, and under writers killed in
// the middle of their commits: no save that reported success is lost, none fails because the
// file is being read, and the group file always holds exactly the old content or the new one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "iface/sysconfig.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/siblings/sysconfig/store_saves.h"
#include "tests/support/store_text.h"

namespace {

const wchar_t kNode[] = L"N1";
const char kRes[] = R"({"format": 1, "plugins": []})";

// The lines of a worker's output.
std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = output.find('\n'); end != std::string::npos;
       start = end + 1, end = output.find('\n', start)) {
    lines.push_back(output.substr(start, end - start));
  }
  return lines;
}

// What follows `word` and a space in each line that starts so.
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& word) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.compare(0, word.size() + 1, word + " ") == 0) {
      found.push_back(line.substr(word.size() + 1));
    }
  }
  return found;
}

// The arguments that address node N1 in `folder` for a worker's `mode`.
std::wstring WorkerArguments(const wchar_t* mode, const ScratchFolder& folder,
                             const std::wstring& rest) {
  return std::wstring(mode) + L" \"" + folder.Path() + L"\" " + kNode + L" " + rest;
}

// The names of the groups stored in `folder`, as a reader loads them.
std::multiset<std::wstring> StoredNames(const ScratchFolder& folder) {
  ScSystem reader(0, 0, 1, 1, kNode, folder.Path().c_str());
  EXPECT_EQ(SC_OK, reader.LoadGroups(1, 1, nullptr, nullptr));
  std::vector<std::wstring> names = storetest::GroupNames(reader);
  return std::multiset<std::wstring>(names.begin(), names.end());
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Keeps twice as many threads as the machine has processors spinning while it lives: a machine
// so busy that a process waits for its turn to run.
class BusyMachine {
 public:
  BusyMachine() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    for (DWORD i = 0; i < 2 * info.dwNumberOfProcessors; ++i) {
      m_spinners.emplace_back([this] {
        while (!m_stop.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  BusyMachine(const BusyMachine&) = delete;
  BusyMachine& operator=(const BusyMachine&) = delete;
  ~BusyMachine() {
    m_stop = true;
    for (std::thread& spinner : m_spinners) spinner.join();
  }

 private:
  std::atomic<bool> m_stop{false};
  std::vector<std::thread> m_spinners;
};

TEST(StoreProcessesTest, ReadersAndWritersInSeparateProcessesLoseNoSave) {
  struct Row {
    const char* what;
    int readers;
    int writers;
    int savesEach;
    bool busy;  // on a machine kept busy by other work
  };
  const Row rows[] = {
      {"one editor saving while three programs read", 3, 1, 30, false},
      {"three editors saving while three programs read", 3, 3, 20, false},
      // Each writer waits its turn however long the others keep the store busy.
      {"three editors saving while three programs read, the machine busy", 3, 3, 20, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<BusyMachine> busy;
    if (row.busy) busy = std::make_unique<BusyMachine>();
    ScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"N1.res", kRes));
    ASSERT_TRUE(folder.Write(L"N1.grp", R"({"format": 1, "groups": [{"name": "Base"}]})"));
    const std::wstring stopName =
        L"zq-store-readers-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
        std::to_wstring(row.writers);
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, stopName.c_str());
    ASSERT_NE(nullptr, stop);

    std::vector<std::unique_ptr<ChildProcess>> readers;
    for (int i = 0; i < row.readers; ++i) {
      readers.push_back(std::make_unique<ChildProcess>());
      ASSERT_TRUE(readers.back()->Start(L"store_worker.exe",
                                        WorkerArguments(L"read", folder, stopName)));
      ASSERT_EQ("reading\n", readers.back()->ReadUntil("reading\n"));
    }
    std::vector<std::unique_ptr<ChildProcess>> writers;
    for (int i = 0; i < row.writers; ++i) {
      writers.push_back(std::make_unique<ChildProcess>());
      const std::wstring prefix = L"W" + std::to_wstring(i) + L"-";
      ASSERT_TRUE(writers.back()->Start(
          L"store_worker.exe",
          WorkerArguments(L"add", folder, prefix + L" " + std::to_wstring(row.savesEach))));
    }
    std::multiset<std::wstring> expected = {L"Base"};
    size_t saved = 0, failed = 0;
    for (auto& writer : writers) {
      const std::vector<std::string> lines = Lines(writer->ReadAll());
      for (const std::string& name : After(lines, "saved")) expected.insert(Wide(name));
      saved += After(lines, "saved").size();
      failed += After(lines, "failed").size();
      EXPECT_EQ(0, writer->ExitCode()) << writer->ReadAll();
    }
    SetEvent(stop);
    long reads = 0;
    for (auto& reader : readers) {
      const std::vector<std::string> report = After(Lines(reader->ReadAll()), "reads");
      ASSERT_EQ(1u, report.size()) << reader->ReadAll();
      EXPECT_NE(std::string::npos, report[0].find(" failed 0")) << report[0];
      reads += std::stol(report[0]);
      EXPECT_EQ(0, reader->ExitCode());
    }
    CloseHandle(stop);

    busy.reset();
    EXPECT_EQ(0u, failed) << "no save fails because others read the file or save their own";
    EXPECT_EQ(static_cast<size_t>(row.writers * row.savesEach), saved);
    EXPECT_EQ(expected, StoredNames(folder)) << "every save that reported success is stored";
    EXPECT_FALSE(folder.Exists(L"N1.grp.tmp"));
    EXPECT_FALSE(folder.Exists(L"N1.grp.lock"));
    std::cout << "[ figures  ] " << row.what << ": readers " << row.readers << " (reads "
              << reads << ", failed 0), writers " << row.writers << ", saves " << saved
              << ", failed saves " << failed << "\n";
  }
}

// The node's groups before the kill test: eight with a yearly schedule set each, so that a
// commit has a few hundred kilobytes to write, and the group K that the writers save again.
std::string KillTestStore() {
  std::string text = R"({"format": 1, "groups": [)";
  for (int g = 0; g < 8; ++g) {
    std::string maps = "[";
    for (int m = 0; m < SC_YEARLY_DAYMAPS; ++m) {
      maps += (m ? ",\"" : "\"") + storetest::DayMapHex((m + g) % 200, (m + g) % 200 + 60) + "\"";
    }
    text += R"({"name": "Year)" + std::to_string(g) + R"(", "sets": [{"name": "Y", )" +
            R"("schedules": [{"name": "Y", "view": {"type": 6, "dayMaps": )" + maps +
            R"(]}}], "resources": ["r1"]}]}, )";
  }
  return text + R"({"name": "K", "desc": "initial"}]})";
}

// What the group file holds after ResaveGroup(k), as an unkilled save leaves it in a store of
// its own that starts from the same content.
class ExpectedStates {
 public:
  explicit ExpectedStates(const std::string& initial) : m_initial(initial) {
    EXPECT_TRUE(m_folder.Write(L"N1.res", kRes));
    EXPECT_TRUE(m_folder.Write(L"N1.grp", m_initial));
    ScStatus status = SC_OK;
    m_system = storetest::LoadNode(m_folder.Path(), kNode, status);
    EXPECT_EQ(SC_OK, status);
  }

  const std::string& After(int k) {
    auto found = m_states.find(k);
    if (found != m_states.end()) return found->second;
    EXPECT_TRUE(m_folder.Write(L"N1.grp", m_initial));
    EXPECT_EQ(SC_OK, storetest::ResaveGroup(*m_system, k));
    std::string bytes;
    EXPECT_TRUE(m_folder.Read(L"N1.grp", bytes));
    return m_states[k] = bytes;
  }

 private:
  const std::string m_initial;
  ScratchFolder m_folder;
  std::unique_ptr<ScSystem> m_system;
  std::map<int, std::string> m_states;
};

// A node store of the kill test with the writer that works on it.
struct KilledStore {
  explicit KilledStore(const std::string& initial) : current(initial) {
    EXPECT_TRUE(folder.Write(L"N1.res", kRes));
    EXPECT_TRUE(folder.Write(L"N1.grp", initial));
  }
  ScratchFolder folder;
  std::string current;  // what the group file holds before the next writer starts
  int first = 1;        // the k of the next writer's first save
  std::unique_ptr<ChildProcess> writer;
};

// What the kill test counts.
struct KillFigures {
  int kills = 0;
  int reported = 0;        // saves that the killed writers reported
  int newer = 0;           // kills between a commit and its report
  int staleTemporary = 0;  // kills that left a ".tmp" behind
  int half = 0;            // group files neither old nor new
  int failed = 0;          // saves that reported a failure
};

// Starts the writer of `store`, making `count` saves from store.first on; false with a test
// failure when it does not get to its saves.
bool StartWriter(KilledStore& store, int count) {
  store.writer = std::make_unique<ChildProcess>();
  if (!store.writer->Start(L"store_worker.exe",
                           WorkerArguments(L"resave", store.folder,
                                           std::to_wstring(store.first) + L" " +
                                               std::to_wstring(count)))) {
    ADD_FAILURE() << "store_worker.exe did not start";
    return false;
  }
  return true;
}

// After the writer of `store` was killed: the group file must be the state of the last save
// it reported (or what it found) or that of the save after it, byte for byte.
void CheckKilled(KilledStore& store, ExpectedStates& expected, KillFigures& figures) {
  const std::vector<std::string> lines = Lines(store.writer->ReadAll());
  int last = store.first - 1;
  for (const std::string& k : After(lines, "saved")) {
    last = std::stoi(k);
    ++figures.reported;
  }
  figures.failed += static_cast<int>(After(lines, "failed").size());
  ++figures.kills;
  std::string now;
  ASSERT_TRUE(store.folder.Read(L"N1.grp", now));
  const std::string& old = last >= store.first ? expected.After(last) : store.current;
  const std::string& next = expected.After(last + 1);
  if (now == next) {
    ++figures.newer;
  } else if (now != old) {
    ++figures.half;
    ADD_FAILURE() << "kill " << figures.kills << ": the file (" << now.size()
                  << " bytes) is neither the old content (" << old.size()
                  << " bytes) nor the new (" << next.size() << " bytes)";
  }
  if (store.folder.Exists(L"N1.grp.tmp")) ++figures.staleTemporary;
  store.current = now;
  store.first = last + 2;
}

TEST(StoreProcessesTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
  // Four stores side by side, each with one writer at a time, killed 75 times.
  constexpr int kStores = 4;
  constexpr int kRounds = 75;
  constexpr unsigned kSeed = 20240607;
  const std::string initial = KillTestStore();
  ExpectedStates expected(initial);
  std::vector<std::unique_ptr<KilledStore>> stores;
  for (int i = 0; i < kStores; ++i) stores.push_back(std::make_unique<KilledStore>(initial));
  // Each writer is killed at a random moment of its run of saves, which take some ten
  // milliseconds each.
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<DWORD> delayMs(0, 60);
  KillFigures figures;
  for (int round = 0; round < kRounds; ++round) {
    for (auto& store : stores) ASSERT_TRUE(StartWriter(*store, 1000000));
    for (auto& store : stores) {
      const std::string& started = store->writer->ReadUntil("ready\n");
      ASSERT_NE(std::string::npos, started.find("ready\n")) << started;
    }
    std::vector<std::pair<DWORD, size_t>> kills;
    for (size_t i = 0; i < stores.size(); ++i) kills.push_back({delayMs(random), i});
    std::sort(kills.begin(), kills.end());
    DWORD slept = 0;
    for (const auto& kill : kills) {
      Sleep(kill.first - slept);
      slept = kill.first;
      stores[kill.second]->writer->Kill();
    }
    for (auto& store : stores) CheckKilled(*store, expected, figures);
  }

  // The next writer goes on over whatever the killed ones left.
  for (auto& store : stores) {
    ASSERT_TRUE(StartWriter(*store, 3));
    const std::vector<std::string> lines = Lines(store->writer->ReadAll());
    EXPECT_EQ(0, store->writer->ExitCode()) << store->writer->ReadAll();
    EXPECT_EQ(3u, After(lines, "saved").size());
    std::string now;
    ASSERT_TRUE(store->folder.Read(L"N1.grp", now));
    EXPECT_EQ(expected.After(store->first + 2), now);
    EXPECT_FALSE(store->folder.Exists(L"N1.grp.tmp"));
    EXPECT_FALSE(store->folder.Exists(L"N1.grp.lock"));
  }

  EXPECT_EQ(kStores * kRounds, figures.kills);
  EXPECT_EQ(0, figures.half);
  EXPECT_EQ(0, figures.failed);
  std::cout << "[ figures  ] kills " << figures.kills << ", saves reported by the killed writers "
            << figures.reported << ", kills between a commit and its report " << figures.newer
            << ", kills that left a .tmp behind " << figures.staleTemporary << ", half files "
            << figures.half << ", failed saves " << figures.failed << "\n";
}

}  // namespace
