// The analysis page of a budget line: the line number and quantity in the data
// block, no tax, the price without I.V.A. as the unit price, the man-hour
// totals for the line's quantity and the quantity × price box below the legal
// note.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "reports/analysis_page.h"
#include "reports/report_images.h"
#include "startup/startup.h"
#include "store/text.h"
#include "support/fixed_measure.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/tiny_edition.h"

namespace baltu::reports {
namespace {

struct DrawnText {
  double x = 0, y = 0;
  std::string text;
};

std::vector<DrawnText> textsOf(const std::string& dump) {
  std::vector<DrawnText> texts;
  std::istringstream rows(dump);
  for (std::string row; std::getline(rows, row);) {
    if (row.rfind("text ", 0) != 0) continue;
    std::istringstream fields(row.substr(5));
    DrawnText t;
    int align = 0;
    fields >> t.x >> t.y >> align;
    std::getline(fields >> std::ws, t.text);
    texts.push_back(t);
  }
  return texts;
}

// The text drawn right after the one starting with `label` on the same row.
std::string valueAfter(const std::vector<DrawnText>& texts, const std::string& label) {
  for (std::size_t i = 0; i + 1 < texts.size(); ++i)
    if (texts[i].text.rfind(label, 0) == 0 && texts[i + 1].y == texts[i].y) return texts[i + 1].text;
  return "<" + label + " not drawn>";
}

bool drawn(const std::vector<DrawnText>& texts, const std::string& text) {
  return std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == text; });
}

class BudgetLinePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeTinyEdition(edition.path());
    writeReportImages(images.path());
    startup::StartupOptions options;
    options.startFolder = edition.path();
    program = startup::runStartup(options, ui);
    ASSERT_NE(program, nullptr);
  }

  // The dump of the analysis of GUIA1's first partida, for a budget line or not.
  std::string page(const BudgetLineOnPage* line) {
    const pricing::PricingSession& session = *program->pricing;
    const pricing::GuideContext& guide = session.guide(store::Guide::Guia1);
    const pricing::PricingContext context = session.context(ui);
    const AnalysisReport report{context, guide, program->editionName, 0, 0, false, images.path()};
    test::FixedMeasure measure;
    PrintJob job(measure, ui);
    job.startDocument(analysisTitle(), "Arial", Paper::Carta, Destination::Screen, kAnalysisScreenFlags);
    addReportImages(job, images.path(), {ReportImage::Logo, ReportImage::AnalysisWatermark});
    job.runPages(1, [&](int) { drawAnalysisPage(job, report, guide.tables.partidas.front(), line); });
    job.endDocument();
    return store::toUtf8(dumpPageDocument(job.document()));
  }

  test::TempFolder edition, images;
  test::ScriptedUi ui;
  std::unique_ptr<startup::Program> program;
};

TEST_F(BudgetLinePageTest, ShowsTheLineAndEndsAtThePriceWithoutTax) {
  const std::vector<DrawnText> plain = textsOf(page(nullptr));
  const BudgetLineOnPage line{7, 2.5};
  const std::vector<DrawnText> budget = textsOf(page(&line));

  const std::string withoutTax = valueAfter(plain, "Precio Unitario sin I.V.A. Bs.:");
  ASSERT_EQ(valueAfter(budget, "Precio Unitario sin I.V.A. Bs.:"), withoutTax);
  const auto taxed = [](const DrawnText& t) { return t.text.rfind("Impuesto al valor agregado", 0) == 0; };
  EXPECT_TRUE(std::any_of(plain.begin(), plain.end(), taxed));
  EXPECT_FALSE(std::any_of(budget.begin(), budget.end(), taxed));
  EXPECT_TRUE(drawn(budget, "PRECIO UNITARIO: Bs. " + withoutTax));
  for (const char* heading : {"Partida #", "Cantidad de", "Partida", "7", "2,50", withoutTax.c_str()})
    EXPECT_TRUE(drawn(budget, heading)) << heading;
  EXPECT_FALSE(drawn(budget, "Bs. " + withoutTax));

  // Man-hours for the whole line: the plain page's figures are for one unit.
  const auto after = [](const std::vector<DrawnText>& texts, const std::string& label) {
    for (const DrawnText& t : texts)
      if (t.text.rfind(label, 0) == 0) return t.text.substr(label.size());
    return std::string("?");
  };
  const auto number = [](std::string text) {
    std::erase(text, '.');
    std::replace(text.begin(), text.end(), ',', '.');
    return std::stod(text);
  };
  const double hours = number(after(plain, "Total horas-hombre partida: "));
  EXPECT_NEAR(number(after(budget, "Total horas-hombre partida: ")), 2.5 * hours, 0.00005);
  const double days = number(after(plain, "Duración de partida (días de 8h.): "));
  EXPECT_NEAR(number(after(budget, "Duración de partida (días de 8h.): ")), 2.5 * days, 0.00005);

  // The box below the legal note (its first line at 9.56): heading, then
  // quantity, price and their product on the next row.
  const auto box = std::find_if(budget.begin(), budget.end(), [](const DrawnText& t) {
    return t.text == "CANTIDAD      x      P.U. (Bs.)   =     TOTAL PARTIDA (Bs.)";
  });
  ASSERT_NE(box, budget.end());
  EXPECT_NEAR(box->y, 10.25, 1e-4);
  ASSERT_GE(budget.end() - box, 4);
  EXPECT_EQ(box[1].text, "2,50");
  EXPECT_EQ(box[2].text, withoutTax);
  const double total = std::round(2.5 * number(withoutTax) * 100) / 100;
  EXPECT_NEAR(number(box[3].text), total, 0.005);
}

}  // namespace
}  // namespace baltu::reports
