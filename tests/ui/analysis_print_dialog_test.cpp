/*
 * Drives the analysis print dialog through a modal hook. Each test registers a callback that
 * inspects the open dialog's named widgets and clicks through it, then runs the dialog and checks
 * the optional request it returns. The first test sets counts and a preselection and expects to
 * see them in the radio buttons and count labels before it picks all and printer. The second test
 * leaves the defaults, checks that the listing button is absent, and cancels.
 */
#include "gui/browser/analysis_print_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ui_test_support.h"

namespace baltu::browser::ui {
namespace {

// Finds a named child of the given type and adds a failure naming it when it is absent; in that
// case the null result is still returned.
template <typename T>
T* child(QWidget* dialog, const char* name) {
  T* found = dialog->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

TEST(AnalysisPrintDialog, OffersTheChoicesWithTheirCountsAndReturnsTheRequest) {
  PrintChoices choices;
  choices.selected = 0;
  choices.marked = 3;
  choices.all = 120;
  choices.markedEnabled = true;
  choices.preselected = PrintSelection::Marked;
  // Registered before the dialog is run, so that it acts on the dialog as soon as the dialog
  // shows; its final click is what ends the run.
  test::whenModalOpens([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Baltu - Imprimir Análisis de Precios"));
    // With zero selected items the selected choice is disabled, and the preselected Marked choice
    // starts checked.
    EXPECT_FALSE(child<QRadioButton>(dialog, "selected")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "marked")->isChecked());
    EXPECT_EQ(child<QLabel>(dialog, "markedCount")->text(), QStringLiteral("(3)"));
    EXPECT_EQ(child<QLabel>(dialog, "allCount")->text(), QStringLiteral("(120)"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "screen")->isChecked());
    EXPECT_TRUE(child<QPushButton>(dialog, "printListing")->isEnabled());
    EXPECT_EQ(child<QPushButton>(dialog, "helpButton")->text(), QStringLiteral("&Ayuda"));
    test::screenshot(*dialog, QStringLiteral("analysis_print_dialog"));
    child<QRadioButton>(dialog, "all")->click();
    child<QRadioButton>(dialog, "printer")->click();
    QTest::mouseClick(child<QPushButton>(dialog, "printAnalyses"), Qt::LeftButton);
  });
  // The print callback accepts every request, and the returned request reflects the last clicks
  // (all, printer) rather than the preselection.
  const auto request = runAnalysisPrintDialog(
      choices, [](const AnalysisPrintRequest&) { return true; }, nullptr);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->selection, PrintSelection::All);
  EXPECT_EQ(request->destination, reports::Destination::Printer);
}

TEST(AnalysisPrintDialog, CancelReturnsNothingAndThePartidasAsInsumosDialogHasNoListing) {
  PrintChoices choices;
  // Only the all count is set, with the other counts and the preselection left at their defaults,
  // and the test expects all to start checked.
  choices.all = 4;
  test::whenModalOpens([](QWidget* dialog) {
    EXPECT_TRUE(child<QRadioButton>(dialog, "all")->isChecked());
    // findChild is called directly because child would record a failure for an absence that is
    // expected here.
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("printListing")), nullptr);
    // In this form the help button's accelerator falls on a different letter than in the form with
    // a listing.
    EXPECT_EQ(child<QPushButton>(dialog, "helpButton")->text(), QStringLiteral("Ayu&da"));
    QTest::mouseClick(child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
  });
  // The print callback is left empty since the dialog is cancelled, and cancelling yields no
  // request.
  EXPECT_FALSE(runAnalysisPrintDialog(choices, {}, nullptr).has_value());
}

}  // namespace
}  // namespace baltu::browser::ui
