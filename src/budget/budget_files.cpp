#include "budget/budget_files.h"

#include <cerrno>

#include "store/atomic_file.h"
#include "store/data_file.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::budget {

using store::Message;
using store::MessageButtons;
using store::MessageIcon;

namespace {

std::string guideList(const std::array<bool, 7>& flags, int count) {
  std::string names;
  for (int k = 0; k < count; ++k) {
    if (!flags[static_cast<std::size_t>(k)]) continue;
    if (!names.empty()) names += " - ";
    names += store::cp("Guía ") + std::to_string(k + 1);
  }
  return names;
}

Message mergedMismatchMessage(const GuideInFile& inFile, const std::array<bool, 7>& current, FileCommand command) {
  const std::string opening =
      command == FileCommand::Open
          ? store::cp("Para poder abrirlo debe tener instaladas las mismas Guías con las que se elaboró.")
          : store::cp(
                "Para poder abrirlo y añadirlo al presupuesto actual, debe tener instaladas las mismas Guías "
                "con las que se elaboró.");
  Message message;
  message.icon = MessageIcon::Error;
  message.text = store::cp(
                     "Este presupuesto fue elaborado con una combinación diferente de guías de las que "
                     "actualmente ha seleccionado para ver como una sola guía.\r\n\r\n") +
                 opening +
                 store::cp(
                     "\r\n\r\nCierre este presupuesto y el listado y vuelva a abrirlo utilizando la opción "
                     "\"Ver Todas las Guías disponibles\", seleccionando la combinación correcta de Guías "
                     "según se muestra a continuación:\r\n\r\nGuías disponibles actualmente seleccionadas en "
                     "Baltu:\r\n") +
                 guideList(current, 7) +
                 store::cp("\r\n\r\nGuías disponibles con las que se elaboró este presupuesto:\r\n") +
                 guideList(inFile.flags, inFile.flagCount);
  return message;
}

Message guideMismatchMessage(const GuideInFile& inFile, FileCommand command) {
  const std::string name = guideNameInFile(inFile);
  Message message;
  message.icon = MessageIcon::Error;
  message.text = "Este presupuesto fue elaborado con la " + name + ".\r\n" +
                 (command == FileCommand::Open
                      ? store::cp("Solo puede ser abierto desde la opción de presupuesto de dicha guía.")
                      : store::cp("Solo puede ser abierto para añadirlo al presupuesto actual, desde la opción de "
                                  "presupuesto de dicha guía.")) +
                 "\r\nPor favor abra la " + name + " y vuelva a abrir este presupuesto.";
  return message;
}

std::string editionOpening(const std::string& edition) {
  return store::cp("La edición con la cual se elaboró el presupuesto (") + edition +
         store::cp(")\r\nno es la misma que la que se está ejecutando.\r\n");
}

std::string writeErrorOpening(SaveCommand command) {
  switch (command) {
    case SaveCommand::Save: return "Ha ocurrido un error al intentar guardar el archivo.(%IDC_BUTTON_PPTO_GUARDAR)";
    case SaveCommand::SaveAs:
      return "Ha ocurrido un error al intentar guardar el archivo.(%IDC_BUTTON_PPTO_GUARDAR_COMO)";
    case SaveCommand::Prompt: break;
  }
  return "Ha ocurrido un error al intentar guardar el archivo de presupuesto.";
}

std::string unwritableMessage() {
  return store::cp("No es posible guardar este presupuesto: uno de sus textos contiene \"") +
         std::string(kUnwritableText) +
         store::cp("\", que un archivo de presupuesto no puede guardar.\r\nCambie ese texto y vuelva a guardarlo.");
}

}  // namespace

Message editionQuestion(const std::string& edition, const std::string& running) {
  Message message;
  message.caption = "Baltu - " + running;
  message.icon = MessageIcon::Exclamation;
  message.buttons = MessageButtons::YesNo;
  message.text =
      editionOpening(edition) + store::cp(
                                    "Los precios unitarios pueden haber cambiado. Se recomienda recalcular este "
                                    "presupuesto.\r\n\r\n¿Desea recalcularlo ahora?");
  return message;
}

Message editionAddWarning(const std::string& edition, const std::string& running) {
  Message message;
  message.caption = "Baltu - " + running;
  message.icon = MessageIcon::Exclamation;
  message.text =
      editionOpening(edition) + store::cp(
                                    "Los precios unitarios pueden haber cambiado. Se recalculará este presupuesto\r\n"
                                    "utilizando los Valores Administrativos de Baltu.");
  return message;
}

Message version30Notice(const std::string& edition, const std::string& programIva) {
  Message message;
  message.caption = "Baltu - Presupuesto";
  message.icon = MessageIcon::Information;
  message.text =
      store::cp("La edición con la cual se elaboró el presupuesto,  ") + edition +
      store::cp(
          ",  no es la misma que la que se\r\n"
          "está ejecutando.\r\n\r\n"
          "Este presupuesto fue elaborado con la versión 3.00, la cual no guarda los Valores Administrativos"
          "             \r\n"
          "que se utilizaron  para su preparación.  Debido a esto,  se mostrarán símbolos de interrogación (?)"
          "\r\n"
          "en lugar de valores numéricos en el recuadro que muestra los Valores Administrativos en  uso  por\r\n"
          "el presupuesto.\r\n\r\n"
          "Los cálculos del monto total del presupuesto  incluyen  el   I.V.A.  y  éste,  necesariamente,  debe"
          "\r\n"
          "tener algún valor.   Se  tomará  el  valor  del   I.V.A.  que  actualmente  está  siendo utilizado  por"
          "\r\n"
          "Baltu y el cual es igual a ") +
      programIva +
      store::cp(
          " %.\r\n\r\n"
          "Para recalcular el presupuesto con  los  costos  de  la  edición  actual,  simplemente  seleccione  la"
          "\r\n"
          "opción \"Utilizar Valores Administrativos de Baltu\".  Igualmente, para volver a visualizar los valores"
          "\r\n"
          "originales  de  este  presupuesto  seleccione  la  opción   \"Utilizar  Valores  Administrativos de este"
          "\r\n"
          "Presupuesto\".\r\n\r\n"
          "Si lo desea,  puede  cambiar  los  Valores  Administrativos  de  este  presupuesto  y el mismo será\r\n"
          "recalculado utilizando los costos de los insumos de la edición actual.");
  return message;
}

Message notFoundMessage(int count) {
  Message message;
  message.icon = MessageIcon::Exclamation;
  message.text = store::cp(
                     "Hay partidas en este presupuesto que no se encuentran en el listado principal y a las cuales "
                     "no es posible recalcular\r\n su costo o mostrar su Análisis de Precios Unitarios. Esto se debe "
                     "a que la partida fue eliminada, movida a otra guía\r\n o que su código o COVENIN cambió debido "
                     "a alguna corrección.\r\n\r\nLas mismas se mostrarán con el texto en color rojo y en "
                     "itálica.\r\n\r\nTotal Partidas no encontradas: ") +
                 std::to_string(count);
  return message;
}

std::string fileCommandCaption(FileCommand command) {
  return command == FileCommand::Open ? "Abriendo presupuesto" : store::cp("Añadiendo presupuesto");
}

store::Expected<PreFile> loadBudgetFile(const std::filesystem::path& path, FileCommand command) {
  const store::FileBytes bytes = store::readWholeFile(path);
  if (bytes.errorNumber != 0) {
    return store::Failure{std::string("Ha ocurrido un error al intentar leer el archivo.") +
                          (command == FileCommand::Open ? "(%IDC_BUTTON_PPTO_ABRIR)" : "(%IDC_BUTTON_PPTO_ANADIR)") +
                          "\r\nError:" + store::readFailureText(bytes)};
  }
  return readPreFile(bytes.bytes, path);
}

std::optional<PreFile> readBudgetFile(const std::filesystem::path& path, FileCommand command,
                                      store::UserInterface& ui) {
  store::Expected<PreFile> read = loadBudgetFile(path, command);
  if (!read) {
    ui.showMessage(Message{"Baltu", read.failure().message, MessageIcon::Error});
    return std::nullopt;
  }
  return std::move(read.value());
}

FileCommand fileCommandFor(FileCommand asked, bool budgetHasLines) {
  return asked == FileCommand::Add && !budgetHasLines ? FileCommand::Open : asked;
}

std::optional<Message> guideRefusal(const GuideInFile& inFile, store::Guide current,
                                    const std::array<bool, 7>& currentMerged, FileCommand command) {
  if (inFile.merged) {
    for (int k = 0; k < inFile.flagCount; ++k) {
      if (inFile.flags[static_cast<std::size_t>(k)] != currentMerged[static_cast<std::size_t>(k)])
        return mergedMismatchMessage(inFile, currentMerged, command);
    }
  }
  if (inFile.number != budgetGuideNumber(current)) return guideMismatchMessage(inFile, command);
  return std::nullopt;
}

bool writeBudgetFile(const std::filesystem::path& path, const PreFile& contents, SaveCommand command,
                     store::UserInterface& ui) {
  return writeBudgetFile(path, contents, command, ui, store::regularFileIdentity(path));
}

bool writeBudgetFile(const std::filesystem::path& path, const PreFile& contents, SaveCommand command,
                     store::UserInterface& ui, const std::optional<store::FileIdentity>& found) {
  if (!writable(contents)) {
    ui.showMessage(Message{"Baltu", unwritableMessage(), MessageIcon::Error});
    return false;
  }
  ui.showProgress("Guardando presupuesto ....");
  store::PendingFile file(path);
  file.write(preFileBytes(contents));
  const store::WriteResult& written = file.commitKeepingEarlier(".bak", found);
  if (written.ok) return true;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  ui.showMessage(Message{"Baltu",
                         writeErrorOpening(command) + "\r\nError:" + store::writeFailureText(written) +
                             "\r\nNombre de Archivo: " + store::pathText(path.filename()) +
                             store::cp("\r\nUbicación: ") + store::pathText(folder),
                         MessageIcon::Error});
  return false;
}

Message saveChangesQuestion(const std::string& fileName) {
  Message message;
  message.icon = MessageIcon::Exclamation;
  message.buttons = MessageButtons::YesNoCancel;
  message.text = store::cp("¿Desea guardar los cambios efectuados en \"") + fileName + "\"?";
  return message;
}

}  // namespace baltu::budget
