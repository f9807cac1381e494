// Where the budget window's controls stand.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/budget/budget_help.h"
#include "gui/budget/budget_line_model.h"
#include "gui/budget/budget_print_run.h"
#include "gui/budget/budget_values_frame.h"
#include "gui/budget/budget_window.h"
#include "platform/frame_widgets.h"
#include "platform/help.h"
#include "platform/text_conversion.h"
#include "settings/program_settings.h"

namespace baltu::budget::ui {

namespace {

// Captions are UTF-8 literals with Spanish accents and mnemonic ampersands, so they go through
// fromUtf8.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Each header box gets an object name so it can be found by objectName.
QLineEdit* headerBox(const char* name) {
  auto* box = new QLineEdit;
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Money amounts are right-aligned in a sunken panel at least 130 pixels wide.
QLabel* amountLabel(const char* name) {
  QLabel* label = platform::valueLabel(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(130);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  return label;
}

}  // namespace

// Builds the controls from top to bottom: header, line description, line table, command rows
// beside the totals column, then the bottom buttons. The model is created over the session's
// document, so the session must outlive the window.
void BudgetWindow::buildControls() {
  auto* root = new QVBoxLayout(this);
  root->addWidget(buildHeader());

  // The selected line's description is shown read-only in a fixed 44-pixel box above the table.
  description_ = new QPlainTextEdit;
  description_->setObjectName(QStringLiteral("lineDescription"));
  description_->setReadOnly(true);
  description_->setFixedHeight(44);
  root->addWidget(description_);

  model_ = new BudgetLineModel(session_.document(), this);
  view_ = new QTableView;
  view_->setObjectName(QStringLiteral("budgetLines"));
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Cells are never edited in place; every change to a line goes through the window's commands.
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  // The row height is the font height plus 4 pixels, with the vertical header hidden.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  view_->setWordWrap(false);
  for (int column = 0; column < model_->columnCount(); ++column)
    view_->setColumnWidth(column, columnWidth(column) * 3 / 2);
  // The description takes what the other columns leave, so the totals stay in view.
  view_->horizontalHeader()->setSectionResizeMode(kDescriptionColumn, QHeaderView::Stretch);
  // A few lines at the least, so that the window keeps clear of a 768-pixel screen's panel.
  view_->setMinimumHeight(view_->verticalHeader()->defaultSectionSize() * 6);
  // The window's eventFilter also receives the table's events.
  view_->installEventFilter(this);
  // A stretch of 1 gives the table all spare height, while the rows below keep their natural size.
  root->addWidget(view_, 1);

  auto* lower = new QHBoxLayout;
  lower->addWidget(buildCommandRows(), 1);
  lower->addWidget(buildRightColumn());
  root->addLayout(lower);
  root->addWidget(buildBottomRow());
}

QWidget* BudgetWindow::buildHeader() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  obra_ = headerBox("obraBox");
  contrato_ = headerBox("contratoBox");
  fecha_ = headerBox("fechaBox");
  // The date box has a fixed width of 90 pixels and stretch 0, so all spare width goes to Obra and
  // Contrato.
  fecha_->setFixedWidth(90);
  // The label's buddy makes its mnemonic (Alt+O, Alt+N, Alt+F) focus the box, and the window's
  // eventFilter watches each box.
  auto add = [&](const char* caption, QLineEdit* box, int stretch) {
    auto* label = new QLabel(text(caption));
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box, stretch);
    box->installEventFilter(this);
  };
  // Stretch factors 3 and 2 split the spare width between Obra and Contrato, 60% and 40%.
  add("&Obra:", obra_, 3);
  add("Co&ntrato:", contrato_, 2);
  add("&Fecha:", fecha_, 0);
  layout->addSpacing(12);
  layout->addWidget(new QLabel(text("Total Partidas:")));
  lineCount_ = platform::valueLabel(QStringLiteral("lineCount"));
  lineCount_->setMinimumWidth(40);
  layout->addWidget(lineCount_);
  // textEdited fires only on the user's typing and not on setText, so showing the document again
  // does not write the fields back into the session.
  connect(obra_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { session_.setObra(platform::toCp1252(typed)); });
  connect(contrato_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { session_.setContrato(platform::toCp1252(typed)); });
  connect(fecha_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { session_.setFecha(platform::toCp1252(typed)); });
  return row;
}

QWidget* BudgetWindow::buildCommandRows() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* percentRow = new QHBoxLayout;
  percentRow->addWidget(new QLabel(text("Porcentaje del valor de esta partida:")));
  // Starts at "100", and percentageEdited runs on every keystroke because it is connected to
  // textEdited.
  percent_ = new QLineEdit(QStringLiteral("100"));
  percent_->setObjectName(QStringLiteral("percentBox"));
  percent_->setFixedWidth(50);
  percent_->setAlignment(Qt::AlignRight);
  connect(percent_, &QLineEdit::textEdited, this, &BudgetWindow::percentageEdited);
  percentRow->addWidget(percent_);
  percentRow->addWidget(new QLabel(QStringLiteral("%")));
  percentRow->addStretch();
  layout->addLayout(percentRow);

  auto* moveRow = new QHBoxLayout;
  moveRow->addWidget(new QLabel(text("Mover partida seleccionada -")));
  // Holding a button repeats the move through autoRepeat; direction -1 moves the line up and +1
  // moves it down.
  auto arrow = [&](Qt::ArrowType type, const char* name, int direction) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(type);
    button->setAutoRepeat(true);
    connect(button, &QToolButton::clicked, this, [this, direction] { moveLine(direction); });
    moveRow->addWidget(button);
  };
  arrow(Qt::UpArrow, "moveUp", -1);
  arrow(Qt::DownArrow, "moveDown", 1);
  lockScroll_ = new QCheckBox(text("Bloquear desplazamiento"));
  lockScroll_->setObjectName(QStringLiteral("lockScroll"));
  // The box starts ticked when the stored option is nonzero; it is set before the connection
  // below, so building the window saves nothing.
  lockScroll_->setChecked(session_.environment().pricing.settings().intField(settings::block1::kBudgetWindowOption2) !=
                          0);
  // Every toggle is written to the settings file at once through saveSetting.
  connect(lockScroll_, &QCheckBox::toggled, this,
          [this](bool ticked) { saveSetting(settings::block1::kBudgetWindowOption2, ticked); });
  moveRow->addSpacing(8);
  moveRow->addWidget(lockScroll_);
  moveRow->addStretch();
  layout->addLayout(moveRow);

  auto* grid = new QGridLayout;
  // Each button connects to a window method without arguments; buttons with needsLines set are
  // collected in needLines_.
  auto command = [&](const char* caption, const char* name, int row, int col, void (BudgetWindow::*slot)(),
                     bool needsLines) {
    QPushButton* button = platform::commandButton(caption, QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, slot);
    grid->addWidget(button, row, col);
    if (needsLines) needLines_.push_back(button);
    return button;
  };
  command("Cambiar Cantida&d", "quantityButton", 0, 0, &BudgetWindow::changeQuantity, true);
  command("&Eliminar partida", "deleteButton", 1, 0, &BudgetWindow::deleteLine, true);
  // Built by hand because its slot needs the FileCommand::Add argument, but it is still listed in
  // needLines_.
  QPushButton* add = platform::commandButton("Añadir desde presupuesto", QStringLiteral("addBudgetButton"));
  connect(add, &QPushButton::clicked, this, [this] { openFile(FileCommand::Add); });
  grid->addWidget(add, 2, 0);
  needLines_.push_back(add);
  command("Análisis de Precios &Unitarios", "analysisButton", 0, 1, &BudgetWindow::showAnalysis, true);
  command("Marcar en Listado Principal", "markButton", 1, 1, &BudgetWindow::markInList, true);
  command("Añadir Partida propia", "ownPartidaButton", 2, 1, &BudgetWindow::addOwnPartida, false);
  editButton_ = command("Editar Partida", "editButton", 3, 1, &BudgetWindow::editOwnPartida, false);
  // Editar Partida starts disabled.
  editButton_->setEnabled(false);
  undoButton_ = command("Deshacer", "undoButton", 3, 0, &BudgetWindow::undo, false);
  redoButton_ = command("Rehacer", "redoButton", 4, 0, &BudgetWindow::redo, false);
  undoButton_->setToolTip(QStringLiteral("Ctrl+Z"));
  redoButton_->setToolTip(QStringLiteral("Ctrl+Y"));
  // Undo uses the platform's standard undo key; redo is bound explicitly to Ctrl+Y to match its
  // tooltip.
  connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &BudgetWindow::undo);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this), &QShortcut::activated, this, &BudgetWindow::redo);
  layout->addLayout(grid);

  auto* presenterFrame = new QGroupBox;
  presenterFrame->setObjectName(QStringLiteral("presenterFrame"));
  auto* presenterLayout = new QHBoxLayout(presenterFrame);
  auto* presenterLabel = new QLabel(text("P&resupuesto presentado por:"));
  presenter_ = new QLineEdit;
  presenter_->setObjectName(QStringLiteral("presenterBox"));
  presenterLabel->setBuddy(presenter_);
  // editingFinished fires on Enter or when focus leaves, not on each keystroke, so the name is
  // checked once per edit.
  connect(presenter_, &QLineEdit::editingFinished, this, &BudgetWindow::presenterEdited);
  presenterLayout->addWidget(presenterLabel);
  presenterLayout->addWidget(presenter_, 1);
  layout->addWidget(presenterFrame);

  layout->addWidget(buildPrintFrame());
  return column;
}

QWidget* BudgetWindow::buildPrintFrame() {
  auto* print = new QGroupBox(text("Dirigir impresión hacia:"));
  print->setObjectName(QStringLiteral("printFrame"));
  auto* printLayout = new QGridLayout(print);
  outputs_ = new QButtonGroup(print);
  struct Option {
    BudgetOutput output;
    const char* caption;
    const char* name;
  };
  // The order of this table sets the grid: option n goes to row n/2, column n%2, so the six
  // options fill rows 0 to 2.
  const Option options[] = {{BudgetOutput::Screen, "Pan&talla", "screenOutput"},
                            {BudgetOutput::Printer, "&Impresora", "printerOutput"},
                            {BudgetOutput::Spreadsheet, "Archivo compatible Excel", "spreadsheetOutput"},
                            {BudgetOutput::Workbook, "Libro de Excel (.xlsx)", "workbookOutput"},
                            {BudgetOutput::Bc3, "Archivo BC3 (FIEBDC-3)", "bc3Output"},
                            {BudgetOutput::Comparison, "Comparar con otra edición", "comparisonOutput"}};
  int place = 0;
  for (const Option& option : options) {
    auto* button = new QRadioButton(text(option.caption));
    button->setObjectName(QString::fromLatin1(option.name));
    // Screen starts checked, so the group always has a checked id when print reads it.
    button->setChecked(option.output == BudgetOutput::Screen);
    // The id is the enum value, which print casts back from checkedId.
    outputs_->addButton(button, static_cast<int>(option.output));
    printLayout->addWidget(button, place / 2, place % 2);
    ++place;
  }
  analyses_ = new QCheckBox(text("Imprimir A.P.U. y Resumen General"));
  analyses_->setObjectName(QStringLiteral("analysesBox"));
  // Rounds up to the first free row: 6 options give row 3, and 5 options would also give row 3.
  const int belowOutputs = (place + 1) / 2;
  printLayout->addWidget(analyses_, belowOutputs, 0, 1, 2);
  auto* fcas = new QWidget;
  auto* fcasRow = new QHBoxLayout(fcas);
  fcasRow->setContentsMargins(0, 0, 0, 0);
  fcasRow->addWidget(new QLabel(text("Usar FCAS:")));
  auto* highest = new QRadioButton(text("Mayor valor"));
  highest->setObjectName(QStringLiteral("fcasHighest"));
  auto* weighted = new QRadioButton(text("Ponderado"));
  weighted->setObjectName(QStringLiteral("fcasWeighted"));
  highest->setChecked(true);
  fcasRules_ = new QButtonGroup(print);
  fcasRules_->addButton(highest, static_cast<int>(FcasRule::Highest));
  fcasRules_->addButton(weighted, static_cast<int>(FcasRule::Weighted));
  fcasRow->addWidget(highest);
  fcasRow->addWidget(weighted);
  fcasRow->addStretch();
  printLayout->addWidget(fcas, belowOutputs + 1, 0, 1, 2);
  // The FCAS rule matters only to the labour listing, printed with the analyses.
  fcas->setEnabled(false);
  connect(analyses_, &QCheckBox::toggled, fcas, &QWidget::setEnabled);
  return print;
}

QWidget* BudgetWindow::buildRightColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* totals = new QGridLayout;
  subtotal_ = amountLabel("subtotal");
  iva_ = amountLabel("ivaAmount");
  total_ = amountLabel("total");
  // Kept as a member, unlike the other total captions.
  ivaLabel_ = new QLabel(text("I.V.A. ( %) Bs.:"));
  ivaLabel_->setObjectName(QStringLiteral("ivaLabel"));
  totals->addWidget(new QLabel(text("Total Bs.:")), 0, 0, Qt::AlignRight);
  totals->addWidget(subtotal_, 0, 1);
  totals->addWidget(ivaLabel_, 1, 0, Qt::AlignRight);
  totals->addWidget(iva_, 1, 1);
  totals->addWidget(new QLabel(text("Total Presupuesto Bs.:")), 2, 0, Qt::AlignRight);
  totals->addWidget(total_, 2, 1);
  layout->addLayout(totals);

  auto* frames = new QHBoxLayout;
  // Each frame's change button opens the editor for its own value set.
  programFrame_ = new BudgetValuesFrame(text("Valores Administrativos - Baltu"), QStringLiteral("program"));
  budgetFrame_ = new BudgetValuesFrame(text("Valores Administrativos - este Presupuesto"), QStringLiteral("budget"));
  connect(programFrame_->changeButton(), &QPushButton::clicked, this, &BudgetWindow::changeProgramValues);
  connect(budgetFrame_->changeButton(), &QPushButton::clicked, this, &BudgetWindow::changeBudgetValues);
  frames->addWidget(programFrame_);
  frames->addWidget(budgetFrame_);
  layout->addLayout(frames);

  auto* options = new QGroupBox;
  options->setObjectName(QStringLiteral("valueSetFrame"));
  auto* optionsLayout = new QVBoxLayout(options);
  useProgram_ = new QRadioButton(text("Utilizar Valores Administrativos de BALTU"));
  useProgram_->setObjectName(QStringLiteral("useProgramValues"));
  useBudget_ = new QRadioButton(text("Utilizar Valores Administrativos de este Presupuesto"));
  useBudget_->setObjectName(QStringLiteral("useBudgetValues"));
  optionsLayout->addWidget(useProgram_);
  optionsLayout->addWidget(useBudget_);
  // clicked, not toggled: only the user's choice recalculates.
  connect(useProgram_, &QRadioButton::clicked, this, [this] { chooseValueSet(ValueSet::Program); });
  connect(useBudget_, &QRadioButton::clicked, this, [this] { chooseValueSet(ValueSet::Budget); });
  layout->addWidget(options);
  layout->addStretch();
  return column;
}

// The buttons are laid out left to right in creation order.
QWidget* BudgetWindow::buildBottomRow() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto button = [&](const char* caption, const char* name, bool needsLines) {
    QPushButton* made = platform::commandButton(caption, QString::fromLatin1(name));
    layout->addWidget(made);
    if (needsLines) needLines_.push_back(made);
    return made;
  };
  // Both save buttons need lines and are collected in needLines_.
  connect(button("&Guardar", "saveButton", true), &QPushButton::clicked, this, [this] { save(SaveCommand::Save); });
  connect(button("Guardar co&mo", "saveAsButton", true), &QPushButton::clicked, this,
          [this] { save(SaveCommand::SaveAs); });
  connect(button("&Abrir", "openButton", false), &QPushButton::clicked, this, [this] { openFile(FileCommand::Open); });
  connect(button("Abrir Explorador", "explorerButton", false), &QPushButton::clicked, this,
          &BudgetWindow::openBudgetFolder);
  connect(button("&Recalcular", "recalculateButton", true), &QPushButton::clicked, this, &BudgetWindow::recalculate);
  // The stretch pushes Imprimir, Cancelar and Ayuda to the right edge.
  layout->addStretch();
  connect(button("Im&primir", "printButton", false), &QPushButton::clicked, this, &BudgetWindow::print);
  // Cancelar calls reject, which the window overrides, so closing goes through the same path as
  // Escape.
  connect(button("&Cancelar", "closeButton", false), &QPushButton::clicked, this, &BudgetWindow::reject);
  // The help button is connected through connectHelp with the budget help context.
  platform::connectHelp(this, button("Ayuda", "helpButton", false), kBudgetHelpContext);
  return row;
}

}  // namespace baltu::budget::ui
