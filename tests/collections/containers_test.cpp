// RWOrdered and RWHashDictionary: what they keep, what they destroy, and independent copies.
#include "iface/collections.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

// A collectable that keeps count of the live objects of its fixture, so tests see exactly
// which objects a container destroyed or copied.
class Counted : public RWCollectable {
 public:
  // The count goes up through a pointer to the fixture's counter, so the fixture must outlive each
  // object made here, stack probes included.
  Counted(int id, int* live) : m_id(id), m_live(live) { ++*m_live; }
  // A copy shares the counter of its source, so copies made inside a container are counted too:
  // two items plus their copies give 4.
  Counted(const Counted& other) : RWCollectable(other), m_id(other.m_id), m_live(other.m_live) {
    ++*m_live;
  }
  ~Counted() override { --*m_live; }

  int id() const { return m_id; }
  void setId(int id) { m_id = id; }

  RWClassID isA() const override { return 0x100; }
  // Equal ids give equal hashes, which lets a probe with the same id find a stored key. Changing
  // the id of a key already in a table would break that, so the tests call setId only on values
  // and list items.
  unsigned hash() const override { return static_cast<unsigned>(m_id); }
  bool isEqual(const RWCollectable* other) const override {
    // The class is compared before the cast, so an object of another class is never read as a
    // Counted.
    return other && other->isA() == isA() && static_cast<const Counted*>(other)->m_id == m_id;
  }
  // If memory runs out this answers null instead of throwing.
  RWCollectable* copy() const override { return new (std::nothrow) Counted(*this); }

 private:
  int m_id;
  int* m_live;
};

// Null becomes -1, an id no test looks up, so a failed lookup shows as a mismatch rather than a
// crash. The cast is unchecked: pass only Counted objects.
int IdOf(const RWCollectable* item) { return item ? static_cast<const Counted*>(item)->id() : -1; }

class Containers : public testing::Test {
 protected:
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

  RWOrdered borrowed(4);
  borrowed.insert(list[0]);
  borrowed.insert(list[1]);
  borrowed.clear();
  EXPECT_EQ(0u, borrowed.entries());
  EXPECT_EQ(200, live) << "clear leaves the objects alive";

  // The list now has 201 entries for 200 objects, so deleting entry by entry would free list[5]
  // twice.
  list.insert(list[5]);  // the same object held twice
  list.clearAndDestroy();
  EXPECT_EQ(0u, list.entries());
  EXPECT_EQ(0, live) << "clearAndDestroy deletes every object, a repeated one once";
}

TEST_F(Containers, OrderedListDestructorLeavesObjectsToTheirOwner) {
  // The object is made outside the inner scope so that it can still be read after the list is
  // gone.
  Counted* kept = Make(7);
  {
    RWOrdered list(1);
    list.insert(kept);
  }
  EXPECT_EQ(1, live);
  EXPECT_EQ(7, kept->id());
  delete kept;
}

TEST_F(Containers, OrderedListCopiesAreIndependent) {
  RWOrdered original;
  original.insert(Make(1));
  original.insert(Make(2));

  RWOrdered copy(original);
  ASSERT_EQ(2u, copy.entries());
  EXPECT_EQ(4, live) << "a copy holds copies of the objects";
  EXPECT_NE(original[0], copy[0]);
  EXPECT_EQ(2, IdOf(copy[1]));

  RWOrdered assigned;
  // The local pointer is the only way to reach this object once the assignment has dropped it from
  // the list.
  Counted* former = Make(9);
  assigned.insert(former);
  assigned = original;
  EXPECT_EQ(2u, assigned.entries());
  EXPECT_EQ(1, IdOf(assigned[0]));
  // Seven is 2 originals, 2 in the copy, 2 in the assigned list and the former object.
  EXPECT_EQ(7, live) << "assignment drops the former object without destroying it";
  delete former;

  // The id changes before the source is destroyed, so a list that shared the object would show 100
  // instead of 1.
  static_cast<Counted*>(original[0])->setId(100);
  original.clearAndDestroy();
  EXPECT_EQ(1, IdOf(copy[0])) << "changing and destroying the source leaves the copy intact";
  EXPECT_EQ(1, IdOf(assigned[0]));
  copy.clearAndDestroy();
  assigned.clearAndDestroy();
  EXPECT_EQ(0, live);
}

TEST_F(Containers, DictionaryFindsValuesByEqualKeys) {
  RWHashDictionary table;
  CollectableWString* host = new CollectableWString(L"Host");
  CollectableInt64* port = new CollectableInt64(0x1a);
  // A successful insertion answers the stored key itself, while a refusal answers null.
  EXPECT_EQ(host, table.insertKeyAndValue(host, Make(1)));
  EXPECT_EQ(port, table.insertKeyAndValue(port, Make(2)));
  // A null value is accepted, unlike a null item in RWOrdered.
  EXPECT_NE(nullptr, table.insertKeyAndValue(new CollectableWString(L"host"), nullptr))
      << "keys are compared with case";

  CollectableWString otherHost(L"Host");
  CollectableInt64 otherPort(0x1a);
  EXPECT_EQ(1, IdOf(table.findValue(&otherHost))) << "an equal key, not the same object";
  EXPECT_EQ(2, IdOf(table.findValue(&otherPort)));
  CollectableWString portText(L"1a");
  EXPECT_EQ(nullptr, table.findValue(&portText)) << "a string never equals an integer";

  Counted* refused = Make(3);
  EXPECT_EQ(nullptr, table.insertKeyAndValue(&otherHost, refused)) << "an equal key is refused";
  EXPECT_EQ(1, IdOf(table.findValue(host)));
  EXPECT_EQ(3u, table.entries());
  // The table never took this object, so the test still owns it.
  delete refused;

  // A made-up pointer that is only compared, never followed.
  RWCollectable* value = reinterpret_cast<RWCollectable*>(0xdeadbeef);
  CollectableWString missing(L"Port");
  EXPECT_EQ(nullptr, table.findKeyAndValue(&missing, value));
  EXPECT_EQ(reinterpret_cast<RWCollectable*>(0xdeadbeef), value) << "untouched when absent";

  // The answer is the stored key, not the probe, and the value comes back through the second
  // argument. Both now belong to the caller, which deletes them below.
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

TEST_F(Containers, DictionaryCopiesAndAssignmentsAreIndependent) {
  RWHashDictionary original;
  // Values are offset by 1000 so that a key and its value can't be confused. The 40 pairs make 80
  // objects, and the shared one below makes 81.
  for (int id = 0; id < 40; ++id) original.insertKeyAndValue(Make(id), Make(1000 + id));
  Counted* both = Make(77);
  original.insertKeyAndValue(both, both);  // used as a set: the value is the key itself
  ASSERT_EQ(81, live);

  RWHashDictionary copy(original);
  EXPECT_EQ(41u, copy.entries());
  EXPECT_EQ(162, live) << "every key and value copied, a value that is its key once";

  RWHashDictionary assigned;
  Counted* formerKey = Make(5);
  assigned.insertKeyAndValue(formerKey, nullptr);
  assigned = original;
  EXPECT_EQ(41u, assigned.entries()) << "the former entry is dropped";
  // The former key is no longer in the table and serves here only as a probe equal to the copied
  // key 5.
  EXPECT_EQ(1005, IdOf(assigned.findValue(formerKey))) << "key 5 now maps to the copied value";
  delete formerKey;
  // Three tables of 81 objects each make 243.
  EXPECT_EQ(243, live) << "the former key was not destroyed by the assignment";

  // Each probe on the stack adds one to the count until the test ends, hence the 2 expected at the
  // end.
  Counted probe(77, &live);
  RWCollectable* selfValue = nullptr;
  RWCollectable* selfKey = copy.findKeyAndValue(&probe, selfValue);
  EXPECT_EQ(selfKey, selfValue) << "a value that was its own key stays its own key in the copy";
  EXPECT_NE(both, selfKey);

  Counted key3(3, &live);
  // This changes the value 1003, not the key, so the key's hash stays valid.
  static_cast<Counted*>(original.findValue(&key3))->setId(-3);
  original.clearAndDestroy();
  EXPECT_EQ(1003, IdOf(copy.findValue(&key3))) << "changing and destroying the source";
  EXPECT_EQ(1003, IdOf(assigned.findValue(&key3)));
  EXPECT_EQ(0, IdOf(copy.keyAt(0))) << "copies keep the insertion order";
  // Index 40 is the last of 41 entries, the one inserted after keys 0 to 39.
  EXPECT_EQ(77, IdOf(assigned.keyAt(40)));

  copy.clearAndDestroy();
  assigned.clearAndDestroy();
  EXPECT_EQ(2, live) << "only the two probes on the stack are left";
}

}  // namespace
