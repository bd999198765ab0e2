// hashTable: text and numeric keys, walks, duplicates, assignment and clearing.
#include "iface/plugin_support.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Values are addresses of these slots; the table must hand them back and never touch them.
struct Slot {
  int marker;
};

void* const kUntouched = reinterpret_cast<void*>(0xdeadbeef);

// Every (key text, value) that GetNext hands out, in walk order.
std::vector<std::pair<std::wstring, void*>> Walk(const hashTable& table) {
  std::vector<std::pair<std::wstring, void*>> entries;
  void* cursor = nullptr;
  CString key;
  void* value = nullptr;
  while (table.GetNext(cursor, key, value)) {
    entries.emplace_back(static_cast<const wchar_t*>(key), value);
    if (entries.size() > 1000) break;  // a walk that never ends
  }
  return entries;
}

// Every value that FindNext hands out until it answers 0.
std::vector<void*> OwnersWalk(hashTable& table) {
  std::vector<void*> values;
  void* value = kUntouched;
  while (table.FindNext(value)) {
    values.push_back(value);
    value = kUntouched;
    if (values.size() > 1000) break;
  }
  EXPECT_EQ(kUntouched, value) << "the final 0 leaves the value untouched";
  return values;
}

TEST(hashTable, NumericKeysAreFoundAgainAfterRefilingUnderTheirText) {
  struct Row {
    unsigned long key;
    const wchar_t* text;  // what GetNext hands out for it
  };
  const Row rows[] = {
      {(0ul << 16) | 256, L"256"},        // the daily day
      {(3ul << 16) | 16, L"196624"},      // a weekly day
      {(31ul << 16) | 12, L"2031628"},    // 31 December
      {0, L"0"},                          // zero is one digit
      {0xFFFFFFFFul, L"4294967295"},      // the largest key
  };
  Slot slots[5] = {};
  hashTable days;
  for (int i = 0; i < 5; ++i) ASSERT_EQ(1, days.Add(&slots[i], rows[i].key));

  // The way a schedule copies its days: walk one table, file each value under the key text.
  hashTable copy;
  auto entries = Walk(days);
  ASSERT_EQ(5u, entries.size());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].key);
    EXPECT_EQ(std::wstring(rows[i].text), entries[i].first) << "keys come in filing order";
    EXPECT_EQ(&slots[i], entries[i].second);
    copy.Add(entries[i].second, entries[i].first.c_str());
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].key);
    void* value = kUntouched;
    EXPECT_EQ(1, copy.Find(rows[i].key, value)) << "found by number under its text";
    EXPECT_EQ(&slots[i], value);
    value = kUntouched;
    EXPECT_EQ(1, days.Find(rows[i].text, value)) << "and the other way round";
    EXPECT_EQ(&slots[i], value);
  }

  void* value = kUntouched;
  copy.Add(&slots[0], L"07");
  EXPECT_EQ(0, copy.Find(7ul, value)) << "a text with a leading zero is another key";
  EXPECT_EQ(0, copy.Find(257ul, value));
  EXPECT_EQ(0, copy.Find(L"Host", value));
  EXPECT_EQ(kUntouched, value) << "a failed Find leaves the value untouched";
}

// Text keys and the largest number side by side: a text entry is found by its text alone, and
// the largest number is a key like any other, also in a copy of the table.
TEST(hashTable, TheLargestNumberAndTextKeysStayApart) {
  Slot text = {}, number = {};
  hashTable mixed;
  ASSERT_EQ(1, mixed.Add(&text, L"Host"));
  void* value = kUntouched;
  EXPECT_EQ(0, mixed.Find(0xFFFFFFFFul, value)) << "a text is no number";
  EXPECT_EQ(kUntouched, value);
  ASSERT_EQ(1, mixed.Add(&number, 0xFFFFFFFFul));
  hashTable copy;
  copy = mixed;
  for (const hashTable* table : {&mixed, &copy}) {
    SCOPED_TRACE(table == &mixed ? "the table" : "its copy");
    value = kUntouched;
    EXPECT_EQ(1, table->Find(0xFFFFFFFFul, value));
    EXPECT_EQ(&number, value);
    value = kUntouched;
    EXPECT_EQ(1, table->Find(L"4294967295", value));
    EXPECT_EQ(&number, value);
    value = kUntouched;
    EXPECT_EQ(1, table->Find(L"Host", value));
    EXPECT_EQ(&text, value);
    const auto entries = Walk(*table);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(L"Host", entries[0].first);
    EXPECT_EQ(L"4294967295", entries[1].first);
  }
}

TEST(hashTable, TextKeysAreExactAndMayBeFiledTwice) {
  Slot first = {}, second = {}, other = {};
  hashTable table;
  table.Add(&first, L"Host");
  table.Add(&other, L"host");
  table.Add(&second, L"Host");
  EXPECT_EQ(0, table.Add(&other, nullptr)) << "a null key is refused";

  void* value = kUntouched;
  EXPECT_EQ(1, table.Find(L"Host", value));
  EXPECT_EQ(&first, value) << "a twice-filed key answers the entry filed first";
  EXPECT_EQ(1, table.Find(L"host", value));
  EXPECT_EQ(&other, value) << "keys are compared with case";
  value = kUntouched;
  EXPECT_EQ(0, table.Find(L"Hos", value));
  EXPECT_EQ(0, table.Find(static_cast<const wchar_t*>(nullptr), value));
  EXPECT_EQ(kUntouched, value);

  auto entries = Walk(table);
  ASSERT_EQ(3u, entries.size()) << "both filings of Host are kept";
  EXPECT_EQ(L"Host", entries[2].first);
  EXPECT_EQ(&second, entries[2].second);

  // The end of a walk leaves the cursor's outputs untouched and stays at the end.
  void* cursor = nullptr;
  CString key(L"sentinel");
  for (int i = 0; i < 3; ++i) table.GetNext(cursor, key, value);
  key = L"sentinel";
  value = kUntouched;
  EXPECT_EQ(0, table.GetNext(cursor, key, value));
  EXPECT_EQ(0, table.GetNext(cursor, key, value));
  EXPECT_STREQ(L"sentinel", key);
  EXPECT_EQ(kUntouched, value);
}

TEST(hashTable, OwnersWalkHandsOutEveryValueOnceAndStartsOver) {
  std::vector<Slot> slots(100);
  hashTable table;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i % 2) {
      table.Add(&slots[i], static_cast<unsigned long>(i));
    } else {
      table.Add(&slots[i], std::to_wstring(i).c_str());
    }
  }
  table.Add(&slots[0], L"again");  // one value filed under two keys is handed out twice

  std::map<void*, int> seen;
  for (void* value : OwnersWalk(table)) ++seen[value];
  ASSERT_EQ(100u, seen.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i == 0 ? 2 : 1, seen[&slots[i]]) << "once per entry";
  }

  void* value = nullptr;
  ASSERT_EQ(1, table.FindNext(value));
  EXPECT_EQ(&slots[0], value) << "after its 0 the walk starts over";
  ASSERT_EQ(1, table.Find(99ul, value));
  EXPECT_EQ(100u, OwnersWalk(table).size()) << "a Find does not move the walk: 101 - 1 left";
  hashTable empty;
  EXPECT_EQ(0u, OwnersWalk(empty).size());
}

TEST(hashTable, AssignmentCopiesEveryEntryAndDropsTheFormerOnes) {
  Slot a = {}, b = {}, old = {};
  hashTable source;
  source.Add(&a, L"a");
  source.Add(&b, 42ul);
  source.Add(nullptr, L"a");  // keys as a set: null values are entries too

  hashTable target(7);
  target.Add(&old, L"old");
  target.Add(&old, L"a");
  void* value = nullptr;
  target.FindNext(value);  // a walk in progress
  target = source;

  auto entries = Walk(target);
  ASSERT_EQ(3u, entries.size()) << "every entry of the source and none of the former ones";
  EXPECT_EQ(L"a", entries[0].first);
  EXPECT_EQ(&a, entries[0].second);
  EXPECT_EQ(L"42", entries[1].first);
  EXPECT_EQ(nullptr, entries[2].second);
  value = kUntouched;
  EXPECT_EQ(0, target.Find(L"old", value));
  EXPECT_EQ(1, target.Find(L"a", value));
  EXPECT_EQ(&a, value) << "the former entry under the same key is gone";
  EXPECT_EQ(1, target.FindNext(value));
  EXPECT_EQ(&a, value) << "the owners' walk starts over on the new entries";

  target.Add(&old, L"new");
  EXPECT_EQ(0, source.Find(L"new", value)) << "the copy has entries of its own";
  target = target;
  EXPECT_EQ(4u, Walk(target).size()) << "assigning a table to itself keeps it";

  hashTable copied(source);
  EXPECT_EQ(3u, Walk(copied).size());
  EXPECT_EQ(1, copied.Find(42ul, value));
  EXPECT_EQ(&b, value);
}

TEST(hashTable, ClearEmptiesTheTableAndLeavesTheValuesAlone) {
  Slot slots[3] = {{11}, {22}, {33}};
  {
    hashTable table(1);  // one bucket: every key in one chain
    for (int i = 0; i < 3; ++i) table.Add(&slots[i], static_cast<unsigned long>(i));
    table.Clear();
    void* value = kUntouched;
    EXPECT_EQ(0, table.Find(0ul, value));
    EXPECT_EQ(0u, Walk(table).size());
    EXPECT_EQ(0u, OwnersWalk(table).size());

    table.Add(&slots[2], L"reused");
    EXPECT_EQ(1, table.Find(L"reused", value)) << "a cleared table takes new entries";
    EXPECT_EQ(&slots[2], value);
  }
  EXPECT_EQ(11, slots[0].marker) << "neither Clear nor the destructor touch the values";
  EXPECT_EQ(22, slots[1].marker);
  EXPECT_EQ(33, slots[2].marker);
}

}  // namespace

TEST(hashTable, ManyEntriesKeepEveryRuleWhileTheBucketsGrow) {
  // 600 keys in a table of 31 buckets make it grow several times; every rule must hold after.
  constexpr unsigned long kKeys = 600;
  std::vector<Slot> slots(kKeys), refiled(kKeys);
  hashTable table;
  for (unsigned long key = 0; key < kKeys; ++key) ASSERT_EQ(1, table.Add(&slots[key], key));
  for (unsigned long key = 0; key < kKeys; key += 7) table.Add(&refiled[key], key);

  for (unsigned long key = 0; key < kKeys; ++key) {
    void* value = kUntouched;
    ASSERT_EQ(1, table.Find(key, value)) << key;
    EXPECT_EQ(&slots[key], value) << "the entry filed first answers, key " << key;
  }
  auto entries = Walk(table);
  ASSERT_EQ(kKeys + (kKeys + 6) / 7, entries.size());
  EXPECT_EQ(L"599", entries[kKeys - 1].first) << "the walk goes in filing order";
  EXPECT_EQ(&refiled[7], entries[kKeys + 1].second);

  hashTable copy;
  copy = table;
  void* value = kUntouched;
  EXPECT_EQ(1, copy.Find(L"598", value));
  EXPECT_EQ(&slots[598], value) << "a copy finds what the grown table holds";
  EXPECT_EQ(entries.size(), Walk(copy).size());
}

// The table's rules kept as plainly as they can be said: entries in filing order, a numeric key
// filed as its decimal text, a look-up answering the first entry of exactly that text.
class TableModel {
 public:
  void Add(void* value, const std::wstring& key) { m_entries.emplace_back(key, value); }
  void* Find(const std::wstring& key) const {
    for (const auto& entry : m_entries) {
      if (entry.first == key) return entry.second;
    }
    return kUntouched;
  }
  const std::vector<std::pair<std::wstring, void*>>& Entries() const { return m_entries; }

 private:
  std::vector<std::pair<std::wstring, void*>> m_entries;
};

// A key of the kinds whose sameness is easy to get wrong: small numbers, as numbers or as text,
// texts of numbers with a leading zero or a sign, the largest key and texts just past it,
// words, digits inside words and the empty text.
struct RandomKey {
  bool numeric;
  unsigned long number;
  std::wstring text;  // what the key is filed under
};

RandomKey NextKey(std::mt19937& random) {
  const unsigned long small = random() % 40;
  switch (random() % 8) {
    case 0:
    case 1:
      return {true, small, std::to_wstring(small)};
    case 2:
      return {false, 0, std::to_wstring(small)};
    case 3:
      return {false, 0, L"0" + std::to_wstring(small)};
    case 4: {
      static const wchar_t* const kEdges[] = {L"4294967295", L"4294967296", L"42949672950",
                                              L"+7", L"-7", L"", L"7 ", L"x7"};
      return {false, 0, kEdges[random() % 8]};
    }
    case 5:
      return {true, 0xFFFFFFFFul - small, std::to_wstring(0xFFFFFFFFul - small)};
    default:
      return {false, 0, L"key" + std::to_wstring(small)};
  }
}

// Random sequences of Add and Find under both kinds of key, with copies and clears between,
// must answer as the model does, and walk in its order.
TEST(hashTable, MatchesThePlainModelOnRandomSequences) {
  const unsigned seed = 1789;
  std::mt19937 random(seed);
  std::vector<Slot> slots(64);
  for (int sequence = 0; sequence < 300; ++sequence) {
    hashTable table(1 + static_cast<int>(random() % 40));
    TableModel model;
    const int steps = static_cast<int>(random() % 200);
    for (int step = 0; step < steps; ++step) {
      const RandomKey key = NextKey(random);
      std::ostringstream trace;
      trace << "seed " << seed << " sequence " << sequence << " step " << step << " key "
            << (key.numeric ? "number " : "text ") << std::string(key.text.begin(), key.text.end());
      SCOPED_TRACE(trace.str());
      const unsigned action = random() % 10;
      if (action < 4) {
        void* value = &slots[random() % slots.size()];
        ASSERT_EQ(1, key.numeric ? table.Add(value, key.number) : table.Add(value, key.text.c_str()));
        model.Add(value, key.text);
      } else if (action < 9) {
        void* value = kUntouched;
        const int found = key.numeric ? table.Find(key.number, value) : table.Find(key.text.c_str(), value);
        ASSERT_EQ(model.Find(key.text), value);
        ASSERT_EQ(value != kUntouched ? 1 : 0, found);
      } else if (random() % 2) {
        hashTable copy(1 + static_cast<int>(random() % 40));
        copy.Add(&slots[0], L"dropped by the assignment");
        copy = table;
        table.Clear();
        table = copy;
      } else {
        table.Clear();
        model = TableModel();
      }
    }
    ASSERT_EQ(model.Entries(), Walk(table)) << "seed " << seed << " sequence " << sequence;
  }
}
