// The saves of the store workers: whole groups written with MyResGroup::WriteOut.
#include "tests/siblings/sysconfig/store_saves.h"

#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"

namespace storetest {

// Each save builds a fresh MyResGroup, gives it a Monday-to-Friday schedule and hands it to
// WriteOut with the caller's ScSystem, whose last commit status is the result. LoadNode supplies
// that system.
const wchar_t kResavedGroup[] = L"K";

namespace {

// Office hours on Monday to Friday.
void AddWeekly(MyResGroup& group) {
  MySchedule week(CString(L"Week"), 0);
  week.m_kind = 2;
  // Times are minutes of the day: 8 * 60 = 480 to 17 * 60 = 1020, so 08:00 to 17:00.
  for (int day = 1; day <= 5; ++day) week.AddTime(day, 16, 8 * 60, 17 * 60);
  group.AddSchedule(&week);
}

}  // namespace

// The system is returned even when the load failed, so check `status` before saving through it.
std::unique_ptr<ScSystem> LoadNode(const std::wstring& folder, const std::wstring& node,
                                   ScStatus& status) {
  auto system = std::make_unique<ScSystem>(1, -1, -1, 1, node.c_str(), folder.c_str());
  status = system->Load(-1, -1, -1, 1, nullptr, nullptr);
  return system;
}

ScStatus SaveNewGroup(ScSystem& system, const std::wstring& name) {
  MyResGroup group;
  group.SetName(name.c_str());
  group.SetNewFlag();
  AddWeekly(group);
  group.WriteOut(&system, 0);
  return system.GetLastCommitStatus();
}

ScStatus ResaveGroup(ScSystem& system, int k) {
  MyResGroup group;
  group.SetName(kResavedGroup);
  group.SetOrigName(kResavedGroup);
  CString description;
  description.Format(L"save %d", k);
  group.SetDescription(&description);
  AddWeekly(group);
  group.WriteOut(&system, 0);
  return system.GetLastCommitStatus();
}

}  // namespace storetest
