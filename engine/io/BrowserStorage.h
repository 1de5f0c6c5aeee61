#pragma once

#include <memory>

#include "engine/io/WritableStorage.h"

namespace engine {

// The browser's storage for the writable folder (IndexedDB): a load copies every kept file
// into the folder in memory, a store replaces them all in one transaction, so a full quota
// or any error leaves the previous ones. Opening the database fails where the browser
// refuses storage (private windows, storage blocked), which the load reports as REFUSED.
// Only the web build has it.
std::unique_ptr<StorageBackend> createBrowserStorage();

}  // namespace engine
