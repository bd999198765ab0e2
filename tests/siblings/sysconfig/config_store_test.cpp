// The configuration store over the real registry of the prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "iface/config_store.h"
#include "tests/support/scratch_key.h"
#include "tests/support/store_text.h"

using storetest::Text;

namespace {

// No trailing backslash here, so the tests append L"\\CFG" and the like themselves. Registry key
// names ignore case, so this path lies under the fixture's L"Software\\Tavex".
const std::wstring kRun = L"SOFTWARE\\Tavex\\KVX\\Run";

// Exposes the open table's handle, which the store keeps protected.
class OpenConfig : public Config {
 public:
  OpenConfig() : Config(CONFIG_RUNTIME_STORE) {}
  HKEY Record() const { return GetRecordHandle(); }
};

class ConfigStoreTest : public testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each one starts with its own ScratchKey.
  ScratchKey m_key{L"Software\\Tavex"};
};

TEST_F(ConfigStoreTest, TheRunPathHasNoTrailingBackslash) {
  Config config(10);
  EXPECT_EQ(kRun, Text(config.GetRunPath()));
}

TEST_F(ConfigStoreTest, TablesAndTextFieldsLandInTheRegistry) {
  {
    // The scope destroys the writing Config before the registry is read directly and through a
    // second Config.
    OpenConfig config;
    EXPECT_EQ(nullptr, config.Record()) << "no table is open yet";
    EXPECT_EQ(SC_OK, config.Insert(L"CFG", 0xFFFFFFFF));
    EXPECT_EQ(SC_OK, config.Open(L"CFG", 0xFFFFFFFF));
    EXPECT_NE(nullptr, config.Record());
    // Insert works inside the open table, so Libs becomes CFG\Libs, while Open takes the whole
    // path from the base even when CFG is already open.
    EXPECT_EQ(SC_OK, config.Insert(L"Libs", 0xFFFFFFFF));
    EXPECT_EQ(SC_OK, config.Insert(L"Settings", 0xFFFFFFFF));
    EXPECT_EQ(SC_OK, config.Open(L"CFG\\Libs", 0xFFFFFFFF));
    EXPECT_EQ(SC_OK, config.InsertField(L"General", L"Varnel", 1));
    EXPECT_NE(nullptr, config.GetBaseTable());
  }
  std::wstring value;
  ASSERT_TRUE(ScratchKey::GetText(kRun + L"\\CFG\\Libs", L"General", value));
  EXPECT_EQ(L"Varnel", value);
  EXPECT_TRUE(ScratchKey::Exists(kRun + L"\\CFG\\Settings"));

  Config reader(10);
  ASSERT_EQ(SC_OK, reader.Open(L"CFG\\Libs", 0xFFFFFFFF));
  RWWString read(L"untouched");
  EXPECT_EQ(SC_OK, reader.GetField(L"General", read));
  EXPECT_EQ(L"Varnel", Text(read));
  // Set again because the successful read replaced it; a failed lookup that wrote to its output
  // would show.
  read = L"untouched";
  EXPECT_EQ(SC_ERR_NOT_FOUND, reader.GetField(L"Missing", read));
  EXPECT_EQ(L"untouched", Text(read));
}

TEST_F(ConfigStoreTest, DroppingTheOpenTableRemovesEverythingInside) {
  Config config(10);
  config.Insert(L"CFG", 0xFFFFFFFF);
  config.Open(L"CFG", 0xFFFFFFFF);
  config.Insert(L"Libs", 0xFFFFFFFF);
  config.Open(L"CFG\\Libs", 0xFFFFFFFF);
  config.InsertField(L"Locale", L"Varnel", 1);
  // Opening CFG again moves the open table up from CFG\Libs, so the drop with a null name takes
  // CFG together with Libs and its field.
  config.Open(L"CFG", 0xFFFFFFFF);
  EXPECT_EQ(SC_OK, config.DropTable(nullptr));
  EXPECT_FALSE(ScratchKey::Exists(kRun + L"\\CFG"));
  EXPECT_TRUE(ScratchKey::Exists(kRun)) << "the base stays";
  EXPECT_EQ(SC_ERR_NOT_FOUND, config.DropTable(nullptr)) << "no table is open any more";
}

TEST_F(ConfigStoreTest, RefusalsLeaveTheStoreAsItWas) {
  OpenConfig config;
  config.Insert(L"CFG", 0xFFFFFFFF);
  ASSERT_EQ(SC_OK, config.Open(L"CFG", 0xFFFFFFFF));
  // Kept to compare after the failed Open, which must neither close nor replace the open table.
  HKEY open = config.Record();
  EXPECT_EQ(SC_ERR_NOT_FOUND, config.Open(L"Nowhere", 0xFFFFFFFF));
  EXPECT_EQ(open, config.Record()) << "the former table stays open";
  EXPECT_EQ(SC_ERR_ARG, config.InsertField(L"Number", L"5", 2)) << "only text fields";
  EXPECT_EQ(SC_ERR_ARG, config.Insert(L"", 0xFFFFFFFF));
  std::wstring value;
  // The error code alone would not show that no value was written before the refusal.
  EXPECT_FALSE(ScratchKey::GetText(kRun + L"\\CFG", L"Number", value));

  // With 11 there is no base table, so the same Insert that succeeds on the other store is
  // refused.
  Config other(11);
  EXPECT_EQ(nullptr, other.GetBaseTable());
  EXPECT_EQ(SC_ERR_ARG, other.Insert(L"CFG", 0xFFFFFFFF));
}

}  // namespace
