// RWOrdered and RWHashDictionary: what they keep, what they destroy, and independent copies.
#include "iface/collections.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A collectable that keeps count of the live objects of its fixture, so tests see exactly
// which objects a container destroyed.
class Counted : public RWCollectable {
 public:
  // The counter belongs to the fixture and must outlive the object, because the destructor writes
  // to it again.
  Counted(int id, int* live) : m_id(id), m_live(live) { ++*m_live; }
  ~Counted() override { --*m_live; }

  int id() const { return m_id; }
  void setId(int id) { m_id = id; }

  RWClassID isA() const override { return 0x100; }
  // Objects with equal ids hash alike, which a dictionary needs to find a value through a
  // different but equal key.
  unsigned hash() const override { return static_cast<unsigned>(m_id); }
  // The class id is compared before the cast, so a collectable of another class, or null, is
  // unequal and is never read as a Counted.
  bool isEqual(const RWCollectable* other) const override {
    return other && other->isA() == isA() && static_cast<const Counted*>(other)->m_id == m_id;
  }

 private:
  int m_id;
  int* m_live;
};

// Null gives -1, so a lookup that found nothing fails the comparison with the expected id instead
// of crashing the test.
int IdOf(const RWCollectable* item) { return item ? static_cast<const Counted*>(item)->id() : -1; }

class Containers : public testing::Test {
 protected:
  // The new object belongs to the calling test until a container's clearAndDestroy or an explicit
  // delete ends it; live shows whether either happened.
  Counted* Make(int id) { return new Counted(id, &live); }
  int live = 0;
};

TEST_F(Containers, OrderedListKeepsOrderAndDestroysOnlyWhenAsked) {
  RWOrdered list;
  EXPECT_TRUE(list.isEmpty());
  for (int id = 0; id < 200; ++id) {  // well past the default capacity
    ASSERT_NE(nullptr, list.insert(Make(id))) << id;
  }
  EXPECT_EQ(200u, list.entries());
  EXPECT_EQ(0, IdOf(list[0]));
  EXPECT_EQ(199, IdOf(list.at(199)));
  EXPECT_EQ(nullptr, list[200]) << "indexing past the end answers null";
  EXPECT_EQ(nullptr, list.insert(nullptr));
  EXPECT_EQ(200u, list.entries()) << "a null item is refused";

  // This second list holds two objects that the first still holds, so destroying them here would
  // leave the first with dangling pointers.
  RWOrdered borrowed(4);
  borrowed.insert(list[0]);
  borrowed.insert(list[1]);
  borrowed.clear();
  EXPECT_EQ(0u, borrowed.entries());
  EXPECT_EQ(200, live) << "clear leaves the objects alive";

  // The list now has 201 entries for 200 objects. Deleting entry by entry would delete object 5
  // twice, so clearAndDestroy has to notice the repeat.
  list.insert(list[5]);  // the same object held twice
  list.clearAndDestroy();
  EXPECT_EQ(0u, list.entries());
  EXPECT_EQ(0, live) << "clearAndDestroy deletes every object, a repeated one once";
}

TEST_F(Containers, OrderedListDestructorLeavesObjectsToTheirOwner) {
  Counted* kept = Make(7);
  {
    RWOrdered list(1);
    list.insert(kept);
  }
  EXPECT_EQ(1, live);
  EXPECT_EQ(7, kept->id());
  // The list is gone but the object is not, so the test still has to delete it.
  delete kept;
}

TEST_F(Containers, OrderedListCopiesShareObjectsButNotMembership) {
  RWOrdered original;
  original.insert(Make(1));
  original.insert(Make(2));

  RWOrdered copy(original);
  ASSERT_EQ(2u, copy.entries());
  EXPECT_EQ(original[0], copy[0]) << "a copy holds the same objects";
  EXPECT_EQ(original[1], copy[1]);
  EXPECT_EQ(2, live) << "nothing was copied or destroyed";

  RWOrdered assigned;
  Counted* former = Make(9);
  assigned.insert(former);
  assigned = original;
  ASSERT_EQ(2u, assigned.entries()) << "the former object is dropped";
  EXPECT_EQ(1, IdOf(assigned[0]));
  // The three live objects are 1 and 2, shared by all three lists, and 9, which no list holds any
  // more and the test deletes itself.
  EXPECT_EQ(3, live) << "assignment does not destroy the former object";
  delete former;

  Counted* extra = Make(3);
  copy.insert(extra);
  EXPECT_EQ(2u, original.entries()) << "inserting into a copy leaves its source alone";
  original.clear();
  EXPECT_EQ(3u, copy.entries()) << "clearing the source leaves the copy alone";
  EXPECT_EQ(2u, assigned.entries());
  EXPECT_EQ(2, IdOf(assigned[1]));

  // Both lists hold objects 1 and 2, so one must let go before the other destroys them. The copy
  // also holds object 3, which makes it the list that can bring the count to zero.
  assigned.clear();
  copy.clearAndDestroy();
  EXPECT_EQ(0, live);
}

TEST_F(Containers, DictionaryFindsValuesByEqualKeys) {
  RWHashDictionary table;
  CollectableWString* host = new CollectableWString(L"Host");
  CollectableInt64* port = new CollectableInt64(0x1a);
  // Insertion answers the key it stored, or null when it refuses, which is how the later duplicate
  // is recognised.
  EXPECT_EQ(host, table.insertKeyAndValue(host, Make(1)));
  EXPECT_EQ(port, table.insertKeyAndValue(port, Make(2)));
  EXPECT_NE(nullptr, table.insertKeyAndValue(new CollectableWString(L"host"), nullptr))
      << "keys are compared with case";

  CollectableWString otherHost(L"Host");
  CollectableInt64 otherPort(0x1a);
  EXPECT_EQ(1, IdOf(table.findValue(&otherHost))) << "an equal key, not the same object";
  EXPECT_EQ(2, IdOf(table.findValue(&otherPort)));
  CollectableWString portText(L"1a");
  EXPECT_EQ(nullptr, table.findValue(&portText)) << "a string never equals an integer";

  Counted* refused = Make(3);
  // A refusal leaves both objects with the caller. That matters here: the key is on the stack and
  // must not end up in a table that is later destroyed, and the value is deleted by the test.
  EXPECT_EQ(nullptr, table.insertKeyAndValue(&otherHost, refused)) << "an equal key is refused";
  EXPECT_EQ(1, IdOf(table.findValue(host)));
  EXPECT_EQ(3u, table.entries());
  delete refused;

  // A recognisable pointer that is only compared, never followed; it shows that a failed search
  // does not write to the output argument.
  RWCollectable* value = reinterpret_cast<RWCollectable*>(0xdeadbeef);
  CollectableWString missing(L"Port");
  EXPECT_EQ(nullptr, table.findKeyAndValue(&missing, value));
  EXPECT_EQ(reinterpret_cast<RWCollectable*>(0xdeadbeef), value) << "untouched when absent";

  // Removal hands the stored key and value back to the caller. The stored key comes back, not the
  // equal one used to search, so the test deletes both objects afterwards.
  EXPECT_EQ(port, table.removeKeyAndValue(&otherPort, value));
  EXPECT_EQ(2, IdOf(value));
  EXPECT_EQ(2u, table.entries());
  EXPECT_EQ(nullptr, table.findValue(&otherPort));
  EXPECT_EQ(1, IdOf(table.findValue(&otherHost))) << "the rest is still found after a removal";
  delete port;
  delete value;

  table.clearAndDestroy();
  EXPECT_EQ(0u, table.entries());
  EXPECT_EQ(0, live);
}

TEST_F(Containers, DictionaryCopiesShareObjectsButNotEntries) {
  RWHashDictionary original;
  // Each of the 40 entries has a counted key and a counted value, hence 80 live objects; key 3
  // maps to 1003.
  for (int id = 0; id < 40; ++id) original.insertKeyAndValue(Make(id), Make(1000 + id));
  ASSERT_EQ(80, live);

  RWHashDictionary copy(original);
  ASSERT_EQ(40u, copy.entries());
  Counted key3(3, &live);
  EXPECT_EQ(original.findValue(&key3), copy.findValue(&key3)) << "the same value objects";
  EXPECT_EQ(0, IdOf(copy.keyAt(0))) << "a copy keeps the insertion order";
  EXPECT_EQ(39, IdOf(copy.keyAt(39)));

  RWHashDictionary assigned;
  Counted* formerKey = Make(5);
  Counted* formerValue = Make(-5);
  assigned.insertKeyAndValue(formerKey, formerValue);
  Counted* formerOnly = Make(500);
  assigned.insertKeyAndValue(formerOnly, nullptr);
  assigned = original;
  EXPECT_EQ(40u, assigned.entries()) << "the former entries are dropped";
  EXPECT_EQ(1005, IdOf(assigned.findValue(formerKey))) << "key 5 now maps to the source's value";
  Counted key500(500, &live);
  EXPECT_EQ(nullptr, assigned.findValue(&key500)) << "a former key the source lacks is gone";
  // The 85 are the 80 shared objects, the two probes on the stack, and the three former objects:
  // key 5, its value -5 and key 500.
  EXPECT_EQ(85, live) << "assignment destroys none of the former keys and values";
  delete formerKey;
  delete formerValue;
  delete formerOnly;

  RWCollectable* removedValue = nullptr;
  // The removed pair is not deleted here, because the other two tables still hold the same key and
  // value.
  RWCollectable* removedKey = original.removeKeyAndValue(&key3, removedValue);
  ASSERT_NE(nullptr, removedKey);
  EXPECT_EQ(1003, IdOf(copy.findValue(&key3))) << "removing from the source leaves the copy";
  EXPECT_EQ(1003, IdOf(assigned.findValue(&key3)));
  Counted* added = Make(41);
  copy.insertKeyAndValue(added, nullptr);
  EXPECT_EQ(39u, original.entries()) << "inserting into the copy leaves the source";
  EXPECT_EQ(40u, assigned.entries());

  // All three tables share objects, so the other two let go first. The copy still has the 40 pairs
  // and key 41, so destroying its contents deletes 81 objects.
  original.clear();
  assigned.clear();
  EXPECT_EQ(41u, copy.entries()) << "clearing the others leaves the copy";
  copy.clearAndDestroy();
  EXPECT_EQ(2, live) << "left: the two probes on the stack";
}

}  // namespace
