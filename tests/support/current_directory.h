// CurrentDirectory: the process's current directory set to a test's folder for a scope.
#pragma once

#include <string>

// Makes the current directory `folder` for its lifetime.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::wstring& folder);
  // Makes the directory current again that was current before.
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::wstring m_previous;
};
