// "Exportar Guía como base de precios BC3": a whole guide written as a BC3
// (FIEBDC-3) price base, under a progress window with Cancel.
#pragma once

#include "startup/startup.h"
#include "store/guide_id.h"

class QWidget;

namespace baltu::platform {
class QtUserInterface;
}

namespace baltu::app {

// Asks where (the save dialog in the user's documents, "GUIA1.bc3" offered),
// then writes the guide. A cancelled export writes nothing.
void runGuideBc3Export(startup::Program& program, store::Guide guide, platform::QtUserInterface& ui, QWidget* parent);

}  // namespace baltu::app
