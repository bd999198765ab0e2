// The host's editing commands over the library: the model, component properties, the resource
// list, saving groups, installation, backup and restore.
#include "host/commands.h"

#include <cwchar>
#include <string>
#include <vector>

#include "backup/backup.h"
#include "backup/backup_diff.h"
#include "backup/backup_diff_text.h"
#include "backup/restore.h"
#include "common/utf8_text.h"
#include "components/my_component.h"
#include "framework/cstring.h"
#include "host/backup_commands.h"
#include "host/cli.h"
#include "host/console.h"
#include "host/diff_command.h"
#include "host/group_commands.h"
#include "host/group_save.h"
#include "host/json_output.h"
#include "host/model_json.h"
#include "host/model_load.h"
#include "host/model_print.h"
#include "host/user_name.h"
#include "iface/sysconfig.h"
#include "install/install_hooks.h"
#include "resources/my_res_list.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_res_root.h"

namespace {

using Values = std::vector<std::wstring>;

// The component of the local node called `name` (case ignored), or null after telling so.
MyComponent* FindComponent(const std::wstring& name, bool json) {
  // A null gNode and a name the node lacks end the same way, in the message below. The status Fail
  // returns is dropped here, so a caller that gets null must return kExitFailed itself and print
  // nothing more.
  CString wanted(name.c_str());
  MyComponent* component = gNode ? gNode->FindComponent(&wanted) : nullptr;
  if (component == nullptr) Fail(json, kExitFailed, L"the node has no component \"" + name + L"\"");
  return component;
}

// A component's answer: on standard output when it did what was asked, else as the failure.
int Report(int result, const CString& answer) {
  // A non-zero `result` means success, the reverse of an exit status. `answer` serves both ways:
  // it is the value to print or the reason for the failure. JSON is off because the commands that
  // end here (peek, poke, translate) have no kOptJson in kCommands, so RunCommand turns --json
  // away before they start.
  if (!result) return Fail(false, kExitFailed, Text(answer));
  Print(L"%s\n", Text(answer));
  return kExitOk;
}

// LoadModel is told whether errors go out as JSON, so a failed load only needs its status returned
// here. The two printers are handed no model: they depend on the load having succeeded first.
int Show(const CommandLine& line, const Values&) {
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, line.Json())) return kExitFailed;
  if (line.Json())
    PrintJson(ModelJson());
  else
    PrintModel();
  return kExitOk;
}

int Groups(const CommandLine& line, const Values&) {
  const bool json = line.Json();
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, json)) return kExitFailed;
  // Made before the loop so that a node without groups still prints {"groups": []} under --json,
  // not a missing key.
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
    // GetSchedule returns false for the first index past the end, which stops the loop; a group
    // without schedules prints only its heading line.
    for (int s = 0; group->GetSchedule(s, &schedule); ++s) PrintScheduleGrid(*schedule);
  }
  if (json) PrintJson(nlohmann::json{{"groups", groups}});
  // Having no groups is not an error: the text form says so in words and the status stays 0.
  if (!json && ResRoot.GetNumResGroups() == 0) Print(L"the node has no resource groups\n");
  return kExitOk;
}

// Every schedule called NAME (case ignored), in each group that has one; "schedule set ..."
// replaces one schedule's days.
int Schedule(const CommandLine& line, const Values& values) {
  // RunCommand matches only the first word, so "schedule set" arrives here with "set" as a value.
  // Four values are "set", GROUP, SCHEDULE and at least one range; SetSchedule gets them without
  // "set". A lone "schedule set" passes both tests and looks for a schedule named "set".
  if (values[0] == L"set" && values.size() >= 4) return SetSchedule(line, Values(values.begin() + 1, values.end()));
  if (values.size() > 1) {
    if (values[0] == L"set")
      return UsageFail(line.Json(), L"schedule set needs GROUP SCHEDULE RANGES...");
    return UsageFail(line.Json(), L"schedule takes one NAME; \"" + values[1] + L"\" is one too many");
  }
  const bool json = line.Json();
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, json)) return kExitFailed;
  nlohmann::json found = nlohmann::json::array();
  // Counted apart from `found`, which stays empty in text mode and so cannot tell whether anything
  // matched.
  int count = 0;
  for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g) {
    MySchedule* schedule = nullptr;
    for (int s = 0; group->GetSchedule(s, &schedule); ++s) {
      if (schedule->GetName().CompareNoCase(values[0].c_str()) != 0) continue;
      ++count;
      if (json) {
        nlohmann::json entry = ScheduleJson(*schedule);
        // Several groups may have a schedule of the same name, so each entry also carries its
        // group to tell them apart.
        entry["group"] = zq::ToUtf8(static_cast<const wchar_t*>(group->GetName()));
        found.push_back(entry);
        continue;
      }
      Print(L"group \"%s\":\n", Text(group->GetName()));
      PrintScheduleGrid(*schedule);
    }
  }
  // Unlike an empty list in Groups, finding nothing is a failure here, because the user asked for
  // a particular name.
  if (count == 0)
    return Fail(json, kExitFailed, L"no group of the node has a schedule called \"" + values[0] + L"\"");
  if (json) PrintJson(nlohmann::json{{"schedules", found}});
  return kExitOk;
}

int Peek(const CommandLine& line, const Values& values) {
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, line.Json())) return kExitFailed;
  MyComponent* component = FindComponent(values[0], false);
  if (component == nullptr) return kExitFailed;
  CString answer;
  // `answer` is passed by reference, so Report reads the text Peek has put there, whatever order
  // the two arguments are evaluated in. Poke and Translate rely on the same thing.
  return Report(component->Peek(values[1].c_str(), &answer), answer);
}

int Poke(const CommandLine& line, const Values& values) {
  // Without "=" the component would reset the property: a value must be given.
  const size_t equals = values[1].find(L'=');
  // Tested before the model is loaded, so a malformed argument costs no load. Only the name part
  // counts: "Language=" passes with an empty value, while "=de-CH" is refused. The split is at the
  // first "=", so a value may itself contain more of them.
  if (equals == std::wstring::npos || Trimmed(values[1].substr(0, equals)).empty())
    return UsageFail(false, L"poke needs NAME=VALUE, not \"" + values[1] + L"\"");
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, line.Json())) return kExitFailed;
  MyComponent* component = FindComponent(values[0], false);
  if (component == nullptr) return kExitFailed;
  CString answer;
  return Report(component->Poke(values[1].c_str(), &answer), answer);
}

int Translate(const CommandLine& line, const Values& values) {
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, line.Json())) return kExitFailed;
  MyComponent* component = FindComponent(values[0], false);
  if (component == nullptr) return kExitFailed;
  CString text;
  return Report(component->Translate(&text), text);
}

// The list is filled straight from the ScSystem, so this command loads that alone and does not go
// through LoadModel. It therefore has to tell a failed load itself, naming the file that could not
// be read.
int Resources(const CommandLine& line, const Values&) {
  ScSystem system;
  if (system.Load(-1, -1, -1, 1, nullptr, nullptr) != SC_OK)
    return Fail(line.Json(), kExitFailed, L"the node's configuration could not be read",
                UnreadableNodeFile());
  MyResList list;
  list.LoadResources(&system);
  if (line.Json())
    PrintJson(ResourcesJson(list));
  else
    PrintResources(list);
  return kExitOk;
}

int Create(const CommandLine& line, const Values& values) {
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, line.Json())) return kExitFailed;
  // The group is handed to ResRoot and not deleted here. It gets its name and its new flag before
  // it is added and saved, and SaveGroup's result becomes the exit status.
  auto* group = new MyResGroup;
  group->SetName(values[0].c_str());
  group->SetNewFlag();
  ResRoot.AddResGroup(group);
  return SaveGroup(system, *group, line.Json());
}

int Rename(const CommandLine& line, const Values& values) {
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, line.Json())) return kExitFailed;
  CString wanted(values[0].c_str());
  // The group must be found under its old name before SetName changes it. The same object is then
  // saved, so its schedules and description go along with the new name.
  MyResGroup* group = ResRoot.FindResGroup(&wanted);
  if (group == nullptr)
    return Fail(line.Json(), kExitFailed, L"the node has no group \"" + values[0] + L"\"");
  group->SetName(values[1].c_str());
  return SaveGroup(system, *group, line.Json());
}

int Install(const CommandLine&, const Values&) {
  install();
  Print(L"the library's components are registered\n");
  return kExitOk;
}

int Uninstall(const CommandLine&, const Values&) {
  uninstall();
  Print(L"the library's components are no longer registered\n");
  return kExitOk;
}

int Backup(const CommandLine& line, const Values& values) {
  // Comes before DoBackup, so that the user hears about an altered comment even when the backup
  // then fails.
  TellWhenTheLogAltersTheComment(values[0].c_str());
  CString folder = DoBackup(CurrentUserName(), values[0].c_str());
  // DoBackup reports failure by an empty path. The backup root is looked up only then, to name the
  // place concerned in the error.
  if (folder.IsEmpty()) {
    CString root;
    GetBackupPath(&root);
    return Fail(line.Json(), kExitFailed, L"the node was not backed up", Text(root));
  }
  if (line.Json())
    PrintJson(nlohmann::json{{"folder", zq::ToUtf8(Text(folder))}});
  else
    Print(L"%s\n", Text(folder));
  return kExitOk;
}

int Restore(const CommandLine& line, const Values& values) {
  const bool json = line.Json();
  const int consent = ConsentOrStatus(json, line.Has(kOptYes),
                                      L"Restore " + values[0] + L" over the node?");
  // ConsentOrStatus gives -1 to go on; 0 or more is the exit status of a refusal, already told.
  // Nothing has been compared or restored at this point.
  if (consent >= 0) return consent;
  BackupComparison applied;  // what the restore is about to change, to say what it did
  // Must run before DoRestore: afterwards the node matches the backup and no differences would be
  // left to count. The empty second name stands for the live node. The return value is not used,
  // so it is DoRestore that decides whether the command succeeds.
  CompareBackup(values[0].c_str(), CString(), &applied);
  // Zero means success here, the opposite of what Report expects from a component.
  if (DoRestore(values[0].c_str()) != 0) {
    CString root;
    GetBackupPath(&root);
    return Fail(json, kExitFailed,
                L"the node was not restored from " + values[0] +
                    L" (the messages above say why; the node is as it was)",
                std::wstring(Text(root)) + L"\\" + values[0]);
  }
  const CString counts = ChangeCountsText(applied);
  if (json)
    PrintJson(nlohmann::json{{"restored", zq::ToUtf8(values[0])},
                             {"changesApplied", zq::ToUtf8(Text(counts))}});
  else
    Print(L"restored from %s; changes applied: %s\n", values[0].c_str(), Text(counts));
  return kExitOk;
}

// One row of the command table. RunCommand checks the options and the number of values against the
// row before it calls `run`, so a command may index its first `fewest` values without a test of
// its own.
struct Command {
  const wchar_t* name;
  int fewest;  // values needed
  int most;    // values taken; -1: any number
  unsigned options;
  // Printed in the usage text and also parsed by ArgumentName for error messages. Required names
  // must stand in the order of the values, parted by spaces, and anything optional must begin with
  // "[".
  const wchar_t* arguments;
  const wchar_t* summary;
  // Null for a row that exists only to be listed in the usage text; RunCommand passes over it.
  int (*run)(const CommandLine& line, const Values& values);
};

// The order of the rows is the order of the usage text. "schedule set" has its own row for its
// help line, while the work starts in Schedule, whose row must therefore allow any number of
// values.
const Command kCommands[] = {
    {L"show", 0, 0, kOptJson, L"[--json]", L"load the local node and print its model", Show},
    {L"peek", 2, 2, 0, L"COMPONENT PROPERTY", L"read a component's property", Peek},
    {L"poke", 2, 2, 0, L"COMPONENT NAME=VALUE", L"set a component's property", Poke},
    {L"translate", 1, 1, 0, L"COMPONENT", L"a component's settings as text", Translate},
    {L"resources", 0, 0, kOptJson, L"[--json]", L"the node's resources with their type keys",
     Resources},
    {L"groups", 0, 0, kOptJson, L"[--json]", L"the node's groups, each schedule drawn as text",
     Groups},
    {L"schedule", 1, -1, kOptJson, L"NAME [--json]", L"the schedules called NAME drawn as text",
     Schedule},
    {L"schedule set", 3, -1, kOptJson, L"GROUP SCHEDULE RANGES...",
     L"replace a schedule's days, e.g. \"Mon-Fri 08:00-18:00\"", nullptr},
    {L"create", 1, 1, kOptJson, L"NAME", L"save a new, empty resource group NAME", Create},
    {L"rename", 2, 2, kOptJson, L"GROUP NAME", L"save resource group GROUP under the name NAME",
     Rename},
    {L"delete", 1, 1, kOptJson | kOptYes, L"GROUP [--yes]", L"delete resource group GROUP",
     DeleteGroup},
    {L"export", 0, -1, kOptJson, L"[GROUP...]", L"the node's groups as JSON (all, or those named)",
     ExportGroups},
    {L"import", 1, 1, kOptJson | kOptYes | kOptDryRun, L"FILE [--dry-run] [--yes]",
     L"store the groups of an exported FILE, all or none", ImportGroups},
    {L"install", 0, 0, 0, L"", L"register the library's components", Install},
    {L"uninstall", 0, 0, 0, L"", L"remove the library's components", Uninstall},
    {L"backup", 1, 1, kOptJson, L"COMMENT", L"back the node up into a new dated folder", Backup},
    {L"restore", 1, 1, kOptJson | kOptYes, L"NAME [--yes]",
     L"restore the node from backup folder NAME", Restore},
    {L"backups", 0, 0, kOptJson, L"[--json]", L"list the backups and whether each verifies",
     ListBackups},
    {L"verify", 1, 1, kOptJson, L"NAME [--json]",
     L"check backup folder NAME without changing anything", VerifyOneBackup},
    {L"diff", 1, 2, kOptJson, L"BACKUP [OTHER] [--json]", L"what restoring BACKUP would change",
     DiffBackups},
};

// The name of argument `index` (from 0) in a command's "A B [--json]" text.
std::wstring ArgumentName(const wchar_t* arguments, size_t index) {
  std::vector<std::wstring> names;
  std::wstring text = arguments, word;
  // Runs one step past the last character, so that the end of the text closes the final word just
  // as a space does.
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != L' ') {
      word += text[at];
      continue;
    }
    // Bracketed words are optional and are left out: "GROUP [--yes]" yields only GROUP, and
    // "[GROUP...]" yields nothing, which gives "an argument" below.
    if (!word.empty() && word[0] != L'[') names.push_back(word);
    word.clear();
  }
  if (names.empty()) return L"an argument";
  // An index past the last name falls back to that name, which suits commands taking any number of
  // values: for "NAME [--json]", index 2 still gives NAME.
  return names[index < names.size() ? index : names.size() - 1];
}

// Expects exactly one bit. Whatever is not --json or --yes comes out as --dry-run, so a new
// CliOption needs a line here as well as a place in RunCommand's list.
std::wstring OptionWord(unsigned option) {
  if (option == kOptJson) return L"--json";
  if (option == kOptYes) return L"--yes";
  return L"--dry-run";
}

}  // namespace

void PrintUsage(FILE* stream) {
  PrintTo(stream, L"usage: zqedit                        open the editor's window (also: zqedit gui)\n"
                  L"       zqedit [--ask] COMMAND ARGS...\n"
                  L"       zqedit --help\n");
  // The first column is 12 wide, exactly the length of "schedule set". A longer name would not be
  // cut but would push its row out of line.
  for (const Command& command : kCommands)
    PrintTo(stream, L"  %-12s %-26s %s\n", command.name, command.arguments, command.summary);
  PrintTo(stream,
          L"Options may stand anywhere on the line; \"--\" ends them. --json gives the result,\n"
          L"and any error, as JSON. Commands that replace stored data ask first on a terminal;\n"
          L"--yes answers for scripts. With --ask, message boxes are answered from standard\n"
          L"input (the end of input presses the last button); without it, with their first.\n"
          L"Exit status: 0 done, 1 failed, 2 wrong usage, 3 not verified.\n");
}

int RunCommand(const CommandLine& line) {
  const bool json = line.Json();
  if (!line.unknownOption.empty())
    return UsageFail(json, L"unknown option \"" + line.unknownOption + L"\"");
  // The line must hold at least one word, which the caller has to make sure of. The name is
  // compared as typed, with case and white space counting; only the values are trimmed.
  const std::wstring name = line.words[0];
  Values values;
  for (size_t i = 1; i < line.words.size(); ++i) values.push_back(Trimmed(line.words[i]));
  for (const Command& command : kCommands) {
    if (name != command.name || !command.run) continue;
    for (unsigned option : {kOptJson, kOptYes, kOptDryRun}) {
      if (line.Has(static_cast<CliOption>(option)) && !(command.options & option))
        return UsageFail(json, name + L" does not take " + OptionWord(option));
    }
    const int given = static_cast<int>(values.size());
    // The number given is also the index of the first missing argument: "peek Locale" gives 1 of
    // 2, so the message reads "peek needs PROPERTY".
    if (given < command.fewest)
      return UsageFail(json, name + L" needs " + ArgumentName(command.arguments, values.size()));
    // values[most] is the first value too many: "rename A B C" has most = 2 and names "C". A
    // `most` of -1 skips the test.
    if (command.most >= 0 && given > command.most) {
      return UsageFail(json, command.most == 0
                                 ? name + L" takes no arguments, but got \"" + values[0] + L"\""
                                 : L"\"" + values[command.most] + L"\" is one argument too many for " + name);
    }
    // Values were trimmed above, so one made only of spaces is empty by now: create " " ends with
    // "NAME is blank".
    for (size_t i = 0; i < values.size(); ++i) {
      if (values[i].empty())
        return UsageFail(json, ArgumentName(command.arguments, i) + L" is blank");
    }
    return command.run(line, values);
  }
  return UsageFail(json, L"unknown command \"" + name + L"\"");
}
