// Backup names: the date stamp with its two-character year field, the odometer suffix, and the
// first name that no folder or file of the backup root bears.
#include <gtest/gtest.h>

#include "backup/backup_name.h"
#include "tests/support/cstring_print.h"
#include "tests/support/scratch_folder.h"

namespace {

std::tm Date(int year, int month, int day) {
  std::tm date = {};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  return date;
}

TEST(BackupName, DateStampTakesTheYearsSince1900ToTwoCharacters) {
  struct Row {
    int year, month, day;
    const wchar_t* stamp;
  } rows[] = {
      {1999, 12, 31, L"991231"},  // 99 as it is
      {2000, 1, 1, L"100101"},    // 100 cut to 10
      {2006, 7, 4, L"100704"},    // 106 cut to 10, not 06
      {2009, 11, 30, L"101130"},  // 109 cut to 10
      {2010, 3, 1, L"110301"},    // 110 cut to 11; month and day with two digits
      {2019, 10, 10, L"111010"},  // 119 cut to 11
      {2026, 12, 22, L"121222"},  // 126 cut to 12
      {1905, 5, 9, L"050509"},    // a one-digit offset gets a leading 0
      {1900, 2, 28, L"000228"},   // 0 itself
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.year << "-" << row.month << "-" << row.day);
    EXPECT_EQ(CString(row.stamp), MakeDateStamp(Date(row.year, row.month, row.day)));
  }
}

TEST(BackupName, SuffixCountsLikeAnOdometer) {
  struct Row {
    const wchar_t* from;
    const wchar_t* to;
  } rows[] = {
      {L"", L"a"},       // the first name of a day
      {L"a", L"b"},      // the last letter turns
      {L"y", L"z"},      // up to z
      {L"z", L"aa"},     // a carry out of the first letter adds one
      {L"az", L"ba"},    // z becomes a and carries
      {L"zz", L"aaa"},   // carries through every letter
      {L"azz", L"baa"},  // a carry stops at the first letter below z
      {L"mzq", L"mzr"},  // only the last letter moves when it can
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.from)));
    CString suffix(row.from);
    AdvanceSuffix(suffix);
    EXPECT_EQ(CString(row.to), suffix);
  }
}

TEST(BackupName, FirstFreeNamePassesOverFoldersAndFiles) {
  ScratchFolder root;
  const CString folder(root.Path().c_str());
  EXPECT_EQ(CString(L"121222a"), FirstFreeBackupName(folder, L"121222")) << "nothing there yet";

  ASSERT_TRUE(CreateDirectoryW(root.File(L"121222a").c_str(), nullptr));
  EXPECT_EQ(CString(L"121222b"), FirstFreeBackupName(folder, L"121222")) << "a folder";

  ASSERT_TRUE(root.Write(L"121222b", "not a folder"));
  EXPECT_EQ(CString(L"121222c"), FirstFreeBackupName(folder, L"121222")) << "a file";

  ASSERT_TRUE(CreateDirectoryW(root.File(L"121222d").c_str(), nullptr));
  EXPECT_EQ(CString(L"121222c"), FirstFreeBackupName(folder, L"121222"))
      << "the first free one, not the one after the last";

  EXPECT_EQ(CString(L"121223a"), FirstFreeBackupName(folder, L"121223")) << "another day";
}

TEST(BackupName, FirstFreeNameCarriesPastZ) {
  ScratchFolder root;
  for (wchar_t letter = L'a'; letter <= L'z'; ++letter) {
    ASSERT_TRUE(CreateDirectoryW(root.File(std::wstring(L"990101") + letter).c_str(), nullptr));
  }
  EXPECT_EQ(CString(L"990101aa"), FirstFreeBackupName(root.Path().c_str(), L"990101"));
}

}  // namespace
