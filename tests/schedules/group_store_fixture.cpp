// The installation of the group-writing tests.
#include "tests/schedules/group_store_fixture.h"

#include "tests/support/store_text.h"

namespace {

// Resource R0 names a type "modem" that no plug-in defines (only "Modem"); P1 is a Printer,
// M1 a Modem. Printer defines Host and an Empty property without values; Modem defines Host,
// Empty with a value, and Speed.
const char kPlugins[] = R"([{"name": "Print", "resourceTypes": [
  {"key": "Printer", "properties": [{"key": "Host", "values": ["alpha", "beta"]},
                                    {"key": "Empty", "values": []}]},
  {"key": "Modem", "properties": [{"key": "Host", "values": ["modem-host"]},
                                  {"key": "Empty", "values": ["later"]},
                                  {"key": "Speed", "values": ["9600"]}]}],
  "resources": [{"key": "R0", "type": "modem"}, {"key": "P1", "type": "Printer"},
                {"key": "M1", "type": "Modem"}]}])";

}  // namespace

void GroupStoreTest::SetUp() {
  ASSERT_TRUE(m_node.WriteRes(kPlugins));
  const std::string groups =
      R"({"format": 1, "groups": [
        {"name": "A", "desc": "first", "type": 1, "attributes": [1], "sets": [
          {"name": "S", "schedules": [{"name": "S", "view": {"type": 1, "dayMaps": [")" +
      storetest::DayMapHex(0, 11) + R"("]}}], "resources": ["r1"]}]},
        {"name": "Other", "type": 5, "attributes": [7, 8], "sets": [
          {"name": "W", "schedules": [{"name": "W", "view": {"type": 2, "dayMaps": )" +
      storetest::ClearMaps(7) + R"(}}], "resources": ["r2", "r3"]}]}]})";
  ASSERT_TRUE(WriteGrp(groups));
}

std::wstring GroupStoreTest::GrpName() const {
  return std::wstring(InstalledNode::kNode) + L".grp";
}

bool GroupStoreTest::WriteGrp(const std::string& json) const {
  return m_node.Folder().Write(GrpName(), json);
}

std::string GroupStoreTest::GrpBytes() const {
  std::string bytes;
  m_node.Folder().Read(GrpName(), bytes);
  return bytes;
}

std::unique_ptr<ScSystem> GroupStoreTest::LoadedSystem() const {
  auto system = std::make_unique<ScSystem>();
  EXPECT_EQ(SC_OK, system->Load(-1, -1, -1, 0, nullptr, nullptr));
  return system;
}

void GroupStoreTest::LoadedA(MyResGroup& group) {
  group.SetName(L"A");
  group.SetOrigName(L"A");
  group.m_groupType = 1;
  CString description(L"first");
  group.SetDescription(&description);
  AddKey(group.m_attributes, L"1");
}
