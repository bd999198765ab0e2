// SHA-256 through CNG, streamed in chunks so that a large node file needs no large buffer.
#include "backup/file_digest.h"

#include <windows.h>

#include <bcrypt.h>

#include <vector>

#include "siblings/shared/win32_owners.h"

namespace {

constexpr DWORD kChunkBytes = 64 * 1024;
constexpr ULONG kSha256Bytes = 32;

// Closes the algorithm provider and the hash object of one computation.
class Sha256 {
 public:
  Sha256() {
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&m_algorithm, BCRYPT_SHA256_ALGORITHM,
                                                    nullptr, 0))) {
      m_algorithm = nullptr;
      return;
    }
    if (!BCRYPT_SUCCESS(BCryptCreateHash(m_algorithm, &m_hash, nullptr, 0, nullptr, 0, 0))) {
      m_hash = nullptr;
    }
  }
  ~Sha256() {
    if (m_hash) BCryptDestroyHash(m_hash);
    if (m_algorithm) BCryptCloseAlgorithmProvider(m_algorithm, 0);
  }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  bool valid() const { return m_hash != nullptr; }
  bool Add(const unsigned char* bytes, DWORD count) {
    return BCRYPT_SUCCESS(BCryptHashData(m_hash, const_cast<PUCHAR>(bytes), count, 0));
  }
  bool Finish(unsigned char (&digest)[kSha256Bytes]) {
    return BCRYPT_SUCCESS(BCryptFinishHash(m_hash, digest, kSha256Bytes, 0));
  }

 private:
  BCRYPT_ALG_HANDLE m_algorithm = nullptr;
  BCRYPT_HASH_HANDLE m_hash = nullptr;
};

std::string Hex(const unsigned char* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

}  // namespace

bool DigestFile(const CString& path, FileDigest& digest) {
  zq::UniqueFile file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return false;
  Sha256 hash;
  if (!hash.valid()) return false;
  std::vector<unsigned char> chunk(kChunkBytes);
  unsigned long long size = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk.data(), kChunkBytes, &got, nullptr)) return false;
    if (got == 0) break;
    if (!hash.Add(chunk.data(), got)) return false;
    size += got;
  }
  unsigned char bytes[kSha256Bytes];
  if (!hash.Finish(bytes)) return false;
  digest.size = size;
  digest.sha256 = Hex(bytes, kSha256Bytes);
  return true;
}
