#include "budget/budget_folder.h"

#include <system_error>

#include "store/system_error.h"
#include "store/text.h"

namespace baltu::budget {

std::filesystem::path budgetFolder(const std::filesystem::path& userDocuments) {
  return userDocuments / "Presupuestos";
}

std::optional<store::Message> ensureBudgetFolder(const std::filesystem::path& userDocuments,
                                                 const std::filesystem::path& remembered) {
  const std::filesystem::path folder = budgetFolder(userDocuments);
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return std::nullopt;
  std::filesystem::create_directories(folder, error);
  if (!error && std::filesystem::is_directory(folder, error)) return std::nullopt;
  const int number = error ? error.value() : ENOTDIR;
  store::Message message;
  message.icon = store::MessageIcon::Error;
  message.text = "ERROR " + std::to_string(number) + "\r\n" + store::systemErrorText(number) +
                 "\r\n\r\nPATH: (SelectFunc.Directorio$) " + store::pathText(remembered) +
                 "\r\nPATH: (DirectorioInicial$) " + store::pathText(userDocuments) +
                 "\r\nFOLDER: MyPresuDocFolder: " + store::pathText(folder) +
                 "\r\n\r\nOCURRIO UN ERROR DESCONOCIDO AL INTENTAR CREAR LA NUEVA CARPETA DE PRESUPUESTOS";
  return message;
}

std::filesystem::path dialogStartFolder(const std::filesystem::path& userDocuments,
                                        const std::filesystem::path& remembered) {
  if (store::trim(remembered.string()).empty()) return budgetFolder(userDocuments);
  return remembered;
}

}  // namespace baltu::budget
