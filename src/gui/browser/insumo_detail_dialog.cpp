#include "gui/browser/insumo_detail_dialog.h"

#include "gui/insumos/insumo_detail_window.h"

namespace baltu::browser::ui {

void runInsumoDetailDialog(InsumoKind kind, const store::Record& line, bool withCodes, const WhereUsedOpener& listUses,
                           QWidget* parent) {
  const std::optional<InsumoDetailTexts> texts = insumoDetailTexts(kind, line, withCodes);
  if (!texts) return;
  insumos::ui::DetailWindowContent content;
  content.caption = texts->caption;
  content.captions = texts->captions;
  content.valueColumn = texts->valueColumn();
  content.helpContext = kDetailHelpContext;
  content.whereUsedText = std::string(kListUsesButton);
  if (listUses) content.listWhereUsed = [&](QWidget* owner) { listUses(kind, line, owner); };
  insumos::ui::runDetailWindow(content, parent);
}

}  // namespace baltu::browser::ui
