// ConfigUtils: every value of a saved tree comes back byte for byte under another key, the file
// is the registry editor's text, and the operations keep their contracts on bad arguments.
#include <gtest/gtest.h>

#include "iface/plugin_support.h"
#include "tests/siblings/plugin-support/registry_tree_file_fixture.h"
#include "tests/support/registry_snapshot.h"

namespace {

// One registry value to save and restore. The bytes are stored as given, so a row can hold data
// whose length or terminator does not suit its type.
struct ValueCase {
  const char* what;
  const wchar_t* key;  // below the saved key
  // An empty name is the key's default value.
  const wchar_t* name;
  DWORD type;
  std::vector<unsigned char> bytes;
};

// Gives the bytes 3, 10, 17 and so on, modulo 256: index 36 gives 255 and index 37 gives 6. As 7
// is odd, the first 256 bytes hold each byte value once, so 300 bytes cover them all.
std::vector<unsigned char> Counting(size_t count) {
  std::vector<unsigned char> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  return bytes;
}

const std::vector<ValueCase>& ValueCases() {
  // The same table drives both the writing and the checking, so a row added here is tested without
  // further code. Many rows are irregular on purpose: the string of odd length, for one, has three
  // bytes, which is one and a half UTF-16 units.
  static const std::vector<ValueCase> cases = {
      {"plain string", L"", L"plain", REG_SZ, WideBytes(L"hello")},
      {"string with every escaped character", L"", L"escapes", REG_SZ,
       WideBytes(L"back\\slash \"quoted\"\r\nnext line")},
      {"string with an embedded null", L"", L"embedded", REG_SZ,
       WideBytes(std::wstring(L"a\0b", 3))},
      {"string of odd byte length", L"", L"odd", REG_SZ, {'a', 0, 'b'}},
      {"string without terminator", L"", L"unterminated", REG_SZ, WideBytes(L"abc", false)},
      {"string of no bytes", L"", L"nothing", REG_SZ, {}},
      {"empty string with its terminator", L"", L"empty", REG_SZ, WideBytes(L"")},
      {"string with two terminators", L"", L"twice", REG_SZ, WideBytes(std::wstring(L"x\0", 2))},
      {"dword", L"", L"dword", REG_DWORD, {0xef, 0xbe, 0xad, 0xde}},
      {"dword of three bytes", L"", L"short dword", REG_DWORD, {1, 2, 3}},
      {"dword of no bytes", L"", L"no dword", REG_DWORD, {}},
      {"dword of five bytes", L"", L"long dword", REG_DWORD, {1, 2, 3, 4, 5}},
      {"binary of no bytes", L"", L"no binary", REG_BINARY, {}},
      {"binary long enough to wrap many lines", L"", L"long binary", REG_BINARY, Counting(300)},
      {"expandable string", L"", L"expand", REG_EXPAND_SZ, WideBytes(L"%SystemRoot%\\x")},
      {"multi-string", L"", L"multi", REG_MULTI_SZ, WideBytes(std::wstring(L"a\0bc\0", 5))},
      {"qword", L"", L"qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"value of type none", L"", L"none", REG_NONE, {9, 8}},
      {"value of a type the registry does not name", L"", L"custom", 0x12345, {0xaa}},
      {"default value", L"", L"", REG_SZ, WideBytes(L"the default")},
      {"name with a quote, a backslash and a line end", L"", L"na\"me\\x\r\ny", REG_SZ,
       WideBytes(L"v")},
      {"name with an equals sign and a bracket", L"", L"a=b]", REG_DWORD, {1, 0, 0, 0}},
      {"value three keys down", L"Sub\\Deeper\\Deepest", L"deep", REG_SZ, WideBytes(L"down")},
      {"value in a key named with a bracket and blanks", L"odd ] name", L"v", REG_BINARY,
       {0, 1}},
      {"default value of a sub-key", L"Sub", L"", REG_DWORD, {7, 0, 0, 0}},
  };
  return cases;
}

class ConfigUtilsTest : public TreeFileTest {
 protected:
  void PutValueCases() {
    for (const ValueCase& row : ValueCases()) {
      Put(Saved(row.key), row.name, row.type, row.bytes);
    }
    // No row can express a key without values, so it is made separately.
    MakeKey(Saved(L"Empty key"));
  }
};

// Reads one value through a snapshot of its key, for comparison with a table row. A missing key or
// value gives a marker type that no row uses, so it cannot pass for a row that has no bytes.
SnapshotValue ReadValue(const std::wstring& key, const wchar_t* name) {
  RegistrySnapshot snapshot = TakeRegistrySnapshot(key);
  std::wstring upper = name;
  // The snapshot is searched by upper-case names, so the name is converted in place first. The
  // default value's empty name has no first character to convert and is skipped.
  if (!upper.empty()) CharUpperBuffW(&upper[0], static_cast<DWORD>(upper.size()));
  // The snapshot was taken at the key itself, so the empty path stands for that key and not for
  // one below it.
  auto values = snapshot.find(L"");
  SnapshotValue missing;
  missing.type = 0xdeadbeef;
  if (values == snapshot.end()) return missing;
  auto value = values->second.find(upper);
  return value == values->second.end() ? missing : value->second;
}

TEST_F(ConfigUtilsTest, RestoredTreeHoldsEveryValueByteForByte) {
  PutValueCases();
  ASSERT_EQ(0, Backup(Saved(), L"saved.reg"));
  ASSERT_EQ(0, Restore(Restored(), L"saved.reg"));

  // The loop checks each row by itself so that a failure names the case; the snapshot comparison
  // after it also catches keys or values that should not be there.
  for (const ValueCase& row : ValueCases()) {
    SCOPED_TRACE(row.what);
    SnapshotValue got = ReadValue(Restored(row.key), row.name);
    EXPECT_EQ(row.type, got.type);
    EXPECT_EQ(row.bytes, got.bytes);
  }
  RegistrySnapshot saved = TakeRegistrySnapshot(Saved());
  RegistrySnapshot restored = TakeRegistrySnapshot(Restored());
  EXPECT_EQ(saved, restored) << "saved:\n"
                             << DescribeSnapshot(saved) << "restored:\n"
                             << DescribeSnapshot(restored);
  EXPECT_EQ(1u, restored.count(L"EMPTY KEY")) << "an empty key is kept";
}

// Saves the tree, restores it under another key and saves that. The two files must agree in
// everything but the key's name, so the order and form of the entries have to survive the round
// trip too.
TEST_F(ConfigUtilsTest, SavingTheRestoredTreeWritesTheSameFile) {
  PutValueCases();
  ASSERT_EQ(0, Backup(Saved(), L"first.reg"));
  ASSERT_EQ(0, Restore(Restored(), L"first.reg"));
  ASSERT_EQ(0, Backup(Restored(), L"second.reg"));

  std::wstring first = Text(L"first.reg");
  std::wstring second = Text(L"second.reg");
  // Two empty texts would compare equal, so an unread file has to fail here.
  ASSERT_FALSE(first.empty());
  // Only the key lines name the key that was saved.
  for (size_t at = 0; (at = first.find(L"\\Saved", at)) != std::wstring::npos;) {
    // The 6 is the length of the backslash and "Saved". The search goes on from the same position,
    // where the replacement no longer matches, so the loop moves forward and ends.
    first.replace(at, 6, L"\\Restored");
  }
  EXPECT_EQ(first, second);
}

TEST_F(ConfigUtilsTest, WritesTheRegistryEditorsText) {
  // Wine's registry hands values out sorted by name, so they are made in that order here.
  Put(Saved(), L"", REG_SZ, WideBytes(L"top"));
  // Fifty bytes are enough for two wrapped lines: the expected text holds 23, then 25, then 2 of
  // them.
  Put(Saved(), L"bin", REG_BINARY, Counting(50));
  // The bytes are little-endian, so 2a 00 00 00 is written as dword:0000002a.
  Put(Saved(), L"d", REG_DWORD, {0x2a, 0, 0, 0});
  // The text is "x" and a null, and WideBytes adds a terminator: three units, or six bytes.
  Put(Saved(), L"m", REG_MULTI_SZ, WideBytes(std::wstring(L"x\0", 2)));
  // A null inside the text cannot be shown between quotes, so this string is expected as hex(1)
  // bytes.
  Put(Saved(), L"nul", REG_SZ, WideBytes(std::wstring(L"a\0b", 3)));
  Put(Saved(), L"s", REG_SZ, WideBytes(L"a\\b \"c\""));
  // Three bytes do not make a dword, so the value is expected as hex(4) bytes, which keeps its
  // length.
  Put(Saved(), L"short", REG_DWORD, {1, 2, 3});
  Put(Saved(L"Sub"), L"q", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(0, Backup(Saved(), L"saved.reg"));

  // The closing bracket is left off so that the same beginning serves the key's own line and the
  // line of its sub-key.
  const std::wstring key = L"[HKEY_LOCAL_MACHINE\\" + Saved();
  // "bin" wraps after 23 bytes: the prefix and 23 "xx," make 79 characters, 22 only 76.
  const std::wstring expected =
      L"Windows Registry Editor Version 5.00\r\n"
      L"; This saved tree is whole only when its last line is \"; End of saved tree\".\r\n"
      L"\r\n" +
      key + L"]\r\n" +
      L"@=\"top\"\r\n"
      L"\"bin\"=hex:03,0a,11,18,1f,26,2d,34,3b,42,49,50,57,5e,65,6c,73,7a,81,88,8f,96,9d,\\\r\n"
      L"  a4,ab,b2,b9,c0,c7,ce,d5,dc,e3,ea,f1,f8,ff,06,0d,14,1b,22,29,30,37,3e,45,4c,\\\r\n"
      L"  53,5a\r\n"
      L"\"d\"=dword:0000002a\r\n"
      L"\"m\"=hex(7):78,00,00,00,00,00\r\n"
      L"\"nul\"=hex(1):61,00,00,00,62,00,00,00\r\n"
      L"\"s\"=\"a\\\\b \\\"c\\\"\"\r\n"
      L"\"short\"=hex(4):01,02,03\r\n"
      L"\r\n" +
      key + L"\\Sub]\r\n" +
      L"\"q\"=hex(b):01,00,00,00,00,00,00,00\r\n"
      L"\r\n"
      L"; End of saved tree\r\n"
      L"\r\n";
  EXPECT_EQ(expected, Text(L"saved.reg"));
}

// The target starts with a value at its top, a changed value and an extra one in a key that was
// also saved, and a nested key that was not. A restore that merged instead of replacing would
// leave some of them behind.
TEST_F(ConfigUtilsTest, RestoreReplacesWhatTheTargetHeld) {
  Put(Saved(L"Kept"), L"v", REG_SZ, WideBytes(L"saved"));
  ASSERT_EQ(0, Backup(Saved(), L"saved.reg"));
  Put(Restored(), L"stale", REG_SZ, WideBytes(L"old"));
  Put(Restored(L"Kept"), L"v", REG_SZ, WideBytes(L"old"));
  Put(Restored(L"Kept"), L"extra", REG_SZ, WideBytes(L"old"));
  Put(Restored(L"Gone\\Deep"), L"v", REG_SZ, WideBytes(L"old"));

  ASSERT_EQ(0, Restore(Restored(), L"saved.reg"));
  EXPECT_EQ(TakeRegistrySnapshot(Saved()), TakeRegistrySnapshot(Restored()))
      << DescribeSnapshot(TakeRegistrySnapshot(Restored()));
}

TEST_F(ConfigUtilsTest, RestoreCreatesAMissingTarget) {
  Put(Saved(), L"v", REG_SZ, WideBytes(L"x"));
  ASSERT_EQ(0, Backup(Saved(), L"saved.reg"));
  // Without this check the test could pass on a key that was there already.
  ASSERT_FALSE(ScratchKey::Exists(Restored(L"New\\Target")));
  EXPECT_EQ(0, Restore(Restored(L"New\\Target"), L"saved.reg"));
  EXPECT_EQ(TakeRegistrySnapshot(Saved()), TakeRegistrySnapshot(Restored(L"New\\Target")));
}

TEST_F(ConfigUtilsTest, BackupNeverOverwritesAFile) {
  Put(Saved(), L"v", REG_SZ, WideBytes(L"x"));
  // The known content shows that the file was left alone, which the error code by itself would not
  // prove.
  ASSERT_TRUE(m_folder.Write(L"taken.reg", "sentinel"));
  EXPECT_EQ(ERROR_FILE_EXISTS, Backup(Saved(), L"taken.reg"));
  std::string bytes;
  ASSERT_TRUE(m_folder.Read(L"taken.reg", bytes));
  EXPECT_EQ("sentinel", bytes);
}

// The missing key must be reported without leaving a file behind, since such a file could be taken
// for a saved tree.
TEST_F(ConfigUtilsTest, BackupOfAMissingKeyLeavesNoFile) {
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, Backup(Saved(L"Missing"), L"missing.reg"));
  EXPECT_FALSE(m_folder.Exists(L"missing.reg"));
}

TEST_F(ConfigUtilsTest, BackupIntoAMissingFolderFailsWithoutAFile) {
  Put(Saved(), L"v", REG_SZ, WideBytes(L"x"));
  // Any error code will do here; what counts is that the backup fails and does not create the
  // folder.
  EXPECT_NE(0, Backup(Saved(), L"no such folder\\saved.reg"));
  EXPECT_FALSE(m_folder.Exists(L"no such folder"));
}

TEST_F(ConfigUtilsTest, DeleteKeyRemovesTheWholeTree) {
  Put(Saved(L"A\\B"), L"v", REG_SZ, WideBytes(L"x"));
  Put(Restored(), L"v", REG_SZ, WideBytes(L"neighbour"));
  EXPECT_EQ(0, ConfigUtils::DeleteKey(RWWString(Saved().c_str())));
  EXPECT_FALSE(ScratchKey::Exists(Saved()));
  EXPECT_TRUE(ScratchKey::Exists(Restored())) << "a neighbour stays";
  // Deleting the same key again reports that it is missing and does not answer success, so callers
  // have to expect this code.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, ConfigUtils::DeleteKey(RWWString(Saved().c_str())));
}

TEST_F(ConfigUtilsTest, MalformedKeysAreRefusedAndTouchNothing) {
  Put(Saved(), L"v", REG_SZ, WideBytes(L"x"));
  // A valid file is made first, so that a refused restore can only be due to the key.
  ASSERT_EQ(0, Backup(Saved(), L"saved.reg"));
  const wchar_t* keys[] = {
      L"",                 // would be HKEY_LOCAL_MACHINE itself
      L"\\Software",       // leading backslash
      L"Software\\",       // trailing backslash
      L"Software\\\\X",    // empty part
  };
  for (const wchar_t* key : keys) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(key)));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, ConfigUtils::DeleteKey(RWWString(key)));
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              ConfigUtils::RestoreKey(RWWString(key), RWWString(m_folder.File(L"saved.reg").c_str())));
    // The file name is not in use, so the refusal cannot come from the rule against overwriting.
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              ConfigUtils::BackupKey(RWWString(key), RWWString(m_folder.File(L"new.reg").c_str())));
  }
  // Two of the malformed spellings would name this key if their stray backslash were dropped, and
  // a delete that accepted them would reach far beyond the test's own keys.
  EXPECT_TRUE(ScratchKey::Exists(L"Software"));
  EXPECT_TRUE(ScratchKey::Exists(Saved()));
  EXPECT_FALSE(m_folder.Exists(L"new.reg"));
}

}  // namespace
