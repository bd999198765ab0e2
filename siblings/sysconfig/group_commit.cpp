// Committing recorded group changes: under the node's lock, the current ".grp" is read afresh,
// the changes are applied in order, and the file is replaced atomically (temporary file,
// flushed, then moved over the old one), so that a crash leaves the old file or the new one.
#include <windows.h>

#include "siblings/shared/win32_owners.h"
#include "siblings/sysconfig/node_store.h"

using zq::Json;

namespace {

// How long a commit waits for another writer to finish, and for readers to close the file.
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

// Opens "<file>.lock" with no sharing, which only one writer can hold at a time; the lock file
// goes when its handle is closed, also when its holder is killed.
zq::UniqueFile AcquireLock(const std::wstring& file) {
  const std::wstring lockPath = file + L".lock";
  HANDLE lock = INVALID_HANDLE_VALUE;
  RetryWhileBusy([&] {
    lock = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    return lock != INVALID_HANDLE_VALUE;
  });
  return zq::UniqueFile(lock);
}

// Writes `bytes` to "<file>.tmp" (replacing what a killed writer left there), flushes it and
// moves it over `file`, waiting for readers that have `file` open. On failure the temporary
// file is removed and `file` is untouched.
bool ReplaceAtomically(const std::wstring& file, const std::string& bytes) {
  const std::wstring temporary = file + L".tmp";
  {
    zq::UniqueFile out(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid()) return false;
    constexpr size_t kChunk = 1u << 20;
    size_t done = 0;
    while (done < bytes.size()) {
      size_t left = bytes.size() - done;
      DWORD chunk = static_cast<DWORD>(left < kChunk ? left : kChunk);
      DWORD written = 0;
      if (!WriteFile(out.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
        out.reset();
        DeleteFileW(temporary.c_str());
        return false;
      }
      done += written;
    }
    if (!FlushFileBuffers(out.get())) {
      out.reset();
      DeleteFileW(temporary.c_str());
      return false;
    }
  }
  bool moved = RetryWhileBusy([&] {
    return MoveFileExW(temporary.c_str(), file.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  });
  if (!moved) DeleteFileW(temporary.c_str());
  return moved;
}

// The position of the first group named `name` in `groups`, or groups.size().
size_t FindGroup(const Json& groups, const std::string& name) {
  for (size_t i = 0; i < groups.size(); ++i) {
    const Json& group = groups[i];
    auto it = group.find("name");
    if (it != group.end() && it->is_string() && it->get_ref<const std::string&>() == name) return i;
  }
  return groups.size();
}

// Applies one recorded change (see ScSystem::DeleteGroup, AddGroupAndSet, ReplaceGroupSet) to
// the "groups" array of a validated document. SC_ERR_EXISTS for an added group whose name a
// group holds at this point: it would replace that group, which the writer never meant.
ScStatus ApplyChange(Json& groups, const Json& change) {
  const std::string& op = change["op"].get_ref<const std::string&>();
  if (op == "delete") {
    const std::string& name = change["name"].get_ref<const std::string&>();
    for (size_t i = FindGroup(groups, name); i < groups.size(); i = FindGroup(groups, name)) {
      groups.erase(i);
    }
  } else if (op == "add") {
    const Json& group = change["group"];
    if (FindGroup(groups, group["name"].get_ref<const std::string&>()) < groups.size()) {
      return SC_ERR_EXISTS;
    }
    groups.push_back(group);
  } else if (op == "sets") {
    size_t at = FindGroup(groups, change["name"].get_ref<const std::string&>());
    if (at < groups.size()) groups[at]["sets"] = change["sets"];
  }
  return SC_OK;
}

}  // namespace

ScStatus ScNodeStore::CommitGroups(const std::wstring& path, int maxVersion,
                                   const std::vector<std::string>& changes, Json& committed) {
  zq::UniqueFile lock = AcquireLock(path);
  if (!lock.valid()) return SC_ERR_LOCKED;

  Json doc;
  ScStatus status = ReadDocument(path, maxVersion, doc);
  if (status == SC_ERR_NOT_FOUND) {
    doc = Json{{"format", SC_STORE_FORMAT}, {"groups", Json::array()}};
  } else if (status != SC_OK) {
    return status;
  }
  // Never write over a file whose groups this library could not read back.
  std::vector<ScGroup> groups;
  std::vector<ScGroupSchSetList> sets;
  status = DecodeGroups(doc, groups, sets);
  if (status != SC_OK) return status;
  if (doc.find("groups") == doc.end()) doc["groups"] = Json::array();

  // The changes apply as a whole or not at all.
  Json& stored = doc["groups"];
  for (const std::string& text : changes) {
    status = ApplyChange(stored, Json::parse(text, nullptr, false));
    if (status != SC_OK) return status;
  }

  std::string bytes = doc.dump(2, ' ', false, Json::error_handler_t::replace);
  bytes += '\n';
  if (!ReplaceAtomically(path, bytes)) return SC_ERR_IO;
  committed = std::move(doc);
  return SC_OK;
}
