/*
 * Builds a guide by copying the partida rows of several loaded guides into one table and sorting
 * it. The merged component lists only refer to the sources' lists and are joined when first used.
 * The 9000 merge takes ED then RM, and GUIA 0 takes the selected, available cost guides in their
 * array order.
 */
#include "store/merged_guides.h"

#include <string>

namespace baltu::store {
namespace {

void reportCountMismatch(MergedGuide which, const char* what, std::size_t copied, std::size_t total,
                         UserInterface& ui) {
  const bool nine = which == MergedGuide::Nine000;
  Message message;
  message.text = std::string("Error en el conteo de ") + what + (nine ? " en Guia 9000" : " en Guia 0") +
                 "\r\nn (valor real) = " + std::to_string(copied) + "\r\n" +
                 (nine ? "TotalpartidasP9000 - 1 = " : "TotalpartidasGuia0 - 1 = ") +
                 std::to_string(static_cast<long long>(total) - 1);
  ui.showMessage(message);
}

}  // namespace

GuideTables mergeGuides(const std::vector<const GuideTables*>& sources, MergedGuide which, const LoadOptions& options,
                        UserInterface& ui) {
  GuideTables merged;
  std::size_t total = 0;
  for (const GuideTables* source : sources) total += source->partidas.size();
  merged.partidas.reserve(total);
  for (const GuideTables* source : sources)
    merged.partidas.insert(merged.partidas.end(), source->partidas.begin(), source->partidas.end());
  if (merged.partidas.size() != total) reportCountMismatch(which, "Partidas", merged.partidas.size(), total, ui);
  sortTable(merged.partidas, options.sortByCode ? field::kCode : field::kDescription);
  // The component lists are joined when first used: most sessions never use them.
  std::vector<const ComponentTable*> materials;
  std::vector<const ComponentTable*> equipment;
  std::vector<const ComponentTable*> labour;
  for (const GuideTables* source : sources) {
    // Only addresses of the sources' lists are kept, which is why the sources must outlive the
    // merged guide.
    materials.push_back(&source->materials);
    equipment.push_back(&source->equipment);
    labour.push_back(&source->labour);
  }
  merged.materials = ComponentTable::joined(std::move(materials));
  merged.equipment = ComponentTable::joined(std::move(equipment));
  merged.labour = ComponentTable::joined(std::move(labour));
  return merged;
}

GuideTables buildMerged9000Guide(const GuideTables& ed9000, const GuideTables& rm9000, const LoadOptions& options,
                                 UserInterface& ui) {
  return mergeGuides({&ed9000, &rm9000}, MergedGuide::Nine000, options, ui);
}

GuideTables buildGuide0(const std::array<const GuideTables*, 7>& availableGuides, const std::array<bool, 7>& selected,
                        const LoadOptions& options, UserInterface& ui) {
  std::vector<const GuideTables*> sources;
  for (std::size_t i = 0; i < availableGuides.size(); ++i)
    if (availableGuides[i] != nullptr && selected[i]) sources.push_back(availableGuides[i]);
  return mergeGuides(sources, MergedGuide::Guia0, options, ui);
}

}  // namespace baltu::store
