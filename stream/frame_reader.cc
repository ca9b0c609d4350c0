// Reads varint-length-prefixed frames from an input stream through a fixed read buffer.
#include "stream/frame_reader.h"

#include <algorithm>
#include <cstring>

namespace solvard {
namespace {

// A varint of more than this many bytes, or of this many with a last byte above 1, overflows.
constexpr int kMaxVarintBytes = 10;

}  // namespace

FrameReader::Fill FrameReader::FillBuffer() {
  ReadResult r = input_.Read(buffer_, kReadBufferSize);
  if (r.error) {
    read_error_ = std::move(r.error);
    return Fill::kError;
  }
  start_ = 0;
  end_ = r.count;
  return r.count == 0 ? Fill::kEnd : Fill::kBytes;
}

// A length prefix, byte by byte, refilling the buffer between any two bytes. This is not the
// wire codec's readVarint, which wants its bytes whole in memory and has other limits: a prefix
// may straddle two reads of the input; its tenth byte overflows above 1 (readVarint keeps that
// byte's lowest bit); and an overflowing prefix is read on to its last byte, so that reading goes
// on after it (readVarint stops at an eleventh byte).
FrameReader::Status FrameReader::ReadPrefix(uint64_t& length) {
  length = 0;
  int count = 0;
  for (;;) {
    if (start_ == end_) {
      Fill fill = FillBuffer();
      if (fill == Fill::kError) return Status::kReadError;
      if (fill == Fill::kEnd) return Status::kEnd;
    }
    unsigned char byte = buffer_[start_++];
    if (count < kMaxVarintBytes) length |= uint64_t(byte & 0x7F) << (7 * count);
    ++count;
    if (byte < 0x80) {
      bool overflow = count > kMaxVarintBytes || (count == kMaxVarintBytes && byte > 1);
      return overflow ? Status::kOverflow : Status::kFrame;
    }
  }
}

size_t FrameReader::ReadSome(char* out, size_t want) {
  if (start_ == end_) {
    if (want >= kReadBufferSize) {
      ReadResult r = input_.Read(out, want);
      if (r.error) read_error_ = std::move(r.error);
      return r.error ? 0 : r.count;
    }
    if (FillBuffer() != Fill::kBytes) return 0;
  }
  size_t n = std::min(want, end_ - start_);
  std::memcpy(out, buffer_ + start_, n);
  start_ += n;
  return n;
}

FrameReader::Status FrameReader::ReadBody(size_t length) {
  size_t got = 0;
  while (got < length) {
    if (body_.size() == got)
      body_.resize(std::min(length, std::max(kFirstBodyChunk, body_.size() * 2)));
    size_t n = ReadSome(body_.data() + got, std::min(body_.size(), length) - got);
    if (n == 0) {
      if (read_error_) return Status::kReadError;
      return got == 0 ? Status::kEnd : Status::kTruncated;
    }
    got += n;
  }
  body_size_ = length;
  return Status::kFrame;
}

FrameReader::Status FrameReader::Next() {
  body_size_ = 0;
  uint64_t length = 0;
  Status prefix = ReadPrefix(length);
  if (prefix != Status::kFrame) return prefix;
  if (int64_t(length) < 0 || int64_t(length) > kMaxFrameSize) return Status::kTooLong;
  return ReadBody(size_t(length));
}

}  // namespace solvard
