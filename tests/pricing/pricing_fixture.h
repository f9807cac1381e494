// Small hand-built tables for the pricing tests: records in their table forms
// (codes right-aligned to 8, numbers in display form), built directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pricing/pricing_context.h"
#include "store/record.h"
#include "store/tables.h"
#include "store/text.h"
#include "support/scripted_ui.h"

namespace baltu::test {

// Insumo codes are stored right-aligned to 8 characters, so "101" becomes five spaces and then
// "101".
inline std::string code8(std::string_view code) { return store::rightAlign(code, 8); }

// Fields in order: code, description, unit, cost right-aligned to 20, date right-aligned to 11,
// supplier and a two-character "S " flag.
inline store::Record material(std::string_view code, std::string_view description, std::string_view unit,
                              std::string_view cost) {
  return store::Record::fromFields({code8(code), std::string(description), std::string(unit),
                                    store::rightAlign(cost, 20), store::rightAlign("01/09/2011", 11), "Proveedor",
                                    "S "});
}

// Equipment takes the unit "dia" and a fixed "0,00100" right-aligned to 8, placed before its cost.
inline store::Record equipment(std::string_view code, std::string_view description, std::string_view cost) {
  return store::Record::fromFields({code8(code), std::string(description), "dia", store::rightAlign("0,00100", 8),
                                    store::rightAlign(cost, 20), store::rightAlign("01/09/2011", 11), "Proveedor",
                                    "S "});
}

// Labour records have one field fewer than materials: code, description, "dia", wage right-aligned
// to 20, date and flag.
inline store::Record labour(std::string_view code, std::string_view description, std::string_view wage) {
  return store::Record::fromFields({code8(code), std::string(description), "dia", store::rightAlign(wage, 20),
                                    store::rightAlign("01/09/2011", 11), "S "});
}

// The partida code stays unpadded; its two price fields start as "0,00", the first right-aligned
// to 20 and the second unpadded, and FCAS1 and FCAS2 default to 200,00 and 150,00 right-aligned to
// 8.
inline store::Record partida(std::string_view code, std::string_view description, std::string_view rendimiento,
                             std::string_view fcas1 = "200,00", std::string_view fcas2 = "150,00") {
  return store::Record::fromFields({std::string(code), std::string(description), "E311110000", "m3",
                                    store::rightAlign(rendimiento, 15), store::rightAlign("0,00", 20), "0,00",
                                    store::rightAlign(fcas1, 8), store::rightAlign(fcas2, 8), "U", "0"});
}

// Links a partida to a material code with its quantity right-aligned to 14; the partida code is
// not padded, but the material code is.
inline store::Record materialUse(std::string_view partidaCode, std::string_view code, std::string_view quantity) {
  return store::Record::fromFields({std::string(partidaCode), code8(code), store::rightAlign(quantity, 14), "5"});
}

// Quantity and coefficient are each right-aligned to 7.
inline store::Record equipmentUse(std::string_view partidaCode, std::string_view code, std::string_view quantity,
                                  std::string_view coefficient) {
  return store::Record::fromFields(
      {std::string(partidaCode), code8(code), store::rightAlign(quantity, 7), store::rightAlign(coefficient, 7)});
}

// The third field is the number of workers, right-aligned to 7.
inline store::Record labourUse(std::string_view partidaCode, std::string_view code, std::string_view workers) {
  return store::Record::fromFields({std::string(partidaCode), code8(code), store::rightAlign(workers, 7)});
}

// The insumos every pricing test draws from.
inline store::InsumoTables catalogue() {
  store::InsumoTables t;
  t.editionName = "SEPTIEMBRE 2011";
  // The pricing tests rely on 101 at 12,50; the other entries add codes and units without entering
  // the expected prices.
  t.materials = {
      material("101", "Cemento gris portland", "saco", "12,50"),
      material("102", "Arena lavada", "m3", "30,00"),
      material("103", "Tubo ( 5%) galvanizado", "m", "4,00"),
      material("104", "Clavos", "kg", "1,00"),
      material("95", "Transporte de materiales ( 5%)", "%", "0,00"),
      material("96", "Manejo de materiales ( 1%)", "%", "0,00"),
      material("1000", "Flete de materiales (10%)", "%", "0,00"),
      material("97", "Acarreo interno", "%", "3,00"),
      material("9", "Bloque de arcilla", "pza", "2,00"),
      material("4695", "Bloque de concreto", "pza", "3,00"),
  };
  t.equipment = {
      equipment("5", "Winche cabrestante", "100,00"),
      equipment("40", "Mezcladora de concreto", "80,00"),
  };
  // Code 1 at 60,00 and code 2 at 45,00 are the wages the expected prices are built from.
  t.labour = {
      labour("1", store::cp("Albañil"), "60,00"),
      labour("2", "Ayudante", "45,00"),
      labour("30", "Winchero", "50,00"),
  };
  return t;
}

// Owns the tables, values and user interface of one test and builds the
// contexts over them (indexes rebuilt on every call, after the tables are filled).
struct PricingFixture {
  // Each fixture starts from a fresh copy of the catalogue, so tests that add materials do not
  // affect one another.
  store::InsumoTables insumos = catalogue();
  store::GuideTables guide;
  store::Guide guideId = store::Guide::Guia1;
  pricing::WorkingValues user;
  pricing::WorkingValues predetermined;
  pricing::CodeRules rules;
  ScriptedUi ui;
  // The indexes live in the fixture because the contexts handed out refer to them and to the
  // tables, so the fixture must outlive every context it returns.
  pricing::InsumoIndex insumoIndex;
  pricing::GuideIndex guideIndex;

  pricing::PricingContext context() {
    // The index is rebuilt on every call, so rows added to insumos before the call are found; rows
    // added after the call are not.
    insumoIndex = pricing::InsumoIndex(insumos);
    return pricing::PricingContext{insumos, insumoIndex, user, predetermined, rules, ui};
  }
  pricing::GuideContext guideContext() {
    // Like context, this should be called only after guide is filled, because the index reflects
    // the tables as they stand at the call.
    guideIndex = pricing::GuideIndex(guide);
    return pricing::GuideContext{guideId, guide, guideIndex};
  }
};

}  // namespace baltu::test
