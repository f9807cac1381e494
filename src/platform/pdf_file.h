// A page document as a PDF file, drawn by the one page renderer: what the
// preview's "&Guardar" and baltu-cli write. Qt Gui only.
#pragma once

#include <QPageSize>
#include <QString>

#include <filesystem>

#include "platform/page_renderer.h"
#include "reports/page_document.h"
#include "store/atomic_file.h"

namespace baltu::platform {

// The title the document was started with, as the preview and the printer show it.
QString documentTitleOf(const reports::PageDocument& document);
// The paper of the document's pages.
QPageSize paperSizeOf(const PageRenderer& renderer);

// Writes the document as a PDF file, whole or not at all; why not on failure.
store::WriteResult writePdf(const reports::PageDocument& document, const std::filesystem::path& file);

}  // namespace baltu::platform
