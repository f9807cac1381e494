#include "gui/browser/partidas_as_insumos_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "app/main_window.h"
#include "gui/browser/detail_panel.h"
#include "gui/browser/partida_list_window.h"
#include "insumos/where_used.h"
#include "platform/text_conversion.h"
#include "store/text.h"
#include "ui_test_support.h"

namespace baltu::browser::ui {
namespace {

namespace f = store::field;

QString unbroken(const char* utf8) { return QString::fromUtf8(utf8).replace(QLatin1Char(' '), QChar(0xA0)); }

// A sample edition with guides 1 and 2 besides both 9000 guides.
mkedition::SampleEditionOptions twoGuides() {
  mkedition::SampleEditionOptions options;
  options.guides = {store::Guide::Guia1, store::Guide::Guia2};
  return options;
}

std::size_t rowCountOf(const startup::Program& program, store::Guide guide) {
  return program.guides[static_cast<std::size_t>(guide)]->partidas.size();
}

QStringList headers(QTableView& view) {
  QStringList out;
  for (int c = 0; c < view.model()->columnCount(); ++c) out << view.model()->headerData(c, Qt::Horizontal).toString();
  return out;
}

// Each menu command opens its list modally, without a minimise box, with the
// reduced tools; the list becomes the current partidas-as-insumos list.
TEST(PartidasAsInsumosWindow, MenuOpensEachListWithItsTitleColumnsAndTools) {
  test::StartedEdition started(twoGuides());
  ASSERT_NE(started.program, nullptr);
  platform::QtUserInterface ui;
  app::MainWindow main(*started.program, ui);
  const startup::Program& program = *started.program;
  struct Case {
    int command;
    store::Guide guide;
    const char* title;
    std::size_t rows;
  };
  const Case cases[] = {
      {1052, store::Guide::Ed9000, "Partidas como Insumos - Edificaciones, Urbanismo y Vialidad",
       rowCountOf(program, store::Guide::Ed9000)},
      {1053, store::Guide::Rm9000, "Partidas como Insumos - Reparaciones", rowCountOf(program, store::Guide::Rm9000)},
      {1054, store::Guide::Merged9000, "Partidas como Insumos - Edificaciones, Urbanismo, Vialidad y Reparaciones",
       rowCountOf(program, store::Guide::Ed9000) + rowCountOf(program, store::Guide::Rm9000)},
  };
  for (const Case& c : cases) {
    bool opened = false;
    test::whenModalOpens([&](QWidget* window) {
      opened = true;
      EXPECT_NE(qobject_cast<PartidasAsInsumosWindow*>(window), nullptr);
      EXPECT_EQ(window->windowTitle(), unbroken(c.title));
      EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
      auto* view = window->findChild<QTableView*>(QStringLiteral("partidaList"));
      EXPECT_EQ(static_cast<std::size_t>(view->model()->rowCount()), c.rows);
      if (c.command == 1054) {
        test::screenshot(*window, QStringLiteral("partidas_as_insumos_window"));
        EXPECT_EQ(headers(*view),
                  (QStringList{"", QString::fromUtf8("Código "), QString::fromUtf8("Descripción"), "COVENIN", "Unidad",
                               "Rendimiento", "Precio Unitario base", "P.U. Recalculado", "FCAS1 (+ Bono)",
                               QString::fromUtf8("FCAS2 (\u00AD Bono)"), "Unid./Cant./Rend."}));
        // The code column shows without /I, at its own width or wider, every code whole.
        EXPECT_FALSE(view->horizontalHeader()->isSectionHidden(1));
        EXPECT_GE(view->horizontalHeader()->sectionSize(1), 65);
        test::expectWholeColumns(*view, {1}, "partidas as insumos");
        test::expectNoColumnCutAtTheEdge(*view, "partidas as insumos");
        // Code and description searches only, no one-step boxes, no values, budgets or "&S".
        EXPECT_NE(window->findChild<QRadioButton*>(QStringLiteral("byCode")), nullptr);
        EXPECT_NE(window->findChild<QRadioButton*>(QStringLiteral("byDescription")), nullptr);
        EXPECT_EQ(window->findChild<QRadioButton*>(QStringLiteral("byCovenin")), nullptr);
        EXPECT_FALSE(window->findChild<QCheckBox*>(QStringLiteral("oneStep"))->isVisible());
        for (const char* absent : {"adminFrame", "budgetFrame", "asInsumosButton", "budgetL", "budgetM"})
          EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(absent)), nullptr) << absent;
        EXPECT_EQ(window->findChild<QGroupBox*>(QStringLiteral("markingFrame"))->title(),
                  QStringLiteral("Marcar Partidas"));
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("helpButton"))->text(), QStringLiteral("Ayu&da"));
        EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("coveninValue"))->isVisible());
      }
      QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    main.action(c.command)->trigger();
    EXPECT_TRUE(opened) << c.command;
  }
}

// "       &S" of a guide list opens the list of its sector beside it, modeless,
// and shows that same window when pressed again.
TEST(PartidasAsInsumosWindow, ListButtonOpensTheSectorsListOnceAndModeless) {
  test::StartedEdition started(twoGuides());
  ASSERT_NE(started.program, nullptr);
  platform::QtUserInterface ui;
  BrowsingState browsing;
  for (const auto& [guide, expected] :
       {std::pair{store::Guide::Guia1, store::Guide::Ed9000}, std::pair{store::Guide::Guia2, store::Guide::Rm9000}}) {
    PartidaListWindow list(app::listWindowSources(*started.program, guide), browsing, ui, guide);
    list.show();
    auto* button = list.findChild<QPushButton*>(QStringLiteral("asInsumosButton"));
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    PartidasAsInsumosWindow* opened = list.asInsumosWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->list().guide(), expected);
    EXPECT_EQ(browsing.currentAsInsumosList, expected);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(opened->isModal());
    EXPECT_TRUE(opened->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(list.asInsumosWindow(), opened);
    EXPECT_EQ(list.findChildren<PartidasAsInsumosWindow*>().size(), 1);
    opened->close();
  }
}

// An insumo of the detail lists lists its uses in this window's guide, and the
// partidas checked there are marked in this list.
TEST(PartidasAsInsumosWindow, WhereUsedFromTheDetailSearchesThisListAndMarksInIt) {
  test::StartedEdition started(twoGuides());
  ASSERT_NE(started.program, nullptr);
  platform::QtUserInterface ui;
  BrowsingState browsing;
  const store::Guide guide = store::Guide::Merged9000;
  PartidasAsInsumosWindow window(app::listWindowSources(*started.program, guide), browsing, ui, guide);
  window.show();
  auto* detail = window.findChild<DetailPanel*>(QStringLiteral("detailPanel"));
  auto* materials = window.findChild<QTableWidget*>(QStringLiteral("materialsList"));
  ASSERT_GT(materials->rowCount(), 0);
  const std::string code(store::trim(detail->lines().materials.front().field(1)));
  const std::vector<store::Record> expected = insumos::searchWhereUsed(
      *started.program->guides[static_cast<std::size_t>(guide)], pricing::InsumoKind::Material, code);
  ASSERT_FALSE(expected.empty());

  int rows = -1;
  test::whenModalOpens([&](QWidget* detailDialog) {
    test::whenModalOpens([&](QWidget* whereUsed) {
      auto* results = whereUsed->findChild<QTableWidget*>(QStringLiteral("resultList"));
      rows = results->rowCount();
      results->item(0, 0)->setCheckState(Qt::Checked);
      test::whenModalOpens([&](QWidget* question) {
        qobject_cast<QMessageBox*>(question)->buttons().front()->click();  // "&Sí"
      });
      QTest::mouseClick(whereUsed->findChild<QPushButton*>(QStringLiteral("markButton")), Qt::LeftButton);
      QTest::mouseClick(whereUsed->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    QTest::mouseClick(detailDialog->findChild<QPushButton*>(QStringLiteral("listUses")), Qt::LeftButton);
    QTest::mouseClick(detailDialog->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
  });
  const QRect cell = materials->visualItemRect(materials->item(0, 0));
  QTest::mouseClick(materials->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(materials->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(rows, static_cast<int>(expected.size()));
  EXPECT_EQ(window.list().markedCount(), 1u);
}

}  // namespace
}  // namespace baltu::browser::ui
