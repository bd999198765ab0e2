// The host's editing commands, each run by "zqedit COMMAND ARGS...".
#pragma once

#include <cstdio>

// Runs the command named `name` with its `argc` arguments. Returns the process's exit status:
// 0 when the command did its work, 1 when it failed, 2 for an unknown command or wrong
// arguments (after printing the usage on standard error).
int RunCommand(const wchar_t* name, int argc, wchar_t** argv);

// Prints how to start the program and every command with its arguments on `stream`: standard
// output when asked for (--help), standard error after a usage error.
void PrintUsage(FILE* stream);
