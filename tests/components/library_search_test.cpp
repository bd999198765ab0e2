// Loading a library by a bare name without the current directory: where each kind of name is
// found, with load-marker copies planted in the current directory, in a folder that PATH names
// relatively and in a PATH folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "components/library_search.h"
#include "tests/support/current_directory.h"
#include "tests/support/path_folder.h"
#include "tests/support/planted_library.h"
#include "tests/support/scratch_folder.h"

namespace {

// The places a library may be in; a row plants copies in the first three.
enum Place : unsigned {
  kNowhere = 0,
  kCurrent = 1,      // the current directory
  kRelative = 2,     // its sub-folder that PATH names as "lib" and "C:lib"
  kPathFolder = 4,   // the fully qualified PATH folder
  kApplication = 8,  // the test program's folder
  kSystem = 16,      // the system folder
};

using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, BOOL(WINAPI*)(HMODULE)>;

// One row's places: a fresh current directory with its relative sub-folder, and a PATH folder.
struct Places {
  Places() { CreateDirectoryW(current.File(kRelativePathFolder).c_str(), nullptr); }

  std::wstring Folder(Place place) const {
    switch (place) {
      case kCurrent: return current.Path();
      case kRelative: return current.File(kRelativePathFolder);
      case kPathFolder: return path.Path();
      case kApplication: return TestProgramFolder();
      case kSystem: {
        wchar_t system[MAX_PATH] = L"";
        return std::wstring(system, GetSystemDirectoryW(system, MAX_PATH));
      }
      case kNowhere: break;
    }
    return L"(nowhere)";
  }
  std::wstring File(Place place, const wchar_t* file) const { return Folder(place) + L"\\" + file; }

  ScratchFolder current;
  CurrentDirectory directory{current.Path()};
  PathFolder path;
};

TEST(LibrarySearch, BareNamesAreNeverTakenFromTheCurrentDirectory) {
  struct Row {
    const char* what;
    const wchar_t* request;  // the name asked for; with `inCurrent`, below the current directory
    bool inCurrent;
    const wchar_t* file;  // the library's file name in each place
    unsigned planted;     // places holding a load-marker copy
    Place preloaded;      // the copy loaded by its full path before the request, if any
    Place loadedFrom;     // where the module must come from; kNowhere: not found
  };
  const Row rows[] = {
      // Only places that lead to the current directory hold it: not found.
      {"only the current directory has it", L"fx_planted.dll", false, L"fx_planted.dll",
       kCurrent | kRelative, kNowhere, kNowhere},
      // "." and the relative entries come before the PATH folder, and are skipped.
      {"the PATH folder's copy", L"fx_both.dll", false, L"fx_both.dll",
       kCurrent | kRelative | kPathFolder, kNowhere, kPathFolder},
      {"no extension: .dll is added", L"fx_bare", false, L"fx_bare.dll", kCurrent | kPathFolder,
       kNowhere, kPathFolder},
      {"the application folder's own", L"fx_flags.dll", false, L"fx_flags.dll",
       kCurrent | kPathFolder, kNowhere, kApplication},
      {"the system folder's own", L"msimg32.dll", false, L"msimg32.dll", kCurrent | kPathFolder,
       kNowhere, kSystem},
      // A loaded module is taken first, as the loader does, unless it came from elsewhere.
      {"a copy loaded from the current directory is passed over", L"fx_early.dll", false,
       L"fx_early.dll", kCurrent | kPathFolder, kCurrent, kPathFolder},
      {"a copy loaded from PATH goes before the application folder's", L"fx_icon.dll", false,
       L"fx_icon.dll", kPathFolder, kPathFolder, kPathFolder},
      // A path names its place, the current directory included.
      {"an absolute path", L"\\fx_absolute.dll", true, L"fx_absolute.dll",
       kCurrent | kPathFolder, kNowhere, kCurrent},
      {"a relative path with a folder", L".\\fx_dot.dll", false, L"fx_dot.dll",
       kCurrent | kPathFolder, kNowhere, kCurrent},
      {"a relative path into a sub-folder", L"lib\\fx_sub.dll", false, L"fx_sub.dll",
       kRelative | kPathFolder, kNowhere, kRelative},
      {"a path relative to drive C:", L"C:fx_drive.dll", false, L"fx_drive.dll",
       kCurrent | kPathFolder, kNowhere, kCurrent},
      {"an empty name", L"", false, L"fx_empty.dll", kCurrent, kNowhere, kNowhere},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Places places;
    for (Place place : {kCurrent, kRelative, kPathFolder}) {
      if (row.planted & place) {
        ASSERT_TRUE(PlantLoadMarker(places.Folder(place), row.file));
      }
    }
    UniqueModule early(nullptr, FreeLibrary);
    if (row.preloaded != kNowhere) {
      early.reset(LoadLibraryW(places.File(row.preloaded, row.file).c_str()));
      ASSERT_NE(nullptr, early.get());
    }
    const std::wstring request = row.inCurrent ? places.current.Path() + row.request : row.request;

    SetLastError(0xdeadbeef);
    UniqueModule module(LoadLibraryOutsideCurrentDirectory(request.c_str()), FreeLibrary);
    const DWORD error = GetLastError();

    if (row.loadedFrom == kNowhere) {
      EXPECT_EQ(L"(not loaded)", ModulePath(module.get()));
      EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), error);
    } else {
      EXPECT_EQ(places.File(row.loadedFrom, row.file), ModulePath(module.get()));
    }
    if (early && row.preloaded == row.loadedFrom) {
      EXPECT_EQ(early.get(), module.get()) << "the module loaded before";
    }
    for (Place place : {kCurrent, kRelative}) {
      if (!(row.planted & place)) continue;
      const bool loaded = row.loadedFrom == place || row.preloaded == place;
      EXPECT_EQ(loaded, WasLoaded(places.File(place, row.file))) << "the copy in place " << place;
    }
  }
}

}  // namespace
