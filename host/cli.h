// The terminal's conventions, shared by every zqedit command: how a command line is read
// (options anywhere, names trimmed), the exit statuses, how an error is told (standard error,
// and also as a JSON object on standard output under --json), consent before stored data is
// replaced, and counted nouns.
#pragma once

#include <string>
#include <vector>

// The exit statuses of every command.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitUnverified = 3;

// The options a command may take (a bit each).
enum CliOption : unsigned {
  kOptJson = 1u << 0,    // --json: the result (and any error) as JSON on standard output
  kOptYes = 1u << 1,     // --yes: consent given in advance
  kOptDryRun = 1u << 2,  // --dry-run: say what would change, change nothing
};

// One command line after the program name: the options wherever they stood, the rest in order.
// "--" ends the options; what follows is taken as values even when it starts with "--".
struct CommandLine {
  bool ask = false;  // --ask: message boxes answered from standard input
  bool help = false;
  unsigned options = 0;              // CliOption bits given
  std::wstring unknownOption;        // the first option no command takes, or empty
  std::vector<std::wstring> words;   // the command's name first, then its values, untrimmed

  bool Json() const { return (options & kOptJson) != 0; }
  bool Has(CliOption option) const { return (options & option) != 0; }
};

// Splits `argc` arguments of `argv` into options and words.
CommandLine ReadCommandLine(int argc, wchar_t** argv);

// `text` without the white space around it.
std::wstring Trimmed(const std::wstring& text);

// "1 resource", "2 resources", "0 resources": `count` and the noun in the right number.
std::wstring Counted(int count, const wchar_t* singular, const wchar_t* plural);

// Tells a failure: "zqedit: REASON" (then " (FILE)" when a file is concerned) on standard
// error and, when `json`, {"error": REASON, "status": STATUS[, "file": FILE]} on standard
// output, where STATUS is the exit status returned, `status`.
int Fail(bool json, int status, const std::wstring& reason, const std::wstring& file = L"");

// A usage error: Fail with kExitUsage and `reason` (it names the unknown command, the option or
// the missing argument), then one line on standard error pointing to --help.
int UsageFail(bool json, const std::wstring& reason);

// True when standard input is a terminal (a console), so that a person can answer.
bool InputIsTerminal();

// What came of asking for consent.
enum class Consent { kGiven, kRefused, kCannotAsk };

// Consent to replace stored data: given by --yes (`yes`), else asked as "QUESTION [y/N] " on
// standard error when standard input is a terminal (only "y" or "yes" gives it; end of input
// refuses), else kCannotAsk.
Consent AskConsent(bool yes, const std::wstring& question);

// AskConsent told as an exit status: -1 when consent was given (go on), else the status to
// return: kExitFailed after a refusal ("nothing was changed"), kExitUsage with a hint to add
// --yes when nobody could be asked.
int ConsentOrStatus(bool json, bool yes, const std::wstring& question);
