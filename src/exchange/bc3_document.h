// A BC3 (FIEBDC-3) file as the program writes it and reads it back: its
// heading, its decimals, its concepts with their decompositions, and the
// measurement of each budget line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/money.h"

namespace baltu::exchange {

// What ~V says the file is.
enum class Bc3Kind { PriceBase = 1, Budget = 2 };

// ~C TYPE.
enum class ConceptType { None = 0, Labour = 1, Equipment = 2, Material = 3 };

// Decimals the ~K record declares: of the quantities and factors of the
// decompositions, and of prices and amounts (hundredths: the program's money).
struct Bc3Decimals {
  int quantity = 8;
  int factor = 8;
  int price = 2;
  int amount = 2;
};

// One line of a decomposition (~D): its numbers as written and as a reader parses them.
struct Bc3Child {
  std::string code;
  double factor = 1;
  double quantity = 0;
};

struct Bc3Concept {
  std::string code;
  std::string unit;
  std::string summary;
  store::Cents price = 0;
  std::string date;  // DDMMAAAA or empty
  ConceptType type = ConceptType::None;
  std::string text;                // ~T, empty for none
  std::vector<Bc3Child> children;  // ~D, empty for none
};

// ~M of one budget line: the line is the `position`-th (1-based) of its chapter.
struct Bc3Measurement {
  std::string parent;
  std::string child;
  std::size_t chapter = 1;
  std::size_t position = 0;
  double total = 0;
  std::string comment;
};

struct Bc3Document {
  Bc3Kind kind = Bc3Kind::Budget;
  std::string owner = "Baltu";
  std::string date;     // DDMMAAAA
  std::string program;  // "Baltu 3.11"
  std::string label;    // the name of the price column: the edition
  std::string comment;
  Bc3Decimals decimals;
  double ivaPercent = 0;
  bool ivaGiven = false;             // read: the file's ~K holds an I.V.A.
  std::vector<Bc3Concept> concepts;  // the root first
  std::vector<Bc3Measurement> measurements;

  const Bc3Concept* find(const std::string& code) const;
};

// The file's bytes: Windows-1252, CR LF after each record, 0x1A at the end.
// Texts are expected in their BC3 forms already (bc3_text.h).
std::string bc3Bytes(const Bc3Document& document);

// What a window says when a BC3 file could not be written: why, and where.
std::string bc3WriteFailureText(const std::filesystem::path& file, const store::WriteResult& written);

}  // namespace baltu::exchange
