// A restore that fails at any step, or is given a backup cut or damaged anywhere, leaves the
// product's registry tree and the node files exactly as they were; one that nothing stops leaves
// them exactly as the backup has them.
#include <gtest/gtest.h>

#include <set>

#include "backup/restore.h"
#include "iface/plugin_support.h"
#include "iface/services.h"
#include "tests/backup/restore_fault_probe.h"
#include "tests/backup/restore_fixture.h"
#include "tests/support/registry_snapshot.h"
#include "tools/morvex/morvex_controls.h"

namespace {

// The files that the byte-damage test goes through. The integrity record is among them, so damage
// to the record itself must be refused just like damage to the files it covers.
const wchar_t kBackupFiles[][16] = {L"tavex.reg", L"node.set", L"node.res", L"node.grp",
                                    L"backup.sha256"};

// What a restore may change: the product's tree (without the Morvex stand-in's record of its own
// runs, which no restore undoes) and the node files.
struct NodeState {
  RegistrySnapshot tree;
  // The bytes of the three node files. FileBytes gives "(missing)" for an absent file, so a node
  // file that a restore deleted does not compare equal to one that is empty.
  std::string set, res, grp;
  bool operator==(const NodeState& other) const {
    return tree == other.tree && set == other.set && res == other.res && grp == other.grp;
  }
  bool operator!=(const NodeState& other) const { return !(*this == other); }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NodeState. A failed comparison then shows the tree and the file texts instead of raw bytes.
void PrintTo(const NodeState& state, std::ostream* out) {
  *out << DescribeSnapshot(state.tree) << "set " << state.set << ", res " << state.res
       << ", grp " << state.grp;
}

// The names of the files in `folder` that match `pattern`.
std::set<std::wstring> FileNames(const std::wstring& folder, const wchar_t* pattern) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
  // No match gives an empty set, as does a folder that cannot be read. The tests compare whole
  // sets, so the order in which Windows lists the files does not matter.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    // Skipping directories also keeps "." and ".." out of the set when the pattern is "*".
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

std::wstring TempFolder() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return folder;
}

class RestoreFaultTest : public DoRestoreTest {
 protected:
  // The fault is set through a free function and so outlives the fixture object. Clearing it here
  // also covers a test that a failed ASSERT ended early; otherwise the next test's restore would
  // fail at a step it never asked about.
  ~RestoreFaultTest() override { SetRestoreFault(kRestoreNoStep, kRestoreFailBefore); }

  NodeState State() const {
    NodeState state{TakeRegistrySnapshot(L"Software\\Tavex"), FileBytes(NodeFile(L".set")),
                    FileBytes(NodeFile(L".res")), FileBytes(NodeFile(L".grp"))};
    for (auto it = state.tree.begin(); it != state.tree.end();) {
      // The snapshot's names are relative to Software\Tavex, so the first six characters pick out
      // the MORVEX entries. erase returns the following entry, which keeps the iterator valid
      // while the map shrinks.
      it = it->first.compare(0, 6, L"MORVEX") == 0 ? state.tree.erase(it) : std::next(it);
    }
    return state;
  }

  // Asks the paths library, not the registry. State reads just the registry, so this is what shows
  // that the paths held in memory are this machine's again.
  std::wstring RootPath() const {
    RWWString root;
    GetRootPath(root);
    return std::wstring(root.data(), root.length());
  }

  // Restores with every box answered OK; expects 2 and the node as it was, with no file of the
  // restore's own left in the network folder or the temporary folder.
  void ExpectRefused(const NodeState& before) {
    // Other zqr*.tmp files may already lie in the temporary folder, so the check is that the set
    // of names stays the same, not that it is empty.
    const std::set<std::wstring> temporaries = FileNames(TempFolder(), L"zqr*.tmp");
    // Callers look at the boxes after this returns; clearing them first makes the last box and the
    // count belong to this restore alone.
    m_app.boxes.clear();
    m_app.Answer({IDOK});
    // A failed ASSERT leaves only this function, not the calling test: a loop over many cases goes
    // on to its next case, and its SCOPED_TRACE tells which one failed.
    ASSERT_EQ(2, DoRestore(m_name));
    ASSERT_EQ(before, State());
    ASSERT_EQ(m_liveRoot.Path(), RootPath()) << "this machine's paths are in force";
    // The exact set of names matters: a staged copy left beside the node files would show as a
    // fourth name, which State would not notice.
    ASSERT_EQ((std::set<std::wstring>{L"TESTNODE.grp", L"TESTNODE.res", L"TESTNODE.set"}),
              FileNames(m_network.Path(), L"*"));
    ASSERT_EQ(temporaries, FileNames(TempFolder(), L"zqr*.tmp"));
  }
};

const wchar_t kChanged[] =
    L"The restore stopped: the backup changed after it was checked (another program may be "
    L"writing to it). The run-time key and the node files are as they were before the restore.";

// Builds the whole box from the step's description: "replacing the run-time key" gives "The
// restore stopped: replacing the run-time key failed." followed by the sentence on the unchanged
// node.
std::wstring Stopped(const wchar_t* step) {
  return std::wstring(L"The restore stopped: ") + step +
         L" failed. The run-time key and the node files are as they were before the restore.";
}

TEST_F(RestoreFaultTest, AFailureAtAnyStepLeavesTheNodeAsItWas) {
  const NodeState before = State();
  m_app.Answer({IDOK});
  ASSERT_EQ(0, DoRestore(m_name));
  const NodeState restored = State();
  // Without a visible difference between the two states, the later comparisons with the live state
  // would pass even if a failed restore had gone through.
  ASSERT_NE(before, restored);
  MakeLiveState();
  // The restore removed the live-only key and replaced the node files. This shows that
  // MakeLiveState rebuilds them exactly, so `before` still describes the starting point of the
  // loop.
  ASSERT_EQ(before, State()) << "the live state can be made again";

  struct Row {
    RestoreStep step;
    std::wstring lastBox;
  } rows[] = {
      {kRestoreLoadTwin, Stopped(L"loading the backup's registry tree")},
      {kRestoreSavePaths, L"Can not save Paths.reg!"},
      {kRestoreSaveRun, L"Can not back up the Run key !"},
      {kRestoreSaveLiveRun, Stopped(L"saving the live run-time key")},
      {kRestoreStageNodeFiles, Stopped(L"copying the backup's node files into the network path")},
      {kRestoreVerifyCopies, kChanged},
      {kRestoreReplaceRunKey, Stopped(L"replacing the run-time key")},
      {kRestorePutPathsBack, Stopped(L"putting this machine's installation paths back")},
      {kRestoreReloadPaths, Stopped(L"reading the installation paths anew")},
      {kRestoreReplaceSet, Stopped(L"replacing the node's .set file")},
      {kRestoreReplaceRes, Stopped(L"replacing the node's .res file")},
      {kRestoreReplaceGrp, Stopped(L"replacing the node's .grp file")},
  };
  // The twelve rows need a step count of 13, kRestoreNoStep being the one without a row. A step
  // added to the enumeration fails here until it gets its row and its message.
  ASSERT_EQ(kRestoreStepCount - 1, static_cast<int>(sizeof rows / sizeof rows[0]))
      << "every step has its row";
  for (const Row& row : rows) {
    // Both moments matter: a failure before the step leaves nothing of it to undo, while one after
    // it must also take back what the step has done. That makes 24 restores.
    for (int moment : {kRestoreFailBefore, kRestoreFailAfter}) {
      SCOPED_TRACE(testing::Message() << "step " << row.step << ", failing "
                                      << (moment == kRestoreFailBefore ? "before" : "after"));
      SetRestoreFault(row.step, moment);
      // The live state is not made anew between the cases; each one starts from what the refused
      // restore before it left, so a leftover would show up here.
      ExpectRefused(before);
      EXPECT_EQ(row.lastBox, BoxTexts().back());
    }
  }

  SetRestoreFault(kRestoreNoStep, kRestoreFailBefore);
  m_app.Answer({IDOK});
  EXPECT_EQ(0, DoRestore(m_name));
  // Compared with the result of the restore made before any fault, so working files or keys left
  // by the failures may not influence a good run.
  EXPECT_EQ(restored, State()) << "the failures left nothing that changes a later restore";
}

TEST_F(RestoreFaultTest, ASavedTreeCutAtAnyByteIsRefused) {
  // Without the record only the tree's own structure can tell a cut file.
  ASSERT_TRUE(DeleteFileW(BackupFile(L"backup.sha256").c_str()));
  const std::string whole = FileBytes(BackupFile(L"tavex.reg"));
  const NodeState before = State();
  // Starts with the empty file, length 0, and stops one byte short of the whole, which is the one
  // length that must restore.
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(WriteFileBytes(BackupFile(L"tavex.reg"), whole.substr(0, length)));
    ExpectRefused(before);
    // A single box means that the cut was found before the version question; a refusal after the
    // question would have shown at least two.
    ASSERT_EQ(1u, m_app.boxes.size());
  }
  ASSERT_TRUE(WriteFileBytes(BackupFile(L"tavex.reg"), whole));
  // Two answers, because a backup without its record brings a notice before the version question.
  m_app.Answer({IDOK, IDOK});
  EXPECT_EQ(0, DoRestore(m_name)) << "only the whole file restores";
}

TEST_F(RestoreFaultTest, AByteChangedAnywhereInABackupFileIsRefused) {
  const NodeState before = State();
  for (const wchar_t* name : kBackupFiles) {
    const std::string good = FileBytes(BackupFile(name));
    for (size_t at = 0; at < good.size(); ++at) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(name)) << " at "
                                      << at);
      std::string damaged = good;
      // Flipping one bit always gives another byte and keeps the size: a '0' (0x30) becomes a '4'
      // (0x34), still a digit, so the change need not break the form of the text.
      damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
      ASSERT_TRUE(WriteFileBytes(BackupFile(name), damaged));
      ExpectRefused(before);
    }
    // The good bytes go back before the next file's turn; otherwise the damage here would cause
    // the refusals that are meant to come from the next file.
    ASSERT_TRUE(WriteFileBytes(BackupFile(name), good));
  }
}


// The same size and another byte: only the bytes themselves tell the file changed.
void FlipAByte(const std::wstring& path) {
  std::string bytes = FileBytes(path);
  // For an absent file FileBytes returns this text, and without the check the text would be
  // altered and written out as a new file.
  ASSERT_NE("(missing)", bytes);
  ASSERT_FALSE(bytes.empty());
  // The middle index is valid for any file that is not empty, even one byte long (1 / 2 = 0). In
  // "backup grp", ten bytes, index 5 turns 'p' into 'q'. A second flip would undo the first.
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
  ASSERT_TRUE(WriteFileBytes(path, bytes));
}

TEST_F(RestoreFaultTest, ABackupChangedAfterItsCheckIsNotInstalled) {
  const NodeState before = State();
  enum When { kWhileAsked, kBeforeTheTwinLoads, kBeforeTheCopies };
  const struct {
    When when;
    const char* what;
  } moments[] = {
      {kWhileAsked, "while the version question is open"},
      {kBeforeTheTwinLoads, "between the check and the twin's load"},
      {kBeforeTheCopies, "between the check and the node files' copies"},
  };
  // The round with the record has to come first, since the record is deleted for the second round
  // and not made again.
  for (bool withRecord : {true, false}) {
    if (!withRecord) {
      ASSERT_TRUE(DeleteFileW(BackupFile(L"backup.sha256").c_str()));
    }
    for (const auto& moment : moments) {
      for (const wchar_t* name : {L"tavex.reg", L"node.set", L"node.res", L"node.grp"}) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(name))
                                        << " changed " << moment.what
                                        << (withRecord ? "" : ", backup without its record"));
        const std::wstring path = BackupFile(name);
        const std::string good = FileBytes(path);
        auto change = [&] { FlipAByte(path); };
        if (moment.when == kWhileAsked) {
          // Without the record a notice is shown before the question, so the text is compared to
          // change the file only while the version question is open. The lambda refers to locals
          // of this iteration and is therefore cleared right after the restore.
          m_app.whileShown = [&](const CString& text) {
            if (Text(text) == kSame) change();
          };
        } else {
          OnRestoreStep(moment.when == kBeforeTheTwinLoads ? kRestoreLoadTwin
                                                           : kRestoreStageNodeFiles,
                        kRestoreFailBefore, change);
        }
        ExpectRefused(before);
        m_app.whileShown = nullptr;
        EXPECT_EQ(kChanged, BoxTexts().back());
        // Shows that the hook really ran and that the restore did not write to the backup to hide
        // the difference.
        ASSERT_NE(good, FileBytes(path)) << "the file was changed";
        ASSERT_TRUE(WriteFileBytes(path, good));
      }
    }
  }
  m_app.Answer({IDOK, IDOK});
  EXPECT_EQ(0, DoRestore(m_name)) << "the backup as it was restores";
  EXPECT_EQ("backup grp", FileBytes(NodeFile(L".grp")));
}

TEST_F(RestoreFaultTest, ReadOnlyFilesLeaveNothingBehind) {
  struct Row {
    const char* what;
    std::vector<const wchar_t*> readOnly;  // the node files made read-only before the restore
    bool backupReadOnly;                   // the backup's own files too
  } rows[] = {
      {"a read-only .set", {L".set"}, false},
      {"a read-only .res", {L".res"}, false},
      {"a read-only .grp", {L".grp"}, false},
      {"all three read-only", {L".set", L".res", L".grp"}, false},
      {"the backup's files read-only", {}, true},
  };
  const NodeState before = State();
  const std::set<std::wstring> temporaries = FileNames(TempFolder(), L"zqr*.tmp");
  // Sets the whole attribute word, so FILE_ATTRIBUTE_NORMAL clears the read-only flag again on the
  // same files that the row had marked.
  auto setAttributes = [&](const Row& row, DWORD attributes) {
    for (const wchar_t* extension : row.readOnly) {
      ASSERT_TRUE(SetFileAttributesW(NodeFile(extension).c_str(), attributes));
    }
    if (!row.backupReadOnly) return;
    for (const wchar_t* name : {L"node.set", L"node.res", L"node.grp"}) {
      ASSERT_TRUE(SetFileAttributesW(BackupFile(name).c_str(), attributes));
    }
  };
  auto expectAttributes = [&](const Row& row) {
    for (const wchar_t* extension : {L".set", L".res", L".grp"}) {
      bool wanted = false;
      // Turned into a string so that the texts are compared and not the addresses of two literals.
      for (const wchar_t* made : row.readOnly) wanted = wanted || std::wstring(made) == extension;
      const DWORD attributes = GetFileAttributesW(NodeFile(extension).c_str());
      // For the row with read-only backup files no node file is wanted read-only: CopyFile would
      // carry the source's attributes along, and they must not end up on the node.
      EXPECT_EQ(wanted, (attributes & FILE_ATTRIBUTE_READONLY) != 0)
          << testing::PrintToString(std::wstring(extension)) << " keeps its own attributes";
    }
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    setAttributes(row, FILE_ATTRIBUTE_READONLY);
    m_app.boxes.clear();
    m_app.Answer({IDOK});
    EXPECT_EQ(0, DoRestore(m_name));
    EXPECT_EQ(std::vector<std::wstring>{kSame}, BoxTexts());
    EXPECT_EQ("backup set", FileBytes(NodeFile(L".set")));
    EXPECT_EQ("backup res", FileBytes(NodeFile(L".res")));
    EXPECT_EQ("backup grp", FileBytes(NodeFile(L".grp")));
    EXPECT_EQ((std::set<std::wstring>{L"TESTNODE.grp", L"TESTNODE.res", L"TESTNODE.set"}),
              FileNames(m_network.Path(), L"*"));
    EXPECT_EQ(temporaries, FileNames(TempFolder(), L"zqr*.tmp"));
    expectAttributes(row);

    // Put back after a late failure: the old files with their own attributes, and no debris.
    setAttributes(row, FILE_ATTRIBUTE_NORMAL);
    MakeLiveState();
    ASSERT_EQ(before, State());
    setAttributes(row, FILE_ATTRIBUTE_READONLY);
    SetRestoreFault(kRestoreReplaceGrp, kRestoreFailAfter);
    ExpectRefused(before);
    SetRestoreFault(kRestoreNoStep, kRestoreFailBefore);
    // ExpectRefused compares contents and names but not attributes, so they are checked here
    // separately.
    expectAttributes(row);
    setAttributes(row, FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(RestoreFaultTest, ThePathsPutBackMustNameTheNodeFilesTheRestoreStartedWith) {
  // Another program rewrites C:Paths.reg while Morvex's error is on the screen: the paths put
  // back would send the node files to another network folder.
  ScratchFolder elsewhere;
  ScratchKey::SetText(MORVEX_KEY, MORVEX_FAIL_VALUE, L"set-up failed");
  const NodeState before = State();
  m_app.whileShown = [&](const CString& text) {
    if (Text(text) != L"set-up failed") return;
    // The forged key lies under TavexTemp, outside the tree that State takes, so making it does
    // not disturb the comparison with `before`.
    const std::wstring forged = L"Software\\TavexTemp\\Forged";
    ScratchKey::SetText(forged, L"RootPath", m_liveRoot.Path());
    // The one value that differs from this machine's paths. Root, node name and marker agree with
    // the live ones, so the refusal can only come from the network folder.
    ScratchKey::SetText(forged, L"NetworkPath", elsewhere.Path());
    ScratchKey::SetText(forged, L"NodeName", kTestNode);
    ScratchKey::SetText(forged, L"Marker", L"machine's");
    const std::wstring paths = m_root.File(L"Paths.reg");
    ASSERT_TRUE(DeleteFileW(paths.c_str()));
    // Writes a properly saved key in place of the restore's own file, so loading it succeeds and
    // only the paths read afterwards can reveal the exchange.
    ASSERT_EQ(0, ConfigUtils::BackupKey(forged.c_str(), paths.c_str()));
  };
  ExpectRefused(before);
  m_app.whileShown = nullptr;
  EXPECT_EQ(Stopped(L"reading the installation paths anew"), BoxTexts().back());
  EXPECT_TRUE(FileNames(elsewhere.Path(), L"*").empty()) << "nothing went to the other folder";
}

}  // namespace
