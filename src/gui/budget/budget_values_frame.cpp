#include "gui/budget/budget_values_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "budget/budget_values.h"
#include "platform/frame_widgets.h"
#include "platform/text_conversion.h"

namespace baltu::budget::ui {

namespace {
constexpr std::array<const char*, 6> kCaptions = {
    "Administracion:", "Utilidad:", "I.V.A.:", "FCAS:", "Cestaticket:", "B. Transporte:"};
constexpr std::array<const char*, 6> kUnits = {"%", "%", "%", "%", "Bs", "Bs"};
}  // namespace

BudgetValuesFrame::BudgetValuesFrame(const QString& title, const QString& key, QWidget* parent)
    : QGroupBox(title, parent) {
  setObjectName(key + QStringLiteral("ValuesFrame"));
  auto* grid = new QGridLayout(this);
  platform::tightenRows(grid);
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const int row = static_cast<int>(i);
    grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[i])), row, 0);
    values_[i] = platform::valueLabel(key + QStringLiteral("Value%1").arg(i));
    values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(values_[i], row, 1);
    units_[i] = new QLabel(QString::fromUtf8(kUnits[i]));
    units_[i]->setObjectName(key + QStringLiteral("Unit%1").arg(i));
    grid->addWidget(units_[i], row, 2);
  }
  change_ = platform::commandButton("Cambiar", key + QStringLiteral("ChangeButton"));
  grid->addWidget(change_, 6, 0, 1, 3, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
}

void BudgetValuesFrame::show(const BudgetValues& values) {
  const std::array<ValueFrameText, 6> texts = valueFrameTexts(values);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    values_[i]->setText(platform::fromCp1252(texts[i].value));
    units_[i]->setVisible(texts[i].showUnit);
  }
}

}  // namespace baltu::budget::ui
