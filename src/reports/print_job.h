// The print-job frame every printed report shares: starting a document with
// its title, paper and flag word, the preview window's captions, the page
// geometry in inches, the stop flag every drawing step tests, the page loop with
// its progress texts, Cancel and abort check, and the end of the document.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/page_document.h"
#include "reports/text_measure.h"
#include "store/user_interface.h"

namespace baltu::reports {

enum class Destination { Screen = 1, Printer = 2 };
enum class Paper { Carta = 1, ExtraOficio = 2 };

// Paper code of the document start: 1 Carta (8.5 x 11 in), 5 Extra Oficio (8.5 x 14 in).
int paperCode(Paper paper);
float pageLength(Paper paper);

// Flag words of the document start.
inline constexpr std::uint32_t kAnalysisScreenFlags = 0x1A09;  // unit-price analysis, partida listing
inline constexpr std::uint32_t kAnalysisPrinterFlags = 0x0A00;
inline constexpr std::uint32_t kWhereUsedScreenFlags = 0x1209;
inline constexpr std::uint32_t kWhereUsedPrinterFlags = 0x0200;
inline constexpr std::uint32_t kInsumoListingFlags = 0x0A00;  // either destination
inline constexpr std::uint32_t kInsumoListingWithCodeFlags = 0x0A08;

struct ImageRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ImageRect&) const = default;
};

inline constexpr ImageRect kLogoRect{0.8f, 0.35f, 1.2f, 1.1f};
// The watermark sits lower on Extra Oficio paper.
ImageRect watermarkRect(Paper paper);

// Page geometry in inches (font sizes in points). Page length follows the paper
// and the body face the report; a reset leaves both as they are.
struct PageGeometry {
  float lineHeight = 0.125f;
  float pageWidth = 8.5f;
  float pageLength = 11;
  float topMargin = 1;
  float bottomMargin = 1;
  float leftMargin = 1;
  float rightLimit = 7.5f;
  float centre = 4.25f;
  float y = 1.8f;  // the current row: top margin + 0.8 at the start of a page
  int smallFont = 8;
  int largeFont = 12;
  double bodySpacing = 0;
  double titleSpacing = -0.5;
  std::string bodyFace = "Arial";

  // The standard values of unit-price analyses, partida listings and where-used reports.
  void reset();
};

// "Imposible iniciar motor de impresión! - Error:" and the handle written as
// the start message writes it (" 0", "-3").
std::string startFailureText(int handle);

// The preview window's captions, set after every start, in this order.
struct PreviewWord {
  int number;
  const char* utf8;
};
const std::vector<PreviewWord>& previewWords();

// The page line of the progress window: "Creando Página 3 de 10".
std::string pageProgressText(int page, int pageCount);
// The percentage beside it, page / pages rounded as "#%" rounds (half up).
int pageProgressPercent(int page, int pageCount);
// What the progress window shows before the first page reports.
std::string firstProgressText();  // "Construyendo Página "

// One report at a time. Every drawing step does nothing once the stop flag is
// set, so a stopped document only takes its end (code 6).
class PrintJob {
 public:
  PrintJob(const TextMeasure& measure, store::UserInterface& ui) : ui_(&ui), document_(measure) {}

  // Clears the stop flag, starts the document with the title cut to 49
  // characters, sets the paper's page length and watermark, the preview words
  // and the standard geometry. On failure shows the start message, sets the stop
  // flag and returns false.
  // A report that sets the captions later (after its first image) passes
  // `wordsAtStart` false and calls writePreviewWords itself.
  bool startDocument(std::string_view title, std::string_view bodyFace, Paper paper, Destination destination,
                     std::uint32_t flags, bool wordsAtStart = true);
  void writePreviewWords();
  void resetGeometry() { geometry.reset(); }

  // The document's drawing operations, tested against the stop flag.
  void newPage();
  void font(int style, float size, std::uint32_t colour, std::string_view face);
  void spacing(double spacing);
  void text(float x, float y, Align align, std::string_view text);
  // 0 when the whole text fitted, otherwise where the rest begins (from 1).
  int wrapText(float left, float top, float right, float bottom, float lineHeight, std::string_view text);
  void line(float x1, float y1, float x2, float y2, float weight);
  void rect(float left, float top, float right, float bottom, float weight, std::uint32_t fill);
  // Graphic number of the added image, 0 when nothing was added.
  int addGraphic(const std::filesystem::path& path);
  void drawGraphic(int number, const ImageRect& where);
  void setProgress(int percent);

  // Sets the stop flag (any error, an abort, Cancel, a failed image check).
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

  // Draws `pageCount` pages with `drawPage(page)` (from 1) and ends the
  // document. Before each page the stop flag is tested; to the printer, each
  // page reports its page line and percentage, lets window events run and
  // every 5th page lets them run once more for the progress window's repaint;
  // every 10th page sets the document's progress; between pages the geometry is
  // reset and a new page started; after each page a stop the user asked for
  // sets the stop flag. Returns the end code.
  int runPages(int pageCount, const std::function<void(int page)>& drawPage);

  // Ends the document: 4 to the screen, 5 to the printer, 6 after a stop.
  int endDocument();

  int handle() const { return handle_; }
  Destination destination() const { return destination_; }
  Paper paper() const { return paper_; }
  const std::string& title() const { return title_; }
  const PageDocument& document() const { return document_; }
  store::UserInterface& ui() { return *ui_; }

  PageGeometry geometry;
  int pageNumber = 1;  // listing reports number their pages
  ImageRect logoRect = kLogoRect;
  ImageRect watermarkRect = reports::watermarkRect(Paper::Carta);
  int logoGraphic = 0;
  int watermarkGraphic = 0;

 private:
  store::UserInterface* ui_;
  PageDocument document_;
  int handle_ = 0;
  bool stopped_ = false;
  Destination destination_ = Destination::Screen;
  Paper paper_ = Paper::Carta;
  std::string title_;
};

// The top of a first page: the logo, then "Orvanel" and "Tasival" centred in
// dark red Times New Roman (spacing 0.5 left in force).
void drawMasthead(PrintJob& job);

}  // namespace baltu::reports
