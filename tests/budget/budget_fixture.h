// A small priced guide and a pricing session over it, for the budget tests:
// three partidas of GUIA 1 with their components, I.V.A. 12 % in force.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../pricing/pricing_fixture.h"
#include "budget/budget_files.h"
#include "budget/budget_session.h"
#include "pricing/edition_table.h"
#include "pricing/pricing_session.h"
#include "settings/program_settings.h"
#include "store/text.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace baltu::test {

inline store::Record guidePartida(std::string_view code, std::string_view covenin, std::string_view description,
                                  std::string_view fcas1 = "200,00", std::string_view fcas2 = "150,00") {
  return store::Record::fromFields({std::string(code), std::string(description), std::string(covenin), "m3  ",
                                    store::rightAlign("1,00", 15), store::rightAlign("0,00", 20), "0,00",
                                    store::rightAlign(fcas1, 8), store::rightAlign(fcas2, 8), "U", "0"});
}

// Rows of a partida list over the guide: copies with their marks.
struct ListRows {
  std::vector<store::Record> rows;
  std::vector<std::string> markOrder;

  std::vector<const store::Record*> pointers() const {
    std::vector<const store::Record*> out;
    for (const store::Record& row : rows) out.push_back(&row);
    return out;
  }
};

struct BudgetWorld {
  TempFolder folder;
  store::InsumoTables insumos = catalogue();
  pricing::GuideSlots guides;
  settings::ProgramSettings settings;
  std::unique_ptr<pricing::PricingSession> pricing;
  ScriptedUi ui;

  BudgetWorld() {
    store::GuideTables guide;
    guide.partidas = {guidePartida("PAR-0001", "E.311.110.000", "Concreto", "150,00", "150,00"),
                      guidePartida("PAR-0002", "E.311.120.000", "Mortero", "150,00", "150,00"),
                      guidePartida("PAR-0003", "E.411.000.000", "Encofrado", "200,00", "200,00")};
    guide.materials = {materialUse("PAR-0001", "101", "7,0000"), materialUse("PAR-0001", "102", "0,5000"),
                       materialUse("PAR-0002", "101", "3,0000"), materialUse("PAR-0003", "104", "2,0000")};
    guide.equipment = {equipmentUse("PAR-0001", "40", "1,0000", "1,0000")};
    guide.labour = {labourUse("PAR-0001", "1", "1,00"), labourUse("PAR-0002", "2", "2,00"),
                    labourUse("PAR-0003", "1", "1,00")};
    guides[static_cast<std::size_t>(store::Guide::Guia1)] = std::move(guide);
    pricing = std::make_unique<pricing::PricingSession>(pricing::applyEdition("SEPTIEMBRE 2011").value(), insumos,
                                                        guides, settings, folder.path());
    pricing->indexGuide(store::Guide::Guia1);
    setIva(12);
  }

  store::GuideTables& guide() { return *guides[static_cast<std::size_t>(store::Guide::Guia1)]; }

  void setIva(double percent) {
    pricing->admin()[pricing::AdminConcept::Iva] = {percent, percent, pricing::ValueMode::Predetermined};
    pricing->refreshValues();
  }
  void setUtilidad(double percent) {
    pricing->admin()[pricing::AdminConcept::Utilidad] = {0, percent, pricing::ValueMode::User};
    pricing->refreshValues();
  }

  budget::BudgetEnvironment environment(store::Guide guide = store::Guide::Guia1) {
    return budget::BudgetEnvironment{*pricing,          guide, {},
                                     "SEPTIEMBRE 2011", 1,     [] { return std::string("13/12/2026"); }};
  }

  // The list rows with the partidas of `marked` ("1" for PAR-0001...) marked in that order.
  ListRows marks(const std::vector<std::string>& marked) const {
    ListRows list;
    const auto& partidas = guides[static_cast<std::size_t>(store::Guide::Guia1)]->partidas;
    for (const store::Record& partida : partidas) list.rows.push_back(partida);
    for (const std::string& code : marked)
      for (store::Record& row : list.rows)
        if (store::trim(row.field(store::field::kCode)) == "PAR-000" + code) {
          row.setField(store::field::kMark, "1");
          list.markOrder.emplace_back(store::trim(row.field(store::field::kCovenin)));
        }
    return list;
  }
};

// "&Abrir" / "Añadir desde presupuesto" of a file on disk: read once, then taken.
inline budget::OpenOutcome openPath(budget::BudgetSession& session, const std::filesystem::path& path,
                                    budget::FileCommand command, store::UserInterface& ui) {
  command = budget::fileCommandFor(command, session.hasLines());
  std::optional<budget::PreFile> file = budget::readBudgetFile(path, command, ui);
  if (!file) return {};
  return session.openFile(path, std::move(*file), command, ui);
}

}  // namespace baltu::test
