/*
 * Writes a Bc3Document as FIEBDC-3 text. Each record is one line ending in CR LF, in this order:
 * the V header, the K decimals record, a C record for every concept, a T record for each concept
 * with text, a D record for each concept with children, and an M record for each measurement. A
 * single 0x1A byte closes the output. find looks up a concept by exact code, and
 * bc3WriteFailureText builds the message shown when saving the file fails.
 */
#include "exchange/bc3_document.h"

#include "exchange/bc3_text.h"
#include "store/text.h"

namespace baltu::exchange {

// A linear search that returns the first concept with exactly this code, or null when there is
// none.
const Bc3Concept* Bc3Document::find(const std::string& code) const {
  for (const Bc3Concept& concept_ : concepts)
    if (concept_.code == code) return &concept_;
  return nullptr;
}

namespace {

// Every record goes through here, so each one ends in CR LF.
void record(std::string& out, std::string_view body) {
  out += body;
  out += "\r\n";
}

std::string decimalsRecord(const Bc3Decimals& d, double ivaPercent) {
  const std::string q = std::to_string(d.quantity);
  const std::string f = std::to_string(d.factor);
  const std::string p = std::to_string(d.price);
  const std::string a = std::to_string(d.amount);
  // Before 2016: DN\DD\DS\DR\DI\DP\DC\DM\DIVISA. Since: DRC\DC\DFS\DRS\DFO\DUO\DI\DES\DN\DD\DS\DSP\DEC\DIVISA.
  // Administración and utilidad are inside the unit prices, so the general
  // costs and the profit are 0; the tax is the I.V.A.
  return "~K|\\2\\2\\" + q + "\\" + a + "\\2\\" + p + "\\2\\\\|0\\0\\0\\0\\" + decimalText(ivaPercent, 2) + "|" + q +
         "\\" + p + "\\" + f + "\\" + q + "\\" + f + "\\" + q + "\\" + a + "\\2\\2\\2\\2\\" + a + "\\" + p + "\\\\|";
}

}  // namespace

std::string bc3Bytes(const Bc3Document& d) {
  std::string out;
  record(out, "~V|" + d.owner + "|FIEBDC-3/2016\\" + d.date + "|" + d.program + "|" + bc3Text("Edición") + "\\" +
                  d.label + "\\|ANSI|" + d.comment + "|" + std::to_string(static_cast<int>(d.kind)) + "|");
  record(out, decimalsRecord(d.decimals, d.ivaPercent));
  // The concepts are written in document order, each with its price from centsText and its type as
  // an integer.
  for (const Bc3Concept& c : d.concepts)
    record(out, "~C|" + c.code + "|" + c.unit + "|" + c.summary + "|" + centsText(c.price) + "|" + c.date + "|" +
                    std::to_string(static_cast<int>(c.type)) + "|");
  for (const Bc3Concept& c : d.concepts)
    if (!c.text.empty()) record(out, "~T|" + c.code + "|" + c.text + "|");
  for (const Bc3Concept& c : d.concepts) {
    if (c.children.empty()) continue;
    // Each child is written as code\factor\quantity\, with the factor and quantity rounded to the
    // document's decimals.
    std::string line = "~D|" + c.code + "|";
    for (const Bc3Child& child : c.children)
      line += child.code + "\\" + decimalText(child.factor, d.decimals.factor) + "\\" +
              decimalText(child.quantity, d.decimals.quantity) + "\\";
    record(out, line + "|");
  }
  for (const Bc3Measurement& m : d.measurements) {
    // The total is rounded to the quantity decimals and written twice: as the measurement's total
    // and again inside its line.
    const std::string total = decimalText(m.total, d.decimals.quantity);
    record(out, "~M|" + m.parent + "\\" + m.child + "|" + std::to_string(m.chapter) + "\\" +
                    std::to_string(m.position) + "\\|" + total + "|\\" + m.comment + "\\" + total + "\\\\\\|");
  }
  out += '\x1A';
  return out;
}

std::string bc3WriteFailureText(const std::filesystem::path& file, const store::WriteResult& written) {
  // Lines are joined with CR LF and show the file name and its folder separately.
  return store::cp("Ha ocurrido un error al intentar guardar el archivo BC3.\r\nError: ") +
         store::writeFailureText(written) + store::cp("\r\nNombre de Archivo: ") + store::pathText(file.filename()) +
         store::cp("\r\nUbicación: ") + store::pathText(file.parent_path());
}

}  // namespace baltu::exchange
