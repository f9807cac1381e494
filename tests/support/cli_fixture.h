// The fixture of the command-line tests: an edition folder and a settings
// folder of their own, and runCli with its output and error streams kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/fixed_measure.h"
#include "support/temp_folder.h"

namespace baltu::test {

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("BALTU_COMMON_DOCUMENTS", (settings.path() / "docs").c_str(), 1); }

  // Runs `baltu-cli -C <folder> args...`; out and err hold this run's output only.
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), {"-C", folder.path().string()});
    return cli::runCli(args, out, err);
  }

  // The same, for the commands that lay out pages: measured with the
  // fixed-width measurer so whole dumps are stable, PDF files to `writePdf`.
  int runLaidOut(std::vector<std::string> args, const cli::PdfWriter& writePdf = {}) {
    out.str("");
    err.str("");
    args.insert(args.begin(), {"-C", folder.path().string()});
    return cli::runCli(
        args, out, err, [] { return std::make_unique<FixedMeasure>(); }, writePdf);
  }

  TempFolder folder;
  TempFolder settings;
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace baltu::test
