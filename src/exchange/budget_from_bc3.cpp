/*
 * Turns a read BC3 document into a budget PreFile. It finds the root, the first concept whose code
 * ends in "##", and walks its decomposition depth first. Children whose codes end in "#" are
 * chapters to descend into, and every other child becomes one flat budget line. A line's quantity
 * is the product of the factors and quantities along its path, and its price comes from
 * RecomputedPrices. A loop, depth over 32, more than kMostLines lines or no lines refuses the
 * file. Every lossy adaptation leaves a sentence that flattenedNotice joins into one message.
 */
#include "exchange/budget_from_bc3.h"

#include <algorithm>
#include <map>
#include <set>

#include "budget/budget_session.h"
#include "budget/budget_totals.h"
#include "exchange/bc3_rules.h"
#include "exchange/bc3_text.h"
#include "store/data_file.h"
#include "store/text.h"

namespace baltu::exchange {
namespace {

namespace f = store::field;

constexpr std::size_t kDeepest = 32;
// More lines than any budget has: a file whose chapters are used over and over.
constexpr std::size_t kMostLines = 30000;
// The longest description a line takes; a longer text is cut.
constexpr std::size_t kLongestDescription = 2000;

bool isChapter(const Bc3Concept& c) { return c.code.ends_with('#'); }

// DDMMAAAA as "dd/mm/aaaa"; empty for anything else.
std::string fechaOf(std::string_view date) {
  // "12345678" gives "12/34/5678": the digits are checked, not the calendar.
  if (date.size() != 8) return {};
  for (char c : date)
    if (c < '0' || c > '9') return {};
  return std::string(date.substr(0, 2)) + "/" + std::string(date.substr(2, 2)) + "/" + std::string(date.substr(4));
}

struct Flattener {
  RecomputedPrices prices;
  std::map<std::string, const Bc3Concept*> byCode;
  // Keys are the BC3 code forms of the guide's COVENIN codes, so a file written from this program
  // finds its guide partidas again; of duplicates, the first is kept.
  std::map<std::string, const store::Record*> guideByCode;  // BC3 form of each COVENIN
  std::vector<budget::BudgetLine> lines;
  std::set<std::string> walking;
  std::size_t chapters = 0;
  std::size_t cutTexts = 0;
  bool loop = false;
  bool tooMany = false;

  void walk(const Bc3Concept& parent, double parentQuantity, std::size_t depth) {
    // A code already on the current path, or a depth over kDeepest, sets `loop`. Callers stop on
    // the flag, so `walking` is not cleaned on that path.
    if (depth > kDeepest || !walking.insert(parent.code).second) {
      loop = true;
      return;
    }
    for (const Bc3Child& child : parent.children) {
      // at() would throw on a missing child; a document from readBc3 has every child code defined.
      const Bc3Concept& c = *byCode.at(child.code);
      // A chapter child with factor 1 and quantity 2 under the root gives 2. A partida inside it
      // at 1 × 3 gives 6.
      const double quantity = child.factor * child.quantity * parentQuantity;
      if (isChapter(c)) {
        ++chapters;
        walk(c, quantity, depth + 1);
        if (loop || tooMany) return;
        continue;
      }
      addLine(c, quantity);
      if (loop || tooMany) return;
    }
    // Erased on the way out, so the same chapter used under two parents is walked twice and its
    // lines repeat; kMostLines bounds that.
    walking.erase(parent.code);
  }

  void addLine(const Bc3Concept& c, double quantity) {
    budget::BudgetLine line;
    // The ~T text is preferred to the summary. Control bytes become blanks and the result is cut
    // to kLongestDescription bytes.
    std::string description = c.text.empty() ? c.summary : c.text;
    for (char& ch : description)
      if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    if (description.size() > kLongestDescription) {
      description.resize(kLongestDescription);
      ++cutTexts;
    }
    line.description = description;
    line.unit = c.unit;
    // Checked before the line is added, so the list stops at exactly kMostLines and the whole load
    // fails.
    if (lines.size() == kMostLines) {
      tooMany = true;
      return;
    }
    const std::optional<store::Cents> price = prices.of(c.code);
    // A missing or looping decomposition fails the load through `loop`, even though the ~C price
    // is used meanwhile.
    if (!price) loop = true;
    const double unitPrice = store::centsToDouble(price.value_or(c.price));
    line.unitPrice = budget::amountText(unitPrice);
    line.quantity = budget::amountText(quantity);
    // The line's amount as the file prices it, which its factor may have set
    // half a cent from price x quantity rounded.
    line.total = budget::amountText(store::centsToDouble(store::round2Cents(unitPrice * quantity)));
    // A code that matches a guide partida takes the guide's own COVENIN text; any other line is
    // marked as an own partida.
    if (const auto partida = guideByCode.find(c.code); partida != guideByCode.end()) {
      line.code = std::string(store::trim(partida->second->field(f::kCovenin)));
    } else {
      line.code = c.code;
      line.status = std::string(budget::status::kOwn);
      line.ownMark = std::string(budget::kOwnMark);
    }
    lines.push_back(std::move(line));
  }
};

const Bc3Concept* rootOf(const Bc3Document& document) {
  for (const Bc3Concept& c : document.concepts)
    if (c.code.ends_with("##")) return &c;
  return nullptr;
}

}  // namespace

store::Expected<BudgetFromBc3> budgetFromBc3(const ReadBc3& read, const std::filesystem::path& path,
                                             budget::PreFile base, const store::Table& guidePartidas) {
  const Bc3Document& d = read.document;
  const std::string file = store::pathText(path);
  const Bc3Concept* root = rootOf(d);
  if (root == nullptr)
    return store::Failure{
        store::cp("El archivo ") + file + store::cp(" no tiene un presupuesto: le falta la raíz (##)."), false};
  // The flags start false and the counters at zero.
  Flattener flat{RecomputedPrices(d), {}, {}, {}, {}, 0, 0, false, false};
  for (const Bc3Concept& c : d.concepts) flat.byCode.emplace(c.code, &c);
  for (const store::Record& partida : guidePartidas)
    flat.guideByCode.emplace(bc3Code(partida.field(f::kCovenin)), &partida);
  // The root is walked with quantity 1 at depth 0.
  flat.walk(*root, 1, 0);
  if (flat.loop)
    return store::Failure{
        store::cp("El archivo ") + file + store::cp(" no es un archivo BC3 válido: su descomposición es circular."),
        false};
  if (flat.tooMany)
    return store::Failure{
        store::cp("El archivo ") + file + store::cp(" tiene más partidas de las que un presupuesto admite."), false};
  if (flat.lines.empty())
    return store::Failure{store::cp("El archivo ") + file + store::cp(" no tiene partidas."), false};

  BudgetFromBc3 out;
  out.file = std::move(base);
  budget::PreFile& pre = out.file;
  pre.obra = root->text.empty() ? root->summary : root->text;
  // The ~V comment is taken as the contract only in a budget file, not in a price base.
  pre.contrato = d.kind == Bc3Kind::Budget ? d.comment : std::string();
  // An empty or malformed date keeps the base file's date.
  if (const std::string fecha = fechaOf(d.date); !fecha.empty()) pre.fecha = fecha;
  // The label is taken as the edition only from files this program wrote.
  if (d.program.starts_with("Baltu") && !d.label.empty()) pre.edition = d.label;
  pre.lines = std::move(flat.lines);
  budget::renumberLines(pre.lines);
  // The file's I.V.A. is taken only when the file gave one and the base holds known values. The
  // mode is changed only when the value differs.
  if (d.ivaGiven && pre.values.known) {
    constexpr auto kIva = static_cast<std::size_t>(pricing::AdminConcept::Iva);
    if (pre.values.values[kIva] != d.ivaPercent) pre.values.modes[kIva] = 1;  // "Usuario"
    pre.values.values[kIva] = d.ivaPercent;
    pre.values.texts[kIva] = budget::amountText(d.ivaPercent);
  }
  if (flat.chapters > 1)
    out.flattened.push_back(store::cp("Sus ") + std::to_string(flat.chapters) +
                            store::cp(" capítulos se tomaron como una sola lista de partidas."));
  if (read.detailedMeasurements > 0)
    out.flattened.push_back(std::to_string(read.detailedMeasurements) +
                            store::cp(" mediciones detalladas se tomaron por su total."));
  if (flat.cutTexts > 0)
    out.flattened.push_back(std::to_string(flat.cutTexts) + store::cp(" descripciones largas se acortaron."));
  if (read.unknownRecords > 0)
    out.flattened.push_back(std::to_string(read.unknownRecords) +
                            store::cp(" registros que un presupuesto de Baltu no guarda se omitieron."));
  return out;
}

std::optional<std::string> flattenedNotice(const BudgetFromBc3& budget) {
  if (budget.flattened.empty()) return std::nullopt;
  std::string text = store::cp("Lo que un presupuesto de Baltu no guarda se adaptó:");
  for (const std::string& sentence : budget.flattened) text += "\r\n" + sentence;
  return text;
}

}  // namespace baltu::exchange

namespace baltu::exchange {

store::Expected<BudgetFromBc3> loadBudgetBc3(const std::filesystem::path& path, const budget::BudgetSession& session) {
  // One byte past the largest file read tells a larger one.
  const store::FileBytes file = store::readWholeFile(path, kLargestBc3File + 1);
  if (file.errorNumber != 0)
    return store::Failure{store::cp("No se pudo leer el archivo ") + store::pathText(path) + " (error " +
                              store::readFailureText(file) + ")",
                          false};
  // The read is capped one byte past the limit, so a larger size here proves the file is over it.
  if (file.bytes.size() > kLargestBc3File)
    return store::Failure{
        store::cp("El archivo ") + store::pathText(path) + store::cp(" es demasiado grande para un archivo BC3."),
        false};
  const std::string& bytes = file.bytes;
  const store::Expected<ReadBc3> read = readBc3(bytes, path);
  if (!read) return read.failure();
  return budgetFromBc3(read.value(), path, session.fileContents(), session.guidePartidas());
}

// Tries "name.pre", then "name (2).pre" up to "name (999).pre", and gives back the last one tried
// even if it is still taken.
std::filesystem::path budgetPathFor(const std::filesystem::path& bc3Path) {
  std::filesystem::path path = bc3Path;
  path.replace_extension(".pre");
  const std::string stem = bc3Path.stem().string();
  auto taken = [&path] {
    std::error_code error;
    // symlink_status counts a dangling link as taken. A failed query reports none, which counts as
    // free.
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
  };
  for (int copy = 2; taken() && copy < 1000; ++copy)
    path.replace_filename(stem + " (" + std::to_string(copy) + ").pre");
  return path;
}

}  // namespace baltu::exchange
