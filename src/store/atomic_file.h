// The one way the core writes a file: whole, to a temporary file in the same
// folder, then renamed over the old one. A failed write leaves the old file intact.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace baltu::store {

struct WriteResult {
  bool ok = true;
  int errorNumber = 0;  // errno of the failing step
};

// Synced: the bytes reach the disk before the file takes the name, so a crash
// leaves the old file or the new one. Unsynced skips that wait (tens of
// milliseconds a file on some disks) for files the program checks when it reads
// them and makes again when they are damaged, such as the base-price caches.
enum class Durability { Synced, Unsynced };

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                Durability durability = Durability::Synced);

}  // namespace baltu::store
