// The fault list of ORVA_DDRAW_FAIL, "name:count,name:count", read strictly:
// a count is a whole number from 1 to INT_MAX in plain decimal, and an entry
// that is not exactly that, or names no fault, turns nothing on and is
// reported instead. Plain data, so that it is tested without the library.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva_ddraw {

struct FaultRequest {
    int kind;   // index into the names given to parse_fault_list
    int count;  // the count-th call of the kind fails
};

struct FaultList {
    std::vector<FaultRequest> faults;  // in the order given
    std::vector<std::string> errors;   // one line per refused entry
};

// names[kind] is the spelling of each kind; null entries name none. Empty
// entries (",,", a trailing comma) are skipped.
FaultList parse_fault_list(std::string_view text, std::span<const char* const> names);

}  // namespace orva_ddraw
