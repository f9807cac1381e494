/*
 * Turns the bytes of a BC3 file into a ReadBc3, or into a Failure naming the file and, where it
 * can, the record at fault. Reader::read refuses oversized input, cuts at the first 0x1A, splits
 * what follows the first "~" into records and each record into "|" fields, and hands each field
 * list to the reader for its letter. ~C concepts go straight into the document and into `index_`.
 * ~D decompositions and ~T texts wait in maps until every record is read, so they may come before
 * the ~C they belong to. A fresh Reader serves each call, so no state carries over between files.
 */
#include "exchange/bc3_reader.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/bc3_text.h"
#include "store/number_text.h"
#include "store/text.h"

namespace baltu::exchange {
namespace {

// Returns one more part than there are separators, so the result is never empty and front() and
// back() are always there: "a\b\" gives "a", "b" and "".
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Blanks, CR and LF at both ends of a field.
std::string_view clean(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\n' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// A number as the format writes it; empty means no information (0).
std::optional<double> number(std::string_view text) {
  // An empty or blank field is the format's "no value" and reads as 0, not as a fault.
  text = clean(text);
  if (text.empty()) return 0.0;
  // A "+" sign is the format's too; one sign only.
  if (text.front() == '+' && (text.size() == 1 || text[1] != '-')) text.remove_prefix(1);
  // The length cap and the 1e13 bound below keep strtod and the later conversion to hundredths
  // within range. A field over 40 characters, or one isRawNumber rejects, is a fault, not a zero.
  if (text.size() > 40 || !store::isRawNumber(text)) return std::nullopt;
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  if (!std::isfinite(value) || std::fabs(value) > 1e13) return std::nullopt;
  return value;
}

// A concept's code: the first of its codes (a code may list others after "\").
std::string conceptCode(std::string_view field) { return std::string(clean(split(field, '\\').front())); }

// Allows up to twice kCodeLength bytes of any character above the control range except a space,
// which is looser than what bc3Code writes: "A01\ALT" arrives here already cut to "A01".
bool validCode(std::string_view code) {
  if (code.empty() || code.size() > 2 * kCodeLength) return false;
  for (char c : code)
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ') return false;
  return true;
}

class Reader {
 public:
  Reader(const std::filesystem::path& path) : path_(store::pathText(path)) {}

  // Any bytes after the first 0x1A are ignored, and only blanks may come before the first "~".
  store::Expected<ReadBc3> read(std::string_view bytes) {
    if (bytes.size() > kLargestBc3File) return fail(store::cp("es demasiado grande para un archivo BC3"));
    const std::size_t end = bytes.find('\x1A');
    if (end == std::string_view::npos) return fail(store::cp("está incompleto: le falta la marca de fin de archivo"));
    bytes = bytes.substr(0, end);
    const std::size_t first = bytes.find('~');
    if (first == std::string_view::npos || !clean(bytes.substr(0, first)).empty())
      return fail(store::cp("no es un archivo BC3 (FIEBDC-3): no empieza con un registro"));
    std::size_t number = 0;
    // Records are counted from 1 for messages. The first must be ~V; readV refuses a second one.
    for (std::string_view record : split(bytes.substr(first + 1), '~')) {
      ++number;
      if (record.size() > kLongestBc3Record) return failAt(number, store::cp("es demasiado largo"));
      if (record.size() < 2 || record[1] != '|') return failAt(number, store::cp("no tiene el separador \"|\""));
      const char kind = record[0];
      if (number == 1 && kind != 'V') return failAt(number, store::cp("no es el registro ~V"));
      std::vector<std::string_view> fields = split(record.substr(2), '|');
      // Every record must end with "|", so the last split part must be blank and is dropped:
      // "C|A|m|" leaves the fields "A" and "m".
      if (!clean(fields.back()).empty()) return failAt(number, store::cp("no termina con \"|\""));
      fields.pop_back();
      std::optional<std::string> fault;
      switch (kind) {
        case 'V': fault = readV(fields); break;
        case 'K': fault = readK(fields); break;
        case 'C': fault = readC(fields); break;
        case 'T': fault = readT(fields); break;
        case 'D': fault = readD(fields); break;
        case 'M': fault = readM(fields); break;
        // Records of any other letter are skipped and only counted, so the caller can say they
        // were left out.
        default: ++out_.unknownRecords;
      }
      if (fault) return failAt(number, *fault);
    }
    // Runs only after every ~C is in, so order in the file does not matter. A ~D whose parent, or
    // any of whose child codes, never got a ~C fails the whole read. Percentage codes need their
    // own ~C too.
    for (auto& [code, children] : decompositions_) {
      const auto concept_ = index_.find(code);
      if (concept_ == index_.end())
        return fail(store::cp("descompone el concepto ") + code + store::cp(", que no está definido"));
      for (const Bc3Child& child : children)
        if (!index_.contains(child.code))
          return fail(store::cp("usa el concepto ") + child.code + store::cp(" en ") + code +
                      store::cp(" sin definirlo"));
      out_.document.concepts[concept_->second].children = std::move(children);
    }
    // A ~T for a code that has no ~C is dropped without a fault.
    for (auto& [code, text] : texts_)
      if (const auto concept_ = index_.find(code); concept_ != index_.end())
        out_.document.concepts[concept_->second].text = std::move(text);
    return std::move(out_);
  }

 private:
  store::Failure fail(const std::string& why) const {
    return store::Failure{store::cp("El archivo ") + path_ + " " + why + ".", false};
  }
  store::Failure failAt(std::size_t record, const std::string& why) const {
    return store::Failure{store::cp("El archivo ") + path_ + store::cp(" no es un archivo BC3 válido: su registro ") +
                              std::to_string(record) + " " + why + ".",
                          false};
  }

  // Field positions: 0 owner, 1 "FIEBDC-3\date", 2 program, 3 heading with the label as its second
  // "\" part, 5 comment, 6 type. A field that is not there leaves the document's default.
  std::optional<std::string> readV(const std::vector<std::string_view>& f) {
    if (seenV_) return store::cp("repite el registro ~V");
    seenV_ = true;
    Bc3Document& d = out_.document;
    if (f.size() > 0) d.owner = std::string(clean(f[0]));
    if (f.size() > 1) {
      const std::vector<std::string_view> version = split(f[1], '\\');
      if (!clean(version[0]).starts_with("FIEBDC-3")) return store::cp("no dice FIEBDC-3");
      if (version.size() > 1) d.date = std::string(clean(version[1]));
    }
    if (f.size() > 2) d.program = std::string(clean(f[2]));
    if (f.size() > 3) {
      const std::vector<std::string_view> heading = split(f[3], '\\');
      if (heading.size() > 1) d.label = std::string(clean(heading[1]));
    }
    if (f.size() > 5) d.comment = std::string(clean(f[5]));
    if (f.size() > 6 && !clean(f[6]).empty()) {
      const std::optional<double> type = number(f[6]);
      if (!type) return store::cp("tiene un tipo de información que no es un número");
      // Only a type of exactly 1 gives PriceBase; 0, 2 or any other number gives Budget.
      d.kind = *type == 1 ? Bc3Kind::PriceBase : Bc3Kind::Budget;
    }
    return std::nullopt;
  }

  std::optional<std::string> readK(const std::vector<std::string_view>& f) {
    if (f.size() > 1) {
      // The I.V.A. is the fifth "\" part of field 1. When that part is present but blank it still
      // counts as given, with 0 percent.
      const std::vector<std::string_view> percentages = split(f[1], '\\');
      if (percentages.size() > 4) {
        const std::optional<double> iva = number(percentages[4]);
        if (!iva || *iva < 0 || *iva > 1000) return store::cp("tiene un I.V.A. que no es un porcentaje");
        out_.document.ivaPercent = *iva;
        out_.document.ivaGiven = true;
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> readC(const std::vector<std::string_view>& f) {
    if (f.empty()) return store::cp("no tiene código");
    Bc3Concept c;
    c.code = conceptCode(f[0]);
    if (!validCode(c.code)) return store::cp("tiene un código no válido");
    if (index_.contains(c.code)) return store::cp("repite el concepto ") + c.code;
    if (f.size() > 1) c.unit = std::string(clean(f[1]));
    if (f.size() > 2) c.summary = std::string(clean(f[2]));
    if (f.size() > 3) {
      // A price per price column: the first is taken.
      const std::optional<double> price = number(split(f[3], '\\').front());
      if (!price) return store::cp("tiene un precio que no es un número");
      c.price = store::round2Cents(*price);
    }
    if (f.size() > 4) c.date = std::string(clean(f[4]));
    if (f.size() > 5) {
      const std::optional<double> type = number(f[5]);
      // A type that is not a number or lies outside 0..3 leaves None without a fault. A fractional
      // one is truncated, so 2.5 gives Equipment.
      if (type && *type >= 0 && *type <= 3) c.type = static_cast<ConceptType>(static_cast<int>(*type));
    }
    // `index_` keeps each code's position in `concepts`, which later records use to attach
    // decompositions and texts.
    index_.emplace(c.code, out_.document.concepts.size());
    out_.document.concepts.push_back(std::move(c));
    return std::nullopt;
  }

  std::optional<std::string> readT(const std::vector<std::string_view>& f) {
    if (f.size() < 2) return store::cp("no tiene texto");
    // A later ~T for the same code replaces an earlier one.
    texts_[conceptCode(f[0])] = std::string(clean(f[1]));
    return std::nullopt;
  }

  std::optional<std::string> readD(const std::vector<std::string_view>& f) {
    if (f.size() < 2) return store::cp("no tiene descomposición");
    const std::string parent = conceptCode(f[0]);
    if (!validCode(parent)) return store::cp("tiene un código no válido");
    std::vector<std::string_view> parts = split(f[1], '\\');
    // The trailing "\" of the last triple leaves a blank part, which is dropped before counting
    // triples.
    if (clean(parts.back()).empty()) parts.pop_back();
    if (parts.size() % 3 != 0) return store::cp("tiene una descomposición incompleta");
    std::vector<Bc3Child>& children = decompositions_[parent];
    // Only a repeat of a ~D that already has lines is refused. A ~D with no triples still creates
    // an entry whose parent must later be defined.
    if (!children.empty()) return store::cp("repite la descomposición de ") + parent;
    for (std::size_t i = 0; i < parts.size(); i += 3) {
      Bc3Child child;
      child.code = std::string(clean(parts[i]));
      if (!validCode(child.code)) return store::cp("tiene un código no válido en la descomposición");
      const std::optional<double> factor = number(parts[i + 1]);
      const std::optional<double> quantity = number(parts[i + 2]);
      if (!factor || !quantity) return store::cp("tiene un factor o un rendimiento que no es un número");
      // An empty factor means 1, while an empty quantity stays 0: "A\\2\" gives code A, factor 1,
      // quantity 2.
      child.factor = clean(parts[i + 1]).empty() ? 1.0 : *factor;
      child.quantity = *quantity;
      children.push_back(std::move(child));
    }
    return std::nullopt;
  }

  std::optional<std::string> readM(const std::vector<std::string_view>& f) {
    if (f.size() < 1) return store::cp("no dice a qué partida mide");
    if (f.size() > 3) {
      const std::vector<std::string_view> lines = split(f[3], '\\');
      // Nothing of a ~M is kept but this count. It counts a ~M as detailed when its lines field
      // has more than seven "\" parts, or a non-blank part at index 1, 3, 4 or 5.
      bool detailed = lines.size() > 7;
      for (std::size_t i = 0; i < lines.size() && i < 6; ++i)
        if (i != 2 && i != 0 && !clean(lines[i]).empty()) detailed = true;
      if (detailed) ++out_.detailedMeasurements;
    }
    return std::nullopt;
  }

  // The file's path as text, used in every message.
  std::string path_;
  ReadBc3 out_;
  bool seenV_ = false;
  // Concept code to index in out_.document.concepts; it also detects a repeated ~C.
  std::map<std::string, std::size_t> index_;
  // Decompositions held by parent code until read() checks them and moves them into their
  // concepts.
  std::map<std::string, std::vector<Bc3Child>> decompositions_;
  std::map<std::string, std::string> texts_;
};

}  // namespace

store::Expected<ReadBc3> readBc3(std::string_view bytes, const std::filesystem::path& path) {
  return Reader(path).read(bytes);
}

}  // namespace baltu::exchange
