// NamedObject through a typed container: growth of the sub-object array, look-up by name
// ignoring case, removal by identity, and copies that never share the array.
#include "tree/named_object.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "tests/support/cstring_print.h"

namespace {

// A resource list over resources that the fixture owns: TearDown empties the list, so it never
// destroys them itself.
class ResListTest : public testing::Test {
 protected:
  void TearDown() override { list.RemoveAllObjects(); }

  MyResource* Make(const wchar_t* name) {
    owned.push_back(std::make_unique<MyResource>());
    owned.back()->SetName(name);
    return owned.back().get();
  }

  // Exposes the base's RemoveAllObjects, which the resource list reaches only through reloading.
  struct OpenList : MyResList {
    using NamedObject::RemoveAllObjects;
  };
  OpenList list;
  std::vector<std::unique_ptr<MyResource>> owned;
};

TEST_F(ResListTest, NewContainerIsEmpty) {
  EXPECT_EQ(0, list.GetNumResources());
  EXPECT_EQ(nullptr, list.m_objects);
  EXPECT_EQ(0, list.m_numFree);
  EXPECT_EQ(nullptr, list.GetResource(0));
  EXPECT_EQ(nullptr, list.GetResource(-1));
  CString name(L"anything");
  EXPECT_EQ(nullptr, list.FindResourceW(&name));
  EXPECT_EQ(nullptr, list.FindResourceW(nullptr));
}

TEST_F(ResListTest, GrowsByFiveSlotsAndKeepsInsertionOrder) {
  std::vector<MyResource*> added;
  // Expected (count, free) after each Add: 5 slots at the first, 10 at the sixth.
  const int kFree[] = {4, 3, 2, 1, 0, 4};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    added.push_back(Make(L"r"));
    EXPECT_EQ(1, list.AddResource(added.back()));
    EXPECT_EQ(k + 1, list.m_numObjects);
    EXPECT_EQ(kFree[k], list.m_numFree);
  }
  for (int k = 0; k < 6; ++k) EXPECT_EQ(added[k], list.GetResource(k)) << "index " << k;
  EXPECT_EQ(nullptr, list.GetResource(6));
}

TEST_F(ResListTest, GetByIndexAtTheEnds) {
  MyResource* a = Make(L"a");
  MyResource* b = Make(L"b");
  MyResource* c = Make(L"c");
  list.AddResource(a);
  list.AddResource(b);
  list.AddResource(c);
  EXPECT_EQ(c, list.GetResource(2));
  EXPECT_EQ(nullptr, list.GetResource(3));
  EXPECT_EQ(nullptr, list.GetResource(-1));
}

TEST_F(ResListTest, FindIgnoresCaseAndAnswersTheFirstMatch) {
  MyResource* first = Make(L"Node1");
  MyResource* second = Make(L"NODE1");
  MyResource* other = Make(L"Node2");
  list.AddResource(other);
  list.AddResource(first);
  list.AddResource(second);
  struct Row {
    const char* what;
    const wchar_t* search;
    MyResource* expected;
  } rows[] = {
      {"NODE1", L"NODE1", first},   // upper case finds the one added first
      {"node1", L"node1", first},   // lower case too
      {"Node1", L"Node1", first},   // the exact spelling
      {"node2", L"node2", other},   // a name held once
      {"Node", L"Node", nullptr},   // a prefix is no match
      {"empty", L"", nullptr},      // nor is the empty name
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CString search(row.search);
    EXPECT_EQ(row.expected, list.FindResourceW(&search));
  }
}

// Find answers exactly what the C runtime's case-insensitive comparison says, for ASCII and for
// the letters whose case the runtime's own tables decide: random names over an alphabet of
// both, each searched under a random change of case, must find the first name that _wcsicmp
// calls equal.
TEST_F(ResListTest, FindAgreesWithTheRuntimeComparisonOnRandomNames) {
  const wchar_t kAlphabet[] = {L'a', L'B', L'z', L'Z', L'0', L' ', L'@', L'[', L'`', L'{',
                               0x00C4 /* A umlaut */, 0x00E4 /* a umlaut */,
                               0x00DF /* sharp s */, 0x212A /* Kelvin sign */, L'k', L'K',
                               0x0130 /* I with dot */, 0x0131 /* dotless i */, L'i', L'I',
                               0x03A3 /* capital sigma */, 0x03C3, 0x03C2 /* final sigma */};
  const size_t kLetters = sizeof kAlphabet / sizeof kAlphabet[0];
  const unsigned seed = 4711;
  std::mt19937 random(seed);
  auto randomName = [&] {
    std::wstring name;
    const size_t length = random() % 4;
    for (size_t k = 0; k < length; ++k) name += kAlphabet[random() % kLetters];
    return name;
  };
  for (int round = 0; round < 200; ++round) {
    list.RemoveAllObjects();
    std::vector<std::wstring> names;
    for (int k = 0; k < 12; ++k) {
      names.push_back(randomName());
      list.AddResource(Make(names.back().c_str()));
    }
    for (int probe = 0; probe < 12; ++probe) {
      std::wstring wanted = random() % 2 ? names[random() % names.size()] : randomName();
      for (wchar_t& c : wanted) {
        if (random() % 2) c = static_cast<wchar_t>(random() % 2 ? towupper(c) : towlower(c));
      }
      MyResource* expected = nullptr;
      for (int k = 0; k < list.GetNumResources() && !expected; ++k) {
        if (_wcsicmp(names[k].c_str(), wanted.c_str()) == 0) expected = list.GetResource(k);
      }
      CString search(wanted.c_str());
      ASSERT_EQ(expected, list.FindResourceW(&search))
          << "seed " << seed << " round " << round << " probe " << probe;
    }
  }
}

TEST_F(ResListTest, RemoveByIdentityKeepsOrder) {
  MyResource* a = Make(L"a");
  MyResource* b = Make(L"b");
  MyResource* c = Make(L"c");
  MyResource* twin = Make(L"b");  // same name as b, another object
  list.AddResource(a);
  list.AddResource(b);
  list.AddResource(c);

  EXPECT_EQ(nullptr, list.RemoveResource(twin)) << "a name match is no identity";
  EXPECT_EQ(3, list.GetNumResources());

  EXPECT_EQ(b, list.RemoveResource(b));
  ASSERT_EQ(2, list.GetNumResources());
  EXPECT_EQ(a, list.GetResource(0));
  EXPECT_EQ(c, list.GetResource(1));
  EXPECT_EQ(2, list.m_numFree) << "a vacated slot is not counted as free";
  EXPECT_EQ(L"b", b->GetName()) << "the removed object is not destroyed";
}

TEST_F(ResListTest, SamePointerTwiceIsCountedTwiceAndRemovedOnceAtATime) {
  MyResource* a = Make(L"a");
  MyResource* b = Make(L"b");
  EXPECT_EQ(1, list.AddResource(a));
  EXPECT_EQ(1, list.AddResource(b));
  EXPECT_EQ(1, list.AddResource(a));
  EXPECT_EQ(3, list.GetNumResources());
  EXPECT_EQ(a, list.RemoveResource(a));
  ASSERT_EQ(2, list.GetNumResources());
  EXPECT_EQ(b, list.GetResource(0));
  EXPECT_EQ(a, list.GetResource(1));
}

TEST_F(ResListTest, NullIsRefused) {
  EXPECT_EQ(0, list.AddResource(nullptr));
  EXPECT_EQ(0, list.GetNumResources());
  EXPECT_EQ(nullptr, list.m_objects) << "refusing null allocates nothing";
}

TEST_F(ResListTest, RemoveAllForgetsWithoutDestroyingAndStartsAfresh) {
  MyResource* a = Make(L"a");
  MyResource* b = Make(L"b");
  list.AddResource(a);
  list.AddResource(b);
  list.RemoveAllObjects();
  EXPECT_EQ(0, list.GetNumResources());
  EXPECT_EQ(nullptr, list.m_objects);
  EXPECT_EQ(0, list.m_numFree);
  EXPECT_EQ(L"a", a->GetName()) << "former sub-objects stay usable";
  EXPECT_EQ(1, list.AddResource(b));
  EXPECT_EQ(4, list.m_numFree) << "a fresh array of 5 slots";
  EXPECT_EQ(b, list.GetResource(0));
}

TEST(NamedObjectCopy, CopiesTheNameAndNeverTheArray) {
  MyResource held;
  NamedObject source;
  source.SetName(L"source");
  struct Open : NamedObject {
    using NamedObject::AddSubObject;
    using NamedObject::GetNumSubObjects;
  };
  Open withObjects;
  withObjects.SetName(L"with");
  ASSERT_EQ(1, withObjects.AddSubObject(&held));

  Open copied(withObjects);
  EXPECT_EQ(L"with", copied.GetName());
  EXPECT_EQ(0, copied.GetNumSubObjects());
  EXPECT_EQ(nullptr, copied.m_objects);

  Open target;
  ASSERT_EQ(1, target.AddSubObject(&held));
  NamedObject** targetArray = target.m_objects;
  static_cast<NamedObject&>(target) = withObjects;
  EXPECT_EQ(L"with", target.GetName());
  EXPECT_EQ(targetArray, target.m_objects) << "the target keeps its own array";
  EXPECT_EQ(1, target.GetNumSubObjects());
  // Both arrays are released by their own destructors; a shared one would be freed twice.
}

}  // namespace
