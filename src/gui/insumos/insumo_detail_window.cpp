#include "gui/insumos/insumo_detail_window.h"

#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/screen.h"
#include "platform/text_conversion.h"

namespace baltu::insumos::ui {
namespace {

// Gives the focus back to the control that had it when the window is activated again.
class DetailDialog : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange) {
      if (!isActiveWindow())
        lastFocus_ = focusWidget();
      else if (lastFocus_)
        lastFocus_->setFocus();
    }
    QDialog::changeEvent(event);
  }

 private:
  QPointer<QWidget> lastFocus_;
};

Qt::Alignment alignmentOf(int alignment) {
  if (alignment == 2) return Qt::AlignRight | Qt::AlignVCenter;
  if (alignment == 1) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QTreeWidget* componentList(const DetailWindowContent& content) {
  auto* list = new QTreeWidget;
  list->setObjectName(QStringLiteral("components"));
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setAllColumnsShowFocus(true);
  list->setSortingEnabled(false);
  list->header()->setSectionsClickable(false);
  list->header()->setStretchLastSection(false);
  QStringList titles;
  for (const ComponentColumn& column : content.columns) titles << platform::fromCp1252(column.title);
  list->setHeaderLabels(titles);
  int width = 0;
  for (int c = 0; c < static_cast<int>(content.columns.size()); ++c) {
    const ComponentColumn& column = content.columns[static_cast<std::size_t>(c)];
    list->setColumnWidth(c, column.width);
    list->headerItem()->setTextAlignment(c, alignmentOf(column.alignment));
    width += column.width;
  }
  for (const auto& row : content.components) {
    auto* item = new QTreeWidgetItem(list);
    for (int c = 0; c < static_cast<int>(row.size()) && c < static_cast<int>(content.columns.size()); ++c) {
      item->setText(c, platform::fromCp1252(row[static_cast<std::size_t>(c)]));
      item->setTextAlignment(c, alignmentOf(content.columns[static_cast<std::size_t>(c)].alignment));
    }
  }
  list->setMinimumWidth(width + 24);
  list->setMinimumHeight(150);
  if (list->topLevelItemCount() > 0) {
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);
  }
  return list;
}

}  // namespace

void runDetailWindow(const DetailWindowContent& content, QWidget* parent) {
  DetailDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("insumoDetailDialog"));
  dialog.setWindowTitle(platform::fromCp1252(content.caption));
  dialog.setWindowIcon(platform::programIcon());
  auto* layout = new QVBoxLayout(&dialog);

  // Captions on the left, the values one per line on the right, dark on white.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  QStringList captions;
  for (const std::string& caption : content.captions) captions << platform::fromCp1252(caption);
  auto* captionLabel = new QLabel(captions.join(QLatin1Char('\n')));
  captionLabel->setObjectName(QStringLiteral("captions"));
  captionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* values = new QLabel(platform::fromCp1252(content.valueColumn));
  values->setObjectName(QStringLiteral("values"));
  values->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  values->setTextInteractionFlags(Qt::TextSelectableByMouse);
  values->setAutoFillBackground(true);
  values->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 128); background: white; padding: 2px; }"));
  values->setMinimumWidth(platform::DialogUnits(dialog.font()).x(220));
  captionLabel->setStyleSheet(QStringLiteral("QLabel { padding: 2px 0px; }"));
  grid->addWidget(captionLabel, 0, 0);
  grid->addWidget(values, 0, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* listUses = new QPushButton(platform::fromCp1252(content.whereUsedText));
  listUses->setObjectName(QStringLiteral("listUses"));
  listUses->setEnabled(static_cast<bool>(content.listWhereUsed));
  QObject::connect(listUses, &QPushButton::clicked, &dialog, [&] { content.listWhereUsed(&dialog); });
  QTreeWidget* components = nullptr;
  if (content.compound) {
    auto* title = new QLabel(platform::fromCp1252(content.componentTitle));
    title->setObjectName(QStringLiteral("componentTitle"));
    title->setAlignment(Qt::AlignHCenter);
    title->setFont(platform::programFont("MS Sans Serif", 8, true));
    layout->addWidget(title);
    components = componentList(content);
    layout->addWidget(components, 1);
    // The totals with the where-used button beside them, on two lines.
    auto* totals = new QHBoxLayout;
    auto* count = new QLabel(platform::fromCp1252(content.countLabel));
    count->setObjectName(QStringLiteral("componentCount"));
    auto* total = new QLabel(platform::fromCp1252(content.totalLabel));
    total->setObjectName(QStringLiteral("componentTotal"));
    QString twoLines = listUses->text();
    if (const int blank = twoLines.indexOf(QStringLiteral(" en ")); blank > 0) twoLines[blank] = QLatin1Char('\n');
    listUses->setText(twoLines);
    totals->addWidget(listUses);
    totals->addStretch(1);
    totals->addWidget(count);
    totals->addSpacing(24);
    totals->addWidget(total);
    layout->addLayout(totals);
  }

  auto* buttons = new QHBoxLayout;
  auto* help = new QPushButton(QString::fromUtf8("Ayu&da"));
  help->setObjectName(QStringLiteral("helpButton"));
  auto* close = new QPushButton(QString::fromUtf8("&Cerrar"));
  close->setObjectName(QStringLiteral("closeButton"));
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  platform::connectHelp(&dialog, help, content.helpContext);
  if (!content.compound) buttons->addWidget(listUses);
  buttons->addStretch(1);
  buttons->addWidget(help);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  if (components) components->setFocus();

  dialog.exec();
}

DetailWindowContent detailWindowContent(const InsumoDetail& detail, SelectedInsumo& selected,
                                        const pricing::GuideSlots& guides, std::optional<store::Guide> current,
                                        WhereUsedMode mode) {
  DetailWindowContent content;
  content.caption = detail.caption;
  content.captions = detail.captions;
  content.valueColumn = detail.valueColumn();
  content.whereUsedText = std::string(kListUsesText);
  if (detail.window == DetailWindow::MaterialPartida) {
    content.helpContext = kPartidaDetailHelpContext;
  } else {
    collectWhereUsed(selected, guides, current, mode, kindOf(detail.window), detail.code);
    if (selected.totalCount == 0) content.whereUsedText = std::string(kNoUsesText);
  }
  content.compound = isCompound(detail.window);
  content.componentTitle = detail.componentTitle;
  content.countLabel = detail.countLabel;
  content.totalLabel = detail.totalLabel;
  content.columns = detail.columns;
  content.components = detail.components;
  return content;
}

}  // namespace baltu::insumos::ui
