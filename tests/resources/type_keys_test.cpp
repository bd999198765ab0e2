// The keys a resource takes from its type, and the filing and comparison of type keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/sysconfig.h"
#include "resources/type_keys.h"

namespace {

// Keeps the order from head to tail, so the expected vectors below also fix the order in which
// keys are appended.
std::vector<std::wstring> Entries(CList<CString, CString&>& list) {
  std::vector<std::wstring> out;
  POSITION pos = list.GetHeadPosition();
  while (pos) out.push_back(static_cast<const wchar_t*>(list.GetNext(pos)));
  return out;
}

TEST(SwapTypeKeyChars, SwapsFourPairsOfLongKeysOnly) {
  struct Row {
    const wchar_t* key;
    const wchar_t* filed;
  };
  const Row rows[] = {
      {L"ABCDEFGHIJKLMNOPQR", L"IJQREFGHABKLMNOPCD"},      // exactly 18: the worked example
      {L"ABCDEFGHIJKLMNOPQRST", L"IJQREFGHABKLMNOPCDST"},  // longer: the tail stays
      {L"ABCDEFGHIJKLMNOPQ", L"ABCDEFGHIJKLMNOPQ"},        // 17: unchanged
      {L"Line", L"Line"},                                  // short: unchanged
      {L"", L""},                                          // empty: unchanged
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "key length " << wcslen(row.key));
    CString key(row.key);
    SwapTypeKeyChars(key);
    EXPECT_STREQ(row.filed, static_cast<const wchar_t*>(key));
    SwapTypeKeyChars(key);
    EXPECT_STREQ(row.key, static_cast<const wchar_t*>(key)) << "swapping twice restores it";
  }
}

// The result is 1 for equal and 0 for different, not an ordering. The strings of length 3 differ
// only after an embedded null, so a comparison that stopped at the null would wrongly call them
// equal.
TEST(SameWString, ComparesLengthAndEveryUnitWithCase) {
  EXPECT_EQ(1, SameWString(RWWString(L"Line"), RWWString(L"Line")));
  EXPECT_EQ(0, SameWString(RWWString(L"Line"), RWWString(L"line")));
  EXPECT_EQ(0, SameWString(RWWString(L"Line"), RWWString(L"Line ")));
  EXPECT_EQ(0, SameWString(RWWString(L"a\0b", 3), RWWString(L"a\0c", 3)));
  EXPECT_EQ(1, SameWString(RWWString(L""), RWWString(L"")));
}

TEST(CopyTypeItemKeys, AppendsTheTextOfEachDescriptionByKind) {
  RWOrdered attributes;
  // The ids cover one digit, two digits, all 64 bits set and zero, which must give the text 0 and
  // not an empty key.
  for (long long id : {10LL, 255LL, -1LL, 0LL}) {
    auto* attribute = new ScAttributes();
    attribute->SetAttribid(CollectableInt64(id));
    attributes.insert(attribute);
  }
  RWOrdered events;
  auto* event = new ScEvents();
  event->SetEventid(CollectableInt64(26));
  events.insert(event);
  RWOrdered properties;
  for (const wchar_t* key : {L"Host", L"Port"}) {
    auto* property = new ScProperties();
    property->SetKeyname(CollectableWString(key));
    properties.insert(property);
  }

  // The target starts with one entry, so the first call shows that keys go behind what is there.
  // It is emptied before each later kind, so those expectations hold that call's keys alone.
  CList<CString, CString&> target(10);
  CString kept(L"kept");
  target.AddTail(kept);
  CopyTypeItemKeys(attributes, &target, TYPE_ITEM_ATTRIBUTES);
  EXPECT_EQ((std::vector<std::wstring>{L"kept", L"a", L"ff", L"ffffffffffffffff", L"0"}),
            Entries(target));
  target.RemoveAll();
  CopyTypeItemKeys(events, &target, TYPE_ITEM_EVENTS);
  EXPECT_EQ((std::vector<std::wstring>{L"1a"}), Entries(target));
  target.RemoveAll();
  CopyTypeItemKeys(properties, &target, TYPE_ITEM_PROPERTIES);
  EXPECT_EQ((std::vector<std::wstring>{L"Host", L"Port"}), Entries(target));
  target.RemoveAll();
  // The attribute list still holds four items, so an empty target here comes from the kind and not
  // from empty input.
  CopyTypeItemKeys(attributes, &target, 3);
  CopyTypeItemKeys(attributes, &target, -1);
  EXPECT_EQ(0, target.GetCount()) << "another kind appends nothing";
  EXPECT_EQ(4u, attributes.entries()) << "the list is only read";

  // The collections hold pointers to objects made with new above; clearAndDestroy deletes those
  // objects as well as emptying the list.
  attributes.clearAndDestroy();
  events.clearAndDestroy();
  properties.clearAndDestroy();
}

}  // namespace
