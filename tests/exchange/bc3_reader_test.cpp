// The program's reader of BC3 files: a budget of another program read as the
// lines of a budget file, what does not fit told; a damaged or hostile file
// refused with a message that names it and the fault, nothing half-read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/bc3_reader.h"
#include "exchange/budget_from_bc3.h"
#include "store/record.h"
#include "store/text.h"

namespace baltu::exchange {
namespace {

// Records joined by CR LF, the end mark after them.
std::string file(const std::vector<std::string>& records, bool endMark = true) {
  // With `endMark` false the closing 0x1A byte is left off, which is the file the WithoutEndMark
  // case needs.
  std::string bytes;
  for (const std::string& r : records) bytes += r + "\r\n";
  if (endMark) bytes += '\x1A';
  return bytes;
}

// A root OBRA## holds chapters C01# and C02#. E311000010 is priced 100.00 with quantity 12.5. PINT
// has no price of its own and is decomposed into 3 of MA1 at 2.50 plus %CI at 0.1. The file also
// has one detailed ~M measurement and one ~X record, which the notice reports as taken by its
// total and as omitted.
const std::vector<std::string> kBudget = {
    "~V|Otra|FIEBDC-3/2016\\01022026|Otro 1.0|\\|ANSI|Contrato 7|2|",
    "~K|\\2\\2\\3\\2\\2\\2\\2\\\\|0\\0\\0\\0\\16|",
    "~C|OBRA##||Casa|0||0|",
    "~C|C01#||Estructura|0||0|",
    "~C|C02#||Acabados|0||0|",
    "~C|E311000010|m3|Concreto|100.00||0|",
    "~C|PINT|m2|Pintura|0||0|",
    "~C|MA1|kg|Pintura en polvo|2.50||3|",
    "~C|%CI|%|Costes indirectos|0||0|",
    "~T|E311000010|Concreto f'c 250 en losas, vaciado y curado|",
    "~D|OBRA##|C01#\\1\\1\\C02#\\1\\1\\|",
    "~D|C01#|E311000010\\1\\12.5\\|",
    "~D|C02#|PINT\\1\\40\\|",
    "~D|PINT|MA1\\1\\3\\%CI\\1\\0.1\\|",
    "~M|C02#\\PINT|2\\1\\|40|\\Salón\\2\\5\\4\\\\|",
    "~X|PINT|una información que Baltu no usa|",
};

// A one-record guide table whose third field holds the given code; budgetFromBc3 matches BC3
// concept codes against that field.
store::Table guideWith(std::string_view covenin) {
  return {store::Record::fromFields({"PAR-0001", "Concreto de la guía", std::string(covenin), "m3", "1,00", "0,00",
                                     "0,00", "0,00", "0,00", "U", "0"})};
}

TEST(Bc3ReaderTest, ABudgetOfAnotherProgramBecomesBudgetLines) {
  const auto read = readBc3(file(kBudget), "obra.bc3");
  ASSERT_TRUE(read.ok()) << read.failure().message;
  const store::Table guide = guideWith("E311000010");
  const auto budget = budgetFromBc3(read.value(), "obra.bc3", {}, guide);
  ASSERT_TRUE(budget.ok()) << budget.failure().message;
  const budget::PreFile& pre = budget.value().file;
  EXPECT_EQ(pre.obra, "Casa");
  EXPECT_EQ(pre.contrato, "Contrato 7");
  // The date 01022026 in the ~V record becomes 01/02/2026.
  EXPECT_EQ(pre.fecha, "01/02/2026");
  ASSERT_EQ(pre.lines.size(), 2u);
  // A code of the guide list: that partida's line; its long text.
  EXPECT_EQ(pre.lines[0].code, "E311000010");
  EXPECT_EQ(pre.lines[0].status, "");
  EXPECT_EQ(pre.lines[0].description, "Concreto f'c 250 en losas, vaciado y curado");
  // Quantity 12.5 shows as 12,50, so the total is 12.5 x 100 = 1.250,00.
  EXPECT_EQ(pre.lines[0].quantity, "12,50");
  EXPECT_EQ(pre.lines[0].unitPrice, "100,00");
  EXPECT_EQ(pre.lines[0].total, "1.250,00");
  // Any other: an own partida, priced from its decomposition: 3 x 2,50 + 10 %.
  EXPECT_EQ(pre.lines[1].code, "PINT");
  EXPECT_EQ(pre.lines[1].status, "4");
  EXPECT_EQ(pre.lines[1].ownMark, "U");
  EXPECT_EQ(pre.lines[1].unitPrice, "8,25");
  // 8,25 x 40 = 330,00, the quantity under C02#.
  EXPECT_EQ(pre.lines[1].total, "330,00");
  EXPECT_EQ(pre.lines[1].number, "2");
  // Each adaptation is counted: the two chapters are flattened into one list, the single ~M
  // measurement is taken by its total, and the ~X record is dropped.
  EXPECT_EQ(flattenedNotice(budget.value()),
            store::cp("Lo que un presupuesto de Baltu no guarda se adaptó:\r\n"
                      "Sus 2 capítulos se tomaron como una sola lista de partidas.\r\n"
                      "1 mediciones detalladas se tomaron por su total.\r\n"
                      "1 registros que un presupuesto de Baltu no guarda se omitieron."));
}

// `message` is compared after the failure message is converted with toUtf8.
struct DamagedFile {
  const char* name;
  std::string bytes;
  std::string message;  // UTF-8
};

class Bc3DamagedFileTest : public ::testing::TestWithParam<DamagedFile> {};

// Replaces the record at `at`, or appends it when `at` is past the end. The copy taken by value
// leaves kBudget untouched for the other cases.
std::vector<std::string> with(std::vector<std::string> records, std::size_t at, std::string record) {
  if (at < records.size())
    records[at] = std::move(record);
  else
    records.push_back(std::move(record));
  return records;
}

// A fault may be caught by readBc3 or, if the file parses, by budgetFromBc3 against an empty
// guide. Either stage is accepted, but one of them must refuse the file.
TEST_P(Bc3DamagedFileTest, IsRefusedWithItsFault) {
  const store::Table guide;
  const auto read = readBc3(GetParam().bytes, "/tmp/obra.bc3");
  std::string message;
  if (!read.ok()) {
    message = read.failure().message;
  } else {
    const auto budget = budgetFromBc3(read.value(), "/tmp/obra.bc3", {}, guide);
    ASSERT_FALSE(budget.ok()) << "se leyó";
    message = budget.failure().message;
  }
  EXPECT_EQ(store::toUtf8(message), GetParam().message);
}

// Record numbers in the messages count from 1, so with(kBudget, 3, ...) is reported as registro 4.
INSTANTIATE_TEST_SUITE_P(
    Faults, Bc3DamagedFileTest,
    ::testing::Values(
        DamagedFile{"WithoutEndMark", file(kBudget, false),
                    "El archivo /tmp/obra.bc3 está incompleto: le falta la marca de fin de archivo."},
        DamagedFile{"NotBc3", "PRESUPUESTO BALTU 3.1134\r\n\x1A",
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 (FIEBDC-3): no empieza con un registro."},
        DamagedFile{"FirstRecordNotV", file(with(kBudget, 0, "~K|\\2\\|")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su registro 1 no es el registro ~V."},
        DamagedFile{"RecordWithoutSeparator", file(with(kBudget, 3, "~C C01# Estructura")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su registro 4 no tiene el separador "
                    "\"|\"."},
        DamagedFile{"RecordNotClosed", file(with(kBudget, 3, "~C|C01#||Estructura|0||0")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su registro 4 no termina con \"|\"."},
        DamagedFile{"PriceNotANumber", file(with(kBudget, 5, "~C|E311000010|m3|Concreto|1.234,56||0|")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su registro 6 tiene un precio que no es "
                    "un número."},
        DamagedFile{"IncompleteDecomposition", file(with(kBudget, 13, "~D|PINT|MA1\\1\\|")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su registro 14 tiene una descomposición "
                    "incompleta."},
        DamagedFile{"ChildNotDefined", file(with(kBudget, 13, "~D|PINT|MA9\\1\\3\\|")),
                    "El archivo /tmp/obra.bc3 usa el concepto MA9 en PINT sin definirlo."},
        DamagedFile{"RepeatedConcept", file(with(kBudget, 4, "~C|C01#||Otra vez|0||0|")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su registro 5 repite el concepto C01#."},
        DamagedFile{"HugeRecord", file(with(kBudget, 9, "~T|E311000010|" + std::string(kLongestBc3Record, 'x') + "|")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su registro 10 es demasiado largo."},
        DamagedFile{"ChaptersInALoop", file(with(kBudget, 11, "~D|C01#|E311000010\\1\\12.5\\OBRA##\\1\\1\\|")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su descomposición es circular."},
        DamagedFile{"DecompositionInALoop", file(with(kBudget, 13, "~D|PINT|MA1\\1\\3\\PINT\\1\\1\\|")),
                    "El archivo /tmp/obra.bc3 no es un archivo BC3 válido: su descomposición es circular."},
        DamagedFile{"WithoutRoot", file(with(kBudget, 2, "~C|OBRA||Casa|0||0|")),
                    "El archivo /tmp/obra.bc3 descompone el concepto OBRA##, que no está definido."},
        DamagedFile{"NoPartidas", file({kBudget[0], "~C|OBRA##||Casa|0||0|"}),
                    "El archivo /tmp/obra.bc3 no tiene partidas."}),
    [](const auto& info) { return std::string(info.param.name); });

// Chapters used over and over do not make a budget without end.
TEST(Bc3ReaderTest, ChaptersUsedOverAndOverAreRefused) {
  // Holds the ~V record, the root, and one partida P priced 1.00.
  std::vector<std::string> records = {kBudget[0], "~C|OBRA##||Casa|0||0|", "~C|P|m|P|1.00||0|"};
  std::string parent = "OBRA##";
  // Each of 30 chapter levels lists the next chapter twice, so P is reached through 2^30 paths
  // even though the file has no loop.
  for (int level = 0; level < 30; ++level) {
    const std::string chapter = "C" + std::to_string(level) + "#";
    records.push_back("~C|" + chapter + "||Capitulo|0||0|");
    records.push_back("~D|" + parent + "|" + chapter + "\\1\\1\\" + chapter + "\\1\\1\\|");
    parent = chapter;
  }
  // Only the deepest chapter holds P.
  records.push_back("~D|" + parent + "|P\\1\\1\\|");
  const auto read = readBc3(file(records), "/tmp/obra.bc3");
  // Without a loop the file parses; the refusal must come from budgetFromBc3 counting the lines
  // that P would expand into.
  ASSERT_TRUE(read.ok()) << read.failure().message;
  const store::Table guide;
  const auto budget = budgetFromBc3(read.value(), "/tmp/obra.bc3", {}, guide);
  ASSERT_FALSE(budget.ok());
  EXPECT_EQ(budget.failure().message,
            store::cp("El archivo /tmp/obra.bc3 tiene más partidas de las que un presupuesto admite."));
}

}  // namespace
}  // namespace baltu::exchange
