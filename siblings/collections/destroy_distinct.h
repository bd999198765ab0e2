// Deleting a set of collectables of which some may be the same object, each exactly once.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "iface/collections.h"

// Deletes every distinct non-null object among objectAt(0) .. objectAt(count - 1) once. Sorts a
// copy of the pointers to find repeats; when no memory is left for the copy it compares each
// object with those before it instead.
template <class ObjectAt>
void DestroyDistinct(size_t count, ObjectAt objectAt) {
  RWCollectable** sorted = static_cast<RWCollectable**>(malloc(count * sizeof(RWCollectable*)));
  if (sorted) {
    for (size_t i = 0; i < count; ++i) sorted[i] = objectAt(i);
    std::sort(sorted, sorted + count, std::less<RWCollectable*>());
    for (size_t i = 0; i < count; ++i) {
      if (sorted[i] && (i == 0 || sorted[i] != sorted[i - 1])) delete sorted[i];
    }
    free(sorted);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    RWCollectable* object = objectAt(i);
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = objectAt(j) == object;
    if (object && !seen) delete object;
  }
}
