// The built-in dialect catalogue: a search by code over the generated tables, which are sorted by
// code.
#include "dialects/dialects_builtin.h"

#include <algorithm>

namespace solvard {

namespace {

// The system's one provider, over the generated tables.
class solvardDialectMap final : public SolvardDialectProvider {
 public:
  const SolvardDialect* GetDialect(std::string_view language) const override {
    const auto found = std::lower_bound(kBuiltinDialects.begin(), kBuiltinDialects.end(), language,
                                        [](const SolvardDialect& dialect, std::string_view code) {
                                          return dialect.Language < code;
                                        });
    return found != kBuiltinDialects.end() && found->Language == language ? &*found : nullptr;
  }
};

constinit const solvardDialectMap buildinDialects;

}  // namespace

const SolvardDialectProvider& SolvardDialectsBuildin() { return buildinDialects; }

std::string_view solvardDialects() { return kDialectsJson; }

}  // namespace solvard
