// The process's view of the current user's hive: the file as last read,
// read again only when it changed, with the changes not yet written laid
// over it. Every write is one atomic rewrite of the whole file.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "hive_file.h"
#include "reg_hive.h"
#include "win32/types.h"

namespace orva::reg {

struct Change {
    enum Kind { CreateKey, SetValue, DeleteValue } kind;
    std::u16string path;  // the key, below the root
    Value value;          // for DeleteValue only its name
};

// Holds the store's lock for as long as it lives; one per registry call.
class StoreAccess {
public:
    StoreAccess();
    ~StoreAccess();
    StoreAccess(const StoreAccess&) = delete;
    StoreAccess& operator=(const StoreAccess&) = delete;

    // The hive as this process sees it, or an error (the reason recorded).
    LONG view(const Hive*& hive);
    // Kept until the next flush; visible to every later call at once.
    LONG change(Change change);
    // Creates the key in the file now, when it is missing.
    LONG create_key(const std::u16string& path, bool& created);
    // Writes every pending change in one rewrite of the file.
    LONG flush();

private:
    std::unique_lock<std::mutex> lock_;
    HiveFile file_;
};

}  // namespace orva::reg
