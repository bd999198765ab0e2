// The terminal's conventions: reading the command line, telling failures, asking for consent.
#include "host/cli.h"

#include <windows.h>

#include <cwchar>
#include <cwctype>

#include <nlohmann/json.hpp>

#include "common/utf8_text.h"
#include "host/console.h"
#include "host/json_output.h"

namespace {

struct OptionName {
  const wchar_t* name;
  CliOption option;
};

// Options that only set a bit in CommandLine::options. Names are compared whole, so "--json=1"
// counts as unknown.
const OptionName kOptions[] = {
    {L"--json", kOptJson}, {L"--yes", kOptYes}, {L"--dry-run", kOptDryRun}};

}  // namespace

CommandLine ReadCommandLine(int argc, wchar_t** argv) {
  CommandLine line;
  bool optionsEnded = false;
  // Starts at 0, so `argv` must not include the program name, or it would become the first word.
  for (int i = 0; i < argc; ++i) {
    const std::wstring word = argv[i];
    // An empty argument and a lone "-" are words too. After "--" everything is: "verify -- --json"
    // gives the words "verify" and "--json" and sets no option.
    if (optionsEnded || word.size() < 2 || word[0] != L'-') {
      line.words.push_back(word);
      continue;
    }
    if (word == L"--") {
      optionsEnded = true;
      continue;
    }
    if (word == L"--ask") {
      line.ask = true;
      continue;
    }
    if (word == L"--help" || word == L"-h") {
      line.help = true;
      continue;
    }
    bool known = false;
    for (const OptionName& option : kOptions) {
      if (word != option.name) continue;
      line.options |= option.option;
      known = true;
    }
    // Only the first unknown option is kept, and reading goes on, so a --json after it still takes
    // effect.
    if (!known && line.unknownOption.empty()) line.unknownOption = word;
  }
  return line;
}

std::wstring Trimmed(const std::wstring& text) {
  size_t first = 0, last = text.size();
  while (first < last && iswspace(text[first])) ++first;
  while (last > first && iswspace(text[last - 1])) --last;
  // Text of nothing but spaces leaves first equal to last, which gives an empty string; "  y\n"
  // gives "y".
  return text.substr(first, last - first);
}

// Only exactly 1 takes the singular, so 0 gives "0" with the plural.
std::wstring Counted(int count, const wchar_t* singular, const wchar_t* plural) {
  return std::to_wstring(count) + L" " + (count == 1 ? singular : plural);
}

// The reason goes to standard error in either mode, and --json adds an object with the same reason
// and status. Returning `status` lets a command end with "return Fail(...)".
int Fail(bool json, int status, const std::wstring& reason, const std::wstring& file) {
  if (file.empty())
    PrintTo(stderr, L"zqedit: %s\n", reason.c_str());
  else
    PrintTo(stderr, L"zqedit: %s (%s)\n", reason.c_str(), file.c_str());
  if (json) {
    nlohmann::json error{{"error", zq::ToUtf8(reason)}, {"status", status}};
    if (!file.empty()) error["file"] = zq::ToUtf8(file);
    PrintJson(error);
  }
  return status;
}

int UsageFail(bool json, const std::wstring& reason) {
  Fail(json, kExitUsage, reason);
  PrintTo(stderr, L"Run \"zqedit --help\" for the commands and their arguments.\n");
  return kExitUsage;
}

bool InputIsTerminal() {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, so it fails when input comes from a file or
  // a pipe.
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != FALSE;
}

Consent AskConsent(bool yes, const std::wstring& question) {
  // Tested before the terminal check, so that scripts passing --yes work with redirected input.
  if (yes) return Consent::kGiven;
  if (!InputIsTerminal()) return Consent::kCannotAsk;
  PrintTo(stderr, L"%s [y/N] ", question.c_str());
  wchar_t answer[32];
  // End of input counts as a refusal; the line break ends the line the question was left on.
  if (!fgetws(answer, 32, stdin)) {
    PrintTo(stderr, L"\n");
    return Consent::kRefused;
  }
  std::wstring word = Trimmed(answer);
  for (wchar_t& c : word) c = static_cast<wchar_t>(towlower(c));
  // Anything but y or yes refuses: "YES" is accepted after lowering, while a bare Enter trims to
  // an empty word and is refused.
  return word == L"y" || word == L"yes" ? Consent::kGiven : Consent::kRefused;
}

int ConsentOrStatus(bool json, bool yes, const std::wstring& question) {
  switch (AskConsent(yes, question)) {
    case Consent::kGiven:
      // -1 means go ahead and is not an exit status; the caller returns any other value as its
      // own. A refusal ends as failed, while having no way to ask is a usage error.
      return -1;
    case Consent::kRefused:
      return Fail(json, kExitFailed, L"not confirmed; nothing was changed");
    case Consent::kCannotAsk:
    default:
      Fail(json, kExitUsage, L"this replaces stored data and standard input is no terminal to "
                             L"ask on; add --yes to go ahead");
      return kExitUsage;
  }
}
