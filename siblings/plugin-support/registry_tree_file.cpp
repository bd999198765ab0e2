// The registry-tree file: writing a tree as its text and parsing that text back, losslessly.
#include "siblings/plugin-support/registry_tree_io.h"

#include <cwchar>
#include <unordered_map>

namespace zq {

namespace {

const wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";
// Comment lines, which the registry editor skips: the first promises the second, so that a file
// cut off anywhere, even at a key boundary, is told from a whole one.
const wchar_t kEndPromise[] = L"; This saved tree is whole only when its last line is \"; End of saved tree\".";
const wchar_t kEndLine[] = L"; End of saved tree";
const wchar_t kRoot[] = L"HKEY_LOCAL_MACHINE";
const wchar_t kLineEnd[] = L"\r\n";
// A hex line is wrapped once it has reached this many characters.
constexpr size_t kHexWrapColumn = 77;
// The registry's own limits, in characters.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;

const wchar_t kHexDigits[] = L"0123456789abcdef";

// A value written as a quoted string comes back as exactly these bytes only when it is a
// REG_SZ of whole characters ending in its one terminator, with no other null inside.
bool IsPlainString(const TreeValue& value) {
  if (value.type != REG_SZ) return false;
  size_t size = value.data.size();
  if (size < sizeof(wchar_t) || size % sizeof(wchar_t) != 0) return false;
  const size_t count = size / sizeof(wchar_t);
  for (size_t i = 0; i < count; ++i) {
    bool isNull = value.data[2 * i] == 0 && value.data[2 * i + 1] == 0;
    if (isNull != (i + 1 == count)) return false;
  }
  return true;
}

void AppendEscaped(std::wstring& out, const wchar_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    switch (text[i]) {
      case L'\\': out += L"\\\\"; break;
      case L'"': out += L"\\\""; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      default: out += text[i];
    }
  }
}

// Appends "hex:" or "hex(T):" and the bytes, wrapping as the registry editor does; the current
// line of `out` starts at `lineStart`.
void AppendHex(std::wstring& out, size_t lineStart, const TreeValue& value) {
  if (value.type == REG_BINARY) {
    out += L"hex:";
  } else {
    wchar_t type[24];
    swprintf(type, sizeof type / sizeof type[0], L"hex(%lx):", static_cast<unsigned long>(value.type));
    out += type;
  }
  size_t lineLength = out.size() - lineStart;
  const size_t size = value.data.size();
  for (size_t i = 0; i < size; ++i) {
    out += kHexDigits[value.data[i] >> 4];
    out += kHexDigits[value.data[i] & 0xF];
    if (i + 1 == size) break;
    out += L',';
    lineLength += 3;
    if (lineLength >= kHexWrapColumn) {
      out += L"\\\r\n  ";
      lineLength = 2;
    }
  }
}

void AppendValue(std::wstring& out, const TreeValue& value) {
  const size_t lineStart = out.size();
  if (value.name.empty()) {
    out += L"@=";
  } else {
    out += L'"';
    AppendEscaped(out, value.name.data(), value.name.size());
    out += L"\"=";
  }
  if (IsPlainString(value)) {
    out += L'"';
    AppendEscaped(out, reinterpret_cast<const wchar_t*>(value.data.data()),
                  value.data.size() / sizeof(wchar_t) - 1);
    out += L'"';
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    unsigned long number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                           (static_cast<unsigned long>(value.data[3]) << 24);
    wchar_t text[16];
    swprintf(text, sizeof text / sizeof text[0], L"dword:%08lx", number);
    out += text;
  } else {
    AppendHex(out, lineStart, value);
  }
  out += kLineEnd;
}

// --- parsing ---

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The registry compares key and value names without regard to case.
std::wstring Folded(const std::wstring& text) {
  std::wstring folded = text;
  if (!folded.empty()) CharUpperBuffW(&folded[0], static_cast<DWORD>(folded.size()));
  return folded;
}

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && Folded(a) == Folded(b);
}

// Each `\`-separated part is a key name the registry can hold.
bool IsValidKeyPath(const std::wstring& path) {
  if (path.empty()) return false;
  size_t start = 0;
  for (;;) {
    size_t end = path.find(L'\\', start);
    size_t length = (end == std::wstring::npos ? path.size() : end) - start;
    if (length == 0 || length > kMaxKeyNameLength) return false;
    if (end == std::wstring::npos) return true;
    start = end + 1;
  }
}

// Reads a quoted string starting at line[pos] == '"'; sets `pos` past the closing quote.
bool ParseQuoted(const std::wstring& line, size_t& pos, std::wstring& text) {
  std::wstring result;
  for (size_t i = pos + 1; i < line.size(); ++i) {
    wchar_t c = line[i];
    if (c == L'"') {
      pos = i + 1;
      text.swap(result);
      return true;
    }
    if (c != L'\\') {
      result += c;
      continue;
    }
    if (++i == line.size()) return false;
    switch (line[i]) {
      case L'\\': result += L'\\'; break;
      case L'"': result += L'"'; break;
      case L'n': result += L'\n'; break;
      case L'r': result += L'\r'; break;
      default: return false;
    }
  }
  return false;
}

// Parses "xx,xx,..." (blanks allowed around the bytes; an empty list is no bytes).
bool ParseHexList(const std::wstring& list, std::vector<unsigned char>& bytes) {
  size_t first = 0;
  while (first < list.size() && IsBlank(list[first])) ++first;
  if (first == list.size()) return true;
  size_t start = 0;
  for (;;) {
    size_t end = list.find(L',', start);
    std::wstring item = list.substr(start, end == std::wstring::npos ? std::wstring::npos
                                                                     : end - start);
    size_t a = 0;
    size_t b = item.size();
    while (a < b && IsBlank(item[a])) ++a;
    while (b > a && IsBlank(item[b - 1])) --b;
    if (b - a != 2) return false;
    int high = HexDigit(item[a]);
    int low = HexDigit(item[a + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<unsigned char>(high << 4 | low));
    if (end == std::wstring::npos) return true;
    start = end + 1;
  }
}

// Parses the data part of a value line, `data` holding every continuation line joined.
bool ParseData(const std::wstring& data, TreeValue& value) {
  if (!data.empty() && data[0] == L'"') {
    size_t pos = 0;
    std::wstring text;
    if (!ParseQuoted(data, pos, text) || pos != data.size()) return false;
    value.type = REG_SZ;
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(text.c_str());
    value.data.assign(raw, raw + (text.size() + 1) * sizeof(wchar_t));
    return true;
  }
  if (data.compare(0, 6, L"dword:") == 0) {
    if (data.size() != 14) return false;
    unsigned long number = 0;
    for (size_t i = 6; i < 14; ++i) {
      int digit = HexDigit(data[i]);
      if (digit < 0) return false;
      number = number << 4 | static_cast<unsigned long>(digit);
    }
    value.type = REG_DWORD;
    value.data = {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
                  static_cast<unsigned char>(number >> 16),
                  static_cast<unsigned char>(number >> 24)};
    return true;
  }
  size_t listStart = 0;
  if (data.compare(0, 4, L"hex:") == 0) {
    value.type = REG_BINARY;
    listStart = 4;
  } else if (data.compare(0, 4, L"hex(") == 0) {
    size_t close = data.find(L"):", 4);
    if (close == std::wstring::npos || close == 4 || close > 12) return false;
    unsigned long type = 0;
    for (size_t i = 4; i < close; ++i) {
      int digit = HexDigit(data[i]);
      if (digit < 0) return false;
      type = type << 4 | static_cast<unsigned long>(digit);
    }
    value.type = type;
    listStart = close + 2;
  } else {
    return false;
  }
  value.data.clear();
  return ParseHexList(data.substr(listStart), value.data);
}

// Parses one value line (continuations joined from `lines`, moving `index` past them).
bool ParseValue(const std::vector<std::wstring>& lines, size_t& index, TreeValue& value) {
  const std::wstring& line = lines[index];
  size_t pos = 0;
  if (line[0] == L'@') {
    value.name.clear();
    pos = 1;
  } else if (line[0] == L'"') {
    if (!ParseQuoted(line, pos, value.name) || value.name.empty() ||
        value.name.size() > kMaxValueNameLength) {
      return false;
    }
  } else {
    return false;
  }
  if (pos >= line.size() || line[pos] != L'=') return false;
  std::wstring data = line.substr(pos + 1);
  if (data == L"-") return false;  // a deletion: not part of a saved tree
  if (data.compare(0, 3, L"hex") == 0) {
    while (!data.empty() && data.back() == L'\\') {
      data.pop_back();
      if (++index == lines.size()) return false;
      const std::wstring& next = lines[index];
      size_t first = 0;
      while (first < next.size() && IsBlank(next[first])) ++first;
      data.append(next, first, std::wstring::npos);
    }
  }
  return ParseData(data, value);
}

// Splits `text` at CR LF. False when a lone CR, a lone LF or a null character appears, or when
// the text does not end with the blank line that closes every saved tree.
bool SplitLines(const std::wstring& text, std::vector<std::wstring>& lines) {
  const size_t closing = 4;  // CR LF CR LF
  if (text.size() < closing || text.compare(text.size() - closing, closing, L"\r\n\r\n") != 0) {
    return false;
  }
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c == L'\0' || c == L'\n') return false;
    if (c != L'\r') continue;
    if (i + 1 == text.size() || text[i + 1] != L'\n') return false;
    lines.push_back(text.substr(start, i - start));
    start = i + 2;
    ++i;
  }
  return true;
}

// The path of a key line below HKEY_LOCAL_MACHINE ("[HKEY_LOCAL_MACHINE\A\B]" gives "A\B").
bool ParseKeyLine(const std::wstring& line, std::wstring& path) {
  size_t close = line.rfind(L']');
  if (close != line.size() - 1 || line.size() < 3 || line[1] == L'-') return false;
  std::wstring full = line.substr(1, close - 1);
  const size_t rootLength = std::wcslen(kRoot);
  if (full.size() <= rootLength + 1 || full[rootLength] != L'\\' ||
      !SameNameIgnoringCase(full.substr(0, rootLength), kRoot)) {
    return false;
  }
  path = full.substr(rootLength + 1);
  return IsValidKeyPath(path);
}

// The part of `path` below `top` ("" for the top itself); false when `path` lies elsewhere.
bool PathBelowTop(const std::wstring& path, const std::wstring& top, std::wstring& below) {
  if (SameNameIgnoringCase(path, top)) {
    below.clear();
    return true;
  }
  if (path.size() <= top.size() + 1 || path[top.size()] != L'\\' ||
      !SameNameIgnoringCase(path.substr(0, top.size()), top)) {
    return false;
  }
  below = path.substr(top.size() + 1);
  return true;
}

}  // namespace

std::wstring FormatTreeFile(const std::wstring& top, const RegistryTree& tree) {
  std::wstring out = kHeader;
  out += kLineEnd;
  out += kEndPromise;
  out += kLineEnd;
  for (const TreeKey& key : tree.keys) {
    out += kLineEnd;
    out += L'[';
    out += kRoot;
    out += L'\\';
    out += top;
    if (!key.path.empty()) {
      out += L'\\';
      out += key.path;
    }
    out += L']';
    out += kLineEnd;
    for (const TreeValue& value : key.values) AppendValue(out, value);
  }
  out += kLineEnd;
  out += kEndLine;
  out += kLineEnd;
  out += kLineEnd;
  return out;
}

bool ParseTreeFile(const std::string& bytes, RegistryTree& tree) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    return false;
  }
  std::wstring text((bytes.size() - 2) / sizeof(wchar_t), L'\0');
  if (!text.empty()) text.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 2), text.size());
  std::vector<std::wstring> lines;
  if (!SplitLines(text, lines) || lines.empty() || lines[0] != kHeader) return false;
  // Files of the standard tools promise nothing; ours must end with the line they promise.
  size_t end = lines.size();
  if (lines.size() > 1 && lines[1] == kEndPromise) {
    if (lines.size() < 4 || lines[lines.size() - 2] != kEndLine) return false;
    end = lines.size() - 2;
    lines[1].clear();
  }

  RegistryTree parsed;
  std::unordered_map<std::wstring, size_t> keyIndex;  // folded path below the top -> key
  std::wstring top;
  TreeKey* current = nullptr;
  for (size_t i = 1; i < end; ++i) {
    const std::wstring& line = lines[i];
    if (line.empty()) continue;
    if (line[0] == L'[') {
      std::wstring path;
      if (!ParseKeyLine(line, path)) return false;
      if (top.empty()) top = path;
      std::wstring below;
      if (!PathBelowTop(path, top, below)) return false;
      auto found = keyIndex.emplace(Folded(below), parsed.keys.size());
      if (found.second) parsed.keys.push_back(TreeKey{below, {}});
      current = &parsed.keys[found.first->second];
      continue;
    }
    if (!current) return false;
    TreeValue value;
    if (!ParseValue(lines, i, value)) return false;
    current->values.push_back(std::move(value));
  }
  if (parsed.keys.empty()) return false;
  parsed.top = top;
  tree = std::move(parsed);
  return true;
}

}  // namespace zq
