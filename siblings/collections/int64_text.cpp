// The printf-style integer formats of CollectableInt64: parsing the format, writing, reading.
#include "siblings/collections/int64_text.h"

namespace int64_text {
namespace {

// A format split around its one conversion; the literal parts have "%%" already reduced.
struct SplitFormat {
  RWWString prefix;
  RWWString suffix;
  wchar_t conversion = 0;  // 'd', 'u', 'x' or 'X'
};

// Appends the literal units of `format` from `from` up to the next lone '%' (or the end) to
// `out`; returns the position of that '%' or of the end.
size_t TakeLiteral(const wchar_t* format, size_t from, RWWString& out) {
  size_t i = from;
  while (format[i]) {
    if (format[i] == L'%') {
      if (format[i + 1] != L'%') break;
      out.append(L"%", 1);
      i += 2;
      continue;
    }
    out.append(format + i, 1);
    ++i;
  }
  return i;
}

// Splits `format`; false when it is null or does not hold exactly one supported conversion.
bool Parse(const wchar_t* format, SplitFormat& split) {
  if (!format) return false;
  size_t i = TakeLiteral(format, 0, split.prefix);
  if (format[i] != L'%') return false;
  ++i;
  if (format[i] == L'I' && format[i + 1] == L'6' && format[i + 2] == L'4') {
    i += 3;
  } else if (format[i] == L'l' && format[i + 1] == L'l') {
    i += 2;
  }
  wchar_t c = format[i];
  if (c != L'd' && c != L'u' && c != L'x' && c != L'X') return false;
  split.conversion = c;
  i = TakeLiteral(format, i + 1, split.suffix);
  return format[i] == L'\0';
}

unsigned DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return 99;
}

bool StartsWith(const wchar_t* text, size_t length, const RWWString& part) {
  if (part.length() > length) return false;
  for (size_t i = 0; i < part.length(); ++i) {
    if (text[i] != part[i]) return false;
  }
  return true;
}

}  // namespace

int Write(std::int64_t value, const wchar_t* format, RWWString& out) {
  SplitFormat split;
  if (!Parse(format, split)) return 0;
  // The magnitude in the bits of an unsigned value: the two's complement for x, X and u.
  std::uint64_t bits = static_cast<std::uint64_t>(value);
  bool negative = split.conversion == L'd' && value < 0;
  std::uint64_t magnitude = negative ? 0 - bits : bits;
  unsigned base = (split.conversion == L'x' || split.conversion == L'X') ? 16 : 10;
  const wchar_t* digits =
      split.conversion == L'X' ? L"0123456789ABCDEF" : L"0123456789abcdef";

  wchar_t buffer[24];  // 20 decimal digits at most, a sign, a null
  size_t at = sizeof(buffer) / sizeof(buffer[0]);
  buffer[--at] = L'\0';
  do {
    buffer[--at] = digits[magnitude % base];
    magnitude /= base;
  } while (magnitude);
  if (negative) buffer[--at] = L'-';

  RWWString text(split.prefix);
  text += buffer + at;
  text += split.suffix;
  out = text;
  return 1;
}

int Read(const wchar_t* text, size_t length, const wchar_t* format, std::int64_t& value) {
  SplitFormat split;
  if (!text || !Parse(format, split)) return 0;
  if (!StartsWith(text, length, split.prefix)) return 0;
  size_t i = split.prefix.length();

  bool negative = false;
  if (split.conversion == L'd' && i < length && (text[i] == L'-' || text[i] == L'+')) {
    negative = text[i] == L'-';
    ++i;
  }
  unsigned base = (split.conversion == L'x' || split.conversion == L'X') ? 16 : 10;
  std::uint64_t magnitude = 0;
  size_t firstDigit = i;
  for (; i < length; ++i) {
    unsigned digit = DigitValue(text[i]);
    if (digit >= base) break;
    if (magnitude > (UINT64_MAX - digit) / base) return 0;  // more than 64 bits
    magnitude = magnitude * base + digit;
  }
  if (i == firstDigit) return 0;
  if (length - i != split.suffix.length() || !StartsWith(text + i, length - i, split.suffix)) {
    return 0;
  }

  if (split.conversion == L'd') {
    // Signed decimal: the magnitude must fit the signed range.
    std::uint64_t limit = negative ? static_cast<std::uint64_t>(INT64_MAX) + 1 : INT64_MAX;
    if (magnitude > limit) return 0;
    value = negative ? static_cast<std::int64_t>(0 - magnitude)
                     : static_cast<std::int64_t>(magnitude);
    return 1;
  }
  value = static_cast<std::int64_t>(magnitude);  // the 64 bits, as written
  return 1;
}

}  // namespace int64_text
