// RWWString and CollectableWString: building, appending, exact comparison and equality.
#include "iface/collections.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reduces a comparison result to -1, 0 or 1, so the tests rely on its sign and not on its size.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(RWWString, BuildsAppendsAndKeepsCopiesApart) {
  EXPECT_STREQ(L"", RWWString().data());
  EXPECT_STREQ(L"", RWWString(static_cast<const wchar_t*>(nullptr)).data());
  EXPECT_EQ(2u, RWWString(L"abc", 2).length());

  RWWString text(L"Res");
  RWWString copy(text);
  copy += L"ource";
  copy += RWWString(L" Group");
  EXPECT_STREQ(L"Res", text.data()) << "a copy is independent of its source";
  EXPECT_STREQ(L"Resource Group", copy.data());
  // The text being read is the text being extended, so growing the buffer must not lose the
  // source.
  copy += copy;
  EXPECT_STREQ(L"Resource GroupResource Group", copy.data()) << "appending to itself";
  // The source points into the string's own buffer: 14 units skip the first "Resource Group" and
  // leave the second.
  copy = copy.data() + 14;
  EXPECT_STREQ(L"Resource Group", copy.data()) << "assigning a piece of its own text";

  // The explicit length of 3 is needed, since a count up to the first null would keep only "a".
  RWWString withNull(L"a\0b", 3);
  EXPECT_EQ(3u, withNull.length());
  EXPECT_EQ(L'b', withNull[2]);
  EXPECT_EQ(L'\0', withNull[3]) << "past the end";
  EXPECT_NE(RWWString(L"a"), withNull) << "an embedded null is part of the text";
}

TEST(RWWString, ComparesUnitByUnitWithCase) {
  struct Row {
    const wchar_t* left;
    const wchar_t* right;
    int sign;  // of left.compareTo(right)
  };
  // The order is by code unit value: U+00E9 is 233 and 'z' is 122, so the accented letter sorts
  // after it.
  const Row rows[] = {
      {L"Host", L"Host", 0},    // equal
      {L"Host", L"host", -1},   // case counts: 'H' sorts before 'h'
      {L"Hos", L"Host", -1},    // a beginning sorts first
      {L"Port", L"Host", 1},    // first differing unit decides
      {L"", L"", 0},            // empty texts
      {L"\u00e9", L"z", 1},     // units, not letters
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::wstring(row.left) << " vs " << std::wstring(row.right));
    RWWString left(row.left);
    EXPECT_EQ(row.sign, Sign(left.compareTo(RWWString(row.right))));
    EXPECT_EQ(row.sign, Sign(left.compareTo(row.right)));
    EXPECT_EQ(row.sign == 0, left == row.right);
    CollectableWString key(row.left), other(row.right);
    EXPECT_EQ(row.sign == 0, key.isEqual(&other));
    // Only equal keys must share a hash; unequal ones may collide, so nothing is asked of them.
    if (row.sign == 0) {
      EXPECT_EQ(key.hash(), other.hash()) << "equal keys hash alike";
    }
    EXPECT_EQ(row.sign < 0, left < RWWString(row.right));
  }
}

}  // namespace
