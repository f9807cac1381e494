/*
 * Shows a budget line's data read-only together with a quantity box. As the user types, it updates
 * the total from the line's unit price and the typed quantity. askQuantity returns the typed text
 * when the dialog is accepted.
 */
#include "gui/budget/quantity_dialog.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "budget/line_entry.h"
#include "gui/budget/limited_entry.h"
#include "platform/frame_widgets.h"
#include "platform/text_conversion.h"

namespace baltu::budget::ui {

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

class QuantityDialog : public QDialog {
 public:
  QuantityDialog(const BudgetLine& line, bool codeTitledCodigo, QWidget* parent)
      : QDialog(parent), unitPrice_(line.unitPrice) {
    setObjectName(QStringLiteral("quantityDialog"));
    setWindowTitle(text("Cambiar Cantidad"));
    auto* grid = new QGridLayout;
    int row = 0;
    // Adds a caption and a read-only value label in the next row and returns the label. This lets
    // the caller narrow the description label or keep the total label.
    auto addRow = [&](const char* caption, const std::string& value, const char* name) {
      grid->addWidget(new QLabel(text(caption)), row, 0);
      QLabel* shown = platform::valueLabel(QString::fromLatin1(name));
      shown->setText(platform::fromCp1252(value));
      shown->setWordWrap(true);
      grid->addWidget(shown, row++, 1);
      return shown;
    };
    addRow("Partida No.:", line.number, "quantityNumber");
    addRow(codeTitledCodigo ? "CODIGO:" : "COVENIN:", line.code, "quantityCode");
    addRow("Descripción:", line.description, "quantityDescription")->setMaximumWidth(360);
    addRow("Unidad:", line.unit, "quantityUnit");
    addRow("P. Unitario Bs.:", line.unitPrice, "quantityPrice");
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    grid->addWidget(rule, row++, 0, 1, 2);
    // Until the first edit, the total shows line.total as stored. It is recomputed only once the
    // box text changes, because the connection below comes after setText.
    total_ = addRow("Total Bs.:", line.total, "quantityTotal");
    auto* caption = new QLabel(text("Cantidad:"));
    box_ = new LimitedNumberEntry(kQuantityDigits);
    box_->setObjectName(QStringLiteral("quantityBox"));
    box_->setText(platform::fromCp1252(line.quantity));
    // Selecting the whole quantity means the first key typed replaces it.
    box_->selectAll();
    caption->setBuddy(box_);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box_, row++, 1);
    connect(box_, &QLineEdit::textChanged, this, &QuantityDialog::showTotal);

    auto* accept = new QPushButton(text("&Aceptar"));
    accept->setObjectName(QStringLiteral("acceptButton"));
    // Enter accepts; Escape or the cancel button rejects.
    accept->setDefault(true);
    auto* cancel = new QPushButton(text("&Cancelar"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
  }

  std::string typed() const { return platform::toCp1252(box_->text()); }

 private:
  // Uses the unit price copied from the line at construction, so later changes to the line do not
  // reach the dialog.
  void showTotal() { total_->setText(platform::fromCp1252(typedTotalText(unitPrice_, typed()))); }

  std::string unitPrice_;
  QLabel* total_ = nullptr;
  LimitedNumberEntry* box_ = nullptr;
};

}  // namespace

std::optional<std::string> askQuantity(const BudgetLine& line, bool codeTitledCodigo, QWidget* parent) {
  QuantityDialog dialog(line, codeTitledCodigo, parent);
  // Cancel gives nullopt. Otherwise it returns the text as typed, which has already passed the
  // box's digit limit.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.typed();
}

}  // namespace baltu::budget::ui
