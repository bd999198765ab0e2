// Export, import, schedule set and delete over the node's groups.
#include "host/group_commands.h"

#include <memory>

#include "common/utf8_text.h"
#include "framework/cstring.h"
#include "host/cli.h"
#include "host/console.h"
#include "host/group_save.h"
#include "host/group_text.h"
#include "host/json_output.h"
#include "host/model_load.h"
#include "host/schedule_text.h"
#include "host/store_failure.h"
#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_res_root.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Takes the node's groups out as text, puts them back and makes one-off edits, working on the
// model that LoadModel fills from the store. Each command looks its groups up with FindGroup, and
// a failed lookup ends it before anything is stored. Import goes in strict steps: read and check
// the file, compare each group with the node's own, report, ask for consent, change the model,
// then store in one commit. Comparison works on the JSON form of both groups, so it sees just what
// an export would show. The ScSystem that loaded the model must also be the one that stores or
// deletes.
std::wstring Wide(const std::string& utf8) {
  std::wstring wide;
  zq::FromUtf8(utf8, wide);
  return wide;
}

// The group of the model called `name` (case ignored), or null.
MyResGroup* FindGroup(const std::wstring& name) {
  // FindResGroup takes the address of a CString, so the name needs an object of its own for the
  // call.
  CString wanted(name.c_str());
  return ResRoot.FindResGroup(&wanted);
}

// Joins range texts with "; ", since one text may itself hold commas: two entries become "Mon-Fri
// 08:00-12:00, 13:00-17:00; Sat 09:00-12:00". An empty list means no day has times.
std::wstring JoinedRanges(const OrderedJson& ranges) {
  std::wstring text;
  for (const OrderedJson& range : ranges) text += (text.empty() ? L"" : L"; ") + Wide(range.get<std::string>());
  return text.empty() ? std::wstring(L"out of service") : text;
}

// The differences of two group documents as lines a person reads: each field that differs,
// each schedule added, removed or with other ranges ("before -> after").
std::vector<std::wstring> Differences(const OrderedJson& before, const OrderedJson& after) {
  std::vector<std::wstring> lines;
  // Indexing a const document requires the key to exist; GroupDocumentJson writes all five of
  // these, so keep the two in step.
  for (const char* field : {"description", "type", "attributes", "events", "properties"}) {
    if (before[field] == after[field]) continue;
    lines.push_back(Wide(field) + L": " + Wide(before[field].dump()) + L" -> " +
                    Wide(after[field].dump()));
  }
  // Schedules are paired by exact name, so one that differs only in letter case counts as removed
  // and added.
  auto find = [](const OrderedJson& schedules, const OrderedJson& name) -> const OrderedJson* {
    for (const OrderedJson& schedule : schedules)
      if (schedule["name"] == name) return &schedule;
    return nullptr;
  };
  for (const OrderedJson& old : before["schedules"]) {
    const std::wstring name = Wide(old["name"].get<std::string>());
    const OrderedJson* now = find(after["schedules"], old["name"]);
    if (!now) {
      lines.push_back(L"schedule \"" + name + L"\" removed");
      continue;
    }
    // The three checks are independent: a schedule whose kind and ranges both differ gives two
    // lines.
    if ((*now)["kind"] != old["kind"])
      lines.push_back(L"schedule \"" + name + L"\" kind: " + Wide(old["kind"].get<std::string>()) +
                      L" -> " + Wide((*now)["kind"].get<std::string>()));
    if ((*now)["resources"] != old["resources"])
      lines.push_back(L"schedule \"" + name + L"\" resources: " + Wide(old["resources"].dump()) +
                      L" -> " + Wide((*now)["resources"].dump()));
    if ((*now)["ranges"] != old["ranges"])
      lines.push_back(L"schedule \"" + name + L"\" ranges: " + JoinedRanges(old["ranges"]) +
                      L" -> " + JoinedRanges((*now)["ranges"]));
  }
  // The first pass walks the old schedules and cannot see new ones; this one picks up the names
  // found only in the new document.
  for (const OrderedJson& now : after["schedules"]) {
    if (find(before["schedules"], now["name"])) continue;
    lines.push_back(L"schedule \"" + Wide(now["name"].get<std::string>()) + L"\" added: " +
                    JoinedRanges(now["ranges"]));
  }
  // Pairing by name hides a mere reordering. Without this line the list would stay empty, and
  // import would count the group as unchanged and skip it.
  if (lines.empty() && before != after) lines.push_back(L"the order of its schedules");
  return lines;
}

// One group of the file and what importing it does.
struct Planned {
  std::unique_ptr<MyResGroup> imported;
  MyResGroup* existing;  // the node's group of that name, or null: added
  std::vector<std::wstring> differences;  // empty for an existing group: unchanged
};

bool ReadFileText(const std::wstring& path, std::string& text) {
  return zq::ReadWholeFile(path, text) == ERROR_SUCCESS;
}

}  // namespace

int ExportGroups(const CommandLine& line, const std::vector<std::wstring>& values) {
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, line.Json())) return kExitFailed;
  std::vector<MyResGroup*> groups;
  if (values.empty()) {
    // GetResGroup ends the walk by returning null for the first index past the last group.
    for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g) groups.push_back(group);
  }
  for (const std::wstring& name : values) {
    MyResGroup* group = FindGroup(name);
    // An unknown name ends the command before PrintJson, so standard output does not receive half
    // a document.
    if (!group) return Fail(line.Json(), kExitFailed, L"the node has no group \"" + name + L"\"");
    groups.push_back(group);
  }
  PrintJson(GroupsDocument(groups));
  return kExitOk;
}

int ImportGroups(const CommandLine& line, const std::vector<std::wstring>& values) {
  const bool json = line.Json();
  const std::wstring& path = values[0];
  std::string text;
  // Reading the file first means a wrong path fails without loading the model.
  if (!ReadFileText(path, text)) return Fail(json, kExitFailed, L"the file could not be read", path);

  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, json)) return kExitFailed;
  std::vector<std::unique_ptr<MyResGroup>> groups;
  std::vector<std::wstring> problems;
  // The document names a schedule's resources by key alone; the reader fills in this node's name,
  // so a file exported elsewhere lands on the node being edited.
  const std::wstring node = gNode ? static_cast<const wchar_t*>(gNode->GetName()) : L"";
  if (!ReadGroupsDocument(text, node, groups, problems)) {
    // Each problem goes to standard error on its own line, also under --json; Fail then adds the
    // total.
    for (const std::wstring& problem : problems) PrintTo(stderr, L"zqedit: %s: %s\n", path.c_str(), problem.c_str());
    return Fail(json, kExitFailed,
                Counted(static_cast<int>(problems.size()), L"problem", L"problems") +
                    L" in the file; nothing was imported",
                path);
  }

  // The whole plan is made before the model is touched, so a dry run or a refused consent leaves
  // it as loaded.
  std::vector<Planned> plan;
  int added = 0, changed = 0, unchanged = 0;
  for (std::unique_ptr<MyResGroup>& group : groups) {
    Planned entry{std::move(group), nullptr, {}};
    entry.existing = FindGroup(static_cast<const wchar_t*>(entry.imported->GetName()));
    if (entry.existing) {
      // Both sides pass through GroupDocumentJson, so spelling in the file does not count as a
      // change: "mon 08:00-12:00" is read into the schedule and written back as "Mon 08:00-12:00"
      // before the comparison.
      entry.differences = Differences(GroupDocumentJson(*entry.existing), GroupDocumentJson(*entry.imported));
      ++(entry.differences.empty() ? unchanged : changed);
    } else {
      ++added;
    }
    plan.push_back(std::move(entry));
  }

  // The report is built in both modes but printed as JSON only at the end, once "stored" is
  // settled; the plain lines are printed as the loop goes.
  Json report{{"added", Json::array()}, {"changed", Json::array()}, {"unchanged", Json::array()}};
  for (const Planned& entry : plan) {
    const std::wstring name = static_cast<const wchar_t*>(entry.imported->GetName());
    if (!entry.existing) {
      report["added"].push_back(zq::ToUtf8(name));
      if (!json) Print(L"added \"%s\"\n", name.c_str());
    } else if (entry.differences.empty()) {
      report["unchanged"].push_back(zq::ToUtf8(name));
      if (!json) Print(L"unchanged \"%s\"\n", name.c_str());
    } else {
      Json differences = Json::array();
      if (!json) Print(L"changed \"%s\"\n", name.c_str());
      for (const std::wstring& difference : entry.differences) {
        differences.push_back(zq::ToUtf8(difference));
        if (!json) Print(L"  %s\n", difference.c_str());
      }
      report["changed"].push_back({{"name", zq::ToUtf8(name)}, {"differences", differences}});
    }
  }
  const std::wstring counts = Counted(added, L"group", L"groups") + L" added, " +
                              std::to_wstring(changed) + L" changed, " +
                              std::to_wstring(unchanged) + L" unchanged";
  report["stored"] = false;
  // An import that changes nothing ends here with success and without asking, with or without
  // --dry-run.
  if (line.Has(kOptDryRun) || added + changed == 0) {
    if (json) PrintJson(report);
    else Print(L"%s; %s\n", counts.c_str(), added + changed == 0 ? L"nothing to store" : L"nothing stored (--dry-run)");
    return kExitOk;
  }
  const int consent = ConsentOrStatus(json, line.Has(kOptYes),
                                      L"Import " + path + L" over the node (" + counts + L")?");
  // A negative result means consent was given; any other value is the exit status to end with.
  if (consent >= 0) return consent;

  std::vector<MyResGroup*> toStore;
  for (Planned& entry : plan) {
    if (entry.existing && entry.differences.empty()) continue;
    // Assigning into the existing object keeps its address and its place in the model.
    if (entry.existing) {
      // The stored name stays: the group is stored again in its own place.
      const CString storedName = entry.existing->GetOrigName();
      *entry.existing = *entry.imported;
      entry.existing->SetOrigName(storedName);
      toStore.push_back(entry.existing);
    } else {
      // The plan destroys its imported group when the function ends, so the model is given a
      // separate heap copy.
      auto* group = new MyResGroup(*entry.imported);
      group->SetNewFlag();
      ResRoot.AddResGroup(group);
      toStore.push_back(group);
    }
  }
  // One call for the whole list is what makes the import all or nothing; a call per group could
  // stop halfway. The list holds added + changed groups, at least one after the early return
  // above.
  const ScStatus status =
      MyResGroup::WriteOutTogether(&system, toStore.data(), static_cast<int>(toStore.size()), 1);
  if (status != SC_OK) {
    CString reason;
    reason.Format(L"nothing was imported: %s (status %I64d)", StoreFailure(status),
                  static_cast<long long>(status));
    return Fail(json, kExitFailed, static_cast<const wchar_t*>(reason), NodeFilePath(L".grp"));
  }
  // Set only after the commit succeeded, so true in the report means the store has the groups.
  report["stored"] = true;
  if (json) PrintJson(report);
  else Print(L"%s; stored\n", counts.c_str());
  return kExitOk;
}

int SetSchedule(const CommandLine& line, const std::vector<std::wstring>& values) {
  const bool json = line.Json();
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, json)) return kExitFailed;
  MyResGroup* group = FindGroup(values[0]);
  if (!group) return Fail(json, kExitFailed, L"the node has no group \"" + values[0] + L"\"");
  MySchedule* schedule = nullptr;
  MySchedule* candidate = nullptr;
  // Stops at the first schedule whose name matches with case ignored; `candidate` moves on with
  // each index while `schedule` keeps the match.
  for (int s = 0; !schedule && group->GetSchedule(s, &candidate); ++s)
    if (candidate->GetName().CompareNoCase(values[1].c_str()) == 0) schedule = candidate;
  if (!schedule)
    return Fail(json, kExitFailed,
                L"the group \"" + values[0] + L"\" has no schedule \"" + values[1] + L"\"");
  // Every text is checked on a schedule aside first, so that a bad one leaves the group alone.
  MySchedule checked;
  // The kind decides which day names AddRangeText accepts, so the trial schedule needs the same
  // one as the real schedule.
  checked.m_kind = schedule->m_kind;
  for (size_t i = 2; i < values.size(); ++i) {
    std::wstring problem;
    if (!AddRangeText(checked, values[i], problem)) return UsageFail(json, problem);
  }
  // AddRangeText only adds, so the old times must go first. The span from 0 to 1440 is the whole
  // day in minutes (24 * 60).
  for (const ScheduleDay& day : DaysOfKind(schedule->m_kind)) schedule->SubTime(day.a, day.b, 0, 1440);
  std::wstring unused;
  // The result can be ignored because the same texts passed on `checked` with the same kind. With
  // no range texts the schedule stays empty, that is out of service.
  for (size_t i = 2; i < values.size(); ++i) AddRangeText(*schedule, values[i], unused);
  return SaveGroup(system, *group, json);
}

int DeleteGroup(const CommandLine& line, const std::vector<std::wstring>& values) {
  const bool json = line.Json();
  ScSystem system;
  if (!LoadModel(system, kLocalRealmName, 0, json)) return kExitFailed;
  MyResGroup* group = FindGroup(values[0]);
  if (!group) return Fail(json, kExitFailed, L"the node has no group \"" + values[0] + L"\"");
  // Copied before the deletion, because the question and the JSON report both need it.
  const std::wstring name = static_cast<const wchar_t*>(group->GetName());
  const int consent = ConsentOrStatus(json, line.Has(kOptYes),
                                      L"Delete the group \"" + name + L"\" from the node?");
  if (consent >= 0) return consent;
  const GroupSaveOutcome outcome = DeleteGroupFromStore(system, *group);
  if (!outcome.saved)
    return Fail(json, kExitFailed, static_cast<const wchar_t*>(outcome.message), NodeFilePath(L".grp"));
  if (json)
    PrintJson(Json{{"deleted", zq::ToUtf8(name)}});
  else
    Print(L"%s\n", static_cast<const wchar_t*>(outcome.message));
  return kExitOk;
}
