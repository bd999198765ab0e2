// The demonstration: the library loaded into the host's process, used as the editor uses it.
#include "host/demo.h"

#include <windows.h>

#include "framework/cstring.h"
#include "framework/resource_module.h"
#include "host/console.h"
#include "iface/sysconfig.h"
#include "res/resource_ids.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tree/globals.h"
#include "tree/my_res_root.h"

namespace {

int g_failures;

void Check(bool ok, const wchar_t* what) {
  if (!ok) ++g_failures;
  Print(L"  %s %s\n", ok ? L"ok:  " : L"FAIL:", what);
}

void ShowLibrary() {
  Print(L"\n== The library in this process\n");
  HMODULE module = GetModuleHandleW(L"ZENQUIL");
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(module, path, MAX_PATH);
  Print(L"  ZENQUIL is loaded from %s\n", path);
  // The host's own module stays the resource module: the library's strings come through the
  // extension-module chain.
  CString text;
  Check(text.LoadString(IDS_ZQ_NEW_RESOURCE_GROUP) && text == L"New Resource Group",
        L"string 100 of the library found from the host's resource search");
  CString error;
  error.LoadString(IDS_ZQ_COMPONENT_NOT_LOADED);
  Print(L"  string 200: \"%s\"\n", static_cast<const wchar_t*>(error));
}

void ShowSystem(ScSystem& system) {
  Print(L"\n== The node's system configuration\n");
  ScStatus status = system.Load(-1, -1, -1, 1, nullptr, nullptr);
  Check(status == SC_OK, L"the default node's store loads");
  Print(L"  node %s: %d plug-ins, %d cores, %d groups\n", system.GetNodeName().data(),
        system.NumOfPlugins(), system.NumOfCores(), system.NumOfGroups());
  for (ScPlugin* plugin = system.GetFirstPlugin(); plugin; plugin = system.GetNextPlugin())
    Print(L"    plug-in %-14s label \"%s\"\n", plugin->GetPluginName(), plugin->GetLabel().data());
  for (ScPlugin* core = system.GetFirstCore(); core; core = system.GetNextCore())
    Print(L"    core    %-14s label \"%s\"\n", core->GetPluginName(), core->GetLabel().data());
  for (ScGroup* group = system.GetFirstGroup(); group; group = system.GetNextGroup())
    Print(L"    group   %-14s \"%s\"\n", group->GetGroupName().data(), group->GetDesc().data());
}

void PrintDay(MySchedule& schedule, int a, int b, const wchar_t* label) {
  Print(L"    %-10s", label);
  unsigned long start = 0, end = 0;
  for (unsigned long i = 0; schedule.GetDayTime(a, b, i, &start, &end); ++i)
    Print(L" %02lu:%02lu-%02lu:%02lu", start / 60, start % 60, end / 60, end % 60);
  Print(L"\n");
}

void ShowGroups() {
  Print(L"\n== Resource groups and their schedules\n");
  MyResGroup* group = new MyResGroup;
  group->SetName(ResRoot.GetUniqueName());
  group->SetNewFlag();
  ResRoot.AddResGroup(group);
  MyResGroup* second = new MyResGroup;
  second->SetName(ResRoot.GetUniqueName());
  ResRoot.AddResGroup(second);
  Print(L"  new groups: \"%s\", \"%s\"\n", static_cast<const wchar_t*>(group->GetName()),
        static_cast<const wchar_t*>(second->GetName()));
  Check(group->GetName() != second->GetName(), L"every new group gets a name of its own");

  MySchedule week(L"Office hours", 0);
  week.m_kind = 2;
  const wchar_t* days[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday",
                           L"Friday", L"Saturday"};
  for (int day = 1; day <= 5; ++day) {
    week.AddTime(day, 16, 8 * 60, 12 * 60);
    week.AddTime(day, 16, 12 * 60, 17 * 60);  // touching ranges merge
  }
  week.SubTime(3, 16, 12 * 60, 13 * 60);  // a lunch break on Wednesday
  week.ClearOld();
  group->AddSchedule(&week);
  MySchedule* stored = nullptr;
  Check(group->GetSchedule(0, &stored) && stored != &week, L"the group keeps its own copy");
  Print(L"  weekly schedule \"%s\":\n", static_cast<const wchar_t*>(stored->GetName()));
  for (int day = 0; day < 7; ++day) PrintDay(*stored, day, 16, days[day]);
  unsigned long start = 0, end = 0;
  Check(stored->GetDayTime(1, 16, 0, &start, &end) && start == 480 && end == 1020 &&
            !stored->GetDayTime(1, 16, 1, &start, &end),
        L"08:00-12:00 and 12:00-17:00 merged into one range");
  ResRoot.RemoveAllResGroups();
  delete group;
  delete second;
}

void ShowWhatIsMissing() {
  Print(L"\n== Not there yet\n");
  Print(L"  MakeData (the whole load with its progress dialog), reading groups from and writing\n"
        L"  them to the system configuration, the subsystem manager's update message, backup and\n"
        L"  restore, and the progress and prompt dialogs are not built yet.\n");
}

}  // namespace

int RunDemo() {
  g_failures = 0;
  Print(L"ZENQUIL demonstration\n");
  ShowLibrary();
  ScSystem system;
  ShowSystem(system);
  ShowGroups();
  ShowWhatIsMissing();
  Print(L"\n%s\n", g_failures ? L"Some steps failed." : L"Every step did what it showed.");
  return g_failures ? 1 : 0;
}
