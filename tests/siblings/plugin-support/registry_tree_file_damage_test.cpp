// RestoreKey checks the whole file before it touches the target: a damaged, cut or foreign file
// is refused and the target keeps every key and value it had. CheckKeyFile judges the same way.
#include <gtest/gtest.h>

#include "iface/plugin_support.h"
#include "tests/siblings/plugin-support/registry_tree_file_fixture.h"
#include "tests/support/registry_snapshot.h"

namespace {

// One damage: either `bytes` turns the good file's bytes into the damaged ones, or the text
// `find` is replaced by `replace` at its first occurrence, or, with `cut`, the text ends right
// after `find`.
struct Damage {
  // Names the row in the SCOPED_TRACE output, so a failure inside the loop tells which damage was
  // let through.
  const char* what;
  // Must occur in good.reg, since a row whose text is not found fails the test. Unused when
  // `bytes` is set.
  std::wstring find;
  std::wstring replace;
  bool cut;
  // Null for the rows that edit text. When set it wins, and the other fields are ignored.
  std::string (*bytes)(const std::string& good);
};

// The FF FE mark is two bytes long, so the text itself stays complete.
std::string DropMark(const std::string& good) { return good.substr(2); }
// One extra byte leaves half a UTF-16 character at the end.
std::string OddLength(const std::string& good) { return good + "x"; }
// Four bytes are the two UTF-16 characters CR LF: the blank line goes, while the end line before
// it keeps its own line break.
std::string NoClosingLine(const std::string& good) { return good.substr(0, good.size() - 4); }
std::string Empty(const std::string&) { return std::string(); }
std::string MarkOnly(const std::string&) { return std::string("\xFF\xFE", 2); }

const std::vector<Damage>& Damages() {
  // The texts to find are as they stand in the file, where a backslash inside a string is doubled:
  // the value a\b appears as "a\\b". Only the first occurrence is changed, so a row that looks for
  // the root name hits the line of the saved key itself, and rows that look for \Saved\Sub] hit
  // its sub-key. The row with a null character gives its length, 3, because a plain literal would
  // end at the null. The last row's name has 256 characters, one more than the registry allows.
  static const std::vector<Damage> rows = {
      {"no FF FE mark", L"", L"", false, DropMark},
      {"an odd number of bytes", L"", L"", false, OddLength},
      {"closing blank line missing", L"", L"", false, NoClosingLine},
      {"no bytes at all", L"", L"", false, Empty},
      {"the mark and nothing else", L"", L"", false, MarkOnly},
      {"cut inside a dword", L"dword:0000", L"", true, nullptr},
      {"cut inside a string", L"\"a\\", L"", true, nullptr},
      {"cut after a line", L"dword:0000002a\r\n", L"", true, nullptr},
      {"another header", L"Version 5.00", L"Version 4.00", false, nullptr},
      {"unknown escape in a string", L"\"a\\\\b\"", L"\"a\\qb\"", false, nullptr},
      {"string without its closing quote", L"\"a\\\\b\"", L"\"a\\\\b", false, nullptr},
      {"text after a string", L"\"a\\\\b\"", L"\"a\\\\b\" junk", false, nullptr},
      {"dword of seven digits", L"dword:0000002a", L"dword:000002a", false, nullptr},
      {"dword with a letter that is no digit", L"dword:0000002a", L"dword:0000002g", false,
       nullptr},
      {"hex byte that is no hex", L"hex:01,02,03", L"hex:01,0g,03", false, nullptr},
      {"hex byte of three digits", L"hex:01,02,03", L"hex:01,002,03", false, nullptr},
      {"hex list ending in a comma", L"hex:01,02,03", L"hex:01,02,03,", false, nullptr},
      {"hex continued into the closing line", L"hex:01,02,03\r\n", L"hex:01,02,\\\r\n", false,
       nullptr},
      {"unknown data kind", L"dword:0000002a", L"qword:0000002a", false, nullptr},
      {"key outside the saved key", L"\\Saved\\Sub]", L"\\Elsewhere]", false, nullptr},
      {"key below another root", L"[HKEY_LOCAL_MACHINE\\", L"[HKEY_CURRENT_USER\\", false,
       nullptr},
      {"key line without its bracket", L"\\Saved\\Sub]", L"\\Saved\\Sub", false, nullptr},
      {"key with an empty name", L"\\Saved\\Sub]", L"\\Saved\\\\Sub]", false, nullptr},
      {"key deletion", L"[HKEY_LOCAL_MACHINE\\", L"[-HKEY_LOCAL_MACHINE\\", false, nullptr},
      {"value deletion", L"\"d\"=dword:0000002a", L"\"d\"=-", false, nullptr},
      {"value before any key", L"5.00\r\n", L"5.00\r\n\"x\"=\"y\"\r\n", false, nullptr},
      {"line that is no value", L"\"d\"=", L"junk\r\n\"d\"=", false, nullptr},
      {"value name without its closing quote", L"\"d\"=", L"\"d=", false, nullptr},
      {"a lone LF", L"\r\n[", L"\n[", false, nullptr},
      {"a null character", L"a\\\\b", std::wstring(L"a\0b", 3), false, nullptr},
      {"end line without the line that promises it", L"; This saved tree is whole only when",
       L"; Any comment", false, nullptr},
      {"promised end line missing at a key boundary", L"\r\n; End of saved tree\r\n\r\n", L"",
       false, nullptr},
      {"key name too long for the registry", L"\\Saved\\Sub]",
       L"\\Saved\\" + std::wstring(256, L'k') + L"]", false, nullptr},
  };
  return rows;
}

class DamagedTreeFileTest : public TreeFileTest {
 protected:
  // Saves one value each of string, dword and binary type, which gives the rows of Damages() their
  // text to change. Changing a value here means changing those rows too.
  void SetUp() override {
    Put(Saved(), L"s", REG_SZ, WideBytes(L"a\\b"));
    // Little-endian bytes of 0x2a, which the file shows as dword:0000002a.
    Put(Saved(), L"d", REG_DWORD, {0x2a, 0, 0, 0});
    Put(Saved(L"Sub"), L"b", REG_BINARY, {1, 2, 3});
    ASSERT_EQ(0, Backup(Saved(), L"good.reg"));
    ASSERT_TRUE(m_folder.Read(L"good.reg", m_good));
    // What the target holds before every attempt.
    Put(Restored(), L"sentinel", REG_SZ, WideBytes(L"keep me"));
    Put(Restored(L"Child"), L"sentinel", REG_DWORD, {0xef, 0xbe, 0xad, 0xde});
    // Taken after both sentinels are written; every refusal test compares the target with this
    // snapshot.
    m_before = TakeRegistrySnapshot(Restored());
  }

  std::string m_good;
  RegistrySnapshot m_before;
};

// The control for the refusal tests: without it they would also pass if Restore refused every
// file. Equal snapshots also mean that the sentinels are gone, so a restore replaces the target
// and does not merge into it.
TEST_F(DamagedTreeFileTest, GoodFileIsAccepted) {
  ASSERT_EQ(0, Restore(Restored(), L"good.reg"));
  EXPECT_EQ(TakeRegistrySnapshot(Saved()), TakeRegistrySnapshot(Restored()));
}

TEST_F(DamagedTreeFileTest, DamagedFileIsRefusedAndTheTargetStaysAsItWas) {
  // The target is not reset between rows. Once a row has changed it, later rows may report the
  // difference too, so the first failure is the one to look at.
  for (const Damage& row : Damages()) {
    SCOPED_TRACE(row.what);
    std::string bytes;
    if (row.bytes) {
      bytes = row.bytes(m_good);
    } else {
      std::wstring text = Text(L"good.reg");
      size_t at = text.find(row.find);
      // Stops before `at` is used as a position; erase and replace would throw on npos.
      ASSERT_NE(std::wstring::npos, at) << "the good file has the text to damage";
      if (row.cut) {
        // Keeps the found text itself: cutting after dword:0000 leaves four of the eight digits.
        text.erase(at + row.find.size());
      } else {
        text.replace(at, row.find.size(), row.replace);
      }
      // Text() strips the mark, so it is put back here. Otherwise these rows would be refused for
      // the missing mark and not for their own damage.
      bytes = std::string("\xFF\xFE", 2) +
              std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    }
    ASSERT_TRUE(m_folder.Write(L"damaged.reg", bytes));
    EXPECT_EQ(ERROR_INVALID_DATA, Restore(Restored(), L"damaged.reg"));
    EXPECT_EQ(m_before, TakeRegistrySnapshot(Restored()))
        << DescribeSnapshot(TakeRegistrySnapshot(Restored()));
  }
}

TEST_F(DamagedTreeFileTest, FileCutAtAnyByteIsRefused) {
  // Several keys, so that many cuts fall on a key boundary and leave a well-formed tree.
  for (const wchar_t* below : {L"Sub\\Deeper", L"Sub2", L"Sub3"}) {
    Put(Saved(below), L"v", REG_SZ, WideBytes(L"x"));
  }
  // A new backup is needed, as good.reg was written before these keys existed.
  ASSERT_EQ(0, Backup(Saved(), L"several.reg"));
  std::string good;
  ASSERT_TRUE(m_folder.Read(L"several.reg", good));
  // Runs from no bytes up to one byte short of the whole file. Odd lengths cut through the middle
  // of a character.
  for (size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(m_folder.Write(L"cut.reg", good.substr(0, length)));
    ASSERT_EQ(ERROR_INVALID_DATA, Restore(Restored(), L"cut.reg"));
    // Set anew for each length, to show that a refused check leaves its output alone.
    RWWString key(L"sentinel");
    ASSERT_EQ(ERROR_INVALID_DATA,
              ConfigUtils::CheckKeyFile(RWWString(m_folder.File(L"cut.reg").c_str()), key));
    ASSERT_EQ(RWWString(L"sentinel"), key);
  }
  // One comparison is enough for all the cuts, because nothing in the loop puts the target back.
  EXPECT_EQ(m_before, TakeRegistrySnapshot(Restored()));
}

TEST_F(DamagedTreeFileTest, CheckKeyFileNamesTheSavedKeyAndTouchesNothing) {
  RWWString key;
  ASSERT_EQ(0, ConfigUtils::CheckKeyFile(RWWString(m_folder.File(L"good.reg").c_str()), key));
  // The key is named without its root, just as Saved() gives it.
  EXPECT_EQ(Saved(), std::wstring(key.data(), key.length()));
  EXPECT_EQ(m_before, TakeRegistrySnapshot(Restored()));

  key = L"sentinel";
  // A missing file has its own error, distinct from the ERROR_INVALID_DATA of a damaged one.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            ConfigUtils::CheckKeyFile(RWWString(m_folder.File(L"no such.reg").c_str()), key));
  EXPECT_EQ(RWWString(L"sentinel"), key);
}

TEST_F(DamagedTreeFileTest, MissingFileIsRefusedAndTheTargetStaysAsItWas) {
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, Restore(Restored(), L"no such file.reg"));
  EXPECT_EQ(m_before, TakeRegistrySnapshot(Restored()));
}

}  // namespace
