// The integrity record: one line per file, "name TAB size TAB sha256", in ASCII with CR LF, under
// a comment line. A reader of the backup's four files never needs it, so older readers and
// backups copied by hand without it keep working.
#include "backup/backup_record.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backup/file_digest.h"
#include "common/win32_owners.h"

const wchar_t kBackupRecordName[] = L"backup.sha256";
const wchar_t* const kBackupFileNames[4] = {L"tavex.reg", L"node.set", L"node.res", L"node.grp"};

namespace {

const char kRecordHeading[] = "; size and SHA-256 of each file of this backup";
// A record is a few hundred bytes; anything far larger is no record of ours.
constexpr DWORD kMaxRecordBytes = 4096;
constexpr size_t kSha256Digits = 64;

bool IsRequired(int index) { return index != kSetFile; }

bool Exists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

std::string Narrow(const wchar_t* ascii) {
  std::string text;
  for (; *ascii; ++ascii) text += static_cast<char>(*ascii);
  return text;
}

// Writes `bytes` as the new file `path`, flushed; removes it again when that fails.
bool WriteNewFile(const CString& path, const std::string& bytes) {
  zq::UniqueFile file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  DWORD written = 0;
  bool ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                      nullptr) &&
            written == bytes.size() && FlushFileBuffers(file.get());
  file.reset();
  if (!ok) DeleteFileW(path);
  return ok;
}

bool ReadRecord(const CString& path, std::string& bytes) {
  zq::UniqueFile file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  std::string data(kMaxRecordBytes + 1, '\0');
  DWORD got = 0;
  if (!ReadFile(file.get(), &data[0], kMaxRecordBytes + 1, &got, nullptr)) return false;
  data.resize(got);
  bytes.swap(data);
  return true;
}

bool IsLowerHex(const std::string& text) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// One entry of the record, parsed from "name TAB size TAB sha256".
struct RecordEntry {
  int index = -1;  // in kBackupFileNames
  FileDigest digest;
};

bool ParseEntry(const std::string& line, RecordEntry& entry) {
  size_t first = line.find('\t');
  size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
  if (second == std::string::npos) return false;
  const std::string name = line.substr(0, first);
  const std::string size = line.substr(first + 1, second - first - 1);
  const std::string sha = line.substr(second + 1);
  for (int i = 0; i < 4; ++i) {
    if (name == Narrow(kBackupFileNames[i])) entry.index = i;
  }
  if (entry.index < 0 || size.empty() || size.size() > 19 ||
      size.find_first_not_of("0123456789") != std::string::npos ||
      sha.size() != kSha256Digits || !IsLowerHex(sha)) {
    return false;
  }
  entry.digest.size = strtoull(size.c_str(), nullptr, 10);
  entry.digest.sha256 = sha;
  return true;
}

// Parses the whole record into one entry per file name; false when any line is malformed, a
// file is listed twice, or the last line has no line end (a cut record).
bool ParseRecord(const std::string& bytes, RecordEntry (&entries)[4]) {
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) return false;
  size_t start = 0;
  bool headed = false;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    const std::string line = bytes.substr(start, end - start);
    start = end + 2;
    if (!headed) {
      if (line != kRecordHeading) return false;
      headed = true;
      continue;
    }
    RecordEntry entry;
    if (!ParseEntry(line, entry) || entries[entry.index].index >= 0) return false;
    entries[entry.index] = entry;
  }
  return headed;
}

void Add(CList<CString, CString&>& problems, const CString& text) {
  CString line = text;
  problems.AddTail(line);
}

}  // namespace

void DigestBackupFiles(const CString& folder, BackupDigests& digests) {
  for (int i = 0; i < 4; ++i) {
    const CString path = folder + L"\\" + kBackupFileNames[i];
    digests.present[i] = Exists(path);
    digests.read[i] = digests.present[i] && DigestFile(path, digests.digest[i]);
  }
}

bool WriteBackupRecord(const CString& folder) {
  std::string bytes = std::string(kRecordHeading) + "\r\n";
  for (const wchar_t* name : kBackupFileNames) {
    const CString path = folder + L"\\" + name;
    if (!Exists(path)) continue;
    FileDigest digest;
    if (!DigestFile(path, digest)) return false;
    char size[24];
    snprintf(size, sizeof size, "%llu", digest.size);
    bytes += Narrow(name) + "\t" + size + "\t" + digest.sha256 + "\r\n";
  }
  return WriteNewFile(folder + L"\\" + kBackupRecordName, bytes);
}

RecordCheck CheckBackupRecord(const CString& folder, const BackupDigests& found,
                              CList<CString, CString&>& problems) {
  const CString recordPath = folder + L"\\" + kBackupRecordName;
  if (!Exists(recordPath)) return RecordCheck::kMissing;
  std::string bytes;
  RecordEntry entries[4];
  if (!ReadRecord(recordPath, bytes)) {
    Add(problems, CString(L"the integrity record ") + kBackupRecordName + L" cannot be read");
    return RecordCheck::kDiffers;
  }
  if (bytes.size() > kMaxRecordBytes || !ParseRecord(bytes, entries)) {
    Add(problems, CString(L"the integrity record ") + kBackupRecordName + L" is damaged");
    return RecordCheck::kDiffers;
  }
  const int before = problems.GetCount();
  for (int i = 0; i < 4; ++i) {
    const CString name = kBackupFileNames[i];
    const bool present = found.present[i];
    if (entries[i].index < 0) {
      if (IsRequired(i)) {
        Add(problems, L"the integrity record does not list " + name);
      } else if (present) {
        Add(problems, name + L" is not in the integrity record");
      }
      continue;
    }
    if (!present) {
      Add(problems, name + L" is missing, though the integrity record lists it");
      continue;
    }
    if (!found.read[i]) {
      Add(problems, name + L" cannot be read");
    } else if (!SameDigest(found.digest[i], entries[i].digest)) {
      Add(problems, name + L" differs from the integrity record");
    }
  }
  return problems.GetCount() == before ? RecordCheck::kMatches : RecordCheck::kDiffers;
}
