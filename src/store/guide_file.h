// Loading one guide file (GUIA1..GUIA7, 9000ED, 9000RM): partidas and their
// material, equipment and labour component lists.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "store/data_file.h"
#include "store/failure.h"
#include "store/guide_id.h"
#include "store/tables.h"
#include "store/user_interface.h"

namespace baltu::store {

// The two FCAS texts of a partida (F8, F9), already in their stored form.
struct PartidaFcas {
  std::string fcas1;
  std::string fcas2;
};

// What the FCAS resolver sees of the partida being read (its row is laid out
// once its FCAS texts are known).
struct PartidaBeingRead {
  std::string_view code;         // F1
  std::string_view covenin;      // F3
  std::string_view description;  // F2
  std::string_view sector;       // raw field 8, trimmed
  std::string_view rawField9;    // raw field 9 as read (usually empty)
};

// Gives F8 and F9 of a partida, or nothing when the user stops the loading.
using FcasResolver = std::function<std::optional<PartidaFcas>(const PartidaBeingRead&)>;

// Reads the file into sorted tables. Failure.cancelled is set when the resolver stopped.
// The component lists read their sections from the file again when first used.
Expected<GuideTables> loadGuideFile(const std::filesystem::path& path, Guide guide, const LoadOptions& options,
                                    const FcasResolver& resolveFcas, UserInterface& ui);
// The same, reading the file into `buffer` (one buffer for several files).
Expected<GuideTables> loadGuideFile(const std::filesystem::path& path, Guide guide, const LoadOptions& options,
                                    const FcasResolver& resolveFcas, UserInterface& ui, FileBytes& buffer);

// The same over the file's bytes (held by the component lists); `fileName` names it in messages.
Expected<GuideTables> loadGuideBytes(std::string_view bytes, const std::string& fileName, Guide guide,
                                     const LoadOptions& options, const FcasResolver& resolveFcas, UserInterface& ui);

// The stored form of a partida's unit: "UNIDA" and "UND" read "Unid.".
std::string_view partidaUnit(std::string_view raw);

}  // namespace baltu::store
