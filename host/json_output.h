// JSON on the terminal: printing a document.
#pragma once

#include <nlohmann/json.hpp>

// Prints `json` indented by two, with a line end, as UTF-8 on standard output (text that is no
// valid UTF-8 comes out as replacement characters).
void PrintJson(const nlohmann::json& json);
// The same for a document whose members keep the order they were written in.
void PrintJson(const nlohmann::ordered_json& json);
