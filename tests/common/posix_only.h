#pragma once
// Some tests are about facts only POSIX systems have: FIFOs, permission bits and the umask,
// pseudo-terminals, /proc, user and group ids, hard-wired /dev paths. On Windows they are
// skipped with the reason; their bodies are compiled only where those facts exist.
#include <gtest/gtest.h>

#ifdef _WIN32
#define TR716_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << (reason)
#else
#define TR716_POSIX_ONLY(reason) static_cast<void>(0)
#endif

#include <cstdlib>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace tr716::testing {

// Whether a folder without write permission keeps this process from changing it: not for
// root, and not on Windows, where a folder's read-only mark stops nothing.
inline bool FolderPermissionsBind() {
#ifdef _WIN32
  return false;
#else
  return ::geteuid() != 0;
#endif
}

// setenv and unsetenv, which Windows spells differently.
inline void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  ::_putenv_s(name, value);
#else
  ::setenv(name, value, 1);
#endif
}
inline void UnsetEnvironment(const char* name) {
#ifdef _WIN32
  ::_putenv_s(name, "");
#else
  ::unsetenv(name);
#endif
}

}  // namespace tr716::testing
