// CList: order, positions, removal, indexing and copies by value.
#include "framework/clist.h"

#include <gtest/gtest.h>

#include "framework/cstring.h"

namespace {

using StringList = CList<CString, CString&>;

// GetNext hands back the element at pos and moves pos on; the null after the tail ends the loop.
// The comma goes in front of an element once there is text, so a and b give "a,b", while empty
// elements at the head would leave no comma behind.
CString Joined(const StringList& list) {
  CString text;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    if (!text.IsEmpty()) text += L',';
    text += list.GetNext(pos);
  }
  return text;
}

StringList Filled(std::initializer_list<const wchar_t*> items) {
  StringList list;
  for (const wchar_t* item : items) {
    // AddTail takes a CString& here, the list's second template argument, so it needs a named
    // string and not a temporary. This one dies at the end of each round, so the list must hold
    // its own copy.
    CString value(item);
    list.AddTail(value);
  }
  return list;
}

TEST(CList, KeepsOrderOfHeadAndTailInsertions) {
  StringList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(nullptr, list.GetHeadPosition());
  CString b(L"b"), c(L"c"), a(L"a"), d(L"d"), e(L"e");
  list.AddTail(b);
  list.AddTail(c);
  // The returned positions are kept across later insertions: head is taken with three elements in
  // the list and must still name "a" when there are five.
  POSITION head = list.AddHead(a);
  list.AddTail(d);
  POSITION tail = list.AddTail(e);
  EXPECT_EQ(5, list.GetCount());
  EXPECT_STREQ(L"a,b,c,d,e", Joined(list));
  EXPECT_STREQ(L"a", list.GetAt(head));
  EXPECT_STREQ(L"e", list.GetAt(tail));
  EXPECT_STREQ(L"a", list.GetHead());
  EXPECT_STREQ(L"e", list.GetTail());
  b = L"changed";
  EXPECT_STREQ(L"b", list.GetAt(list.FindIndex(1))) << "the list holds copies";
}

TEST(CList, FindIndexAndRemoveAt) {
  StringList list = Filled({L"a", L"b", L"c", L"d"});
  struct Row {
    int index;
    const wchar_t* expected;  // null: no position
  } rows[] = {{0, L"a"}, {3, L"d"}, {4, nullptr}, {-1, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    POSITION pos = list.FindIndex(row.index);
    if (!row.expected) {
      EXPECT_EQ(nullptr, pos);
      continue;
    }
    ASSERT_NE(nullptr, pos);
    EXPECT_STREQ(row.expected, list.GetAt(pos));
  }

  // Each removal looks its position up afresh because indexes shift: with b gone, index 1 is c,
  // and with a gone as well it is d.
  list.RemoveAt(list.FindIndex(1));  // middle
  EXPECT_STREQ(L"a,c,d", Joined(list));
  list.RemoveAt(list.GetHeadPosition());  // head
  EXPECT_STREQ(L"c,d", Joined(list));
  EXPECT_STREQ(L"c", list.GetHead());
  list.RemoveAt(list.FindIndex(1));  // tail
  EXPECT_STREQ(L"c", list.GetTail());
  EXPECT_EQ(1, list.GetCount());
  list.RemoveAt(list.GetHeadPosition());  // last one
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(nullptr, list.GetHeadPosition());

  CString again(L"again");
  list.AddTail(again);  // the emptied list is usable again
  EXPECT_STREQ(L"again", Joined(list));
}

TEST(CList, CopiesElementsByValue) {
  StringList source = Filled({L"x", L"y", L"z"});
  StringList copy(source);
  StringList assigned = Filled({L"old1", L"old2"});
  assigned = source;
  source.GetHead() = L"edited";
  source.RemoveAll();
  EXPECT_EQ(0, source.GetCount());
  EXPECT_STREQ(L"x,y,z", Joined(copy));
  EXPECT_STREQ(L"x,y,z", Joined(assigned)) << "assignment drops the former elements";
  assigned = assigned;
  EXPECT_STREQ(L"x,y,z", Joined(assigned)) << "self-assignment keeps the elements";

  CString y(L"y");
  POSITION found = copy.Find(y);
  ASSERT_NE(nullptr, found);
  // Equal positions mean that both searches name the same element. A search given a position
  // starts behind it, so the next line has z alone to look at.
  EXPECT_EQ(copy.FindIndex(1), found);
  EXPECT_EQ(nullptr, copy.Find(y, found)) << "only one \"y\" after it";
}

}  // namespace
