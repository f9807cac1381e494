#include "store/guide_file.h"

#include "store/data_file.h"
#include "store/number_text.h"
#include "store/raw_fields.h"
#include "store/record_cipher.h"
#include "store/text.h"

namespace baltu::store {
namespace {


Record partidaRow(const RawFields& f) {
  return RecordBuilder(11, rowBytes(f))
      .add(raw(f, 1))
      .add(raw(f, 2))
      .add(raw(f, 3))
      .add(partidaUnit(raw(f, 4)))
      .addNumber(raw(f, 5), Mask::Rendimiento, 15)
      .addNumber(raw(f, 6), Mask::Money, 20)
      .add("0,00")
      .add("")
      .add("")
      .add(raw(f, 7))
      .add("0")
      .finish();
}

// The partida row with its FCAS texts in F8 and F9, laid out once.
Record withFcas(const Record& row, const PartidaFcas& fcas) {
  RecordBuilder builder(row.fieldCount(), row.text().size() + fcas.fcas1.size() + fcas.fcas2.size());
  for (std::size_t k = 1; k <= row.fieldCount(); ++k)
    builder.add(k == field::kFcas1 ? fcas.fcas1 : k == field::kFcas2 ? fcas.fcas2 : row.field(k));
  return builder.finish();
}

Record materialComponentRow(const RawFields& f, RecordPool& pool) {
  return RecordBuilder(4, rowBytes(f))
      .add(raw(f, 1))
      .addRightAligned(trim(raw(f, 2)), 8)
      .addNumber(raw(f, 3), Mask::Quantity, 14)
      .add(raw(f, 4))
      .finish(pool);
}

Record equipmentComponentRow(const RawFields& f, RecordPool& pool) {
  return RecordBuilder(4, rowBytes(f))
      .add(raw(f, 1))
      .addRightAligned(trim(raw(f, 2)), 8)
      .addNumber(raw(f, 3), Mask::Money, 7)
      .addNumber(raw(f, 4), Mask::Depreciation, 7)
      .finish(pool);
}

Record labourComponentRow(const RawFields& f, RecordPool& pool) {
  return RecordBuilder(3, rowBytes(f))
      .add(raw(f, 1))
      .addRightAligned(trim(raw(f, 2)), 8)
      .addNumber(raw(f, 3), Mask::Money, 7)
      .finish(pool);
}

// The name used in the component progress texts.
std::string componentSubject(Guide guide) {
  if (guide == Guide::Ed9000) return "partidas EDF-9000";
  if (guide == Guide::Rm9000) return "partidas REM-9000";
  return cp("partidas de la Guía ") + std::to_string(guideId(guide).number);
}

// Walks one section, deciphering and building each row.
template <class Visit>
void walkSection(const std::vector<std::string_view>& records, Visit&& visit) {
  const RecordCipher& cipher = dataFileCipher();
  std::string deciphered;
  RawFields fields;
  for (std::string_view record : records) {
    cipher.apply(record, deciphered);
    splitFields(deciphered, fields);
    if (!visit(fields)) return;
  }
}

}  // namespace

std::string partidaUnit(std::string_view rawUnit) {
  std::string_view unit = trim(rawUnit);
  if (unit == "UNIDA" || unit == "UND") return "Unid.";
  return std::string(unit);
}

Expected<GuideTables> loadGuideFile(const std::filesystem::path& path, Guide guide, const LoadOptions& options,
                                    const FcasResolver& resolveFcas, UserInterface& ui) {
  const std::string fileName = pathText(path.filename());
  FileBytes file = readWholeFile(path);
  if (file.errorNumber != 0) return Failure{unreadableDataFileMessage(fileName, file)};
  return loadGuideBytes(file.bytes, fileName, guide, options, resolveFcas, ui);
}

Expected<GuideTables> loadGuideBytes(std::string_view bytes, const std::string& fileName, Guide guide,
                                     const LoadOptions& options, const FcasResolver& resolveFcas, UserInterface& ui) {
  const GuideLayout layout = guideLayout(bytes);
  if (layout.fault != LayoutFault::None) return Failure{layoutFaultMessage(fileName, layout.fault)};
  auto sectionText = [&](std::size_t k) {
    return bytes.substr(layout.sections[k].begin, layout.sections[k].end - layout.sections[k].begin);
  };

  GuideTables tables;
  // The partida section holds its extra delimiter: the empty text before it is no record.
  std::vector<std::string_view> partidaRecords = sectionRecords(sectionText(0));
  if (!partidaRecords.empty()) partidaRecords.pop_back();
  tables.partidas.reserve(partidaRecords.size());
  bool stopped = false;
  walkSection(partidaRecords, [&](const RawFields& f) {
    Record row = partidaRow(f);
    std::optional<PartidaFcas> fcas = resolveFcas(PartidaBeingRead{row, trim(raw(f, 8)), raw(f, 9)});
    if (!fcas) {
      stopped = true;
      return false;
    }
    tables.partidas.push_back(withFcas(row, *fcas));
    return true;
  });
  if (stopped) return Failure{{}, true};
  sortTable(tables.partidas, options.sortByCode ? field::kCode : field::kDescription);

  struct ComponentPlan {
    const char* what;
    Table GuideTables::*table;
    Record (*build)(const RawFields&, RecordPool&);
  };
  static const ComponentPlan plans[] = {
      {"Materiales usados", &GuideTables::materials, &materialComponentRow},
      {"Equipos usados", &GuideTables::equipment, &equipmentComponentRow},
      {"Mano de Obra usada", &GuideTables::labour, &labourComponentRow},
  };
  const std::string subject = componentSubject(guide);
  for (std::size_t k = 0; k < 3; ++k) {
    ui.showProgress(std::string(" Leyendo ") + plans[k].what + " en " + subject + " ...");
    Table& table = tables.*plans[k].table;
    const std::vector<std::string_view> records = sectionRecords(sectionText(k + 1));
    table.reserve(records.size());
    // Component rows are many and short: their blocks come from chunks of the table's own.
    RecordPool pool;
    walkSection(records, [&](const RawFields& f) {
      table.push_back(plans[k].build(f, pool));
      return true;
    });
    sortTable(table, field::kComponentPartida);
  }
  return tables;
}

}  // namespace baltu::store
