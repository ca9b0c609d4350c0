// Writes envelopes as varint-length-prefixed frames, the form that the frame reader reads back.
#pragma once

#include <cstddef>
#include <memory>

#include "messages/records.h"
#include "stream/io.h"

namespace solvard {

class FrameWriter {
 public:
  explicit FrameWriter(OutputStream& out) : out_(out) {}

  // One frame in one write: the varint of the envelope's exact encoded size, then the envelope
  // encoded into exactly that many bytes.
  void Write(const messages::Envelope& envelope);

 private:
  // Room for a frame of size bytes, whose bytes are left as they were.
  char* Room(size_t size);

  OutputStream& out_;
  std::unique_ptr<char[]> frame_;  // reused for every frame; it only grows
  size_t capacity_ = 0;
};

}  // namespace solvard
