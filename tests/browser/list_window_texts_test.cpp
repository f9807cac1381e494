/*
 * Tests the list window's title, the administration panel lines and the list settings kept in the
 * program settings. Titles are built from a guide, the settings and a seven-entry availability
 * array; the expected text is written with ordinary spaces and run through nbsp. The panel test
 * runs once per PanelCase and checks the FCAS and bono lines against that case's modes and source.
 * The settings test writes search options and shading, serializes and reparses the settings, then
 * reads them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/list_settings.h"
#include "browser/list_title.h"
#include "pricing/admin_panel.h"
#include "settings/program_settings.h"
#include "store/text.h"

namespace baltu::browser {
namespace {

using pricing::AdminConcept;
using pricing::FcasSource;
using pricing::ValueMode;
using store::Guide;

// Turns every ASCII space into byte 0xA0, working on its own copy of the text.
std::string nbsp(std::string text) {
  for (char& c : text)
    if (c == ' ') c = '\xA0';
  return text;
}

TEST(ListTitle, GuideNamesAndGuideZeroWithNonBreakingSpaces) {
  settings::ProgramSettings settings;
  // With one entry false here and Guia2 deselected below, the GUIA 0 title names only guides 1, 3,
  // 5, 6 and 7.
  std::array<bool, 7> available{true, true, true, false, true, true, true};
  EXPECT_EQ(listWindowTitle(Guide::Guia2, settings, available),
            nbsp(store::cp("Guía 2 - Reparaciones, Reformas y Mantenimiento de Edificaciones Existentes")));
  EXPECT_EQ(listWindowTitle(Guide::Guia6, settings, available), nbsp(store::cp("Guía 6 - Eléctrica (Redes aéreas)")));

  // GUIA 0 names the selected guides whose files are there.
  settings.setGuideZeroSelected(Guide::Guia2, false);
  EXPECT_EQ(listWindowTitle(Guide::Guia0, settings, available),
            nbsp(store::cp("Guías Disponibles - Guía 1 - Guía 3 - Guía 5 - Guía 6 - Guía 7")));
  // No plain space may survive anywhere in the title.
  EXPECT_EQ(listWindowTitle(Guide::Guia0, settings, available).find(' '), std::string::npos);
}

// One panel scenario: its inputs, then the expected FCAS text, whether its marker is enabled, and
// the bono line's text and marker.
struct PanelCase {
  const char* name;
  FcasSource source;
  ValueMode fcasMode;
  ValueMode allowanceMode;
  const char* fcas;
  bool fcasMarkerEnabled;
  const char* bono;
  const char* bonoMarker;
};

class AdminPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(AdminPanel, FcasAndBonoReadAsTheModesSay) {
  const PanelCase& c = GetParam();
  pricing::AdminValues values;
  // The first number is the preset and the second the user value, so User mode shows "12,50" with
  // "(U)".
  values[AdminConcept::Administracion] = {10, 12.5, ValueMode::User};
  values[AdminConcept::Utilidad] = {10, 0, ValueMode::Predetermined};
  values[AdminConcept::Iva] = {16, 0, ValueMode::Predetermined};
  // Under EachPartida the FCAS line reads "por partida" in every mode; only Table shows 1234.5 as
  // "1.234,50".
  values[AdminConcept::Fcas] = {300, 1234.5, c.fcasMode};
  values[AdminConcept::Cestaticket] = {15, 20, c.allowanceMode};
  // The expected line-4 texts match Cestaticket's numbers (15 or 20), not Bono's 5 or 6.
  values[AdminConcept::Bono] = {5, 6, c.allowanceMode};
  values.fcasSource = c.source;

  const auto lines = pricing::adminPanelLines(values);
  EXPECT_EQ(lines[0].value, "12,50");
  EXPECT_EQ(lines[0].marker, "(U)");
  EXPECT_EQ(lines[1].value, "10,00");
  EXPECT_EQ(lines[1].marker, "(P)");
  EXPECT_EQ(lines[2].value, "16,00");
  EXPECT_EQ(lines[3].value, c.fcas);
  EXPECT_EQ(lines[3].markerEnabled, c.fcasMarkerEnabled);
  EXPECT_EQ(lines[4].value, c.bono);
  EXPECT_EQ(lines[4].marker, c.bonoMarker);
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdminPanel,
    ::testing::Values(PanelCase{"PerPartidaAllPreset", FcasSource::EachPartida, ValueMode::Predetermined,
                                ValueMode::Predetermined, "por partida", false, "en FCAS1", "(P)"},
                      PanelCase{"PerPartidaUserBono", FcasSource::EachPartida, ValueMode::Predetermined,
                                ValueMode::User, "por partida", false, "20,00", "(U)"},
                      PanelCase{"PerPartidaUserFcas", FcasSource::EachPartida, ValueMode::User,
                                ValueMode::Predetermined, "por partida", false, "15,00", "(P)"},
                      PanelCase{"Table", FcasSource::Table, ValueMode::User, ValueMode::Predetermined, "1.234,50", true,
                                "15,00", "(P)"}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST(ListSettings, OptionsRoundTripAndAnUnknownKindReadsAsDescription) {
  settings::ProgramSettings settings;
  EXPECT_EQ(storedSearchOptions(settings).kind, SearchKind::Description);
  EXPECT_FALSE(storedSearchOptions(settings).oneStep);
  EXPECT_FALSE(shadingHidden(settings));

  storeSearchOptions(settings, SearchOptions{SearchKind::Covenin, true, true});
  setShadingHidden(settings, true);
  // Going through the file bytes checks that the values survive serialization, not just the
  // in-memory fields.
  const settings::ProgramSettings reread = settings::parseProgramFile(settings::programFileBytes(settings));
  const SearchOptions options = storedSearchOptions(reread);
  EXPECT_EQ(options.kind, SearchKind::Covenin);
  EXPECT_TRUE(options.oneStep);
  EXPECT_TRUE(options.keepText);
  EXPECT_TRUE(shadingHidden(reread));

  // A stored kind of 7 is not recognised, so it reads back as Description.
  settings.setIntField(settings::block1::kPartidaSearchKind, 7);
  EXPECT_EQ(storedSearchOptions(settings).kind, SearchKind::Description);
}

}  // namespace
}  // namespace baltu::browser
