#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/append_file.h"

namespace tr716 {

namespace {

// Closes the descriptor on every way out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

AppendFailure Failed(const char* what, int err) { return {what, std::strerror(err)}; }

}  // namespace

std::optional<AppendFailure> AppendLineDurably(const std::filesystem::path& file,
                                               std::string_view line) {
  Fd f{::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600)};
  if (f.fd < 0) return Failed("cannot open", errno);
  std::string text(line);
  // A line cut off by a crash would swallow this one; end it first.
  struct stat info {};
  if (::fstat(f.fd, &info) == 0 && info.st_size > 0) {
    char last = '\n';
    if (::pread(f.fd, &last, 1, info.st_size - 1) == 1 && last != '\n') text.insert(0, "\n");
  }
  // One write: with O_APPEND the whole line lands at the end at once.
  if (!WriteAll(f.fd, text)) return Failed("cannot write", errno ? errno : EIO);
  if (::fdatasync(f.fd) != 0) return Failed("cannot flush", errno);
  const int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0) return Failed("cannot close", errno);
  return std::nullopt;
}

}  // namespace tr716
