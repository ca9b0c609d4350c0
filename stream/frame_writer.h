// Writes envelopes as varint-length-prefixed frames, the form that the frame reader reads back.
#pragma once

#include <cstddef>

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
  // Reused for every frame. It only grows, in place where the allocator can, so the memory that
  // one large frame took in (a source's) serves the next (its document's) again.
  ByteBuffer frame_;
};

}  // namespace solvard
