// The host's editing commands over the library: the model, component properties, the resource
// list, saving groups, installation, backup and restore.
#include "host/commands.h"

#include <cwchar>

#include "backup/backup.h"
#include "backup/backup_diff.h"
#include "backup/backup_diff_text.h"
#include "backup/restore.h"
#include "components/my_component.h"
#include "framework/cstring.h"
#include "host/backup_commands.h"
#include "host/console.h"
#include "host/demo.h"
#include "host/diff_command.h"
#include "host/group_save.h"
#include "host/json_output.h"
#include "host/model_json.h"
#include "host/model_load.h"
#include "host/model_print.h"
#include "host/user_name.h"
#include "iface/sysconfig.h"
#include "install/install_hooks.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "siblings/shared/utf8_text.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_res_list.h"
#include "tree/my_res_root.h"

namespace {

constexpr const wchar_t* kRealm = L"Local realm";

// The component of the local node called `name` (case ignored), or null with a message.
MyComponent* FindComponent(const wchar_t* name) {
  CString wanted(name);
  MyComponent* component = gNode ? gNode->FindComponent(&wanted) : nullptr;
  if (component == nullptr) Print(L"zqedit: the node has no component \"%s\"\n", name);
  return component;
}

// Prints a component's answer and turns its result into an exit status.
int Report(int result, const CString& answer) {
  Print(L"%s\n", Text(answer));
  return result ? 0 : 1;
}

// The usage on standard error and the status of a usage error.
int UsageError() {
  PrintUsage(stderr);
  return 2;
}

int Show(wchar_t** args) {
  bool json = false;
  if (!TakeArguments(args, 0, json)) return UsageError();
  ScSystem system;
  if (!LoadModel(system, kRealm, 0)) return 1;
  if (json)
    PrintJson(ModelJson());
  else
    PrintModel();
  return 0;
}

int Groups(wchar_t** args) {
  bool json = false;
  if (!TakeArguments(args, 0, json)) return UsageError();
  ScSystem system;
  if (!LoadModel(system, kRealm, 0)) return 1;
  nlohmann::json groups = nlohmann::json::array();
  for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g) {
    if (json) {
      groups.push_back(GroupJson(*group));
      continue;
    }
    CString description;
    group->GetDescription(&description);
    Print(L"group \"%s\": %s\n", Text(group->GetName()), Text(description));
    MySchedule* schedule = nullptr;
    for (int s = 0; group->GetSchedule(s, &schedule); ++s) PrintScheduleGrid(*schedule);
  }
  if (json) PrintJson(nlohmann::json{{"groups", groups}});
  if (!json && ResRoot.GetNumResGroups() == 0) Print(L"the node has no resource groups\n");
  return 0;
}

// Every schedule called NAME (case ignored), in each group that has one.
int Schedule(wchar_t** args) {
  bool json = false;
  if (!TakeArguments(args, 1, json)) return UsageError();
  ScSystem system;
  if (!LoadModel(system, kRealm, 0)) return 1;
  nlohmann::json found = nlohmann::json::array();
  int count = 0;
  for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g) {
    MySchedule* schedule = nullptr;
    for (int s = 0; group->GetSchedule(s, &schedule); ++s) {
      if (schedule->GetName().CompareNoCase(args[0]) != 0) continue;
      ++count;
      if (json) {
        nlohmann::json entry = ScheduleJson(*schedule);
        entry["group"] = zq::ToUtf8(static_cast<const wchar_t*>(group->GetName()));
        found.push_back(entry);
        continue;
      }
      Print(L"group \"%s\":\n", Text(group->GetName()));
      PrintScheduleGrid(*schedule);
    }
  }
  if (count == 0) {
    PrintTo(stderr, L"zqedit: no group of the node has a schedule called \"%s\"\n", args[0]);
    return 1;
  }
  if (json) PrintJson(nlohmann::json{{"schedules", found}});
  return 0;
}

int Peek(wchar_t** args) {
  ScSystem system;
  if (!LoadModel(system, kRealm, 0)) return 1;
  MyComponent* component = FindComponent(args[0]);
  if (component == nullptr) return 1;
  CString answer;
  return Report(component->Peek(args[1], &answer), answer);
}

int Poke(wchar_t** args) {
  ScSystem system;
  if (!LoadModel(system, kRealm, 0)) return 1;
  MyComponent* component = FindComponent(args[0]);
  if (component == nullptr) return 1;
  CString answer;
  return Report(component->Poke(args[1], &answer), answer);
}

int Translate(wchar_t** args) {
  ScSystem system;
  if (!LoadModel(system, kRealm, 0)) return 1;
  MyComponent* component = FindComponent(args[0]);
  if (component == nullptr) return 1;
  CString text;
  return Report(component->Translate(&text), text);
}

int Resources(wchar_t** args) {
  bool json = false;
  if (!TakeArguments(args, 0, json)) return UsageError();
  ScSystem system;
  if (system.Load(-1, -1, -1, 1, nullptr, nullptr) != SC_OK) {
    Print(L"zqedit: the node's configuration could not be read\n");
    return 1;
  }
  MyResList list;
  list.LoadResources(&system);
  if (json)
    PrintJson(ResourcesJson(list));
  else
    PrintResources(list);
  return 0;
}

int Create(wchar_t** args) {
  ScSystem system;
  if (!LoadModel(system, kRealm, 0)) return 1;
  auto* group = new MyResGroup;
  group->SetName(args[0]);
  group->SetNewFlag();
  ResRoot.AddResGroup(group);
  return SaveGroup(system, *group);
}

int Rename(wchar_t** args) {
  ScSystem system;
  if (!LoadModel(system, kRealm, 0)) return 1;
  CString wanted(args[0]);
  MyResGroup* group = ResRoot.FindResGroup(&wanted);
  if (group == nullptr) {
    Print(L"zqedit: the node has no group \"%s\"\n", args[0]);
    return 1;
  }
  group->SetName(args[1]);
  return SaveGroup(system, *group);
}

int Install(wchar_t**) {
  install();
  Print(L"the library's components are registered\n");
  return 0;
}

int Uninstall(wchar_t**) {
  uninstall();
  Print(L"the library's components are no longer registered\n");
  return 0;
}

int Backup(wchar_t** args) {
  TellWhenTheLogAltersTheComment(args[0]);
  CString folder = DoBackup(CurrentUserName(), args[0]);
  if (folder.IsEmpty()) return 1;
  Print(L"%s\n", Text(folder));
  return 0;
}

int Restore(wchar_t** args) {
  BackupComparison applied;  // what the restore is about to change, to say what it did
  CompareBackup(args[0], CString(), &applied);
  long result = DoRestore(args[0]);
  if (result == 0) {
    Print(L"restored from %s; changes applied: %s\n", args[0], Text(ChangeCountsText(applied)));
  } else {
    Print(L"zqedit: %s was not restored\n", args[0]);
  }
  return result == 0 ? 0 : 1;
}

int Demo(wchar_t**) { return RunDemo(); }

struct Command {
  const wchar_t* name;
  int argumentCount;  // -1: the command checks its own arguments
  const wchar_t* arguments;
  const wchar_t* summary;
  int (*run)(wchar_t** args);
};

const Command kCommands[] = {
    {L"demo", 0, L"", L"walk through what the library offers", Demo},
    {L"show", -1, L"[--json]", L"load the local node and print its model", Show},
    {L"peek", 2, L"COMPONENT PROPERTY", L"read a component's property", Peek},
    {L"poke", 2, L"COMPONENT NAME=VALUE", L"set a component's property", Poke},
    {L"translate", 1, L"COMPONENT", L"a component's settings as text", Translate},
    {L"resources", -1, L"[--json]", L"the node's resources with their type keys", Resources},
    {L"groups", -1, L"[--json]", L"the node's groups, each schedule drawn as text", Groups},
    {L"schedule", -1, L"NAME [--json]", L"the schedules called NAME drawn as text", Schedule},
    {L"create", 1, L"NAME", L"save a new, empty resource group NAME", Create},
    {L"rename", 2, L"GROUP NAME", L"save resource group GROUP under the name NAME", Rename},
    {L"install", 0, L"", L"register the library's components", Install},
    {L"uninstall", 0, L"", L"remove the library's components", Uninstall},
    {L"backup", 1, L"COMMENT", L"back the node up into a new dated folder", Backup},
    {L"restore", 1, L"NAME", L"restore the node from backup folder NAME", Restore},
    {L"backups", -1, L"[--json]", L"list the backups and whether each verifies", ListBackups},
    {L"verify", -1, L"NAME [--json]", L"check backup folder NAME without changing anything",
     VerifyOneBackup},
    {L"diff", -1, L"BACKUP [OTHER] [--json]", L"what restoring BACKUP would change",
     DiffBackups},
};

}  // namespace

void PrintUsage(FILE* stream) {
  PrintTo(stream, L"usage: zqedit                        open the editor's window (also: zqedit gui)\n"
                  L"       zqedit [--ask] COMMAND ARGS...\n"
                  L"       zqedit --help\n");
  for (const Command& command : kCommands)
    PrintTo(stream, L"  %-10s %-22s %s\n", command.name, command.arguments, command.summary);
  PrintTo(stream, L"With --ask, message boxes are answered from standard input; without it, with\n"
                  L"their first button.\n");
}

int RunCommand(const wchar_t* name, int argc, wchar_t** argv) {
  for (const Command& command : kCommands) {
    if (wcscmp(command.name, name) != 0) continue;
    if (command.argumentCount >= 0 && argc != command.argumentCount) break;
    return command.run(argv);
  }
  return UsageError();
}
