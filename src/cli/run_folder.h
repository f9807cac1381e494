// A folder of the command's own for the report images.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "store/folders.h"

namespace baltu::cli {

// A folder of this run's own in the temporary folder, holding the report
// images while the command runs: a desktop program running beside it keeps its
// own copies. Empty when it could not be made (the report then stops at its
// image check).
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (store::temporaryFolder() / "baltu-cli-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~RunFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace baltu::cli
