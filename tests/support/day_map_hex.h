// The node store's text of a day map, for the tests and the bench that write node files by hand:
// 72 hexadecimal digits, four slots each, the earliest slot in the highest bit.
#pragma once

#include <string>

// The digits of a day map whose slot s (0 to 287) is in service when inService(s) is true.
template <class InService>
std::string DayMapHex(InService inService) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (int digit = 0; digit < 72; ++digit) {
    int value = 0;
    for (int bit = 0; bit < 4; ++bit) {
      if (inService(digit * 4 + bit)) value |= 8 >> bit;
    }
    hex += kDigits[value];
  }
  return hex;
}
