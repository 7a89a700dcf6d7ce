// ORVA_DDRAW_FAIL's list: what each entry turns on, and what is refused.
#include "fault_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orva_ddraw::FaultRequest;
using orva_ddraw::parse_fault_list;

// Feeds list texts to parse_fault_list and compares the accepted faults, then the error messages,
// with what each table row expects. The kind in a FaultRequest is the index of its name in this
// array, so "lock" gives kind 2. Slot 0 holds null, which leaves kind 0 without a name.
const char* const kNames[] = {nullptr, "createsurface", "lock", "blt"};

struct Case {
    const char* text;
    std::vector<FaultRequest> faults;
    // Each string is a fragment searched for in the message at the same index, so the order of
    // refusals counts but the full wording does not.
    std::vector<std::string> errorsMention;  // one per refused entry
};

const Case kCases[] = {
    {"", {}, {}},
    {"lock:1", {{2, 1}}, {}},
    {"createsurface:2,lock:1", {{1, 2}, {2, 1}}, {}},
    {"lock:2147483647", {{2, 2147483647}}, {}},
    {"lock:007", {{2, 7}}, {}},
    {",lock:3,,", {{2, 3}}, {}},
    // 2^32 + 1 would be 1 after a wrap to 32 bits: the first Lock would fail.
    {"lock:4294967297", {}, {"\"lock:4294967297\""}},
    {"lock:2147483648", {}, {"2147483647"}},
    {"lock:99999999999999999999", {}, {"lock:9999"}},
    {"lock:-1", {}, {"\"lock:-1\""}},
    {"lock:0", {}, {"\"lock:0\""}},
    {"lock:", {}, {"\"lock:\""}},
    {"lock:+1", {}, {"\"lock:+1\""}},
    {"lock: 1", {}, {"\"lock: 1\""}},
    {"lock:1x", {}, {"\"lock:1x\""}},
    {"lock:1.5", {}, {"\"lock:1.5\""}},
    {"lock", {}, {"name:count"}},
    {"bogus:1", {}, {"no fault is called \"bogus\""}},
    {"Lock:1", {}, {"\"Lock\""}},
    {":1", {}, {"\"\""}},
    // A refused entry costs only itself.
    {"createsurface:2,bogus:1,lock:", {{1, 2}}, {"bogus", "\"lock:\""}},
    {"blt:x,lock:4", {{2, 4}}, {"\"blt:x\""}},
};

TEST(FaultList, EachEntryIsTakenWholeOrRefusedWithAMessage)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        orva_ddraw::FaultList list = parse_fault_list(c.text, kNames);
        // Stops the test on a size mismatch, because the loop below indexes list.faults by the
        // expected size and would read past a shorter list.
        ASSERT_EQ(list.faults.size(), c.faults.size());
        for (std::size_t i = 0; i < c.faults.size(); ++i) {
            EXPECT_EQ(list.faults[i].kind, c.faults[i].kind);
            EXPECT_EQ(list.faults[i].count, c.faults[i].count);
        }
        ASSERT_EQ(list.errors.size(), c.errorsMention.size());
        for (std::size_t i = 0; i < c.errorsMention.size(); ++i)
            EXPECT_NE(list.errors[i].find(c.errorsMention[i]), std::string::npos) << list.errors[i];
    }
}

}  // namespace
