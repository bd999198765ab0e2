// MyResource as a value: copies carry every field and share nothing with their source.
#include "resources/my_resource.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/cstring_print.h"

namespace {

// Collects the entries from head to tail, so comparing two results with == checks count, order and
// text at once. GetNext returns the entry at pos and moves pos on, which is why the loop header
// has no step; an empty list starts with a null position and gives an empty vector.
std::vector<CString> Entries(CList<CString, CString&>& list) {
  std::vector<CString> entries;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) entries.push_back(list.GetNext(pos));
  return entries;
}

// AddTail takes a CString&, which a literal or a temporary cannot bind to, so the text first goes
// into a named value.
void Add(CList<CString, CString&>& list, const wchar_t* text) {
  CString value(text);
  list.AddTail(value);
}

// A resource with every field set and two entries in each list.
void FillSource(MyResource& source) {
  source.SetName(L"Printer 1");
  source.m_keyName = L"PRN1";
  source.m_nodeName = L"NODEA";
  Add(source.m_attributes, L"a");
  Add(source.m_attributes, L"ff");
  Add(source.m_events, L"ffffffffffffffff");
  Add(source.m_events, L"1a");
  Add(source.m_properties, L"Host");
  Add(source.m_properties, L"Port");
}

// The parameters are not const because Entries walks its lists through non-const references;
// nothing is changed here.
void ExpectSameFields(MyResource& expected, MyResource& actual) {
  EXPECT_EQ(expected.GetName(), actual.GetName());
  EXPECT_EQ(expected.m_keyName, actual.m_keyName);
  EXPECT_EQ(expected.m_nodeName, actual.m_nodeName);
  EXPECT_EQ(Entries(expected.m_attributes), Entries(actual.m_attributes));
  EXPECT_EQ(Entries(expected.m_events), Entries(actual.m_events));
  EXPECT_EQ(Entries(expected.m_properties), Entries(actual.m_properties));
}

TEST(MyResourceValue, NewResourceIsEmpty) {
  MyResource resource;
  EXPECT_TRUE(resource.GetName().IsEmpty());
  EXPECT_TRUE(resource.m_keyName.IsEmpty());
  EXPECT_TRUE(resource.m_nodeName.IsEmpty());
  EXPECT_EQ(0, resource.m_attributes.GetCount());
  EXPECT_EQ(0, resource.m_events.GetCount());
  EXPECT_EQ(0, resource.m_properties.GetCount());
}

TEST(MyResourceValue, CopyConstructorCopiesEveryFieldIndependently) {
  MyResource source;
  FillSource(source);
  MyResource copy(source);
  ExpectSameFields(source, copy);

  // Each change would show in the copy if something were shared: a string replaced, one list grown
  // from two entries to three, another emptied.
  source.SetName(L"renamed");
  source.m_keyName = L"other";
  Add(source.m_attributes, L"10");
  source.m_properties.RemoveAll();
  EXPECT_EQ(L"Printer 1", copy.GetName());
  EXPECT_EQ(L"PRN1", copy.m_keyName);
  EXPECT_EQ((std::vector<CString>{L"a", L"ff"}), Entries(copy.m_attributes));
  EXPECT_EQ((std::vector<CString>{L"Host", L"Port"}), Entries(copy.m_properties));
}

// Every list of the target starts with one stale entry. An assignment that appended would give
// three entries, the stale one first, and fail the comparison.
TEST(MyResourceValue, AssignmentReplacesTheTargetsListsRatherThanAppending) {
  MyResource source;
  FillSource(source);
  MyResource target;
  target.SetName(L"old");
  target.m_nodeName = L"OLDNODE";
  Add(target.m_attributes, L"stale");
  Add(target.m_events, L"stale");
  Add(target.m_properties, L"stale");
  target = source;
  ExpectSameFields(source, target);

  // Source and target are one object here, so an assignment that cleared its own lists before
  // copying would leave them empty.
  MyResource& self = target;
  target = self;
  ExpectSameFields(source, target);
}

TEST(MyResourceValue, CopiesInAFrameworkListStayIndependent) {
  CList<MyResource, MyResource&> list(10);
  MyResource source;
  FillSource(source);
  list.AddTail(source);
  list.AddTail(source);
  // The two elements were copied in by AddTail, so emptying the source must not reach them.
  // GetHead returns a reference, so the next change is made to the stored element itself and must
  // not show in the tail.
  source.m_events.RemoveAll();
  MyResource& first = list.GetHead();
  EXPECT_EQ(2, first.m_events.GetCount());
  first.m_keyName = L"changed";
  EXPECT_EQ(L"PRN1", list.GetTail().m_keyName);
}

}  // namespace
