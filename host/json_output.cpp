// The --json flag and JSON on standard output.
#include "host/json_output.h"

#include <cstdio>
#include <cwchar>
#include <string>

bool TakeArguments(wchar_t** args, int count, bool& json) {
  int given = 0;
  while (args[given]) ++given;
  json = given == count + 1 && wcscmp(args[count], L"--json") == 0;
  return given == count || json;
}

void PrintJson(const nlohmann::json& json) {
  const std::string text =
      json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  fwrite(text.data(), 1, text.size(), stdout);
  fflush(stdout);
}
