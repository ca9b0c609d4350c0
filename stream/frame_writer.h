// Writes envelopes as varint-length-prefixed frames, the form that the frame reader reads back.
#pragma once

#include <string>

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
  OutputStream& out_;
  std::string frame_;  // the last frame written; reused, it only grows
};

}  // namespace solvard
