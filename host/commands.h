// The host's editing commands, each run by "zqedit COMMAND ARGS...".
#pragma once

// Runs the command named `name` with its `argc` arguments. Returns the process's exit status:
// 0 when the command did its work, 1 when it failed, 2 for an unknown command or wrong
// arguments (after printing the usage).
int RunCommand(const wchar_t* name, int argc, wchar_t** argv);

// Prints every command with its arguments.
void PrintUsage();
