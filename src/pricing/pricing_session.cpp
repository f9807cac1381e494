/*
 * Holds the state the passes need and hands it out as contexts. The session refers to the insumo
 * tables and guide slots but does not own them. It derives the working values from the
 * administrative values and settings, and it builds the indexes over those tables. context() and
 * guide() return views of all of these. refreshValues must run after admin_ or settings_ change,
 * and indexGuide or indexInsumos must run after tables are replaced, or the contexts carry old
 * values or indexes.
 */
#include "pricing/pricing_session.h"

#include <utility>

#include "store/money.h"
#include "store/text.h"

namespace baltu::pricing {
namespace {

// The Guide value is used directly as the position in the 11-element arrays.
std::size_t slot(store::Guide guide) { return static_cast<std::size_t>(guide); }

}  // namespace

PricingSession::PricingSession(Edition edition, store::InsumoTables& insumos, GuideSlots& guides,
                               settings::ProgramSettings& settings, std::filesystem::path settingsFolder)
    : edition_(std::move(edition)),
      insumos_(insumos),
      guides_(guides),
      settingsFolder_(std::move(settingsFolder)),
      settings_(settings) {
  // The allowances' predetermined values come from the edition's cents before the first refresh
  // derives the working values.
  admin_[AdminConcept::Cestaticket].predetermined = store::centsToDouble(edition_.cestaticket);
  admin_[AdminConcept::Bono].predetermined = store::centsToDouble(edition_.bono);
  indexInsumos();
  refreshValues();
}

SettingsReadResult PricingSession::readSettings() {
  const SettingsReadResult result = pricing::readSettings(settingsFolder_, edition_, admin_, settings_);
  refreshValues();
  return result;
}

SettingsSaveResult PricingSession::saveSettings() const {
  return pricing::saveSettings(settingsFolder_, edition_, admin_, settings_);
}

RecalculationResult PricingSession::saveAndRecalculate(store::UserInterface& ui,
                                                       std::optional<store::Guide> openGuide) {
  const SettingsSaveResult saved = saveSettings();
  // A failed save is only reported; the recalculation below still runs.
  if (!saved.ok) ui.showMessage(store::Message{"Baltu", saved.message, store::MessageIcon::Error});
  refreshValues();
  // Other guides' F7 are reset before pricing, so only the 9000 guides and the open guide get new
  // F7 texts now.
  forgetRecalculatedPrices();
  // An open guide with no context is treated as no open guide.
  const GuideContext* open = openGuide && hasGuide(*openGuide) ? &guide(*openGuide) : nullptr;
  const store::MoneyOverflowWatch watch;
  RecalculationResult result = recalculateAll(context(ui), open);
  if (watch.overflowed())
    ui.showMessage(store::Message{"Baltu", store::moneyOverflowMessage(store::cp("la edición ") + edition_.name),
                                  store::MessageIcon::Exclamation});
  return result;
}

void PricingSession::refreshValues() {
  // user_ takes the modes as set, while predetermined_ comes from a copy with every mode forced,
  // so admin_ itself is left unchanged.
  user_ = admin_.working();
  AdminValues forced = admin_;
  forced.forcePredetermined();
  predetermined_ = forced.working();
  rules_ = codeRules(settings_);
}

void PricingSession::forgetRecalculatedPrices() {
  // The two 9000 guides are priced whole by every recalculation; the others
  // (the merged 9000 guide and GUIA 0 are copies) only where rows are shown.
  for (std::size_t k = 0; k < guides_.size(); ++k) {
    // Empty slots and the 9000 guides are skipped; the slot number k is taken as the Guide value.
    if (!guides_[k] || store::is9000Guide(static_cast<store::Guide>(k))) continue;
    for (store::Record& partida : guides_[k]->partidas) partida.setField(store::field::kRecalculatedPrice, "0,00");
  }
}

void PricingSession::indexGuide(store::Guide guide) {
  const std::size_t k = slot(guide);
  // Both are reset first, so a slot whose tables are gone ends with neither; the context is made
  // after the index it refers to.
  contexts_[k].reset();
  indexes_[k].reset();
  if (!guides_[k]) return;
  indexes_[k] = std::make_unique<GuideIndex>(*guides_[k]);
  contexts_[k] = std::make_unique<GuideContext>(GuideContext{guide, *guides_[k], *indexes_[k]});
}

void PricingSession::indexInsumos() { insumoIndex_ = InsumoIndex(insumos_); }

PricingContext PricingSession::context(store::UserInterface& ui) const {
  PricingContext context{insumos_, insumoIndex_, user_, predetermined_, rules_, ui};
  // These are null when a 9000 guide is not loaded, and recalculateAll then skips it.
  context.ed9000 = contexts_[slot(store::Guide::Ed9000)].get();
  context.rm9000 = contexts_[slot(store::Guide::Rm9000)].get();
  return context;
}

// Dereferences without a check, so hasGuide must be true first.
const GuideContext& PricingSession::guide(store::Guide guide) const { return *contexts_[slot(guide)]; }

bool PricingSession::hasGuide(store::Guide guide) const { return contexts_[slot(guide)] != nullptr; }

}  // namespace baltu::pricing
