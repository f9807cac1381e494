#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/offscreen_measure.h"
#include "platform/pdf_file.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return baltu::cli::runCli(args, std::cout, std::cerr, &baltu::platform::makeOffscreenReportMeasure,
                            &baltu::platform::writePdf);
}
