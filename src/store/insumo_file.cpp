/*
 * Reads the insumo data file into six sorted tables: simple materials, equipment and labour, and
 * their compound forms. The layout is checked first. Then each section's records are deciphered
 * with the data-file cipher, split into raw fields and laid out as table rows, by a fixed row
 * function for the simple sections or by a per-field shape for the compound ones. Each table is
 * sorted by code or description as the options ask. Once all six are read, the compound-material
 * totals are filled in from the simple materials.
 */
#include "store/insumo_file.h"

#include <array>
#include <cmath>
#include <unordered_set>

#include "store/data_file.h"
#include "store/money.h"
#include "store/number_text.h"
#include "store/raw_fields.h"
#include "store/record_cipher.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::store {
namespace {

// Units are stored trimmed and lower-cased, so the same unit written in any case gives the same
// text.
std::string unitOf(std::string_view text) { return toLowerCp(trim(text)); }

// The stored order differs from the raw order: the code comes from raw field 6 but is stored
// first, right-aligned to 8, and the cost from raw field 3 is rewritten as money 20 wide.
Record materialRow(const RawFields& f) {
  return RecordBuilder(7, rowBytes(f))
      .addRightAligned(trim(raw(f, 6)), 8)
      .add(raw(f, 1))
      .add(unitOf(raw(f, 2)))
      .addNumber(raw(f, 3), Mask::Money, 20)
      .addRightAligned(trim(raw(f, 5)), 11)
      .add(raw(f, 4))
      .add(raw(f, 7))
      .finish();
}

// Like a material row, with the code from raw field 7 and a depreciation number, from raw field 3,
// stored ahead of the cost.
Record equipmentRow(const RawFields& f) {
  return RecordBuilder(8, rowBytes(f))
      .addRightAligned(trim(raw(f, 7)), 8)
      .add(raw(f, 1))
      .add(unitOf(raw(f, 2)))
      .addNumber(raw(f, 3), Mask::Depreciation, 8)
      .addNumber(raw(f, 4), Mask::Money, 20)
      .addRightAligned(trim(raw(f, 6)), 11)
      .add(raw(f, 5))
      .add(raw(f, 8))
      .finish();
}

// Like a material row, with the code from raw field 5 and one text field fewer.
Record labourRow(const RawFields& f) {
  return RecordBuilder(6, rowBytes(f))
      .addRightAligned(trim(raw(f, 5)), 8)
      .add(raw(f, 1))
      .add(unitOf(raw(f, 2)))
      .addNumber(raw(f, 3), Mask::Money, 20)
      .addRightAligned(trim(raw(f, 4)), 11)
      .add(raw(f, 6))
      .finish();
}

// How one field of a compound record is stored (table field Fk = raw field k).
struct FieldForm {
  // Forms default to AsRead, so a field is copied through unchanged unless a shape names it.
  enum Kind { AsRead, Code, Padded55, Number } kind = AsRead;
  Mask mask = Mask::Money;
  std::size_t width = 0;
};

struct CompoundShape {
  std::size_t fieldCount;
  std::vector<FieldForm> forms;  // index = field number
};

CompoundShape compoundShape(std::size_t fieldCount, bool paddedDescription, std::size_t firstGroup,
                            std::size_t groupSize, const std::vector<std::pair<std::size_t, FieldForm>>& groupForms,
                            const std::vector<std::pair<std::size_t, FieldForm>>& fixedForms) {
  // The vector has one slot more than the field count so that field numbers, which start at 1,
  // index it directly; slot 0 is unused.
  CompoundShape shape{fieldCount, std::vector<FieldForm>(fieldCount + 1)};
  shape.forms[1] = {FieldForm::Code};
  if (paddedDescription) shape.forms[2] = {FieldForm::Padded55};
  // Fifteen component groups of groupSize fields start at firstGroup, and groupForms offsets count
  // from a group's first field. For materials (first 4, size 5), group 2's cost at offset 4 is
  // field 4 + 2*5 + 4 = 18.
  for (std::size_t g = 0; g < 15; ++g)
    for (const auto& [offset, form] : groupForms) shape.forms[firstGroup + g * groupSize + offset] = form;
  // Fixed forms are applied last, so they override a group form at the same field.
  for (const auto& [n, form] : fixedForms) shape.forms[n] = form;
  return shape;
}

const CompoundShape& compoundMaterialShape() {
  static const CompoundShape shape = compoundShape(
      79, false, 4, 5,
      {{0, {FieldForm::Code}}, {3, {FieldForm::Number, Mask::Quantity, 16}}, {4, {FieldForm::Number, Mask::Money, 20}}},
      {});
  return shape;
}

// Groups of six from field 5 end at field 94, so field 95 follows the groups; field 4 stands
// before them and holds a depreciation.
const CompoundShape& compoundEquipmentShape() {
  static const CompoundShape shape =
      compoundShape(95, true, 5, 6,
                    {{0, {FieldForm::Code}},
                     {1, {FieldForm::Padded55}},
                     {3, {FieldForm::Number, Mask::Money, 9}},
                     {4, {FieldForm::Number, Mask::Money, 20}},
                     {5, {FieldForm::Number, Mask::Depreciation, 8}}},
                    {{4, {FieldForm::Number, Mask::Depreciation, 8}}, {95, {FieldForm::Number, Mask::Money, 20}}});
  return shape;
}

// Groups of five from field 4 end at field 78, leaving fields 79 and 80 after them.
const CompoundShape& compoundLabourShape() {
  static const CompoundShape shape =
      compoundShape(80, true, 4, 5,
                    {{0, {FieldForm::Code}},
                     {1, {FieldForm::Padded55}},
                     {2, {FieldForm::Number, Mask::Money, 12}},
                     {3, {FieldForm::Number, Mask::Money, 20}},
                     {4, {FieldForm::Number, Mask::Money, 20}}},
                    {{79, {FieldForm::Number, Mask::Money, 20}}, {80, {FieldForm::Number, Mask::Money, 20}}});
  return shape;
}

Record compoundRow(const RawFields& f, const CompoundShape& shape) {
  RecordBuilder builder(shape.fieldCount, rowBytes(f));
  // Fields are added in order 1..fieldCount because the builder appends them in sequence; table
  // field k is always built from raw field k.
  for (std::size_t k = 1; k <= shape.fieldCount; ++k) {
    const FieldForm& form = shape.forms[k];
    std::string_view text = raw(f, k);
    switch (form.kind) {
      case FieldForm::AsRead: builder.add(text); break;
      case FieldForm::Code: builder.addRightAligned(trim(text), 8); break;
      case FieldForm::Padded55: builder.add(padRight(text, 55)); break;
      case FieldForm::Number: builder.addNumber(text, form.mask, form.width); break;
    }
  }
  return builder.finish();
}

// F79 of every compound material: the sum of round2(quantity x cost) over the
// component groups whose code stands in the simple-material table.
void computeCompoundMaterialTotals(Table& compounds, const Table& materials) {
  // The set holds views into the material records and compares codes on their first 8 characters,
  // the stored code width.
  std::unordered_set<std::string_view> codes;
  for (const Record& m : materials) codes.insert(m.field(field::kCode).substr(0, 8));
  for (Record& compound : compounds) {
    Cents total = 0;
    for (std::size_t g = 0; g < field::kCompoundGroupCount; ++g) {
      const std::size_t at = field::kCompoundMaterialFirstGroup + g * field::kCompoundMaterialGroupSize;
      std::string_view code = compound.field(at).substr(0, 8);
      // A group whose code names no simple material adds nothing to the total.
      if (!codes.contains(code)) continue;
      // Each product is rounded to cents before it is summed: quantity 1,5 at cost 2,00 adds 300
      // cents. An overflowing product adds 0 and is noted as a money overflow.
      total += round2Cents(parseDisplayNumber(compound.field(at + field::kGroupQuantity)) *
                           parseDisplayNumber(compound.field(at + field::kGroupCost)));
    }
    // This replaces whatever the file's record held in the total field.
    compound.setField(field::kCompoundMaterialTotal, moneyDisplay(total, 20));
  }
}

using RowBuilder = Record (*)(const RawFields&);

// Exactly one of build and shape is set. Simple sections have a row function, compound ones a
// shape, and buildWith chooses by whether build is null.
struct SectionPlan {
  const char* progress;
  Table InsumoTables::*table;
  RowBuilder build;
  const CompoundShape& (*shape)();
};

Record buildWith(const SectionPlan& plan, const RawFields& fields) {
  return plan.build ? plan.build(fields) : compoundRow(fields, plan.shape());
}

}  // namespace

std::string insumoReadErrorMessage(const std::filesystem::path& path, int errorNumber, int systemError) {
  std::error_code ignored;
  // A failure of absolute() goes into the ignored error code and leaves an empty path, so the
  // given path's own parent is used instead.
  std::filesystem::path folder = std::filesystem::absolute(path, ignored).parent_path();
  if (folder.empty()) folder = path.parent_path();
  const std::string lines[] = {
      cp("Ocurrió un error del sistema (permisos de usuario) que impide que Baltu pueda leer el archivo \"") +
          pathText(path.filename()) + "\".",
      cp("Este archivo se encuentra en el directorio en el cual instaló el programa Baltu:"),
      pathText(folder.lexically_normal()),
      cp("Para corregir este error debe habilitar todos los permisos para TODOS los usuarios de este archivo."),
      cp("Para los detalles de como hacerlo, por favor refiérase al punto:"),
      cp("2.6 APENAS SE EJECUTA BALTU APARECE:  \"ERR:70  Bucle de lectura de Insumos A\", que puede encontrar"),
  };
  // The heading gives the error number and the system error text, and each explanatory line
  // follows after a blank line.
  std::string text =
      "ERR:" + std::to_string(errorNumber) + " Bucle de  lectura  de Insumos A (" + systemErrorText(systemError) + ")";
  for (const std::string& line : lines) text += "\r\n\r\n" + line;
  return text;
}

namespace {

Failure unreadableInsumoFile(const std::filesystem::path& path, const FileBytes& file) {
  // Something that exists but is not a regular file gets the general data-file message; every
  // other read error gets the insumo message with its error numbers.
  if (!file.notRegular.empty()) return Failure{unreadableDataFileMessage(pathText(path.filename()), file)};
  return Failure{insumoReadErrorMessage(path, file.errorNumber, file.systemError)};
}

}  // namespace

Expected<std::string> readEditionName(const std::filesystem::path& path) {
  FileBytes file = readWholeFile(path, kEditionNameOffset + kEditionNameLength);
  if (file.errorNumber != 0) return unreadableInsumoFile(path, file);
  // A file too short to hold the edition name is reported as a layout fault, not a read error.
  if (file.bytes.size() < kEditionNameOffset + kEditionNameLength)
    return Failure{layoutFaultMessage(pathText(path.filename()), LayoutFault::Short)};
  std::string name = decipherRecord(std::string_view(file.bytes).substr(kEditionNameOffset, kEditionNameLength));
  return std::string(trim(name));
}

Expected<InsumoTables> loadInsumoFile(const std::filesystem::path& path, const LoadOptions& options,
                                      UserInterface& ui) {
  FileBytes buffer;
  return loadInsumoFile(path, options, ui, buffer);
}

Expected<InsumoTables> loadInsumoFile(const std::filesystem::path& path, const LoadOptions& options, UserInterface& ui,
                                      FileBytes& buffer) {
  readWholeFile(path, buffer);
  if (buffer.errorNumber != 0) return unreadableInsumoFile(path, buffer);
  return loadInsumoBytes(buffer.bytes, pathText(path.filename()), options, ui);
}

Expected<InsumoTables> loadInsumoBytes(std::string_view bytes, const std::string& fileName, const LoadOptions& options,
                                       UserInterface& ui) {
  // The layout is checked before any record is read, so a malformed file fails before any table is
  // built.
  const InsumoLayout layout = insumoLayout(bytes);
  if (layout.fault != LayoutFault::None) return Failure{layoutFaultMessage(fileName, layout.fault)};

  // Plan k reads layout.sections[k], so this order must match the section order of the layout; it
  // also sets the order of the progress texts.
  static const std::array<SectionPlan, 6> plans = {{
      {" Leyendo los Insumos (Materiales)...", &InsumoTables::materials, &materialRow, nullptr},
      {" Leyendo los Insumos (Equipos)...", &InsumoTables::equipment, &equipmentRow, nullptr},
      {" Leyendo los Insumos (Mano de Obra)...", &InsumoTables::labour, &labourRow, nullptr},
      {" Leyendo los Insumos (Materiales Compuestos)...", &InsumoTables::compoundMaterials, nullptr,
       &compoundMaterialShape},
      {" Leyendo los Insumos (Equipos Compuestos)...", &InsumoTables::compoundEquipment, nullptr,
       &compoundEquipmentShape},
      {" Leyendo los Insumos (Mano de Obra Compuesta)...", &InsumoTables::compoundLabour, nullptr,
       &compoundLabourShape},
  }};

  InsumoTables tables;
  tables.editionName = trim(decipherRecord(bytes.substr(kEditionNameOffset, kEditionNameLength)));
  const RecordCipher& cipher = dataFileCipher();
  std::string deciphered;
  // The deciphered text and the fields are reused for every record. Each record overwrites them,
  // so a row must be built from its fields before the next record is read.
  RawFields fields;
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const SectionPlan& plan = plans[k];
    ui.showProgress(plan.progress);
    const Section& section = layout.sections[k];
    const std::string_view text = bytes.substr(section.begin, section.end - section.begin);
    Table& table = tables.*plan.table;
    const auto records = sectionRecords(text);
    table.reserve(records.size());
    for (std::string_view record : records) {
      cipher.apply(record, deciphered);
      splitFields(deciphered, fields);
      table.push_back(buildWith(plan, fields));
    }
    // Each table is sorted as soon as it is read.
    sortTable(table, options.sortByCode ? field::kCode : field::kDescription);
  }
  // This runs after every section is read, since it needs the whole material table. Sorting does
  // not affect it, because codes are looked up in a set.
  computeCompoundMaterialTotals(tables.compoundMaterials, tables.materials);
  return tables;
}

}  // namespace baltu::store
