// Byte streams of the program: a buffered writer with a sticky error, and readable inputs.
#include "stream/io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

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

void ByteBuffer::Free::operator()(char* data) const { std::free(data); }

void ByteBuffer::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  char* grown = static_cast<char*>(std::realloc(data_.get(), capacity));
  if (grown == nullptr) throw std::bad_alloc();
  // realloc has moved the bytes or kept them in place: either way grown now owns them.
  data_.release();
  data_.reset(grown);
  capacity_ = capacity;
}

namespace {

// A file that tells no size (a pipe, a FIFO, a device, a file of /proc) is read into a buffer of
// this many bytes first, doubled whenever it fills.
constexpr size_t kFirstReadSize = 64 * 1024;

std::string TooLarge(const std::string& path, size_t max_size) {
  return "read " + path + ": file is larger than " + std::to_string(max_size) + " bytes";
}

// The size that fstat gives a regular file, or 0 when it gives none.
uint64_t AnnouncedSize(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return 0;
  return uint64_t(info.st_size);
}

// The next capacity of a full buffer: doubled, but never above one byte more than max_size,
// which is what it takes to see that a file is too large.
size_t GrownCapacity(size_t capacity, size_t max_size) {
  const size_t ceiling = max_size + 1;
  return capacity >= ceiling / 2 ? ceiling : capacity * 2;
}

// Reads fd to its end into bytes. A regular file is read in one read into a buffer of its size
// and one byte more; the buffer grows only when the file gives more than it announced.
std::optional<std::string> ReadToEnd(int fd, const std::string& path, size_t max_size,
                                     ByteBuffer& bytes) {
  const uint64_t announced = AnnouncedSize(fd);
  if (announced > max_size) return TooLarge(path, max_size);
  bytes.Reserve(announced != 0 ? size_t(announced) + 1 : std::min(kFirstReadSize, max_size + 1));
  FdInput input(fd, path);
  for (;;) {
    if (bytes.size() == bytes.capacity()) {
      if (bytes.size() > max_size) return TooLarge(path, max_size);
      bytes.Reserve(GrownCapacity(bytes.capacity(), max_size));
    }
    ReadResult read = input.Read(bytes.end(), bytes.capacity() - bytes.size());
    if (read.error) return std::move(read.error);
    if (read.count == 0) return std::nullopt;
    bytes.Commit(read.count);
    if (announced != 0 && bytes.size() == announced) return std::nullopt;
  }
}

}  // namespace

FileContents ReadWholeFile(const std::string& path, size_t max_size) {
  FileContents result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = SystemFailure("open", path, errno);
    return result;
  }
  result.error = ReadToEnd(fd, path, max_size, result.bytes);
  ::close(fd);
  return result;
}

}  // namespace solvard
