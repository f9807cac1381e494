/*
 * Front end of the command-line tool. It parses the argument list into an Invocation, then runs
 * the Command from a fixed table whose word matches the first argument, or handles the built-in
 * help and version words. runCli makes commands write through a FirstErrorOutput over the caller's
 * stream buffer, then flushes and checks the stream so failed writes turn into kFailure. The help
 * text is assembled once, from that same table.
 */
#include "cli/cli.h"

#include <string_view>

#include "cli/command.h"
#include "cli/output_error.h"
#include "startup/edition_folder.h"
#include "store/system_error.h"
#include "store/text.h"
#include "store/version.h"

namespace baltu::cli {
namespace {

// The help text around the commands' own lines.
constexpr std::string_view kUsageHead =
    "Uso: baltu-cli [-C CARPETA] [/I] [/M] [/P] ORDEN\n"
    "\n"
    "Órdenes:\n";
constexpr std::string_view kUsageTail =
    "  --help                                esta ayuda\n"
    "  --version                             versión del programa\n";

// This order is both the order of matching in dispatch and the order of the commands' lines in the
// help text.
constexpr const Command* kCommands[] = {&kInfoCommand,   &kListingCommand, &kAnalysisCommand,  &kApuCommand,
                                        &kBudgetCommand, &kInsumosCommand, &kWhereUsedCommand, &kUsageExportCommand,
                                        &kBc3Command,    &kCompareCommand};

// Runs the command named by the first argument.
int dispatch(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  // Never empty here, because runCli returns kUsage on an empty argument list before dispatching.
  const std::string& word = invocation.arguments.front();
  for (const Command* command : kCommands)
    if (command->word == word) return command->run(invocation, out, err);
  if (word == "--help" || word == "-h" || word == "ayuda") {
    out << usageText();
    return kOk;
  }
  if (word == "--version") {
    out << "baltu-cli " << store::kProgramVersion << "\n";
    return kOk;
  }
  err << "Orden desconocida: " << word << "\n\n" << usageText();
  return kUsage;
}

// `code`, or kFailure with a message on `err` when a write to `out` or its
// flush failed.
int finishOutput(int code, std::ostream& out, const FirstErrorOutput& output, std::ostream& err) {
  // Flushing first makes buffered writes fail now, so the state checked next covers all of the
  // output.
  out.flush();
  if (out) return code;
  const int error = output.firstError();
  err << "No se pudo escribir la salida de baltu-cli";
  // An error number of zero means none was recorded, and the parenthesis is left out.
  if (error != 0) err << " (error " << store::toUtf8(store::errorNumberText(error)) << ")";
  err << "; el resultado no está completo.\n";
  return kFailure;
}

}  // namespace

const std::string& usageText() {
  // A function-local static: built on the first call and reused afterwards.
  static const std::string text = [] {
    std::string built(kUsageHead);
    for (const Command* command : kCommands) built += command->help;
    return built += kUsageTail;
  }();
  return text;
}

bool parseInvocation(const std::vector<std::string>& args, Invocation& invocation, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // -C takes the next argument as the folder; when -C is repeated, the last one wins.
    if (arg == "-C") {
      if (i + 1 >= args.size()) {
        error = "Falta la carpeta después de -C.";
        return false;
      }
      invocation.folder = args[++i];
    } else if (startup::isSwitchWord(arg)) {  // other words that begin with "/" are paths
      invocation.switchWords.push_back(arg);
    } else {
      // Plain words keep their order, so the first is the command word and the rest are its
      // arguments.
      invocation.arguments.push_back(arg);
    }
  }
  return true;
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const MeasureFactory& measure,
           const PdfWriter& writePdf, ProcessEnd processEnd, const WorkbookWriter& writeWorkbook,
           const TableWorkbookWriter& writeTableWorkbook) {
  Invocation invocation;
  invocation.measure = measure;
  invocation.writePdf = writePdf;
  invocation.writeWorkbook = writeWorkbook;
  invocation.writeTableWorkbook = writeTableWorkbook;
  invocation.processEnd = processEnd;
  std::string error;
  if (!parseInvocation(args, invocation, error)) {
    err << error << "\n\n" << usageText();
    return kUsage;
  }
  if (invocation.arguments.empty()) {
    err << usageText();
    return kUsage;
  }
  // Commands write to commandOut, so that FirstErrorOutput can keep the first write error it saw
  // on the caller's buffer.
  FirstErrorOutput output(out.rdbuf());
  std::ostream commandOut(&output);
  return finishOutput(dispatch(invocation, commandOut, err), commandOut, output, err);
}

}  // namespace baltu::cli
