// The comparison of two editions as files: the partida and insumo CSV files
// (";"-separated, Windows-1252, numbers in display form, CR LF) and the text
// the command line prints.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "compare/edition_comparison.h"
#include "reports/data_table.h"

namespace baltu::compare {

inline constexpr std::string_view kPartidaCsvHeading =
    "GUIA;COVENIN;DESCRIPCION;UNIDAD;PRECIO ANTERIOR;PRECIO NUEVO;DIFERENCIA;DIFERENCIA %;MATERIALES;EQUIPOS;"
    "MANO DE OBRA;ANALISIS";
inline constexpr std::string_view kInsumoCsvHeading =
    "TIPO;CODIGO;DESCRIPCION;UNIDAD;COSTO ANTERIOR;COSTO NUEVO;DIFERENCIA;DIFERENCIA %";

// An amount in display form ("1.234,50", "-3,20"); empty when there is none.
std::string amountText(std::optional<store::Cents> amount);
// A change in percent in display form with two decimals ("5,25", "-0,40"); empty when there is none.
std::string percentText(std::optional<double> percent);
// "MATERIAL", "EQUIPO", "MANO DE OBRA".
std::string_view kindName(pricing::InsumoKind kind);

// The headings, then one row per change; a partida only one edition has leaves
// the other price, the change and its split empty. The CSV files write these
// tables, and so do the workbooks.
reports::DataTable partidaComparisonTable(const std::vector<PartidaChange>& changes);
reports::DataTable insumoComparisonTable(const std::vector<InsumoChange>& changes);
void writePartidaComparisonCsv(std::ostream& out, const std::vector<PartidaChange>& changes);
void writeInsumoComparisonCsv(std::ostream& out, const std::vector<InsumoChange>& changes);

// The text for reading: the editions, a count of what rose, fell, stayed, came
// and went, then one line per change.
void writePartidaComparisonText(std::ostream& out, std::string_view olderName, std::string_view newerName,
                                const std::vector<PartidaChange>& changes);
void writeInsumoComparisonText(std::ostream& out, std::string_view olderName, std::string_view newerName,
                               const std::vector<InsumoChange>& changes);

}  // namespace baltu::compare
