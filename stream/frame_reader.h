// Reads varint-length-prefixed frames from an input stream through a fixed read buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "stream/io.h"

namespace solvard {

class FrameReader {
 public:
  // Standard input is read through a buffer of this size.
  static constexpr size_t kReadBufferSize = 4096;
  // The largest frame body accepted.
  static constexpr int64_t kMaxFrameSize = 2147483647;
  // The body buffer grows towards the announced length as bytes actually arrive, starting here,
  // so a frame that claims far more than it delivers costs no more than what it delivered.
  static constexpr size_t kFirstBodyChunk = 64 * 1024;

  // What reading one frame found.
  enum class Status {
    kFrame,      // body() holds the frame's bytes
    kEnd,        // the input ended before a frame began, inside a prefix, or before a body
    kOverflow,   // the prefix does not fit 64 bits; reading goes on after it
    kTooLong,    // the length is negative or above the limit; reading goes on after the prefix
    kTruncated,  // the input ended inside a body
    kReadError,  // the input failed; read_error() names the failure
  };

  explicit FrameReader(InputStream& input) : input_(input) {}

  Status Next();
  std::string_view body() const { return {body_.data(), body_size_}; }
  const std::optional<std::string>& read_error() const { return read_error_; }

 private:
  enum class Fill { kBytes, kEnd, kError };

  Fill FillBuffer();
  Status ReadPrefix(uint64_t& length);
  Status ReadBody(size_t length);
  // Copies up to `want` bytes into `out`, answering the count (0 at the end or on an error).
  size_t ReadSome(char* out, size_t want);

  InputStream& input_;
  char buffer_[kReadBufferSize];
  size_t start_ = 0;
  size_t end_ = 0;
  std::string body_;  // reused for every frame, never shrinks
  size_t body_size_ = 0;
  std::optional<std::string> read_error_;
};

}  // namespace solvard
