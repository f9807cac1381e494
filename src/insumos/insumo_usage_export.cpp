/*
 * Builds the insumo-usage CSV export and writes it as one set. buildInsumoUsageExport goes through
 * the three insumo tables, counts each kind's uses over the guide context with UsageCounts, and
 * has writeUsageFiles send each row to one of four in-memory streams chosen by usageFileOf, each
 * stream beginning with usageHeader. The twelve name and byte pairs then go to
 * writeInsumoUsageExport, which writes every file to a pending temporary before committing any.
 * usageExportLeftText turns the outcome into the text of the message.
 */
#include "insumos/insumo_usage_export.h"

#include <sstream>

#include "store/text.h"

namespace baltu::insumos {
namespace {

using pricing::InsumoKind;
using store::cp;
namespace field = store::field;

// Written out explicitly so every line, the heading included, ends in CR LF; the string streams
// translate nothing.
constexpr std::string_view kLineEnd = "\r\n";

// Commas would shift the columns: they become blanks before trimming.
std::string textField(std::string_view text) {
  // Replacing before trimming lets a trailing comma vanish with the blanks: "TUBO 1/2," becomes
  // "TUBO 1/2".
  std::string s(text);
  for (char& ch : s)
    if (ch == ',') ch = ' ';
  return std::string(store::trim(s));
}

// "1.234,56" written as "1234.56" between double quotes.
std::string costField(std::string_view text) {
  // Dots are dropped and each comma becomes a point, so " 1.234,56 " gives "1234.56" in quotes,
  // and "1.500" with no comma gives "1500".
  std::string cost = "\"";
  for (char ch : store::trim(text)) {
    if (ch == '.') continue;
    cost += ch == ',' ? '.' : ch;
  }
  return cost + "\"";
}

// The type sits in a different field per kind; Material and any value outside the three cases read
// the material field. The view points into the record.
std::string_view typeOf(InsumoKind kind, const store::Record& insumo) {
  switch (kind) {
    case InsumoKind::Equipment: return store::trim(insumo.field(field::kEquipmentType));
    case InsumoKind::Labour: return store::trim(insumo.field(field::kLabourType));
    case InsumoKind::Material: break;
  }
  return store::trim(insumo.field(field::kMaterialType));
}

}  // namespace

// The order must match UsageFile, because buildInsumoUsageExport pairs names[i] with stream i,
// which writeUsageFiles fills by the UsageFile value.
std::array<std::string, 4> usageFileNames(InsumoKind kind) {
  switch (kind) {
    case InsumoKind::Equipment:
      return {"EQUIPOS SIMPLES USADOS EN GUIAS.CSV", "EQUIPOS COMPUESTOS USADOS EN GUIAS.CSV",
              "EQUIPOS SIMPLES NO USADOS EN GUIAS.CSV", "EQUIPOS COMPUESTOS NO USADOS EN GUIAS.CSV"};
    case InsumoKind::Labour:
      return {"MANO DE OBRA SIMPLE USADA EN GUIAS.CSV", "MANO DE OBRA COMPUESTA USADA EN GUIAS.CSV",
              "MANO DE OBRA SIMPLE NO USADA EN GUIAS.CSV", "MANO DE OBRA COMPUESTA NO USADA EN GUIAS.CSV"};
    case InsumoKind::Material: break;
  }
  return {"MATERIALES SIMPLES USADOS EN GUIAS.CSV", "MATERIALES COMPUESTOS USADOS EN GUIAS.CSV",
          "MATERIALES SIMPLES NO USADOS EN GUIAS.CSV", "MATERIALES COMPUESTOS NO USADOS EN GUIAS.CSV"};
}

// Equipment has COP before COSTO to match depreciation then cost in usageLine, and labour has no
// PROVEEDOR column because its rows carry no supplier.
std::string usageHeader(InsumoKind kind) {
  switch (kind) {
    case InsumoKind::Equipment:
      return cp("CODIGO, DESCRIPCION, UNIDAD, COP, COSTO, FECHA, PROVEEDOR, CLASE, TIPO, N° PARTIDAS");
    case InsumoKind::Labour: return cp("CODIGO, DESCRIPCION, UNIDAD, COSTO, FECHA, CLASE, TIPO, N° PARTIDAS");
    case InsumoKind::Material: break;
  }
  return cp("CODIGO, DESCRIPCION, UNIDAD, COSTO, FECHA, PROVEEDOR, CLASE, TIPO, N° PARTIDAS");
}

// Fields follow the heading's column order: code, description, unit, the kind's cost fields, date,
// supplier where there is one, class word, type, count.
std::string usageLine(InsumoKind kind, const store::Record& insumo, int count) {
  std::vector<std::string> fields = {textField(insumo.field(field::kCode)),
                                     textField(insumo.field(field::kDescription)),
                                     textField(insumo.field(field::kUnit))};
  switch (kind) {
    case InsumoKind::Material:
      fields.push_back(costField(insumo.field(field::kMaterialCost)));
      fields.push_back(textField(insumo.field(field::kMaterialDate)));
      fields.push_back(textField(insumo.field(field::kMaterialSupplier)));
      fields.emplace_back("Material");
      break;
    case InsumoKind::Equipment:
      fields.push_back(costField(insumo.field(field::kEquipmentDepreciation)));
      fields.push_back(costField(insumo.field(field::kEquipmentCost)));
      fields.push_back(textField(insumo.field(field::kEquipmentDate)));
      fields.push_back(textField(insumo.field(field::kEquipmentSupplier)));
      fields.emplace_back("Equipo");
      break;
    case InsumoKind::Labour:
      fields.push_back(costField(insumo.field(field::kLabourWage)));
      fields.push_back(textField(insumo.field(field::kLabourDate)));
      fields.emplace_back("Mano de Obra");
      break;
  }
  fields.push_back(textField(typeOf(kind, insumo)));
  fields.push_back(std::to_string(count));

  std::string line;
  for (const std::string& f : fields) {
    if (!line.empty()) line += ',';
    line += f;
  }
  return line;
}

// Only a trimmed "S" is simple; "C", "P" or any other type goes to a compound file. For example,
// type "S" with count 3 gives SimpleUsed, and type "C" with count 0 gives CompoundUnused.
UsageFile usageFileOf(InsumoKind kind, const store::Record& insumo, int count) {
  const bool simple = typeOf(kind, insumo) == "S";
  if (count != 0) return simple ? UsageFile::SimpleUsed : UsageFile::CompoundUsed;
  return simple ? UsageFile::SimpleUnused : UsageFile::CompoundUnused;
}

void writeUsageFiles(InsumoKind kind, const store::Table& insumos, const UsageCounts& counts,
                     const std::array<std::ostream*, 4>& files) {
  const std::string header = usageHeader(kind);
  // Every file gets its heading even when no row reaches it.
  for (std::ostream* file : files) *file << header << kLineEnd;
  for (const store::Record& insumo : insumos) {
    // The UsageFile value indexes `files`, so the caller must pass the streams in UsageFile order.
    const int count = counts.count(insumo.field(field::kCode));
    *files[static_cast<std::size_t>(usageFileOf(kind, insumo, count))] << usageLine(kind, insumo, count) << kLineEnd;
  }
}

std::vector<UsageExportFile> buildInsumoUsageExport(const store::InsumoTables& insumos,
                                                    const store::GuideTables* context) {
  const std::array<std::pair<InsumoKind, const store::Table*>, 3> kinds = {{
      {InsumoKind::Material, &insumos.materials},
      {InsumoKind::Equipment, &insumos.equipment},
      {InsumoKind::Labour, &insumos.labour},
  }};
  std::vector<UsageExportFile> result;
  for (const auto& [kind, table] : kinds) {
    // With no guide context the default counts give 0 for every code, so every row lands in an
    // unused file.
    const UsageCounts counts = context ? UsageCounts(*context, kind) : UsageCounts();
    std::array<std::ostringstream, 4> streams;
    writeUsageFiles(kind, *table, counts, {&streams[0], &streams[1], &streams[2], &streams[3]});
    const std::array<std::string, 4> names = usageFileNames(kind);
    // Calling str() on the moved stream takes its buffer out rather than copying it.
    for (std::size_t i = 0; i < names.size(); ++i) result.push_back({names[i], std::move(streams[i]).str()});
  }
  return result;
}

// Phase one writes every file even after a failure, so all failures are reported and `written`
// runs once per file.
UsageExportWrite writeInsumoUsageExport(const std::filesystem::path& folder, const std::vector<UsageExportFile>& files,
                                        const std::function<void()>& written) {
  UsageExportWrite outcome;
  std::vector<store::PendingFile> pending;
  pending.reserve(files.size());
  for (const UsageExportFile& file : files) {
    store::PendingFile& next = pending.emplace_back(folder / file.name);
    if (!next.write(file.bytes).ok) outcome.failed.emplace_back(file.name, next.result());
    if (written) written();
  }
  if (!outcome.failed.empty()) return outcome;  // the temporaries go with `pending`
  // Commits run in file order and a failed commit does not stop the later ones, so `placed` can
  // hold only part of the set.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const store::WriteResult& committed = pending[i].commit();
    if (committed.ok)
      outcome.placed.push_back(files[i].name);
    else
      outcome.failed.emplace_back(files[i].name, committed);
  }
  return outcome;
}

// Example: placed {"A.CSV", "B.CSV"} gives the heading sentence, then " A.CSV B.CSV", then a final
// point.
std::string usageExportLeftText(const UsageExportWrite& outcome) {
  if (outcome.placed.empty())
    return store::cp(
        "Ningún archivo de la carpeta fue reemplazado: los de una exportación anterior siguen como estaban.");
  std::string text = store::cp("Sólo estos archivos son de esta exportación:");
  for (const std::string& name : outcome.placed) text += " " + name;
  return text + ".";
}

}  // namespace baltu::insumos
