// The demonstration: the library loaded into the host's process, used as the editor uses it.
#include "host/demo.h"

#include <windows.h>

#include "framework/cstring.h"
#include "framework/resource_module.h"
#include "components/my_component.h"
#include "host/console.h"
#include "install/install_hooks.h"
#include "iface/config_store.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"
#include "tree/my_res_list.h"
#include "tree/my_root.h"
#include "resources/my_resource.h"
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

const wchar_t* YesNo(int answer) { return answer ? L"yes" : L"no"; }

void PrintComponent(MyComponent* component) {
  Print(L"    %-20s %-8s dialog %-3s properties %-3s advanced %-3s resources %-3s icon %s\n",
        static_cast<const wchar_t*>(component->GetName()),
        component->isValid() ? L"bound" : L"unbound", YesNo(component->hasDialog()),
        YesNo(component->hasProperties()), YesNo(component->hasAdvanced()),
        YesNo(component->hasResources()), YesNo(component->hasIcon()));
}

// The tags that the installation registered, as the configuration store now lists them.
void ShowRegisteredLibraries() {
  Config store(10);
  if (store.Open(L"CFG\\Libs", 0) != SC_OK) {
    Check(false, L"the component-library table exists after install()");
    return;
  }
  const wchar_t* tags[] = {L"Application Builder", L"General", L"Locale"};
  for (const wchar_t* tag : tags) {
    RWWString library;
    bool found = store.GetField(tag, library) == SC_OK;
    CString line;
    line.Format(L"\"%s\" is served by \"%s\"", tag, library.data());
    Check(found, line);
  }
}

// The local node with one component per registered tag, each bound to its library through the
// exported component operations (the load's own discovery runs inside MakeData).
void BuildNode(ScSystem& system) {
  Print(L"\n== Installation and components\n");
  install();
  Print(L"  install() registered the library's components in the configuration store:\n");
  ShowRegisteredLibraries();
  gNodeName = system.GetNodeName().data();
  gRealmName = L"Demo realm";
  gNode = new MyNode;
  gNode->SetName(gNodeName);
  const wchar_t* tags[] = {L"Application Builder", L"General", L"Locale"};
  for (const wchar_t* tag : tags) {
    MyComponent* component = new MyComponent(0, 0);
    component->SetName(tag);
    component->SetLibrary(L"Varnel");
    component->SetLibraryTag(tag);
    component->LoadComponentFuncs();
    gNode->AddComponent(component);
  }
  gRealm = new MyRealm;
  gRealm->SetName(gRealmName);
  gRealm->AddNode(gNode);
  Root.SetName(L"root");
  Root.AddRealm(gRealm);
  Print(L"  node %s holds %d components:\n", static_cast<const wchar_t*>(gNode->GetName()),
        gNode->GetNumComponents());
  for (int i = 0; MyComponent* component = gNode->GetComponent(i); ++i) PrintComponent(component);

  CString label;
  Check(gNode->GetAttrLabel(L"1a", &label) != 0,
        L"the node labels attribute 26 of its plug-ins under the text 1a");
  Print(L"  attribute 1a: \"%s\"\n", static_cast<const wchar_t*>(label));
}

void UseComponents() {
  Print(L"\n== Properties through the component library\n");
  CString name(L"Locale");
  MyComponent* locale = gNode->FindComponent(&name);
  Check(locale && locale->isValid(), L"the Locale component is bound to its library");
  if (!locale || !locale->isValid()) return;
  CString answer;
  locale->Peek(L"?", &answer);
  Print(L"  Peek \"?\":\n%s\n", static_cast<const wchar_t*>(answer));
  CString before;
  locale->Peek(L"Language", &before);
  CString poked;
  Check(locale->Poke(L"Language=de-CH", &poked) != 0, L"Poke Language=de-CH is accepted");
  CString after;
  locale->Peek(L"Language", &after);
  Print(L"  Language: \"%s\" -> \"%s\" (%s)\n", static_cast<const wchar_t*>(before),
        static_cast<const wchar_t*>(after), static_cast<const wchar_t*>(poked));
  Check(after == L"de-CH", L"the new value is read back");
  CString undo(L"Language=");
  undo += before;
  locale->Poke(undo, &poked);
  CString text;
  locale->Translate(&text);
  Print(L"  Translate:\n%s\n", static_cast<const wchar_t*>(text));
}

void ShowResources(ScSystem& system) {
  Print(L"\n== Resources of the system\n");
  MyResList list;
  list.LoadResources(&system);
  for (int i = 0; MyResource* resource = list.GetResource(i); ++i) {
    Print(L"    %-12s type attributes", static_cast<const wchar_t*>(resource->GetName()));
    for (POSITION at = resource->m_attributes.GetHeadPosition(); at;)
      Print(L" %s", static_cast<const wchar_t*>(resource->m_attributes.GetNext(at)));
    Print(L", properties");
    for (POSITION at = resource->m_properties.GetHeadPosition(); at;)
      Print(L" %s", static_cast<const wchar_t*>(resource->m_properties.GetNext(at)));
    Print(L"\n");
  }
  Check(list.GetNumResources() == 2, L"both printers are listed");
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
  Print(L"  MakeData (the whole load with its progress dialog and component discovery), reading\n"
        L"  groups from and writing them to the system configuration, the subsystem manager's\n"
        L"  update message, backup and restore, and the progress and prompt dialogs are not built\n"
        L"  yet.\n");
}

}  // namespace

int RunDemo() {
  g_failures = 0;
  Print(L"ZENQUIL demonstration\n");
  ShowLibrary();
  ScSystem system;
  ShowSystem(system);
  BuildNode(system);
  UseComponents();
  ShowResources(system);
  ShowGroups();
  ShowWhatIsMissing();
  Print(L"\n%s\n", g_failures ? L"Some steps failed." : L"Every step did what it showed.");
  return g_failures ? 1 : 0;
}
