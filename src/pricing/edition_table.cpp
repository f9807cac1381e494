/*
 * Resolves a data file's edition name, and then each partida's two FCAS percentages, from the
 * built-in edition table. applyEdition finds the table entry once and keeps a pointer to it in the
 * Edition. fcasOfSector looks the partida's sector text up among the slots its guide accepts,
 * first as a sector code and then as an FCAS1 figure, after replacing figures that a previous
 * edition may have left in the files. resolvePartidaFcas asks the user only when both lookups
 * fail. Every result comes back in the stored form that storedFcas makes.
 */
#include "pricing/edition_table.h"

#include <span>

#include "store/number_text.h"
#include "store/text.h"

namespace baltu::pricing {
namespace {

using store::cp;
using store::Guide;

// Indexed by slot: position n holds the code of the Slot enumerator whose value is n, so this list
// and the enum must keep the same order.
constexpr std::array<std::string_view, kSectorCount> kSectorCodes = {"ESTU", "ANTE", "PROA", "PROB", "PROC", "LEVA",
                                                                     "LEVB", "REPL", "EDIF", "ELEM", "REPA", "URBA",
                                                                     "VIAL", "TRAN", "ELEC", "AMBI"};

// Unscoped, so the enumerators convert to std::size_t directly in the slot lists of sectorsOf.
enum Slot : std::size_t {
  ESTU,
  ANTE,
  PROA,
  PROB,
  PROC,
  LEVA,
  LEVB,
  REPL,
  EDIF,
  ELEM,
  REPA,
  URBA,
  VIAL,
  TRAN,
  ELEC,
  AMBI
};

// Figures of a previous edition that a data file may still carry, with the
// current edition's figure they stand for.
struct FigureCorrection {
  // The correction applies only to a guide listed here; an empty list applies it to every guide.
  std::vector<Guide> guides;  // empty: every guide
  std::vector<std::string_view> editions;
  std::string_view from;
  std::string_view to;
};

// Searched in order, and the first entry whose guide, edition and figure all match wins, so
// guide-specific entries come before the entry for every guide.
const std::vector<FigureCorrection>& figureCorrections() {
  static const std::vector<Guide> ed = {Guide::Guia1, Guide::Ed9000};
  static const std::vector<FigureCorrection> corrections = {
      {ed, {"OCTUBRE 2011", "NOVIEMBRE 2011", "DICIEMBRE 2011", "ENERO 2012", "FEBRERO 2012"}, "387.38", "383.66"},
      {ed, {"MAYO 2012", "JUNIO 2012"}, "398.47", "373.58"},
      {ed, {"ABRIL 2015"}, "518.69", "501.20"},
      {{Guide::Guia2, Guide::Rm9000}, {"ABRIL 2015"}, "578.41", "562.37"},
      {{Guide::Guia3}, {"ABRIL 2015"}, "598.24", "575.25"},
      {{Guide::Guia4}, {"ABRIL 2015"}, "483.86", "463.57"},
      {{Guide::Guia5}, {"ABRIL 2015"}, "603.07", "574.15"},
      {{Guide::Guia6}, {"ABRIL 2015"}, "510.28", "492.71"},
      {{Guide::Guia7}, {"ABRIL 2015"}, "504.77", "492.92"},
      {{}, {"ABRIL 2015"}, "514.62", "491.47"},
  };
  return corrections;
}

// Linear search with ==, used for the short guide, edition and name lists.
template <class T>
bool contains(const std::vector<T>& list, const T& value) {
  for (const auto& item : list)
    if (item == value) return true;
  return false;
}

// Returns `raw` unchanged when no correction matches; only an exact text match of a correction's
// `from` figure is replaced.
std::string_view correctedFigure(const Edition& edition, Guide guide, std::string_view raw) {
  for (const auto& c : figureCorrections()) {
    if (!c.guides.empty() && !contains(c.guides, guide)) continue;
    if (contains(c.editions, std::string_view(edition.name)) && raw == c.from) return c.to;
  }
  return raw;
}

// Caption of the missing-FCAS message: guides that share a sector list share a caption, and any
// other guide gets a generic caption.
std::string_view familyCaption(Guide guide) {
  switch (guide) {
    case Guide::Guia1:
    case Guide::Ed9000: return "CASE \"GUIA1\", \"9000ED\"";
    case Guide::Guia2:
    case Guide::Rm9000: return "CASE \"GUIA2\", \"9000RM\"";
    case Guide::Guia3: return "CASE \"GUIA3\"";
    case Guide::Guia4: return "CASE \"GUIA4\"";
    case Guide::Guia5: return "CASE \"GUIA5\"";
    case Guide::Guia6: return "CASE \"GUIA6\"";
    case Guide::Guia7: return "CASE \"GUIA7\"";
    default: return "Baltu";
  }
}

// The slots a guide accepts, in the order they are tested.
std::span<const std::size_t> sectorsOf(Guide guide) {
  // Static arrays, so the returned span stays valid after the call. The order decides which slot
  // wins when several accepted slots carry the same FCAS1 figure.
  static constexpr std::size_t kBuilding[] = {EDIF, TRAN, ESTU, ANTE, PROA, PROB, PROC, LEVA, LEVB, REPL};
  static constexpr std::size_t kRepairs[] = {REPA, TRAN};
  static constexpr std::size_t kUrban[] = {URBA, TRAN, REPL};
  static constexpr std::size_t kElectromechanical[] = {ELEM, TRAN};
  static constexpr std::size_t kRoads[] = {VIAL, TRAN};
  static constexpr std::size_t kElectrical[] = {ELEC, TRAN};
  static constexpr std::size_t kSanitation[] = {AMBI, TRAN};
  switch (guide) {
    case Guide::Guia1:
    case Guide::Ed9000: return kBuilding;
    case Guide::Guia2:
    case Guide::Rm9000: return kRepairs;
    case Guide::Guia3: return kUrban;
    case Guide::Guia4: return kElectromechanical;
    case Guide::Guia5: return kRoads;
    case Guide::Guia6: return kElectrical;
    case Guide::Guia7: return kSanitation;
    // An unlisted guide accepts no sector, so fcasOfSector finds nothing for it and
    // resolvePartidaFcas always asks the user.
    default: return {};
  }
}

// Parsed by store::parseRawNumber and rounded to two decimals, held as cents.
store::Cents centsOf(std::string_view text) { return store::round2Cents(store::parseRawNumber(text)); }

}  // namespace

// The first entry whose names hold the exact name is taken. The Edition points into
// editionTable(), so it is valid only while that table lives.
store::Expected<Edition> applyEdition(std::string_view editionName, std::string_view fileName) {
  for (const EditionEntry& entry : editionTable()) {
    if (!contains(entry.names, editionName)) continue;
    return Edition{std::string(editionName), &entry, centsOf(entry.cestaticket), centsOf(entry.bono)};
  }
  // The message names the file only when a file name is given.
  const std::string source = fileName.empty() ? std::string("de los archivos de datos")
                                              : "del archivo de datos \"" + std::string(fileName) + "\"";
  return store::Failure{cp("La edición \"") + store::visibleText(editionName) + "\" " + source +
                        cp(" no es una edición que Baltu reconozca.\r\n\r\n"
                           "Instale los archivos de datos de una edición válida y vuelva a intentarlo.")};
}

// at() throws std::out_of_range for a slot of kSectorCount or more.
std::string_view sectorCode(std::size_t slot) { return kSectorCodes.at(slot); }

std::vector<std::size_t> acceptedSectors(Guide guide) {
  const std::span<const std::size_t> slots = sectorsOf(guide);
  return std::vector<std::size_t>(slots.begin(), slots.end());
}

std::string storedFcas(std::string_view text) {
  // Display form and right alignment in one pass: this runs for every partida read.
  constexpr std::size_t kWidth = 8;
  // Text of 8 or more characters is kept whole, with no padding. For example, "501.20" (6 long)
  // gets 2 blanks and comes out as "  501,20", while "1,234.50" is 8 long and becomes "1.234,50".
  const std::size_t pad = text.size() < kWidth ? kWidth - text.size() : 0;
  std::string out(pad + text.size(), ' ');
  // Swaps the two marks, so the table's "." decimal point becomes the display form's ",".
  for (std::size_t i = 0; i < text.size(); ++i) out[pad + i] = text[i] == '.' ? ',' : text[i] == ',' ? '.' : text[i];
  return out;
}

// Needs an Edition made by applyEdition, whose entry is set.
std::optional<store::PartidaFcas> fcasOfSector(const Edition& edition, Guide guide, std::string_view sector) {
  const EditionEntry& entry = *edition.entry;
  const std::span<const std::size_t> slots = sectorsOf(guide);
  // A match on a sector code returns both percentages of that slot.
  for (std::size_t slot : slots)
    if (sector == kSectorCodes[slot])
      return store::PartidaFcas{storedFcas(entry.fcas1[slot]), storedFcas(entry.fcas2[slot])};

  // Otherwise the text is taken as a figure: corrected if it belongs to a previous edition, then
  // matched exactly against each accepted slot's FCAS1. FCAS2 comes from the same slot.
  const std::string_view figure = correctedFigure(edition, guide, sector);
  for (std::size_t slot : slots)
    if (figure == entry.fcas1[slot]) return store::PartidaFcas{storedFcas(figure), storedFcas(entry.fcas2[slot])};
  return std::nullopt;
}

std::optional<store::PartidaFcas> resolvePartidaFcas(const Edition& edition, Guide guide,
                                                     const store::PartidaBeingRead& partida, store::UserInterface& ui) {
  // Only a sector text that is neither a code nor a known figure reaches the user.
  if (std::optional<store::PartidaFcas> fcas = fcasOfSector(edition, guide, partida.sector)) return fcas;

  const std::string text =
      cp("PARTIDA SIN FCAS ASIGNADO!!!\r\n\r\nGuía (NombreGuia$): ") + std::string(store::guideId(guide).baseName) +
      "\r\n\r\nCodigo (Partida$ (0)): " + std::string(partida.code) +
      "\r\nCOVENIN (Partida$ (2)): " + std::string(partida.covenin) +
      "\r\n\r\nDescripcion (Partida$ (1)): " + std::string(partida.description) +
      "\r\n\r\nFCAS en archivo(Partida$(7): " + std::string(partida.sector) +
      "\r\nPartida$(8): " + std::string(partida.rawField9) + cp("\r\n\r\nEdición Actual: ") + edition.name;
  store::Message message;
  message.caption = std::string(familyCaption(guide));
  message.text = text;
  message.icon = store::MessageIcon::Error;
  message.buttons = store::MessageButtons::OkCancel;
  // Any answer but OK, Cancel included, leaves the partida without FCAS.
  if (ui.showMessage(message) != store::Answer::Ok) return std::nullopt;
  // On OK, both FCAS take the raw sector text.
  return store::PartidaFcas{storedFcas(partida.sector), storedFcas(partida.sector)};
}

}  // namespace baltu::pricing
