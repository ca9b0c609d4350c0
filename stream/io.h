// Byte streams of the program: a buffered writer with a sticky error, and readable inputs.
#pragma once

#include <cstddef>
#include <memory>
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

// The most bytes a named file may hold: the largest frame the program reads back on standard
// input, so that every source it writes can be read again.
inline constexpr size_t kMaxFileSize = 2147483647;

// Bytes read into a buffer of their own that grows without being zero-filled first.
class ByteBuffer {
 public:
  std::string_view view() const { return {data_.get(), size_}; }
  // The first of capacity() bytes, of which size() are held.
  char* data() { return data_.get(); }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  // Makes room for capacity bytes in all, keeping those held; throws std::bad_alloc when the
  // memory cannot be had.
  void Reserve(size_t capacity);
  // Where the next bytes go: capacity() - size() of them.
  char* end() { return data_.get() + size_; }
  // Counts n more bytes written at end() as held.
  void Commit(size_t n) { size_ += n; }

 private:
  struct Free {
    void operator()(char* data) const;
  };

  std::unique_ptr<char, Free> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The whole file's bytes, or the failure as "open <path>: <reason>" / "read <path>: <reason>".
// A file of more than max_size bytes is refused with the reason "file is larger than <max_size>
// bytes"; a regular file that says so in its size is refused before any byte is read.
struct FileContents {
  ByteBuffer bytes;
  std::optional<std::string> error;
};
FileContents ReadWholeFile(const std::string& path, size_t max_size = kMaxFileSize);

}  // namespace solvard
