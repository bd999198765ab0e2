// "zqedit diff": a backup compared with the live node or another backup, as text or JSON.
#include "host/diff_command.h"

#include <cwchar>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backup/backup_diff.h"
#include "backup/backup_diff_text.h"
#include "common/utf8_text.h"
#include "host/cli.h"
#include "host/console.h"
#include "host/json_output.h"

namespace {

using Json = nlohmann::json;

// These three statuses follow the habit of file comparison tools, so a script can tell "different"
// (1) from "could not compare" (2). kDifferences has the same value as kExitFailed but does not
// mean a failure here.
constexpr int kNoDifferences = 0;
constexpr int kDifferences = 1;
constexpr int kTrouble = kExitUsage;

std::string Utf8(const CString& text) { return zq::ToUtf8(static_cast<const wchar_t*>(text)); }

// The short key of an area in the JSON document.
const char* AreaKey(int area) {
  // Indexed by area number, so the order must follow those numbers, and a further area needs a key
  // added here. An area out of range gets an empty key.
  static const char* const kKeys[] = {"run", "res", "grp", "set"};
  return area >= 0 && area < kDiffAreaCount ? kKeys[area] : "";
}

Json ComparisonJson(const CString& name, const CString& other, int count,
                    const BackupComparison& comparison) {
  Json problems = Json::array();
  // GetNext returns the current element and moves `pos` on, so the loop has no step of its own.
  for (POSITION pos = comparison.problems.GetHeadPosition(); pos != nullptr;) {
    problems.push_back(Utf8(comparison.problems.GetNext(pos)));
  }
  Json areas = Json::array();
  // The whole list is walked once per area, which groups the differences and keeps their order
  // within each. An area without any still appears, with an empty "differences" array.
  for (int area = 0; area < kDiffAreaCount; ++area) {
    Json entries = Json::array();
    for (POSITION pos = comparison.differences.GetHeadPosition(); pos != nullptr;) {
      const BackupDifference& difference = comparison.differences.GetNext(pos);
      if (difference.area != area) continue;
      entries.push_back(Json{{"kind", Utf8(BackupDiffKindName(difference.kind))},
                             {"type", Utf8(difference.type)},
                             {"name", Utf8(difference.name)},
                             {"field", Utf8(difference.field)},
                             {"before", Utf8(difference.before)},
                             {"after", Utf8(difference.after)},
                             {"text", Utf8(DifferenceText(difference))}});
    }
    areas.push_back(Json{{"area", AreaKey(area)},
                         {"title", Utf8(BackupAreaName(area))},
                         {"changes", CountAreaChanges(comparison, area)},
                         {"differences", entries}});
  }
  // "other" is null, not an empty string, when the backup was compared with the live node.
  return Json{{"backup", Utf8(name)},
              {"other", other.IsEmpty() ? Json() : Json(Utf8(other))},
              {"changes", count},
              {"problems", problems},
              {"areas", areas}};
}

void PrintComparison(const CString& name, const CString& other, int count,
                     const BackupComparison& comparison) {
  const CString over = other.IsEmpty() ? CString(L"the node") : L"backup " + other;
  if (!comparison.problems.IsEmpty()) {
    Print(L"problems (the comparison goes as far as the files read):\n");
    for (POSITION pos = comparison.problems.GetHeadPosition(); pos != nullptr;) {
      Print(L"  ! %s\n", static_cast<const wchar_t*>(comparison.problems.GetNext(pos)));
    }
  }
  // With a count of 0 the shorter format leaves the last two arguments unused, which printf-style
  // formatting allows. Otherwise 1 gives "1 item:" and 3 gives "3 items:".
  Print(count == 0 ? L"restoring %s over %s would change nothing\n"
                   : L"restoring %s over %s would change %d item%s:\n",
        static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(over), count,
        count == 1 ? L"" : L"s");
  // Indexed by the difference's kind, so the marks must stay in the order of the kinds' numbers,
  // with one for each kind.
  static const wchar_t kMarks[] = L"+-~>=";
  for (int area = 0; area < kDiffAreaCount; ++area) {
    // The heading waits for the area's first difference, so an area without any prints nothing,
    // unlike in the JSON form.
    bool titled = false;
    for (POSITION pos = comparison.differences.GetHeadPosition(); pos != nullptr;) {
      const BackupDifference& difference = comparison.differences.GetNext(pos);
      if (difference.area != area) continue;
      if (!titled) {
        Print(L"%s (%d):\n", BackupAreaName(area), CountAreaChanges(comparison, area));
        titled = true;
      }
      // The CString from DifferenceText is a temporary that lives until this statement ends, long
      // enough for Print to read its characters.
      Print(L"  %c %s\n", kMarks[difference.kind],
            static_cast<const wchar_t*>(DifferenceText(difference)));
    }
  }
}

}  // namespace

int DiffBackups(const CommandLine& line, const std::vector<std::wstring>& values) {
  const bool json = line.Json();
  // A missing second value becomes an empty name, which stands for the live node in CompareBackup
  // and in both kinds of output.
  const CString names[2] = {values[0].c_str(), values.size() > 1 ? values[1].c_str() : L""};
  BackupComparison comparison;
  const int count = CompareBackup(names[0], names[1], &comparison);
  // A negative count means that no comparison came about. The last problem recorded becomes the
  // reason, or a general sentence when there is none.
  if (count < 0) {
    // Like a file comparison, 1 says "there are differences": what cannot be compared is 2.
    return Fail(json, kTrouble,
                comparison.problems.IsEmpty() ? L"the backups cannot be compared"
                                              : static_cast<const wchar_t*>(comparison.problems.GetTail()));
  }
  if (json) {
    PrintJson(ComparisonJson(names[0], names[1], count, comparison));
  } else {
    PrintComparison(names[0], names[1], count, comparison);
  }
  // The status depends only on the count, so it is the same with and without --json; problems
  // listed beside a usable comparison do not change it.
  return count == 0 ? kNoDifferences : kDifferences;
}
