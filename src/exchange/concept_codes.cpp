/*
 * Gives each concept a code unique in its file, trying its own code first and then suffixed codes
 * in turn.
 */
#include "exchange/concept_codes.h"

#include "exchange/bc3_text.h"

namespace baltu::exchange {

ConceptCodes::Taken ConceptCodes::take(const std::string& code, const std::string& identity) {
  for (int n = 1;; ++n) {
    std::string candidate = code;
    if (n > 1) {
      const std::string suffix = "_" + std::to_string(n);
      // The code is cut so that the suffix still fits within kCodeLength.
      candidate = code.substr(0, kCodeLength - suffix.size()) + suffix;
    }
    const auto [it, inserted] = identities_.emplace(candidate, identity);
    if (inserted) return {candidate, true};
    if (it->second == identity) return {candidate, false};
  }
}

}  // namespace baltu::exchange
