// One partida's analysis in both editions, side by side; the lines that
// changed are marked "*" and shaded.
#pragma once

#include <QDialog>

#include <string>

#include "compare/analysis_pair.h"
#include "compare/edition_comparison.h"

class QTableWidget;

namespace baltu::compare::ui {

class AnalysisPairDialog : public QDialog {
  Q_OBJECT

 public:
  AnalysisPairDialog(const AnalysisPair& pair, const PartidaChange& change, const std::string& olderName,
                     const std::string& newerName, QWidget* parent = nullptr);
};

}  // namespace baltu::compare::ui
