// A node's attribute labels, read from the default node of a store in a scratch folder.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "iface/services.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scratch_key.h"
#include "tree/my_node.h"

namespace {

class NodeAttributesTest : public testing::Test {
 protected:
  // Points the store at the scratch folder and names the node N1, which is why WriteRes writes
  // N1.res. Both values must be set before ReloadKVXPath, and a test must write its file before it
  // constructs a MyNode, because construction already loads.
  void SetUp() override {
    ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(SV_PATHS_KEY, L"NetworkPath", m_folder.Path()));
    ASSERT_EQ(ERROR_SUCCESS, ScratchKey::SetText(SV_PATHS_KEY, L"NodeName", L"N1"));
    ReloadKVXPath();
  }
  // The reload after the delete keeps the scratch folder's path from staying in force once this
  // test is over.
  void TearDown() override {
    ScratchKey::Delete(L"Software\\Tavex");
    ReloadKVXPath();
  }
  // A failed ASSERT leaves just this helper: the test is marked as failed but carries on.
  void WriteRes(const std::string& text) { ASSERT_TRUE(m_folder.Write(L"N1.res", text)); }

  // Every entry of the node's table, in filing order: key and label.
  static std::vector<std::pair<std::wstring, std::wstring>> Entries(MyNode& node,
                                                                    std::set<void*>* labels) {
    std::vector<std::pair<std::wstring, std::wstring>> out;
    // A null cursor starts the walk, and GetNext moves it on until it returns zero.
    void* cursor = nullptr;
    CString key;
    void* value = nullptr;
    while (node.m_attrLabels.GetNext(cursor, key, value)) {
      // The table holds untyped pointers to CString labels that belong to the node. The texts are
      // copied out, so the returned list stays usable after the node is gone.
      out.emplace_back(static_cast<const wchar_t*>(key),
                       static_cast<const wchar_t*>(*static_cast<CString*>(value)));
      // Collects addresses rather than texts, so two equal labels in separate strings count as
      // two.
      if (labels) labels->insert(value);
    }
    return out;
  }

  ScratchKey m_key{L"Software\\Tavex"};
  ScratchFolder m_folder;
};

TEST_F(NodeAttributesTest, LookUpsCompareTheHexTextExactly) {
  WriteRes(R"({"format": 1, "plugins": [{"name": "P",
               "attributes": [{"id": 26, "label": "Twenty-six"}]}]})");
  MyNode node;  // loads at construction, with an empty name: the default node
  struct Row {
    const wchar_t* id;
    bool found;
  };
  // The id 26 is filed as 1a, because 26 = 1 * 16 + 10. The other rows are spellings that a
  // parsing or case-blind look-up would accept.
  const Row rows[] = {
      {L"1a", true},    // 26 as "%I64x"
      {L"0x1a", false}, // prefixed
      {L"26", false},   // decimal
      {L"1A", false},   // upper case
      {L"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "id length " << wcslen(row.id));
    // A preset text tells "left alone" apart from "emptied" when the look-up fails.
    CString label(L"sentinel");
    int result = node.GetAttrLabel(row.id, &label);
    if (row.found) {
      EXPECT_NE(0, result);
      EXPECT_STREQ(L"Twenty-six", static_cast<const wchar_t*>(label));
    } else {
      EXPECT_EQ(0, result);
      EXPECT_STREQ(L"sentinel", static_cast<const wchar_t*>(label)) << "left untouched";
    }
  }
}

// The file lists the cores first, yet their entry comes last. The repeated id 10 keeps both its
// entries, and -1 is written as an unsigned 64-bit number, hence sixteen f digits.
TEST_F(NodeAttributesTest, PlugInsComeFirstThenCoresEachInDescriptionOrder) {
  WriteRes(R"({"format": 1,
    "cores": [{"name": "K", "attributes": [{"id": -1, "label": "All"}]}],
    "plugins": [{"name": "P", "attributes": [{"id": 10, "label": "Ten"}, {"id": 255, "label": "Max"}]},
                {"name": "Q", "attributes": [{"id": 10, "label": "Ten again"}]}]})");
  MyNode node;
  EXPECT_EQ((std::vector<std::pair<std::wstring, std::wstring>>{{L"a", L"Ten"},
                                                                {L"ff", L"Max"},
                                                                {L"a", L"Ten again"},
                                                                {L"ffffffffffffffff", L"All"}}),
            Entries(node, nullptr));
}

TEST_F(NodeAttributesTest, NothingToLoadGivesAnEmptyTable) {
  struct Row {
    const char* what;
    const char* res;  // null: no file
  };
  const Row rows[] = {
      {"no plug-ins and no cores", R"({"format": 1})"},
      {"no store file", nullptr},
      {"a damaged store file", "{\"format\": 1, \"plugins\": [{\"attributes\": 1}]}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Removes the previous row's file; otherwise the row without a file would read that one.
    DeleteFileW(m_folder.File(L"N1.res").c_str());
    if (row.res) {
      WriteRes(row.res);
    }
    // In the damaged file "attributes" is a number instead of a list; construction must still
    // succeed and leave the table empty.
    MyNode node;
    EXPECT_TRUE(Entries(node, nullptr).empty());
    CString label(L"sentinel");
    EXPECT_EQ(0, node.GetAttrLabel(L"1a", &label));
    EXPECT_STREQ(L"sentinel", static_cast<const wchar_t*>(label));
  }
}

TEST_F(NodeAttributesTest, TwoLoadsGiveTwoEntriesEachWithItsOwnLabel) {
  WriteRes(R"({"format": 1, "plugins": [{"name": "P",
               "attributes": [{"id": 26, "label": "Twenty-six"}]}]})");
  // Held by pointer so that the test can destroy the node at a chosen point. The constructor loads
  // once and LoadAttrs adds to the table without clearing it, which makes two entries.
  auto node = std::make_unique<MyNode>();
  node->LoadAttrs();
  std::set<void*> labels;
  auto entries = Entries(*node, &labels);
  ASSERT_EQ(2u, entries.size());
  // Compares key and text; the set below compares the addresses.
  EXPECT_EQ(entries[0], entries[1]);
  EXPECT_EQ(2u, labels.size()) << "each addition has a label string of its own";
  // From here on the pointers in the set dangle and must not be followed.
  node.reset();  // destroys both strings, each once
}

TEST_F(NodeAttributesTest, ANamedNodeLoadsItsOwnFile) {
  WriteRes(R"({"format": 1, "plugins": [{"name": "P", "attributes": [{"id": 1, "label": "Default"}]}]})");
  ASSERT_TRUE(m_folder.Write(
      L"EAST.res",
      R"({"format": 1, "plugins": [{"name": "P", "attributes": [{"id": 2, "label": "East"}]}]})"));
  // Construction reads N1.res and files id 1. SetName has to come before LoadAttrs, which then
  // reads EAST.res and adds id 2, so both ids can be found afterwards.
  MyNode node;
  node.SetName(L"EAST");
  node.LoadAttrs();
  CString label;
  EXPECT_NE(0, node.GetAttrLabel(L"1", &label));
  EXPECT_STREQ(L"Default", static_cast<const wchar_t*>(label));
  EXPECT_NE(0, node.GetAttrLabel(L"2", &label));
  EXPECT_STREQ(L"East", static_cast<const wchar_t*>(label));
}

}  // namespace
