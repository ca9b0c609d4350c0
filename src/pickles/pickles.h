// The pickle compiler: one parsed SolvardDocument into its pickles, handed out one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "messages/record.h"
#include "messages/records.h"

namespace solvard {

// Receives the pickles of one document in compile order, each valid only during the call.
using PickleSink = std::function<void(messages::Pickle* pickle)>;

// The most by which filling in example values may lengthen the texts of one pickle, in bytes,
// summed over its name and its steps' texts, doc strings and table cells. A row's values can
// replace every short placeholder of a long text, and a later header cell can replace what an
// earlier one put in, so without a bound one table could multiply a text's length from cell to
// cell; a pickle that would pass the bound stops the compilation instead.
inline constexpr size_t kMaxInterpolationGrowth = size_t{64} << 20;

// The most bytes of text that filling in example values may search in one document. Each header
// cell of an examples table searches every text of its row's pickle that holds a "<" once more,
// so a wide header over long texts could otherwise take time in proportion to their product;
// a document that would pass the bound stops the compilation instead. Ordinary documents search
// a few megabytes at most.
inline constexpr uint64_t kMaxInterpolationSearch = uint64_t{1} << 32;

// Compiles document into one pickle per scenario without examples and one per body row of each
// examples table, in document order, and hands each to sink. The feature's backgrounds, and
// inside a rule the rule's, give their steps to the scenarios that follow them; tags are the
// feature's, the scenario's and the examples'; names, step texts, doc strings and table cells of
// an example row have its values filled in for each "<" header name ">". The ids digest source,
// the exact text the document was parsed from.
//
// What lives where:
// - The pickles refer to the document's Location records and to its texts (and to uri), so the
//   document, the storage of its texts and uri must outlive every use of a pickle.
// - The pickle steps compiled from backgrounds are shared by every pickle that takes them; they
//   and their records are made in arena and live as long as it (their number is that of the
//   document's background steps).
// - Everything else of a pickle (the Pickle record, its lists, its own steps with their
//   arguments, its tags, its id and the texts that example values changed) is made in a scratch
//   arena of the call that is released when sink returns. A sink that keeps a pickle beyond its
//   call must copy it; memory thus stays bounded by the document plus one pickle, however many
//   background steps each pickle repeats.
//
// Answers none when the whole document was compiled. Otherwise compiling stopped early and the
// answer says why: a feature or rule child that holds no member record ("unexpected
// SolvardDocument_Feature_FeatureChild feature child", or the rule child's type), a pickle whose
// filled-in texts would grow by more than kMaxInterpolationGrowth, a document whose example
// values would search more than kMaxInterpolationSearch bytes, or a failure of the platform's
// SHA-1 digest. The pickles handed out before stand. None of these comes from a clean parse.
std::optional<std::string> Pickles(const messages::SolvardDocument* document, messages::Text uri,
                                   std::string_view source, messages::Arena& arena,
                                   const PickleSink& sink);

}  // namespace solvard
