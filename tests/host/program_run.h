// RunProgram: a program of the build run to its end, with what it wrote to standard output and
// to standard error kept apart.
#pragma once

#include <string>

struct ProgramRun {
  bool started = false;
  long exitCode = -1;  // -1 also when it did not end within a minute (then it was killed)
  std::string out;
  std::string err;
};

// Runs `program` (a file name in the test executable's folder) with `arguments`, reading both of
// its output streams until it ends. Its standard input is the test's own, or with `input` a pipe
// that holds `*input` and then ends.
ProgramRun RunProgram(const std::wstring& program, const std::wstring& arguments,
                      const std::string* input = nullptr);

// `text` with each CR LF line end (the program writes text as Windows does) as a plain LF.
std::string Unix(std::string text);
