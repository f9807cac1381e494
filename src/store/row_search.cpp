/*
 * Moves the rows of a list window that match a search to its top and orders the rest by one
 * stretch of bytes. The first `count` rows are split into copied matches and others, keeping their
 * order. If there are no matches, the vector is left untouched. The stretch comes from the second
 * row of the new order unless a fixed one is given. The others are then stably sorted on it and
 * both groups are written back over the first `count` places.
 */
#include "store/row_search.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "store/text.h"

namespace baltu::store {
namespace {

// The bytes of `text` from `start` over `length`, cut where the text ends.
std::string_view slice(std::string_view text, std::size_t start, std::size_t length) {
  // A start at or past the end gives an empty slice, so rows shorter than the stretch sort before
  // any row that reaches it. `substr` cuts a length that runs past the end.
  if (start >= text.size()) return {};
  return text.substr(start, length);
}

}  // namespace

std::size_t moveMatchesToTop(std::vector<store::Record>& rows, std::size_t count, std::size_t key,
                             std::string_view wanted, std::optional<SortStretch> fixed) {
  // A `count` larger than the list is cut to its size, so the loop below and the write-back never
  // pass the end of `rows`.
  count = std::min(count, rows.size());
  std::vector<store::Record> matches;
  std::vector<store::Record> others;
  for (std::size_t i = 0; i < count; ++i) {
    // Only the field is upper-cased here; `wanted` must already be upper-case or accented and
    // plain letters will not meet.
    if (store::toUpperCp(rows[i].field(key)).find(wanted) != std::string::npos)
      matches.push_back(rows[i]);
    else
      others.push_back(rows[i]);
  }
  if (matches.empty()) return 0;

  std::size_t keyStart = 0;
  std::size_t keyLength = 0;
  // This is the row that will sit second once matches lead: the second match if there are two or
  // more, else the first non-match, else the single match. With matches r2 and r4 out of five
  // rows, it is r4.
  const store::Record& second = matches.size() > 1 ? matches[1] : (others.empty() ? matches[0] : others[0]);
  if (fixed) {
    keyStart = fixed->start;
    keyLength = fixed->length;
  } else if (key <= second.fieldCount()) {
    const std::string_view field = second.field(key);
    keyStart = static_cast<std::size_t>(field.data() - second.text().data());
    keyLength = field.size();
  } else {
    // The field is missing in that row, so the start is put at the row's end. Every slice of equal
    // or shorter rows is then empty and the stable sort keeps their order.
    keyStart = second.text().size();
  }
  std::stable_sort(others.begin(), others.end(), [keyStart, keyLength](const store::Record& a, const store::Record& b) {
    return slice(a.text(), keyStart, keyLength) < slice(b.text(), keyStart, keyLength);
  });

  // Rows from `count` on are never touched. In the five-row example the result is r2, r4, then r1,
  // r3 and r5 in stretch order, and 2 is returned.
  std::move(matches.begin(), matches.end(), rows.begin());
  std::move(others.begin(), others.end(), rows.begin() + static_cast<std::ptrdiff_t>(matches.size()));
  return matches.size();
}

}  // namespace baltu::store
