// The demonstration: the library loaded into the host's process, used as the editor uses it.
#include "host/demo.h"

#include <windows.h>

#include "backup/backup.h"
#include "backup/restore.h"
#include "components/my_component.h"
#include "framework/cstring.h"
#include "host/console.h"
#include "host/gui/window_tour.h"
#include "host/model_load.h"
#include "host/model_print.h"
#include "iface/config_store.h"
#include "iface/sysconfig.h"
#include "install/install_hooks.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"
#include "tree/my_res_root.h"
#include "tree/my_root.h"
#include "win32_resources/resource_ids.h"

namespace {

// Raised by Check and by the window tour's result; RunDemo turns it into the exit status.
int g_failures;

// A failure is counted and printed but does not stop the demo. A step that cannot go on without
// the thing checked has to test it again and return, as UseComponents does.
void Check(bool ok, const wchar_t* what) {
  if (!ok) ++g_failures;
  Print(L"  %s %s\n", ok ? L"ok:  " : L"FAIL:", what);
}

void ShowLibrary() {
  Print(L"\n== The library in this process\n");
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(GetModuleHandleW(L"ZENQUIL"), path, MAX_PATH);
  Print(L"  ZENQUIL is loaded from %s\n", path);
  // The host's own module stays the resource module: the library's strings come through the
  // extension-module chain.
  CString text;
  Check(text.LoadString(IDS_ZQ_NEW_RESOURCE_GROUP) && text == L"New Resource Group",
        L"string 100 of the library found from the host's resource search");
}

void Install() {
  Print(L"\n== Installation\n");
  install();
  // Opens the table on its own, so the lines below show what install() stored and not what it
  // reported.
  Config store(10);
  Check(store.Open(L"CFG\\Libs", 0) == SC_OK, L"install() wrote the component-library table");
  const wchar_t* tags[] = {L"Application Builder", L"General", L"Locale"};
  for (const wchar_t* tag : tags) {
    RWWString library;
    bool found = store.GetField(tag, library) == SC_OK;
    CString line;
    line.Format(L"\"%s\" is served by \"%s\"", tag, library.data());
    Check(found, line);
  }
}

// The whole model of the local node in one call, with the progress dialog on the display.
void Load(ScSystem& system) {
  Print(L"\n== Loading the model of the local node\n");
  Check(LoadModel(system, kLocalRealmName, 1) == 1,
        L"the node's store loaded and MakeData built the model with its progress dialog shown");
  PrintModel();
  // This count and the ones for groups and resources belong to the node the demo is run on;
  // changing that node's contents means changing these numbers too.
  Check(gNode && gNode->GetNumComponents() == 5,
        L"a component per plug-in and core, and one per registered library");
  Check(ResRoot.GetNumResGroups() == 3, L"the three stored groups are in ResRoot");
  CString label;
  // The text is the attribute number in hexadecimal: 1a is 1 * 16 + 10 = 26.
  Check(gNode && gNode->GetAttrLabel(L"1a", &label) && label == L"Queue depth",
        L"the node labels attribute 26 of its plug-ins under the text 1a");
}

void UseComponents() {
  Print(L"\n== Properties through the component library\n");
  CString name(L"Locale");
  MyComponent* locale = gNode ? gNode->FindComponent(&name) : nullptr;
  Check(locale && locale->isValid(), L"the Locale component is bound to its library");
  // The calls below go through the pointer, so a missing or unbound component ends the step here,
  // with the failure already counted.
  if (!locale || !locale->isValid()) return;
  CString overview;
  locale->Peek(L"?", &overview);
  Print(L"  Peek \"?\":\n%s\n", Text(overview));
  CString before, answer, after;
  locale->Peek(L"Language", &before);
  Check(locale->Poke(L"Language=de-CH", &answer) != 0, L"Poke Language=de-CH is accepted");
  locale->Peek(L"Language", &after);
  Print(L"  Language: \"%s\" -> \"%s\"\n", Text(before), Text(after));
  Check(after == L"de-CH", L"the new value is read back");
  // Puts back the value read at the start, so that Translate below and the later steps work with
  // the setting the demo found.
  locale->Poke(CString(L"Language=") + before, &answer);
  CString text;
  locale->Translate(&text);
  Print(L"  Translate: %s\n", Text(text));
}

void ShowResources(ScSystem& system) {
  Print(L"\n== Resources of the system\n");
  MyResList list;
  list.LoadResources(&system);
  PrintResources(list);
  Check(list.GetNumResources() == 2, L"both printers are listed");
}

// Whether the node's store, read afresh, holds a group called `name`.
bool StoreHoldsGroup(const CString& name) {
  // A separate ScSystem is loaded each time, so changes held only in the caller's model cannot
  // pass for stored ones.
  ScSystem fresh;
  fresh.Load(-1, -1, -1, 1, nullptr, nullptr);
  for (ScGroup* group = fresh.GetFirstGroup(); group; group = fresh.GetNextGroup())
    if (name == group->GetGroupName().data()) return true;
  return false;
}

MyResGroup* EditGroup() {
  Print(L"\n== Editing a new resource group\n");
  MyResGroup* group = new MyResGroup;
  // The name counts as taken only once the group is in ResRoot, which is why GetUniqueName must
  // give a different one after AddResGroup.
  group->SetName(ResRoot.GetUniqueName());
  group->SetNewFlag();
  ResRoot.AddResGroup(group);
  Check(ResRoot.GetUniqueName() != group->GetName(), L"the next new group gets another name");
  MySchedule week(L"Office hours", 0);
  week.m_kind = kScheduleWeekly;
  for (int day = 1; day <= 5; ++day) {
    // Times are minutes from midnight: 8 * 60 = 480, 12 * 60 = 720 and 17 * 60 = 1020. Days 1 to 5
    // are Monday to Friday.
    week.AddTime(day, 16, 8 * 60, 12 * 60);
    week.AddTime(day, 16, 12 * 60, 17 * 60);  // touching ranges merge
  }
  // Taking 720-780 out of Wednesday's 480-1020 leaves two ranges, 480-720 and 780-1020.
  week.SubTime(3, 16, 12 * 60, 13 * 60);  // a lunch break on Wednesday
  week.ClearOld();
  group->AddSchedule(&week);
  Print(L"  group \"%s\":\n", Text(group->GetName()));
  MySchedule* stored = nullptr;
  // `week` is a local that ends with this function, so the group must hold a schedule of its own.
  Check(group->GetSchedule(0, &stored) && stored != &week, L"the group keeps its own copy");
  PrintSchedule(*stored);
  unsigned long start = 0, end = 0;
  // Monday is used because the lunch break leaves it whole. Range 0 must span 480 to 1020 and
  // range 1 must not exist; without merging, range 0 would end at 720.
  Check(stored->GetDayTime(1, 16, 0, &start, &end) && start == 480 && end == 1020 &&
            !stored->GetDayTime(1, 16, 1, &start, &end),
        L"08:00-12:00 and 12:00-17:00 merged into one range");
  return group;
}

// Saves the group in the node's store and tells the subsystem manager (zqsubman, started by
// ./zq demo beside the host, prints what it receives).
void SaveGroup(ScSystem& system, MyResGroup* group) {
  Print(L"\n== Saving the group\n");
  group->WriteOut(&system, 1);
  // The status belongs to the ScSystem given to WriteOut, so it is read before anything else is
  // committed through it.
  Check(system.GetLastCommitStatus() == SC_OK, L"the commit reached the node's store");
  Check(group->GetOrigName() == group->GetName(), L"the group is stored under its name");
  Check(StoreHoldsGroup(group->GetName()), L"the node's store, read afresh, holds the new group");
  // Shows that the save added to the stored groups and did not replace them.
  Check(StoreHoldsGroup(L"Printers"), L"and still holds every other group");
}

// The name of a backup is the last part of its folder's path.
CString BackupName(const CString& folder) {
  int slash = -1;
  // Each search starts just after the last hit, so `slash` ends on the final backslash: in "a\b\c"
  // it stops at 3 and Mid(4) gives "c". Without any backslash it stays -1 and the whole text is
  // returned.
  for (int at = folder.Find(L'\\'); at >= 0; at = folder.Find(L'\\', at + 1)) slash = at;
  return folder.Mid(slash + 1);
}

CString Backup() {
  Print(L"\n== Backup\n");
  CString root;
  GetBackupPath(&root);
  Print(L"  backup root: %s\n", Text(root));
  CString folder = DoBackup(L"demo", L"before the demo's edits");
  Check(!folder.IsEmpty(), L"DoBackup saved the registry tree and the node files");
  const wchar_t* files[] = {L"tavex.reg", L"node.res", L"node.grp"};
  for (const wchar_t* file : files) {
    CString path = folder + L"\\" + file;
    CString line;
    line.Format(L"%s is in the new folder %s", file, Text(BackupName(folder)));
    Check(GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES, line);
  }
  // Returns the bare name because that is what DoRestore takes. An empty name tells Restore that
  // there is nothing to bring back.
  return folder.IsEmpty() ? CString() : BackupName(folder);
}

// Restores backup `name`, taken before `savedGroup` was stored.
void Restore(const CString& name, const CString& savedGroup) {
  Print(L"\n== Restore\n");
  // The failed backup has already been counted by Backup, so skipping this step still leaves the
  // demo failed.
  if (name.IsEmpty()) return;
  Check(DoRestore(name) == 0, L"DoRestore brought the backup back");
  // Both halves are needed: the new group would also be gone from a store that had lost all its
  // groups.
  Check(!StoreHoldsGroup(savedGroup) && StoreHoldsGroup(L"Printers"),
        L"the node's groups are those of the backup again");
}

}  // namespace

int RunDemo() {
  g_failures = 0;
  Print(L"ZENQUIL demonstration\n");
  ShowLibrary();
  Install();
  ScSystem system;
  Load(system);
  UseComponents();
  ShowResources(system);
  // Taken before EditGroup and SaveGroup, so that restoring it has to make the saved group
  // disappear again.
  CString backup = Backup();
  MyResGroup* group = EditGroup();
  SaveGroup(system, group);
  // The name is copied while `group` is still there; the pointer must not be used once the window
  // has loaded the node again.
  const CString savedGroup = group->GetName();
  Print(L"\n== The editor's window\n");
  // The window loads the node afresh, so the model built above goes first.
  g_failures += RunWindowTour(DefaultScreenshotFolder());
  Restore(backup, savedGroup);
  Print(L"\n%s\n", g_failures ? L"Some steps failed." : L"Every step did what it showed.");
  return g_failures ? 1 : 0;
}
