// NamedObject: the sub-object array and its growth by five slots.
#include "tree/named_object.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {
// Slots added by each growth of the sub-object array.
constexpr int kGrowthSlots = 5;

// Whether `left` and `right` are equal ignoring case, exactly as the C runtime's _wcsicmp
// judges: units are compared up to the first null, ASCII letters folded here. Only a
// difference that involves a unit outside ASCII needs the runtime's case tables, so only then is
// it asked (with the whole texts, as the comparison is defined).
bool SameIgnoringCase(const wchar_t* left, const wchar_t* right) {
  for (size_t k = 0;; ++k) {
    wchar_t x = left[k], y = right[k];
    if (x == y) {
      if (x == L'\0') return true;
      continue;
    }
    if (x >= 0x80 || y >= 0x80) return _wcsicmp(left, right) == 0;
    if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x + (L'a' - L'A'));
    if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y + (L'a' - L'A'));
    if (x != y) return false;
  }
}
}  // namespace

NamedObject::NamedObject() : m_objects(nullptr), m_numObjects(0), m_numFree(0) {}

NamedObject::NamedObject(const NamedObject& source)
    : m_name(source.m_name), m_objects(nullptr), m_numObjects(0), m_numFree(0) {}

NamedObject& NamedObject::operator=(const NamedObject& source) {
  m_name = source.m_name;
  return *this;
}

NamedObject::~NamedObject() { free(m_objects); }

CString NamedObject::GetName() const { return m_name; }

void NamedObject::SetName(CString name) { m_name = name; }

int NamedObject::AddSubObject(NamedObject* object) {
  // Find reads every sub-object's name, so a null one must never get in.
  if (object == nullptr) return 0;
  if (m_objects == nullptr) {
    m_objects = static_cast<NamedObject**>(malloc(kGrowthSlots * sizeof(NamedObject*)));
    if (m_objects == nullptr) return 0;
    m_numObjects = 0;
    m_numFree = kGrowthSlots;
  } else if (m_numFree == 0) {
    void* grown = realloc(m_objects, (m_numObjects + kGrowthSlots) * sizeof(NamedObject*));
    if (grown == nullptr) return 0;
    m_objects = static_cast<NamedObject**>(grown);
    m_numFree = kGrowthSlots;
  }
  m_objects[m_numObjects++] = object;
  --m_numFree;
  return 1;
}

NamedObject* NamedObject::RemoveSubObject(NamedObject* object) {
  for (int k = 0; k < m_numObjects; ++k) {
    if (m_objects[k] != object) continue;
    memmove(m_objects + k, m_objects + k + 1, (m_numObjects - k - 1) * sizeof(NamedObject*));
    --m_numObjects;
    return object;
  }
  return nullptr;
}

NamedObject* NamedObject::FindSubObject(CString* name) {
  if (name == nullptr) return nullptr;
  for (int k = 0; k < m_numObjects; ++k) {
    if (SameIgnoringCase(m_objects[k]->m_name, *name)) return m_objects[k];
  }
  return nullptr;
}

NamedObject* NamedObject::GetSubObject(int index) {
  if (index < 0 || index >= m_numObjects) return nullptr;
  return m_objects[index];
}

int NamedObject::GetNumSubObjects() { return m_numObjects; }

void NamedObject::RemoveAllObjects() {
  m_numObjects = 0;
  m_numFree = 0;
  free(m_objects);
  m_objects = nullptr;
}

void NamedObject::DestroySubObjects() {
  for (int k = 0;; ++k) {
    NamedObject* object = GetSubObject(k);
    if (object == nullptr) return;
    delete object;
  }
}
