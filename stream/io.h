// Byte streams of the program: a buffered writer with a sticky error, and readable inputs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace solvard {

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// Gathers writes in a fixed buffer in front of a file descriptor, waiting on a non-blocking one
// until it takes bytes. The first failed write is remembered; every later write and flush is then
// dropped, and error() names the failure.
class BufferedWriter : public OutputStream {
 public:
  static constexpr size_t kBufferSize = 4096;

  explicit BufferedWriter(int fd) : fd_(fd) {}
  void Write(std::string_view bytes) override;
  void Flush();
  const std::optional<std::string>& error() const { return error_; }

 private:
  void WriteThrough(std::string_view bytes);

  int fd_;
  char buffer_[kBufferSize];
  size_t used_ = 0;
  std::optional<std::string> error_;
};

// What one read answers: the byte count (0 at the end of input), or a failure's text.
struct ReadResult {
  size_t count = 0;
  std::optional<std::string> error;
};

class InputStream {
 public:
  virtual ~InputStream() = default;
  virtual ReadResult Read(char* buffer, size_t capacity) = 0;
};

// Reads a file descriptor, retrying reads that a signal interrupted and waiting, on a
// non-blocking descriptor, until bytes arrive. A failure reads "read <name>: <reason>".
class FdInput : public InputStream {
 public:
  FdInput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ReadResult Read(char* buffer, size_t capacity) override;

 private:
  int fd_;
  std::string name_;
};

// Reads bytes held in memory.
class StringInput : public InputStream {
 public:
  explicit StringInput(std::string_view bytes) : rest_(bytes) {}
  ReadResult Read(char* buffer, size_t capacity) override;

 private:
  std::string_view rest_;
};

// The whole file's bytes, or the failure as "open <path>: <reason>" / "read <path>: <reason>".
struct FileContents {
  std::string bytes;
  std::optional<std::string> error;
};
FileContents ReadWholeFile(const std::string& path);

}  // namespace solvard
