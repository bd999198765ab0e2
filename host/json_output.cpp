// JSON on standard output.
#include "host/json_output.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Writes a whole JSON document to standard output as one text: both overloads serialise first,
// then hand the string to one helper that appends a newline and flushes.
void PrintText(const std::string& text) {
  fwrite(text.data(), 1, text.size(), stdout);
  fwrite("\n", 1, 1, stdout);
  fflush(stdout);
}

}  // namespace

void PrintJson(const nlohmann::json& json) {
  PrintText(json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

void PrintJson(const nlohmann::ordered_json& json) {
  PrintText(json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
