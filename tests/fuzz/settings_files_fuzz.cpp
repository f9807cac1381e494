// Feeds arbitrary bytes to the two settings file readers and writes them back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pricing/settings_files.h"
#include "pricing/working_values.h"
#include "settings/program_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace baltu::pricing;
  using namespace baltu::settings;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const AdminFileContents read = readAdminFileBytes(bytes);
  const AdminValues& values = read.values;
  // Every value kept is one the dialog could have given.
  for (const AdminValue& value : values.values)
    for (double v : {value.predetermined, value.user})
      if (!(v >= 0 && v <= kLargestAdminValue)) __builtin_trap();
  if (adminFileBytes(values).size() != kAdminFileSize) __builtin_trap();
  const ProgramSettings settings = parseProgramFile(bytes);
  if (programFileBytes(settings).size() != kBlock1Size + kBlock2Size + 4) __builtin_trap();
  (void)codeRules(settings);
  return 0;
}
