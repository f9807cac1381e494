#include "gui/store/search_frame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/frame_widgets.h"

namespace baltu::store::ui {

SearchFrame::SearchFrame(const std::vector<SearchChoice>& choices, QWidget* parent, const SearchFrameParts& parts)
    : QGroupBox(QString::fromUtf8(parts.title), parent),
      layout_(new QVBoxLayout(this)),
      searchBox_(new QLineEdit),
      searchButton_(platform::commandButton("&Buscar", QStringLiteral("searchButton"))),
      filterButton_(platform::commandButton(parts.filterCaption, QStringLiteral("filterButton"))),
      oneStepBox_(new QCheckBox(QString::fromUtf8("Buscar -> Seleccionar -> Nueva búsqueda"))),
      keepTextBox_(new QCheckBox(QString::fromUtf8("No borrar texto a buscar"))),
      choices_(new QButtonGroup(this)),
      oneStepBoxes_(parts.oneStepBoxes) {
  setObjectName(QStringLiteral("searchFrame"));
  layout_->setSpacing(2);
  layout_->setContentsMargins(6, 4, 6, 4);

  auto* boxRow = new QHBoxLayout;
  auto* searchLabel = new QLabel(QString::fromUtf8("Buscar: "));
  searchBox_->setObjectName(QStringLiteral("searchBox"));
  searchBox_->installEventFilter(this);
  searchLabel->setBuddy(searchBox_);
  connect(searchButton_, &QPushButton::clicked, this, [this] { emit searchRequested(searchBox_->text()); });
  connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
    searchBox_->selectAll();
    searchButton_->click();
  });
  boxRow->addWidget(searchLabel);
  boxRow->addWidget(searchBox_, 1);
  boxRow->addWidget(searchButton_);
  layout_->addLayout(boxRow);

  oneStepBox_->setObjectName(QStringLiteral("oneStep"));
  oneStepBox_->setToolTip(
      QString::fromUtf8("Esta opción permite que la acción repetitiva de BUSCAR, MARCAR\n"
                        "RECUADRO y efectuar NUEVA BÚSQUEDA se haga en un solo paso.\n"
                        "Esta acción sólo funciona si el resultado de la busqueda es una sola partida."));
  keepTextBox_->setObjectName(QStringLiteral("keepText"));
  keepTextBox_->setToolTip(
      QString::fromUtf8("Para facilitar el uso de la opción BUSCAR, MARCAR y NUEVA BÚSQUEDA,\n"
                        " esta casilla evita que se borre el texto a buscar cuando está marcada."));
  connect(oneStepBox_, &QCheckBox::toggled, this, [this](bool ticked) {
    keepTextBox_->setEnabled(ticked);
    emit oneStepToggled(ticked);
  });
  connect(keepTextBox_, &QCheckBox::toggled, this, &SearchFrame::keepTextToggled);
  layout_->addWidget(oneStepBox_);
  layout_->addWidget(keepTextBox_);
  oneStepBox_->setVisible(parts.oneStepBoxes);
  keepTextBox_->setVisible(parts.oneStepBoxes);

  auto* buttons = new QHBoxLayout;
  auto* newSearch = platform::commandButton("&Nueva Búsqueda", QStringLiteral("newSearch"));
  connect(newSearch, &QPushButton::clicked, this, &SearchFrame::newSearchRequested);
  connect(filterButton_, &QPushButton::clicked, this, &SearchFrame::filterRequested);
  auto* reset = platform::commandButton(parts.resetCaption, QStringLiteral("resetButton"));
  connect(reset, &QPushButton::clicked, this, &SearchFrame::resetRequested);
  buttons->addWidget(newSearch);
  buttons->addWidget(filterButton_);
  buttons->addWidget(reset);
  reset->setVisible(parts.resetButton);
  layout_->addLayout(buttons);

  auto* options = new QGroupBox(QString::fromUtf8(parts.optionsTitle));
  options->setObjectName(QStringLiteral("searchOptions"));
  auto* optionLayout = new QHBoxLayout(options);
  optionLayout->setContentsMargins(6, 2, 6, 2);
  for (const SearchChoice& choice : choices) {
    auto* option = new QRadioButton(QString::fromUtf8(choice.caption));
    option->setObjectName(QString::fromLatin1(choice.objectName));
    choices_->addButton(option, choice.id);
    optionLayout->addWidget(option);
  }
  connect(choices_, &QButtonGroup::idClicked, this, &SearchFrame::choiceMade);
  layout_->addWidget(options);
}

QString SearchFrame::searchText() const { return searchBox_->text(); }

void SearchFrame::clearSearchText() { searchBox_->clear(); }

void SearchFrame::focusSearchBox() { searchBox_->setFocus(); }

int SearchFrame::choice() const { return choices_->checkedId(); }

void SearchFrame::setChoice(int id) {
  if (QAbstractButton* option = choices_->button(id)) option->setChecked(true);
}

bool SearchFrame::oneStep() const { return oneStepBoxes_ && oneStepBox_->isChecked(); }

bool SearchFrame::keepText() const { return oneStepBoxes_ && keepTextBox_->isChecked(); }

void SearchFrame::setOneStep(bool oneStep, bool keepText) {
  const QSignalBlocker blockOneStep(oneStepBox_);
  const QSignalBlocker blockKeep(keepTextBox_);
  oneStepBox_->setChecked(oneStep);
  keepTextBox_->setChecked(keepText);
  keepTextBox_->setEnabled(oneStep);
}

void SearchFrame::setFilterEnabled(bool enabled) { filterButton_->setEnabled(enabled); }

void SearchFrame::addBelow(QWidget* widget) { layout_->addWidget(widget, 0, Qt::AlignHCenter); }

bool SearchFrame::eventFilter(QObject* watched, QEvent* event) {
  // Gaining the focus selects the whole text, however it came.
  if (watched == searchBox_ && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, searchBox_, &QLineEdit::selectAll);
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace baltu::store::ui
