#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/render_module.h"

int main(int argc, char** argv) {
  using namespace baltu;
  std::vector<std::string> args(argv + 1, argv + argc);
  return cli::runCli(
      args, std::cout, std::cerr, [] { return cli::loadedReportMeasure(std::cerr); },
      [](const reports::PageDocument& document, const std::filesystem::path& file) {
        return cli::loadedPdfWriter(document, file, std::cerr);
      },
      cli::ProcessEnd::WithCommand,
      [](const std::filesystem::path& file, const budget::WorkbookContent& content, std::string& error) {
        return cli::loadedWorkbookWriter(file, content, error, std::cerr);
      },
      [](const std::filesystem::path& file, const reports::DataTable& table, std::string_view sheetName,
         std::string& error) { return cli::loadedTableWorkbookWriter(file, table, sheetName, error, std::cerr); });
}
