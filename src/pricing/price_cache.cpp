#include "pricing/price_cache.h"

#include <algorithm>

#include "pricing/price_passes.h"
#include "store/data_file.h"
#include "store/money.h"
#include "store/text.h"

namespace baltu::pricing {
namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

constexpr std::size_t kLineWidth = 20;

// A price exactly as the cache is written: the "#,###.00" display form
// ("-1.234,50"), right-aligned with blanks to 20 characters. Anything else (a
// line cut short, a number longer than the field, other groupings) is damage.
bool isCacheLine(std::string_view text) {
  if (text.size() != kLineWidth) return false;
  text = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.size() - comma != 3) return false;
  if (!isDigit(text[comma + 1]) || !isDigit(text[comma + 2])) return false;
  // Integer digits in groups: the first of one to three, the others of three.
  std::string_view integer = text.substr(0, comma);
  if (integer.size() > 1 && integer.front() == '0') return false;
  const std::size_t first = integer.size() % 4 == 0 ? 0 : integer.size() % 4;
  if (first == 0) return false;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    const bool point = i >= first && (i - first) % 4 == 0;
    if (point ? integer[i] != '.' : !isDigit(integer[i])) return false;
  }
  return true;
}

}  // namespace

std::string basePriceCacheName(store::Guide guide, const store::LoadOptions& options) {
  return std::string(store::guideId(guide).baseName) + (options.sortByCode ? "I" : "") + ".APU";
}

namespace {

// The cache's lines as views into its bytes, or nothing when it must be treated as absent.
std::optional<std::vector<std::string_view>> cacheLines(std::string_view bytes, std::size_t partidaCount) {
  std::vector<std::string_view> lines;
  lines.reserve(std::min(partidaCount, bytes.size()));  // a line holds at least one digit
  std::size_t start = 0;
  while (start < bytes.size()) {
    if (lines.size() == partidaCount) return std::nullopt;  // more lines than partidas
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!isCacheLine(text)) return std::nullopt;
    lines.push_back(text);
    start = next;
  }
  if (lines.size() != partidaCount) return std::nullopt;
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> parseBasePriceCache(std::string_view bytes, std::size_t partidaCount) {
  const std::optional<std::vector<std::string_view>> lines = cacheLines(bytes, partidaCount);
  if (!lines) return std::nullopt;
  return std::vector<std::string>(lines->begin(), lines->end());
}

bool readBasePriceCache(const std::filesystem::path& path, store::Table& partidas) {
  const store::FileBytes file = store::readWholeFile(path);
  if (file.errorNumber != 0) return false;
  const std::optional<std::vector<std::string_view>> lines = cacheLines(file.bytes, partidas.size());
  if (!lines) return false;
  for (std::size_t i = 0; i < partidas.size(); ++i) partidas[i].setField(store::field::kBasePrice, (*lines)[i]);
  return true;
}

std::string basePriceCacheText(const std::vector<std::string>& prices) {
  std::string text;
  text.reserve(prices.size() * 22);
  for (const std::string& price : prices) text += store::rightAlign(price, 20) + "\r\n";
  return text;
}

store::WriteResult writeBasePriceCache(const std::filesystem::path& path, const std::vector<std::string>& prices) {
  // A cache cut short by a crash has the wrong line count and is made again.
  return store::writeFileAtomically(path, basePriceCacheText(prices), store::Durability::Unsynced);
}

BasePriceOutcome obtainBasePrices(const PricingContext& context, const GuideContext& guide,
                                  const std::filesystem::path& folder, const store::LoadOptions& options,
                                  bool writeCache) {
  const std::filesystem::path path = folder / basePriceCacheName(guide.id, options);
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    context.ui.showProgress(store::cp(" Leyendo el Precio Unitario Base para las Partidas de la Guía ") +
                            std::to_string(store::guideId(guide.id).number) + " ...");
    context.ui.processEvents();
    if (readBasePriceCache(path, guide.tables.partidas)) return {BasePriceSource::CacheRead, 0};
  }
  const store::MoneyOverflowWatch watch;
  const std::vector<std::string> prices = computeBasePrices(context, guide);
  if (watch.overflowed()) return {BasePriceSource::ComputedOverflowed, 0};
  if (!writeCache) return {BasePriceSource::ComputedReadOnly, 0};
  const store::WriteResult written = writeBasePriceCache(path, prices);
  if (!written.ok) return {BasePriceSource::ComputedNotSaved, written.errorNumber};
  return {BasePriceSource::Computed, 0};
}

}  // namespace baltu::pricing
