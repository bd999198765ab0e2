// DoRestore over a backup made by DoBackup: the version question, the replaced run-time key
// with this machine's paths kept, Morvex.dll's set-up and its failure event, the node files,
// and the results 0 and 2.
#include <gtest/gtest.h>

#include "backup/backup.h"
#include "backup/restore.h"
#include "iface/plugin_support.h"
#include "iface/services.h"
#include "iface/system_log.h"
#include "tests/backup/restore_fixture.h"
#include "tests/support/cstring_print.h"
#include "tests/support/registry_snapshot.h"
#include "tools/morvex/morvex_controls.h"

namespace {

const wchar_t kDifferent[] =
    L"Warning:Different version! Restore will change the registry, which could cause serious "
    L"impact!";
const wchar_t kNoInstalledKey[] = L"Can not open Tavex\\Corvane key in the registry !";
const wchar_t kNoTwinKey[] = L"Can not open TavexTemp key in the registry !";

// The messages of a restore that could not save this machine's paths and so stops before any
// change.
std::vector<std::wstring> PathsNotSaved() {
  // The version question comes first: the paths are saved only after it is answered OK.
  return {kSame, L"Can not back up the Paths key !", L"Can not save Paths.reg!"};
}

// The fields of an event log line, with the escapes of the text undone.
std::vector<std::wstring> EventFields(const std::string& line) {
  std::wstring wide;
  // The first call only measures. The length is passed explicitly, so no terminator is counted; an
  // empty line or a failed conversion gives 0 and the text stays empty.
  int size = MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0);
  wide.resize(size > 0 ? size : 0);
  if (size > 0) {
    MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), &wide[0], size);
  }
  // Starting with one field makes n tabs give n + 1 fields, and an empty line one empty field.
  std::vector<std::wstring> fields(1);
  for (size_t i = 0; i < wide.size(); ++i) {
    wchar_t c = wide[i];
    if (c == L'\t') {
      fields.emplace_back();
    } else if (c == L'\\' && i + 1 < wide.size()) {
      // Takes the escaped character together with its backslash, so an escaped tab does not split
      // the field. The text a\tb, a real tab, then c gives two fields: a, tab, b in the first and
      // c in the second. A doubled backslash becomes one, and a lone backslash at the very end is
      // kept.
      wchar_t next = wide[++i];
      fields.back() += next == L't' ? L'\t' : next == L'r' ? L'\r' : next == L'n' ? L'\n' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}


TEST_F(DoRestoreTest, ReplacesTheRunKeyKeepsThePathsAndCopiesTheNodeFiles) {
  m_app.Answer({IDOK});
  EXPECT_EQ(0, DoRestore(m_name));

  EXPECT_EQ(std::vector<std::wstring>{kSame}, BoxTexts());
  // The low four bits of the box type hold the buttons; masking them leaves icon and other flags
  // out of the comparison.
  EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), m_app.boxes[0].type & 0xF);
  EXPECT_EQ(L"backup", Value(kSettingsKey, L"Mode")) << "the backup's run-time key";
  EXPECT_FALSE(ScratchKey::Exists(L"Software\\Tavex\\KVX\\Run\\Extra")) << "replaced whole";
  EXPECT_EQ(L"machine's", Value(kPathsKey, L"Marker")) << "this machine's paths";
  EXPECT_EQ(m_liveRoot.Path(), Value(kPathsKey, L"RootPath"));
  // MakeLiveState changed this value after the backup, and the backup's own text "backup other"
  // must not come back with the run-time key.
  EXPECT_EQ(L"live other", Value(L"Software\\Tavex\\Other", L"v")) << "outside the run-time key";
  // Morvex ran with the backup's run-time key in place, before the paths were put back.
  EXPECT_EQ(m_root.Path(), Value(MORVEX_KEY, MORVEX_SEEN_ROOT_VALUE));
  RWWString root;
  GetRootPath(root);
  EXPECT_EQ(m_liveRoot.Path(), std::wstring(root.data(), root.length())) << "paths read anew";

  EXPECT_EQ("backup set", FileBytes(NodeFile(L".set")));
  EXPECT_EQ("backup res", FileBytes(NodeFile(L".res")));
  EXPECT_EQ("backup grp", FileBytes(NodeFile(L".grp")));
  // What stays behind: the twin and the two working files in C:'s current directory.
  EXPECT_EQ(L"backup", Value(L"Software\\TavexTemp\\KVX\\Run\\Settings", L"Mode"));
  EXPECT_TRUE(m_root.Exists(L"Run.reg"));
  EXPECT_TRUE(m_root.Exists(L"Paths.reg"));
  EXPECT_EQ("(missing)", EventLog()) << "no event without a Morvex error";
}

TEST_F(DoRestoreTest, CancelAtTheVersionQuestionChangesNothingLive) {
  // Only the product's own tree is compared. The twin lies under TavexTemp, and cancelling does
  // leave it behind.
  const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");
  m_app.Answer({IDCANCEL});
  EXPECT_EQ(2, DoRestore(m_name));
  EXPECT_EQ(std::vector<std::wstring>{kSame}, BoxTexts());
  EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
  EXPECT_EQ("live res", FileBytes(NodeFile(L".res")));
  EXPECT_EQ(L"backup", Value(L"Software\\TavexTemp\\KVX\\Run\\Settings", L"Mode"))
      << "the twin was loaded before the question";
  // Run.reg is written only after the question is answered OK.
  EXPECT_FALSE(m_root.Exists(L"Run.reg"));
}

TEST_F(DoRestoreTest, TheQuestionComparesTheLastEnumeratedVersions) {
  struct Row {
    const char* what;
    std::initializer_list<const wchar_t*> backup;  // versions when the backup is made
    std::initializer_list<const wchar_t*> live;    // versions at the restore
    bool liveKey;
    // The expected boxes in order: a failure to open the installed key, then one for the twin's
    // key, then the question. A key that is absent and a key without versions both count as an
    // empty version, so two such sides are the same; otherwise the names are compared with letter
    // case.
    std::vector<std::wstring> boxes;
  } rows[] = {
      {"equal", {L"8.1"}, {L"8.1"}, true, {kSame}},
      {"letter case differs", {L"8.1a"}, {L"8.1A"}, true, {kDifferent}},
      {"installed is older", {L"9.0"}, {L"8.1"}, true, {kDifferent}},
      {"the last, longer name counts", {L"zz-longer-name"}, {L"a", L"zz-longer-name"}, true,
       {kSame}},
      {"the last, not the first", {L"a"}, {L"a", L"b"}, true, {kDifferent}},
      {"no installed product key", {L"8.1"}, {}, false, {kNoInstalledKey, kDifferent}},
      {"backup without product key", {}, {L"8.1"}, true, {kNoTwinKey, kDifferent}},
      {"neither has a product key", {}, {}, false, {kNoInstalledKey, kNoTwinKey, kSame}},
      {"product keys without versions", {}, {}, true, {kSame}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // SetUp ended with the live root in force; going back to m_root gives each row's backup the
    // same paths.
    SetRootPath(m_root.Path());
    MakeVersions(row.backup);
    if (row.backup.size() == 0) ScratchKey::Delete(kProductKey);
    // MakeVersions leaves no key for an empty list. Only the row where both sides have a key but
    // no versions needs one here; the row "backup without product key" has a live version and so
    // keeps its backup without the key.
    if (row.backup.size() == 0 && row.liveKey && row.live.size() == 0) {
      ScratchKey::SetText(kProductKey, L"Build", L"1");  // a key with no version below it
    }
    m_name = MakeBackup();
    ASSERT_FALSE(m_name.IsEmpty());
    MakeVersions(row.live);
    if (!row.liveKey) ScratchKey::Delete(kProductKey);
    if (row.liveKey && row.live.size() == 0) ScratchKey::SetText(kProductKey, L"Build", L"1");
    m_app.boxes.clear();
    // The open failures are OK boxes; the question, the last box, is cancelled.
    for (size_t i = 1; i < row.boxes.size(); ++i) m_app.Answer({IDOK});
    // Cancelling stops the restore before anything live changes, so the next row needs no repair
    // of the run-time key or the node files.
    m_app.Answer({IDCANCEL});

    EXPECT_EQ(2, DoRestore(m_name));
    EXPECT_EQ(row.boxes, BoxTexts());
  }
}

TEST_F(DoRestoreTest, MorvexErrorIsShownAndLoggedAndTheRestoreGoesOn) {
  ScratchKey::SetText(MORVEX_KEY, MORVEX_FAIL_VALUE, L"disk full at step 3");
  m_app.Answer({IDOK});
  // A Morvex error does not count as a failed restore: the result is still 0.
  EXPECT_EQ(0, DoRestore(m_name));

  EXPECT_EQ((std::vector<std::wstring>{kSame, L"disk full at step 3"}), BoxTexts());
  EXPECT_EQ(L"machine's", Value(kPathsKey, L"Marker")) << "the paths are still put back";
  EXPECT_EQ("backup grp", FileBytes(NodeFile(L".grp")));

  std::string log = EventLog();
  ASSERT_NE("(missing)", log);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ("\r\n", log.substr(log.size() - 2));
  const std::string line = log.substr(0, log.size() - 2);
  // The logged text holds line breaks of its own, so they must be written as escapes; a raw one
  // would split the event into several lines.
  EXPECT_EQ(std::string::npos, line.find_first_of("\r\n")) << "one line: " << line;
  std::vector<std::wstring> fields = EventFields(line);
  // Seven fields mean six unescaped tabs in the line. The first field is not compared.
  ASSERT_EQ(7u, fields.size()) << log;
  EXPECT_EQ(L"ZENQUIL", fields[1]) << "the library that logged it";
  EXPECT_EQ(L"E190200A", fields[2]);
  EXPECT_EQ(L"3", fields[3]);
  EXPECT_EQ(L"backup:426", fields[4]);
  EXPECT_EQ(L"-1", fields[5]);
  // EventFields has turned the escapes back, so the line breaks here are those of the text before
  // it was logged.
  EXPECT_EQ(L"\r\nNAME:\r\nZENQUIL_:FailDravlinDLLName\r\n\r\nDESCRIPTION:\r\n"
            L"during restoring config file, Dravlin failed on: disk full at step 3 \r\n\r\n",
            fields[6]);
}

TEST_F(DoRestoreTest, MissingNodeFilesAreFoundBeforeAnyChange) {
  struct Row {
    const char* what;
    const wchar_t* missing;  // removed from the backup folder after the backup
    // Every file is tried with the record, but without it only node.res and node.grp. A node may
    // have no .set file, and then only the record's list can tell a lost node.set from one that
    // was never there.
    bool withRecord;         // the backup keeps its integrity record
    const wchar_t* problem;  // a line of the box
  } rows[] = {
      {"node.set that the record lists", L"node.set", true, L"node.set is missing"},
      {"node.res", L"node.res", true, L"node.res is missing"},
      {"node.grp", L"node.grp", true, L"node.grp is missing"},
      {"node.res of a backup without a record", L"node.res", false, L"node.res is missing"},
      {"node.grp of a backup without a record", L"node.grp", false, L"node.grp is missing"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetRootPath(m_root.Path());
    WriteNodeFiles("backup");
    m_name = MakeBackup();
    // Deleted after the backup was made, so the record, where it is kept, still lists the file.
    ASSERT_TRUE(DeleteFileW(BackupFile(row.missing).c_str()));
    if (!row.withRecord) {
      ASSERT_TRUE(DeleteFileW(BackupFile(L"backup.sha256").c_str()));
    }
    MakeLiveState();
    const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");
    m_app.boxes.clear();

    EXPECT_EQ(2, DoRestore(m_name));
    // One box and no version question: the missing file is found during the check of the backup,
    // before the user is asked anything.
    ASSERT_EQ(1u, BoxTexts().size());
    // Searched for inside the box, since the box holds other lines as well.
    EXPECT_NE(std::wstring::npos, BoxTexts()[0].find(row.problem))
        << testing::PrintToString(BoxTexts()[0]);
    EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
    EXPECT_EQ("live set", FileBytes(NodeFile(L".set")));
    EXPECT_EQ("live res", FileBytes(NodeFile(L".res")));
    EXPECT_EQ("live grp", FileBytes(NodeFile(L".grp")));
  }
}

TEST_F(DoRestoreTest, ANodeWithoutSettingsKeepsItsOwnAfterTheRestore) {
  SetRootPath(m_root.Path());
  WriteNodeFiles("backup");
  // Removed before the backup, so the record is made without it and its absence is no damage.
  ASSERT_TRUE(DeleteFileW(NodeFile(L".set").c_str()));
  m_name = MakeBackup();
  ASSERT_FALSE(m_name.IsEmpty());
  ASSERT_FALSE(FileExists(BackupFile(L"node.set")));
  MakeLiveState();
  m_app.Answer({IDOK});
  EXPECT_EQ(0, DoRestore(m_name));
  EXPECT_EQ(std::vector<std::wstring>{kSame}, BoxTexts());
  // The backup has nothing to put in its place, so the restore neither replaces nor deletes the
  // live .set file.
  EXPECT_EQ("live set", FileBytes(NodeFile(L".set")));
  EXPECT_EQ("backup res", FileBytes(NodeFile(L".res")));
  EXPECT_EQ("backup grp", FileBytes(NodeFile(L".grp")));
}

TEST_F(DoRestoreTest, ABackupWithoutItsRecordRestoresAfterTheUserIsTold) {
  ASSERT_TRUE(DeleteFileW(BackupFile(L"backup.sha256").c_str()));
  // The first answer is for the notice about the missing record, the second for the version
  // question.
  m_app.Answer({IDOK, IDOK});
  EXPECT_EQ(0, DoRestore(m_name));
  EXPECT_EQ((std::vector<std::wstring>{L"The backup " + Text(m_name) +
                                           L" has no integrity record, so its files could not "
                                           L"be verified.",
                                       kSame}),
            BoxTexts());
  EXPECT_EQ(L"backup", Value(kSettingsKey, L"Mode"));
  EXPECT_EQ("backup grp", FileBytes(NodeFile(L".grp")));
}

TEST_F(DoRestoreTest, NamesOfNoBackupReturnAtOnce) {
  // A real backup outside the backup root, reachable by a relative path from it.
  ASSERT_TRUE(CopyFileW(BackupFile(L"tavex.reg").c_str(), m_liveRoot.File(L"tavex.reg").c_str(),
                        TRUE));
  // The saved tree copied there makes the folder look like a backup, so this name has to be
  // refused for leading out of the backup root and not because nothing is found.
  const std::wstring outside = L"..\\" + m_liveRoot.Path().substr(3);  // below C:\ .
  const std::wstring names[] = {
      L"nosuch",                         // no such folder
      L"",                               // the backup root itself
      L".",                              // the backup root itself
      outside,                           // out of the backup root
      L"C:" + m_liveRoot.Path().substr(2),  // another drive-relative place
      Text(m_name) + L"\\",              // a separator
      L"/" + Text(m_name),               // the other separator
  };
  const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");
  for (const std::wstring& name : names) {
    SCOPED_TRACE(testing::PrintToString(name));
    EXPECT_EQ(2, DoRestore(name.c_str()));
    EXPECT_TRUE(m_app.boxes.empty()) << testing::PrintToString(BoxTexts());
    // No twin exists yet in this test, so its absence shows that the name is judged before the
    // saved tree is loaded.
    EXPECT_FALSE(ScratchKey::Exists(L"Software\\TavexTemp")) << "the registry is not touched";
    EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
  }
}

TEST_F(DoRestoreTest, DamagedSavedTreeIsRefusedBeforeAnyChange) {
  // A twin left by an earlier restore of another backup.
  ScratchKey::SetText(L"Software\\TavexTemp\\KVX\\Run\\Settings", L"Mode", L"stale");
  std::string saved = FileBytes(BackupFile(L"tavex.reg"));
  // Half a file breaks both the structure of the saved tree and its match with the record, and the
  // box must list both problems.
  ASSERT_TRUE(WriteFileBytes(BackupFile(L"tavex.reg"), saved.substr(0, saved.size() / 2)));
  const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");

  EXPECT_EQ(2, DoRestore(m_name));
  ASSERT_EQ(1u, BoxTexts().size());
  EXPECT_EQ(L"The backup " + Text(m_name) +
                L" cannot be restored; nothing was changed.\n"
                L"- tavex.reg is not a whole saved registry tree\n"
                L"- tavex.reg differs from the integrity record",
            BoxTexts()[0]);
  EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
  // A restore that loaded the damaged tree, or cleared the twin to make room for it, would have
  // lost this value.
  EXPECT_EQ(L"stale", Value(L"Software\\TavexTemp\\KVX\\Run\\Settings", L"Mode"))
      << "not even the twin is touched";
  EXPECT_EQ("live res", FileBytes(NodeFile(L".res")));
}

TEST_F(DoRestoreTest, PathsThatCannotBeSavedStopTheRestoreBeforeAnyChange) {
  struct Row {
    const char* what;
    bool staleReadOnlyFile;  // else the paths key is missing
  } rows[] = {
      {"no paths key (the paths library still holds those read before)", false},
      {"a read-only Paths.reg of an earlier restore", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.staleReadOnlyFile) {
      ScratchKey::SetText(L"Software\\TavexTemp\\Stale", L"Marker", L"stale");
      // The stale file is itself a valid saved key. A restore that went on with it would put the
      // marker "stale" in the place of this machine's paths.
      ASSERT_EQ(0, ConfigUtils::BackupKey(L"Software\\TavexTemp\\Stale",
                                          m_root.File(L"Paths.reg").c_str()));
      ASSERT_TRUE(SetFileAttributesW(m_root.File(L"Paths.reg").c_str(), FILE_ATTRIBUTE_READONLY));
    } else {
      // Without the key there is nothing to save, although the paths library can still answer from
      // memory; the restore must not rely on that and go on.
      ASSERT_EQ(ERROR_SUCCESS, ScratchKey::Delete(kPathsKey));
    }
    // Taken after the row's own set-up, so the deleted paths key is part of the state that must
    // stay as it is.
    const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");
    m_app.boxes.clear();
    m_app.Answer({IDOK});

    EXPECT_EQ(2, DoRestore(m_name));
    EXPECT_EQ(PathsNotSaved(), BoxTexts());
    EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
    EXPECT_EQ("live grp", FileBytes(NodeFile(L".grp")));
    // Makes the paths key again for the second row, whose failure must come from the read-only
    // file alone.
    MakeLiveState();
  }
}

TEST_F(DoRestoreTest, ANodeNameThatIsNoPlainFileNameRestoresNothing) {
  const std::wstring outside = m_network.Path() + L"\\..\\outside";
  // The files stand exactly where the network path joined with the node name "..\outside" would
  // lead, so a restore that used the name unchecked would overwrite them.
  ASSERT_TRUE(WriteFileBytes(outside + L".res", "outside res"));
  ASSERT_TRUE(WriteFileBytes(outside + L".grp", "outside grp"));
  ScratchKey::SetText(kPathsKey, L"NodeName", L"..\\outside");
  const RegistrySnapshot before = TakeRegistrySnapshot(L"Software\\Tavex");

  EXPECT_EQ(2, DoRestore(m_name));
  // The only box, with no version question before it: the node name is judged before the user is
  // asked.
  EXPECT_EQ(std::vector<std::wstring>{L"The node name of this installation is not a plain file "
                                      L"name, so the node files have no safe place; nothing was "
                                      L"changed."},
            BoxTexts());
  EXPECT_EQ(before, TakeRegistrySnapshot(L"Software\\Tavex"));
  EXPECT_EQ("outside res", FileBytes(outside + L".res"));
  EXPECT_EQ("outside grp", FileBytes(outside + L".grp"));
  // These two lie beside the network folder, not in it, so the test removes them itself.
  DeleteFileW((outside + L".res").c_str());
  DeleteFileW((outside + L".grp").c_str());
}

TEST_F(DoRestoreTest, WorkingFilesOfAnEarlierRestoreAreReplaced) {
  // Plain text that is no saved key. If the restore kept either file instead of writing it anew,
  // the later load from it could not bring the expected values.
  ASSERT_TRUE(m_root.Write(L"Run.reg", "left by an earlier restore"));
  ASSERT_TRUE(m_root.Write(L"Paths.reg", "left by an earlier restore"));
  m_app.Answer({IDOK});
  EXPECT_EQ(0, DoRestore(m_name));
  EXPECT_EQ(std::vector<std::wstring>{kSame}, BoxTexts());
  EXPECT_EQ(L"backup", Value(kSettingsKey, L"Mode"));
  // Comes from the new Paths.reg, as the mode above comes from the new Run.reg; together they show
  // that both working files were replaced.
  EXPECT_EQ(L"machine's", Value(kPathsKey, L"Marker"));
}

}  // namespace
