// The compressed schema descriptor of messages.proto and the descriptor paths that locate each
// record and enumeration in it.
//
// The bytes are the gzip of the serialized standard FileDescriptorProto of messages.proto,
// generated at build time by descriptor_gen from the schema file itself.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "messages/record.h"

namespace solvard::messages {

// The descriptor registered under "messages.proto".
std::span<const uint8_t> CompressedDescriptor();

// What Descriptor and EnumDescriptor answer: the compressed descriptor and the position of the
// entry in it (top-level position first, then one position per nesting level).
struct DescriptorRef {
  std::span<const uint8_t> descriptor;
  std::vector<int> path;
};

inline DescriptorRef DescriptorOf(const EnumType& type) {
  return {CompressedDescriptor(), std::vector<int>(type.path.begin(), type.path.end())};
}

// The compressed descriptor and the record's descriptor path; each call makes a new path list.
template <Record R>
DescriptorRef Descriptor(const R&) {
  return {CompressedDescriptor(), std::vector<int>(std::begin(R::kPath), std::end(R::kPath))};
}

}  // namespace solvard::messages
