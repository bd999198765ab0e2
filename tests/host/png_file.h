// Reading a PNG file back through the platform's imaging codecs (WIC), to look at the pixels a
// screenshot holds.
#pragma once

#include <string>

#include "host/gui/screenshot_png.h"

// Reads the PNG file `path` into `picture` as 0x00RRGGBB pixels; false when it cannot be read.
bool ReadPng(const std::wstring& path, Picture* picture);

// The folder of the screenshots the tests take, in the build tree beside the program's folder
// (build/test-screenshots), created when missing; each test writes what it drove there.
std::wstring TestScreenshotFolder();
