// Listing and verifying backups from the terminal, as text or as JSON for scripts.
#include "host/backup_commands.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backup/backup.h"
#include "common/utf8_text.h"
#include "host/backup_list.h"
#include "host/cli.h"
#include "host/console.h"
#include "host/json_output.h"

namespace {

using Json = nlohmann::json;

Json ProblemsJson(const BackupEntry& entry) {
  // Starts as an explicit array so that an entry without problems gives [] and not null.
  Json problems = Json::array();
  for (const std::wstring& problem : entry.problems) problems.push_back(zq::ToUtf8(problem));
  return problems;
}

Json ToJson(const BackupEntry& entry) {
  // A braced list of pairs that each begin with a string becomes a JSON object. Text is converted
  // because the library stores strings as UTF-8.
  return Json{{"name", zq::ToUtf8(entry.name)},   {"date", zq::ToUtf8(entry.date)},
              {"user", zq::ToUtf8(entry.user)},   {"comment", zq::ToUtf8(entry.comment)},
              {"verdict", zq::ToUtf8(VerdictWord(entry.verdict))},
              {"problems", ProblemsJson(entry)}};
}

void PrintProblems(const BackupEntry& entry) {
  for (const std::wstring& problem : entry.problems) Print(L"    - %s\n", problem.c_str());
}

}  // namespace

// FindBackups has already verified each entry, so this only formats. A damaged backup shows in its
// verdict and does not change the exit status.
int ListBackups(const CommandLine& line, const std::vector<std::wstring>&) {
  const bool json = line.Json();
  const std::vector<BackupEntry> entries = FindBackups();
  if (json) {
    Json list = Json::array();
    for (const BackupEntry& entry : entries) list.push_back(ToJson(entry));
    // The list is wrapped in an object even when it is empty, so scripts find the "backups" key in
    // either case.
    PrintJson(Json{{"backups", list}});
    return 0;
  }
  if (entries.empty()) Print(L"there are no backups\n");
  for (const BackupEntry& entry : entries) {
    // The widths are minimums: a longer name pushes the rest of its row to the right. A date such
    // as 2024-05-01 09:30 fills its 16 characters exactly. The comment comes last because its
    // length is open.
    Print(L"%-10s %-16s %-10s %-12s %s\n", entry.name.c_str(), entry.date.c_str(),
          VerdictWord(entry.verdict), entry.user.c_str(), entry.comment.c_str());
    PrintProblems(entry);
  }
  return kExitOk;
}

int VerifyOneBackup(const CommandLine& line, const std::vector<std::wstring>& values) {
  const bool json = line.Json();
  BackupEntry entry;
  // The caller must have made sure that there is a value. Only the name is set, as that is all
  // Verify reads; date, user and comment stay empty and are therefore left out of the JSON below.
  entry.name = values[0];
  Verify(entry);
  if (json) {
    PrintJson(Json{{"name", zq::ToUtf8(entry.name)},
                   {"verdict", zq::ToUtf8(VerdictWord(entry.verdict))},
                   {"problems", ProblemsJson(entry)}});
  } else if (entry.verdict == kBackupVerified) {
    Print(L"%s verifies: every file matches its integrity record\n", entry.name.c_str());
  } else if (entry.verdict == kBackupUnverified) {
    Print(L"%s reads back, but has no integrity record, so it could not be verified\n",
          entry.name.c_str());
  } else {
    Print(L"%s does not verify:\n", entry.name.c_str());
    PrintProblems(entry);
  }
  // The status depends on the verdict alone, so text and JSON runs end alike. Any verdict other
  // than the two named counts as failed, just as VerdictWord calls it damaged.
  if (entry.verdict == kBackupVerified) return kExitOk;
  return entry.verdict == kBackupUnverified ? kExitUnverified : kExitFailed;
}

void TellWhenTheLogAltersTheComment(const wchar_t* comment) {
  // Compares the comment with the form the log would hold; when they are equal nothing is printed.
  // The notice goes to standard error, which keeps it out of the command's regular output.
  const CString kept = BackupLogField(comment);
  if (kept == comment) return;
  PrintTo(stderr,
          L"zqedit: the backup log cannot keep the comment exactly (control characters become "
          L"spaces, characters outside its code page are replaced); it will read: %s\n",
          static_cast<const wchar_t*>(kept));
}
