// A JSON reader that remembers the line each value starts on, so that a file a person wrote can
// be answered with "line 12" for whatever is wrong in it.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

// A parsed document and the line (from 1) of each of its values, by JSON pointer ("" the whole
// document, "/groups/0/name" a member of an element).
struct JsonWithLines {
  nlohmann::json document;
  std::map<std::string, int> lines;

  // The line of the value at `pointer`, or of its nearest enclosing value that has one.
  int LineOf(const std::string& pointer) const;
};

// Parses the UTF-8 text `text` (objects, arrays, strings with every escape, numbers, true,
// false, null). Returns true and fills `out`; false with `problem` ("line 3: a ',' or '}' was
// expected") for text that is no JSON, and then `out` is left in an unspecified state.
bool ParseJsonWithLines(const std::string& text, JsonWithLines& out, std::string& problem);

// `name` as one step of a JSON pointer ("~" as "~0", "/" as "~1").
std::string PointerStep(const std::string& name);
