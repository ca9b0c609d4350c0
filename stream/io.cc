// Byte streams of the program: a buffered writer with a sticky error, and readable inputs.
#include "stream/io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace solvard {
namespace {

// "<operation> <what>: <the system's reason>".
std::string SystemFailure(std::string_view operation, std::string_view what, int error) {
  std::string text(operation);
  text += ' ';
  text += what;
  text += ": ";
  text += std::strerror(error);
  return text;
}

// Whether a failed call on fd may be tried again: it was interrupted by a signal, or fd is
// non-blocking and was not ready, in which case this waits until it is.
bool MayRetry(int fd, short events) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready = {fd, events, 0};
  while (::poll(&ready, 1, -1) < 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

void BufferedWriter::Write(std::string_view bytes) {
  if (error_) return;
  if (bytes.size() > kBufferSize - used_) {
    Flush();
    if (bytes.size() >= kBufferSize) {
      WriteThrough(bytes);
      return;
    }
  }
  std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void BufferedWriter::Flush() {
  if (used_ == 0) return;
  WriteThrough({buffer_, used_});
  used_ = 0;
}

void BufferedWriter::WriteThrough(std::string_view bytes) {
  while (!error_ && !bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && MayRetry(fd_, POLLOUT)) continue;
    if (n <= 0) {
      error_ = SystemFailure("write", "standard output", n < 0 ? errno : EIO);
      return;
    }
    bytes.remove_prefix(size_t(n));
  }
}

ReadResult FdInput::Read(char* buffer, size_t capacity) {
  for (;;) {
    ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return {size_t(n), std::nullopt};
    if (!MayRetry(fd_, POLLIN)) return {0, SystemFailure("read", name_, errno)};
  }
}

ReadResult StringInput::Read(char* buffer, size_t capacity) {
  size_t n = std::min(capacity, rest_.size());
  std::memcpy(buffer, rest_.data(), n);
  rest_.remove_prefix(n);
  return {n, std::nullopt};
}

FileContents ReadWholeFile(const std::string& path) {
  FileContents result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = SystemFailure("open", path, errno);
    return result;
  }
  // Files are read in pieces of this size.
  constexpr size_t kChunk = 64 * 1024;
  FdInput input(fd, path);
  for (;;) {
    const size_t used = result.bytes.size();
    result.bytes.resize(used + kChunk);
    ReadResult read = input.Read(result.bytes.data() + used, kChunk);
    result.bytes.resize(used + read.count);
    if (read.error) {
      result.error = std::move(read.error);
      break;
    }
    if (read.count == 0) break;
  }
  ::close(fd);
  return result;
}

}  // namespace solvard
