// The command-line tool: the program's core without a window, for automation.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "budget/budget_workbook.h"
#include "reports/data_table.h"
#include "reports/page_document.h"
#include "reports/text_measure.h"
#include "store/atomic_file.h"
#include "store/tables.h"

namespace baltu::cli {

enum ExitCode { kOk = 0, kFailure = 1, kUsage = 2, kNothingFound = 3 };

// Whether the process ends when the command does (baltu-cli itself), or goes on
// (a caller running several commands, the tests).
enum class ProcessEnd { WithCommand, Later };

struct Invocation {
  std::filesystem::path folder = ".";    // -C DIR, else the current folder
  std::vector<std::string> switchWords;  // /I, /M, /P as typed
  std::vector<std::string> arguments;    // the command and its arguments
  // Makes the report text measure (the program's own in baltu-cli); called
  // only by the commands that lay out pages.
  std::function<std::unique_ptr<reports::TextMeasure>()> measure;
  // Writes a page document as a PDF file (the program's own renderer in
  // baltu-cli); why the file could not be written when it could not.
  std::function<store::WriteResult(const reports::PageDocument&, const std::filesystem::path&)> writePdf;
  // Writes a budget workbook (budget::writeBudgetWorkbook through baltu-cli's
  // module); false with the reason in the string when it could not.
  std::function<bool(const std::filesystem::path&, const budget::WorkbookContent&, std::string&)> writeWorkbook;
  // Writes a table as a workbook of one sheet named by the string_view
  // (budget::writeTableWorkbook through the module); as writeWorkbook.
  std::function<bool(const std::filesystem::path&, const reports::DataTable&, std::string_view, std::string&)>
      writeTableWorkbook;
  ProcessEnd processEnd = ProcessEnd::Later;
};

using MeasureFactory = std::function<std::unique_ptr<reports::TextMeasure>()>;
using PdfWriter = std::function<store::WriteResult(const reports::PageDocument&, const std::filesystem::path&)>;
using WorkbookWriter = std::function<bool(const std::filesystem::path&, const budget::WorkbookContent&, std::string&)>;
using TableWorkbookWriter =
    std::function<bool(const std::filesystem::path&, const reports::DataTable&, std::string_view, std::string&)>;

// Reads the folder option and keeps the switch words apart (the start-up reads
// /I, /M and /P from them, anywhere and in any case).
// Returns false with a message in `error` when the line cannot be read.
bool parseInvocation(const std::vector<std::string>& args, Invocation& invocation, std::string& error);

// Runs the command; its output is flushed and checked, so output that could not
// be written (a full disk, a closed stdout) ends in a message and kFailure.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const MeasureFactory& measure = {}, const PdfWriter& writePdf = {},
           ProcessEnd processEnd = ProcessEnd::Later, const WorkbookWriter& writeWorkbook = {},
           const TableWorkbookWriter& writeTableWorkbook = {});

// `bytes` to `out` when `outFile` is empty, else into that file (replaced at
// once); a file that cannot be written ends in the save message and kFailure.
int writeOutput(const std::string& bytes, const std::string& outFile, std::ostream& out, std::ostream& err);
// The save message for `outFile` with `failureText` (store::writeFailureText, Windows-1252).
void reportSaveFailure(std::ostream& err, const std::string& outFile, std::string_view failureText);

// The partida a code typed on the command line (UTF-8) names: the first in
// table order whose trimmed COVENIN code (partida code when `byPartidaCode`,
// the /I switch) equals the trimmed code. Nothing, with the message on `err`,
// when the guide named `guideName` has none.
const store::Record* namedPartida(const store::GuideTables& tables, const std::string& code,
                                  const std::string& guideName, bool byPartidaCode, std::ostream& err);

}  // namespace baltu::cli
