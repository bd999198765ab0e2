// Writing and reading one 64-bit integer through a printf-style format (CollectableInt64's
// text conversions).
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/collections.h"

namespace int64_text {

// Writes `value` with `format` into `out`. Returns 0 and leaves `out` untouched when the format
// is null or unsupported (see CollectableInt64 for what is supported).
int Write(std::int64_t value, const wchar_t* format, RWWString& out);

// Reads a value written with `format` from the `length` units of `text`. Returns 1 and sets
// `value` when all of the text matches; returns 0 and leaves `value` untouched otherwise.
int Read(const wchar_t* text, size_t length, const wchar_t* format, std::int64_t& value);

}  // namespace int64_text
