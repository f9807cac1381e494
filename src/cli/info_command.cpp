/*
 * Implements the info command, which loads the program from the folder and reports what it found.
 * It prints the edition, the region, the insumo file with the record count of each of its tables,
 * and then one line per data file. Each line gives its record counts and where its base prices
 * came from, or says the file does not exist. basePriceState turns a guide's recorded base-price
 * outcome into that last phrase.
 */
#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "pricing/price_cache.h"
#include "store/edition_files.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::cli {
namespace {

std::string basePriceState(const startup::Program& program, store::Guide guide) {
  // The 9000 guides always report "calculados", without looking up any outcome or cache name.
  if (store::is9000Guide(guide)) return "calculados";
  // Outcomes are indexed by guide number minus one, so GUIA1 reads index 0.
  const auto& outcome = program.basePrices[static_cast<std::size_t>(store::guideId(guide).number - 1)];
  const std::string cache = pricing::basePriceCacheName(guide, program.loadOptions());
  // A guide with no recorded outcome also reports "calculados".
  if (!outcome) return "calculados";
  switch (outcome->source) {
    case pricing::BasePriceSource::CacheRead: return "leídos de " + cache;
    case pricing::BasePriceSource::Computed: return "calculados y guardados en " + cache;
    case pricing::BasePriceSource::ComputedOverflowed:
      return "calculados con importes demasiado grandes; no se guardan en " + cache;
    case pricing::BasePriceSource::ComputedReadOnly: return "calculados; " + cache + " no se escribe";
    case pricing::BasePriceSource::ComputedNotSaved:
      return "calculados; no se pudo guardar " + cache + " (error " +
             store::toUtf8(store::errorNumberText(outcome->errorNumber)) + ")";
  }
  // Reached only when the source holds a value outside the cases above.
  return "calculados";
}

int infoCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  CliUserInterface ui(err);
  const auto loaded = loadCommandProgram(invocation, ui, err);
  if (!loaded) return kFailure;
  const LoadedProgram& program = loaded->program;
  const store::InsumoTables& tables = program->insumos;
  out << "Edición: " << store::toUtf8(program->editionName) << "\n";
  out << "Región: " << program->region << " - " << store::regionName(program->region) << "\n";
  out << "Archivo de insumos: " << program->insumoFileName << "\n";
  out << program->insumoFileName << ": materiales " << tables.materials.size() << ", equipos "
      << tables.equipment.size() << ", mano de obra " << tables.labour.size() << ", materiales compuestos "
      << tables.compoundMaterials.size() << ", equipos compuestos " << tables.compoundEquipment.size()
      << ", mano de obra compuesta " << tables.compoundLabour.size() << "\n";

  // The two 9000 files come first, then GUIA1 to GUIA7.
  static constexpr store::Guide order[] = {store::Guide::Ed9000, store::Guide::Rm9000, store::Guide::Guia1,
                                           store::Guide::Guia2,  store::Guide::Guia3,  store::Guide::Guia4,
                                           store::Guide::Guia5,  store::Guide::Guia6,  store::Guide::Guia7};
  for (store::Guide guide : order) {
    const std::string fileName = store::dataFileName(guide);
    const store::GuideTables* g = program->guide(guide);
    // A missing data file is reported on its line but is not an error; the command still ends with
    // kOk.
    if (g == nullptr) {
      out << fileName << ": no existe\n";
      continue;
    }
    out << fileName << ": partidas " << g->partidas.size() << ", materiales " << g->materials.size() << ", equipos "
        << g->equipment.size() << ", mano de obra " << g->labour.size() << "; precios base "
        << basePriceState(*program, guide) << "\n";
  }
  return kOk;
}

}  // namespace

const Command kInfoCommand{
    "info", "",
    "  info                                  edición, región, archivo de insumos, cantidad de registros\n"
    "                                        de cada archivo de datos y origen de los precios base\n",
    infoCommand};

}  // namespace baltu::cli
