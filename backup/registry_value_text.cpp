// Registry values in words, for the comparison of backups.
#include "backup/registry_value_text.h"

#include <cstring>
#include <string>

namespace {

// Words a registry value as its type followed by its data, in a form chosen by type and size:
// quoted strings, a number, or hex bytes for the rest. RegistryValueText joins the two and cuts
// the result at kValueTextLimit. HexBytes and MultiStrings may stop early, but only once their
// text is past that limit, so a partial text is certain to be cut and marked with its size.
const wchar_t* TypeName(DWORD type) {
  switch (type) {
    case REG_NONE:
      return L"REG_NONE";
    case REG_SZ:
      return L"REG_SZ";
    case REG_EXPAND_SZ:
      return L"REG_EXPAND_SZ";
    case REG_BINARY:
      return L"REG_BINARY";
    case REG_DWORD:
      return L"REG_DWORD";
    case REG_DWORD_BIG_ENDIAN:
      return L"REG_DWORD_BIG_ENDIAN";
    case REG_LINK:
      return L"REG_LINK";
    case REG_MULTI_SZ:
      return L"REG_MULTI_SZ";
    case REG_RESOURCE_LIST:
      return L"REG_RESOURCE_LIST";
    case REG_FULL_RESOURCE_DESCRIPTOR:
      return L"REG_FULL_RESOURCE_DESCRIPTOR";
    case REG_RESOURCE_REQUIREMENTS_LIST:
      return L"REG_RESOURCE_REQUIREMENTS_LIST";
    case REG_QWORD:
      return L"REG_QWORD";
    default:
      return nullptr;
  }
}

CString HexBytes(const std::vector<unsigned char>& data) {
  if (data.empty()) return L"(zero-length)";
  CString text;
  for (size_t i = 0; i < data.size(); ++i) {
    CString byte;
    byte.Format(i == 0 ? L"%02x" : L" %02x", data[i]);
    text += byte;
    // Nothing past the limit is shown, so a long value is not formatted whole.
    if (text.GetLength() > kValueTextLimit) break;
  }
  return text;
}

// The UTF-16 units of `data` (whose size is even) without the terminators at its end.
std::wstring Units(const std::vector<unsigned char>& data) {
  // A string stored with or without its terminator reads the same, as only nulls at the end are
  // dropped; those in the middle stay. Empty data gives a count of 0, so the pointer is not read.
  size_t count = data.size() / sizeof(wchar_t);
  const wchar_t* units = reinterpret_cast<const wchar_t*>(data.data());
  while (count > 0 && units[count - 1] == L'\0') --count;
  return std::wstring(units, count);
}

CString Quoted(const std::wstring& text) {
  return L"\"" + CString(text.c_str(), static_cast<int>(text.size())) + L"\"";
}

// Units has already dropped the nulls at the end, so the list a, null, b, null, null arrives as a,
// null, b and gives two quoted strings. An empty string between others is shown as a pair of
// quotes.
CString MultiStrings(const std::vector<unsigned char>& data) {
  const std::wstring all = Units(data);
  if (all.empty()) return L"(no strings)";
  CString text;
  for (size_t start = 0;;) {
    const size_t end = all.find(L'\0', start);
    if (!text.IsEmpty()) text += L", ";
    text += Quoted(all.substr(start, end - start));  // to the end when there is no terminator
    if (end == std::wstring::npos || text.GetLength() > kValueTextLimit) return text;
    start = end + 1;
  }
}

// DataText passes only data of 4 or 8 bytes, and the copy of 8 bytes in the second branch depends
// on that. The bytes 10 01 00 00 give "0x00000110 (272)".
CString Number(const std::vector<unsigned char>& data) {
  CString text;
  if (data.size() == sizeof(DWORD)) {
    DWORD value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    text.Format(L"0x%08lx (%lu)", value, value);
  } else {
    unsigned long long value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    text.Format(L"0x%016I64x (%I64u)", value, value);
  }
  return text;
}

CString DataText(DWORD type, const std::vector<unsigned char>& data) {
  const bool whole = data.size() % sizeof(wchar_t) == 0;
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && whole) return Quoted(Units(data));
  if (type == REG_MULTI_SZ && whole) return MultiStrings(data);
  if ((type == REG_DWORD && data.size() == sizeof(DWORD)) ||
      (type == REG_QWORD && data.size() == sizeof(unsigned long long))) {
    return Number(data);
  }
  return HexBytes(data);
}

}  // namespace

CString RegistryValueText(DWORD type, const std::vector<unsigned char>& data) {
  CString text;
  if (const wchar_t* name = TypeName(type)) {
    text = name;
  } else {
    text.Format(L"type 0x%lx", type);
  }
  text += L" " + DataText(type, data);
  if (text.GetLength() <= kValueTextLimit) return text;
  CString size;
  size.Format(L"\x2026 (%u bytes)", static_cast<unsigned>(data.size()));
  // The size note counts towards the limit. For 2000 bytes of data it takes 14 characters, so 106
  // of the text are kept and the result has 120.
  return text.Left(kValueTextLimit - size.GetLength()) + size;
}
