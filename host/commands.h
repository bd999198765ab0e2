// The host's editing commands, each run by "zqedit COMMAND ARGS...".
#pragma once

#include <cstdio>

struct CommandLine;

// Runs the command `line` names (its first word) with the rest of its words, trimmed, as
// values. Returns the process's exit status (see host/cli.h): 2, after saying what is wrong,
// for an unknown command or option, an option the command does not take, a missing, extra or
// blank argument.
int RunCommand(const CommandLine& line);

// Prints how to start the program and every command with its arguments on `stream` (standard
// output: it is asked for with --help).
void PrintUsage(FILE* stream);
