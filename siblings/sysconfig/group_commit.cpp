// Committing recorded group changes: under the node's lock, the current ".grp" is read afresh,
// the changes are applied in order, and the file is replaced atomically (temporary file,
// flushed, then moved over the old one), so that a crash leaves the old file or the new one.
// A file found exactly as the system pictured it is not parsed again: the groups the changes
// leave alone keep their text.
#include <windows.h>

#include <cstring>
#include <vector>

#include "common/utf8_text.h"
#include "common/win32_owners.h"
#include "siblings/sysconfig/node_store.h"

using zq::Json;

namespace {

// How long a commit waits for one writer to let the lock go, and for readers to close the file.
constexpr DWORD kBusyWaitMs = 2000;
constexpr DWORD kBusyPollMs = 20;

// Runs `attempt` until it succeeds, fails for another reason than a file being in use, or
// kBusyWaitMs have passed. A file that another process holds open answers "sharing violation",
// or "access denied" when it is to be replaced or is being deleted by its last holder.
template <typename Attempt>
bool RetryWhileBusy(Attempt attempt) {
  const DWORD started = GetTickCount();
  for (;;) {
    if (attempt()) return true;
    DWORD error = GetLastError();
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
        GetTickCount() - started >= kBusyWaitMs) {
      return false;
    }
    Sleep(kBusyPollMs);
  }
}

// What a waiting writer can see of the lock file without opening it: whether it is there and
// when it was made. Every holder makes a new one, since the file goes with its holder's handle.
// Its write time is compared too: a file system may give a file made again under a name just
// freed the creation time of the one before.
struct LockSighting {
  bool present = false;
  FILETIME created = {};
  FILETIME written = {};

  bool operator==(const LockSighting& other) const {
    return present == other.present &&
           (!present || (CompareFileTime(&created, &other.created) == 0 &&
                         CompareFileTime(&written, &other.written) == 0));
  }
};

LockSighting SightLock(const std::wstring& lockPath) {
  LockSighting sighting;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExW(lockPath.c_str(), GetFileExInfoStandard, &data)) {
    sighting.present = true;
    sighting.created = data.ftCreationTime;
    sighting.written = data.ftLastWriteTime;
  }
  return sighting;
}

// Opens "<file>.lock" with no sharing, which only one writer can hold at a time; the lock file
// goes when its handle is closed, also when its holder is killed. A writer waits its turn for
// as long as others keep committing: the wait of kBusyWaitMs starts again whenever the lock is
// seen to change hands (gone, or made anew), so only one holder that keeps the lock that long
// makes it fail. Invalid when it was not taken.
zq::UniqueFile AcquireLock(const std::wstring& file) {
  const std::wstring lockPath = file + L".lock";
  // Most commits find the lock free: it is only sighted once it was found taken.
  LockSighting seen;
  DWORD since = 0;
  for (bool first = true;; first = false) {
    HANDLE lock = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE,
                              nullptr);
    if (lock != INVALID_HANDLE_VALUE) return zq::UniqueFile(lock);
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) {
      return zq::UniqueFile();
    }
    const LockSighting now = SightLock(lockPath);
    if (first || !(now == seen)) {
      seen = now;
      since = GetTickCount();
    } else if (GetTickCount() - since >= kBusyWaitMs) {
      return zq::UniqueFile();
    }
    Sleep(kBusyPollMs);
  }
}

// Moves the file open as `handle` (with DELETE access) over `target`. Renaming through the handle
// that wrote the file spares the system opening it again by name, as MoveFileEx would. Both are
// one rename within the folder, which the flag MOVEFILE_WRITE_THROUGH leaves as it is.
bool RenameOver(HANDLE handle, const std::wstring& target) {
  const size_t nameBytes = target.size() * sizeof(wchar_t);
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  memcpy(info->FileName, target.c_str(), nameBytes + sizeof(wchar_t));
  return SetFileInformationByHandle(handle, FileRenameInfo, info,
                                    static_cast<DWORD>(buffer.size())) != FALSE;
}

// Writes `bytes` to "<file>.tmp" (replacing what a killed writer left there), flushes it and
// moves it over `file`, waiting for readers that have `file` open. On failure the temporary
// file is removed and `file` is untouched.
bool ReplaceAtomically(const std::wstring& file, const std::string& bytes) {
  const std::wstring temporary = file + L".tmp";
  // Made before the file it guards, so that the temporary is closed before it is removed.
  zq::ScopeExit removeTemporary([&temporary] { DeleteFileW(temporary.c_str()); });
  // Readers may open the file while it is still open here, once it has been moved in place.
  zq::UniqueFile out(CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                 nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out.valid()) return false;
  constexpr size_t kChunk = 1u << 20;
  size_t done = 0;
  while (done < bytes.size()) {
    size_t left = bytes.size() - done;
    DWORD chunk = static_cast<DWORD>(left < kChunk ? left : kChunk);
    DWORD written = 0;
    if (!WriteFile(out.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  if (!FlushFileBuffers(out.get())) return false;
  if (!RetryWhileBusy([&] { return RenameOver(out.get(), file); })) return false;
  removeTemporary.Dismiss();
  return true;
}

// The piece of a file that is read and compared at a time.
constexpr DWORD kComparedPiece = 256u << 10;

// True when the file `path` holds exactly `expected`. The file is read a piece at a time into
// the start of `room` and compared there: the piece stays in the processor's cache, where a
// whole copy would be written out to memory and read back, and `room` keeps its memory for the
// text the commit then puts together in it.
bool HoldsText(const std::wstring& path, const std::string& expected, std::string& room) {
  zq::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file.valid() || !GetFileSizeEx(file.get(), &size) ||
      static_cast<unsigned long long>(size.QuadPart) != expected.size() || expected.empty()) {
    return false;
  }
  room.resize(expected.size() < kComparedPiece ? expected.size() : kComparedPiece);
  for (size_t done = 0; done < expected.size();) {
    const size_t left = expected.size() - done;
    const DWORD piece = static_cast<DWORD>(left < room.size() ? left : room.size());
    DWORD read = 0;
    if (!ReadFile(file.get(), &room[0], piece, &read, nullptr) || read != piece ||
        memcmp(room.data(), expected.data() + done, piece) != 0) {
      return false;
    }
    done += piece;
  }
  return true;
}

// True when the file `path` holds exactly what `known` pictures: its text, when the picture
// holds it; else the size and digest it keeps, and then the text read (into `room`) is the
// picture's again, for the groups the changes leave alone.
bool HoldsExactly(const std::wstring& path, ScGroupFileImage& known, std::string& room) {
  if (!known.text.empty()) return HoldsText(path, known.text, room);
  room.clear();
  return zq::ReadWholeFile(path, room) == ERROR_SUCCESS && RecallPictureText(known, room);
}

// The groups of the file at `path` as the commit finds it: taken from `known` when the file is
// exactly what it pictures, else read, parsed and checked whole (a file that does not read back
// is never written over; a missing one holds no groups).
ScStatus EditOf(const std::wstring& path, int maxVersion, ScGroupFileImage& known,
                std::string& room, std::unique_ptr<ScGroupEdit>& edit) {
  if (known.path == path && HoldsExactly(path, known, room)) {
    edit = std::make_unique<ScGroupEdit>(known);
    return SC_OK;
  }
  std::string bytes;
  ScStatus status = ScNodeStore::ReadBytes(path, bytes);
  if (status != SC_OK && status != SC_ERR_NOT_FOUND) return status;
  const bool found = status == SC_OK;
  Json doc;
  if (!found) {
    doc = Json{{"format", SC_STORE_FORMAT}, {"groups", Json::array()}};
  } else {
    status = ScNodeStore::ParseDocument(bytes, maxVersion, doc);
    if (status != SC_OK) return status;
    std::vector<ScGroup> groups;
    std::vector<ScGroupSchSetList> sets;
    status = ScNodeStore::DecodeGroups(doc, groups, sets);
    if (status != SC_OK) return status;
    if (doc.find("groups") == doc.end()) doc["groups"] = Json::array();
  }
  edit = std::make_unique<ScGroupEdit>(doc);
  return SC_OK;
}

}  // namespace

ScStatus ScNodeStore::CommitGroups(const std::wstring& path, int maxVersion,
                                   const std::vector<std::shared_ptr<const ScPendingChange>>& changes,
                                   ScGroupFileImage& known, std::unique_ptr<ScGroupEdit>& edit,
                                   ScGroupFileImage& written) {
  zq::UniqueFile lock = AcquireLock(path);
  if (!lock.valid()) return SC_ERR_LOCKED;

  // The file is read into memory of an earlier commit, and the new text is put together there.
  std::string room = std::move(known.room);
  ScStatus status = EditOf(path, maxVersion, known, room, edit);
  if (status != SC_OK) return status;

  // The changes apply as a whole or not at all.
  for (size_t i = 0; i < changes.size(); ++i) {
    const ScPendingChange& change = *changes[i];
    if (change.change["op"].get_ref<const std::string&>() == "sets") {
      edit->ReplaceSets(change.change["name"].get_ref<const std::string&>(), change.setTexts, i);
      continue;
    }
    status = edit->Apply(change.change);
    if (status != SC_OK) return status;
  }

  edit->Write(path, std::move(room), written);
  if (!ReplaceAtomically(path, written.text)) return SC_ERR_IO;
  return SC_OK;
}
