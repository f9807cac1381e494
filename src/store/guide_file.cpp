/*
 * Builds a guide's tables either from a guide data file or from bytes already in memory. Both
 * entry points fill a GuideFileParts with the layout, the bytes, a ComponentSection and the
 * component record counts, then hand it to loadGuide. loadGuide deciphers each partida record,
 * asks resolveFcas for its FCAS texts, builds and sorts the partida rows, and passes each of the
 * three component sections' bounds and counts to ComponentTable::fromSection. The file variant
 * reads only the head of the file and records its path and identity in the ComponentSection; the
 * bytes variant keeps a shared copy of the bytes there and counts records itself.
 */
#include "store/guide_file.h"

#include "store/data_file.h"
#include "store/number_text.h"
#include "store/raw_fields.h"
#include "store/record_cipher.h"
#include "store/text.h"

namespace baltu::store {
namespace {

// The partida row, its FCAS texts in F8 and F9.
Record partidaRow(const RawFields& f, const PartidaFcas& fcas) {
  // Eleven fields, with room sized from the raw row plus both FCAS texts; raw field 7 lands after
  // the FCAS texts, in F10.
  return RecordBuilder(11, rowBytes(f) + fcas.fcas1.size() + fcas.fcas2.size())
      .add(raw(f, 1))
      .add(raw(f, 2))
      .add(raw(f, 3))
      .add(partidaUnit(raw(f, 4)))
      .addNumber(raw(f, 5), Mask::Rendimiento, 15)
      .addNumber(raw(f, 6), Mask::Money, 20)
      .add("0,00")
      .add(fcas.fcas1)
      .add(fcas.fcas2)
      .add(raw(f, 7))
      .add("0")
      .finish();
}

// The name used in the component progress texts.
std::string componentSubject(Guide guide) {
  // Only these two guides have their own names; every other one is named by its guideId number.
  if (guide == Guide::Ed9000) return "partidas EDF-9000";
  if (guide == Guide::Rm9000) return "partidas REM-9000";
  return cp("partidas de la Guía ") + std::to_string(guideId(guide).number);
}

// Walks one section, deciphering and building each row.
template <class Visit>
void walkSection(const std::vector<std::string_view>& records, Visit&& visit) {
  // One deciphered buffer and one field vector serve every record, so the field views point into
  // `deciphered` and hold only until the next record is deciphered; visit must copy what it keeps.
  const RecordCipher& cipher = dataFileCipher();
  std::string deciphered;
  RawFields fields;
  for (std::string_view record : records) {
    cipher.apply(record, deciphered);
    splitFields(deciphered, fields);
    // A false from visit ends the walk: later records are not deciphered.
    if (!visit(fields)) return;
  }
}

// What is known of a guide file before its tables are built: its layout, its
// bytes up to the first component section (at least), where the component
// lists read their sections from and how many records each holds.
struct GuideFileParts {
  GuideLayout layout;
  // A view into the caller's FileBytes or into where.heldBytes; it owns nothing, so that storage
  // must outlive loadGuide.
  std::string_view bytes;
  ComponentSection where;
  std::array<std::size_t, 3> componentRecords{};
};

Expected<GuideTables> loadGuide(const GuideFileParts& file, Guide guide, const LoadOptions& options,
                                const FcasResolver& resolveFcas, UserInterface& ui) {
  const GuideLayout& layout = file.layout;
  const std::string_view bytes = file.bytes;
  // Section offsets count from the file's start, which works because `bytes` always begins at byte
  // 0 of the file.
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
    // Raw fields 1, 3, 2, trimmed 8 and 9 go to the resolver; getting nothing back means the user
    // stopped.
    std::optional<PartidaFcas> fcas =
        resolveFcas(PartidaBeingRead{raw(f, 1), raw(f, 3), raw(f, 2), trim(raw(f, 8)), raw(f, 9)});
    if (!fcas) {
      stopped = true;
      return false;
    }
    tables.partidas.push_back(partidaRow(f, *fcas));
    return true;
  });
  // Cancelled with an empty message: the whole load fails and nothing more is shown.
  if (stopped) return Failure{{}, true};
  sortTable(tables.partidas, options.sortByCode ? field::kCode : field::kDescription);

  struct ComponentPlan {
    const char* what;
    ComponentTable GuideTables::*table;
    ComponentKind kind;
  };
  // Listed in section order: plan k reads layout section k + 1, since section 0 holds the
  // partidas.
  static const ComponentPlan plans[] = {
      {"Materiales usados", &GuideTables::materials, ComponentKind::Material},
      {"Equipos usados", &GuideTables::equipment, ComponentKind::Equipment},
      {"Mano de Obra usada", &GuideTables::labour, ComponentKind::Labour},
  };
  const std::string subject = componentSubject(guide);
  for (std::size_t k = 0; k < 3; ++k) {
    ui.showProgress(std::string(" Leyendo ") + plans[k].what + " en " + subject + " ...");
    ComponentSection section = file.where;
    section.begin = layout.sections[k + 1].begin;
    section.end = layout.sections[k + 1].end;
    // The count from readGuideFileHead or from countSectionRecords, so the table knows its size
    // without reading the section.
    section.records = file.componentRecords[k];
    tables.*plans[k].table = ComponentTable::fromSection(std::move(section), plans[k].kind);
  }
  return tables;
}

}  // namespace

std::string_view partidaUnit(std::string_view rawUnit) {
  const std::string_view unit = trim(rawUnit);
  // "UNIDA" and "UND" become "Unid."; any other unit is returned trimmed, as a view into
  // `rawUnit`.
  if (unit == "UNIDA" || unit == "UND") return "Unid.";
  return unit;
}

Expected<GuideTables> loadGuideFile(const std::filesystem::path& path, Guide guide, const LoadOptions& options,
                                    const FcasResolver& resolveFcas, UserInterface& ui) {
  // A fresh buffer per call; the other overload lets a caller reuse one buffer across files.
  FileBytes buffer;
  return loadGuideFile(path, guide, options, resolveFcas, ui, buffer);
}

Expected<GuideTables> loadGuideFile(const std::filesystem::path& path, Guide guide, const LoadOptions& options,
                                    const FcasResolver& resolveFcas, UserInterface& ui, FileBytes& buffer) {
  const std::string fileName = pathText(path.filename());
  GuideFileParts parts;
  parts.layout = readGuideFileHead(path, buffer, parts.componentRecords);
  // A read failure is reported before any layout fault.
  if (buffer.errorNumber != 0) return Failure{unreadableDataFileMessage(fileName, buffer)};
  if (parts.layout.fault != LayoutFault::None) return Failure{layoutFaultMessage(fileName, parts.layout.fault)};
  parts.bytes = buffer.bytes;
  parts.where.path = path;
  parts.where.identity = buffer.identity;
  parts.where.ui = &ui;
  return loadGuide(parts, guide, options, resolveFcas, ui);
}

Expected<GuideTables> loadGuideBytes(std::string_view bytes, const std::string& fileName, Guide guide,
                                     const LoadOptions& options, const FcasResolver& resolveFcas, UserInterface& ui) {
  GuideFileParts parts;
  parts.layout = guideLayout(bytes);
  if (parts.layout.fault != LayoutFault::None) return Failure{layoutFaultMessage(fileName, parts.layout.fault)};
  // The bytes are copied into shared storage held by the ComponentSection that each component
  // table gets, and `parts.bytes` views that copy.
  parts.where.heldBytes = std::make_shared<const std::string>(bytes);
  parts.bytes = *parts.where.heldBytes;
  // No head reader counted these records, so each component section is counted here in full.
  for (std::size_t k = 0; k < parts.componentRecords.size(); ++k) {
    const Section& section = parts.layout.sections[k + 1];
    parts.componentRecords[k] = countSectionRecords(bytes.substr(section.begin, section.end - section.begin));
  }
  return loadGuide(parts, guide, options, resolveFcas, ui);
}

}  // namespace baltu::store
