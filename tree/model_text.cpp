// Conversions between the system configuration's texts and the model's strings.
#include "tree/model_text.h"

namespace {

const wchar_t kIdFormat[] = L"%I64x";

}  // namespace

CString ToCString(const RWWString& text) {
  return CString(text.data(), static_cast<int>(text.length()));
}

RWWString ToRWWString(const CString& text) {
  return RWWString(text, static_cast<size_t>(text.GetLength()));
}

CString IdText(const CollectableInt64& id) {
  return ToCString(id.convTo(kIdFormat, RWLocale::global()));
}

bool IdFromText(const CString& text, CollectableInt64& id) {
  CollectableInt64 read;
  if (!read.convFrom(ToRWWString(text), kIdFormat, RWLocale::global())) {
    return false;
  }
  id = read;
  return true;
}
