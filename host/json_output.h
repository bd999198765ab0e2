// JSON on the terminal: the "--json" flag of the commands that offer it, and printing a
// document.
#pragma once

#include <nlohmann/json.hpp>

// True when `args` (ending with a null pointer) holds exactly `count` values, then "--json" or
// nothing; `json` tells which.
bool TakeArguments(wchar_t** args, int count, bool& json);

// Prints `json` indented by two, with a line end, as UTF-8 on standard output (text that is no
// valid UTF-8 comes out as replacement characters).
void PrintJson(const nlohmann::json& json);
