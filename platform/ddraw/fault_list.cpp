/*
 * Cuts the text at commas, looks up each entry's name and checks its count. A good entry becomes a
 * request and a bad one an error line, so one mistake does not stop the entries after it.
 */
#include "fault_list.h"

#include <charconv>
#include <climits>

namespace orva_ddraw {

namespace {

// The index is the result, so a null name is passed over but still counted: with {"a", null, "b"},
// "b" is kind 2. An unknown name gives -1.
int kind_named(std::string_view name, std::span<const char* const> names)
{
    for (std::size_t kind = 0; kind < names.size(); ++kind)
        if (names[kind] && name == names[kind]) return int(kind);
    return -1;
}

// from_chars alone would take "-1", and stop quietly before "5x".
bool parse_count(std::string_view text, int& count)
{
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    // A number too large for int comes back as an error and 0 fails the last test, while "007"
    // passes as 7.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count > 0;
}

}  // namespace

FaultList parse_fault_list(std::string_view text, std::span<const char* const> names)
{
    FaultList list;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (entry.empty()) continue;

        // Only the first colon divides: "a:2:3" leaves "2:3" as the count, which is refused.
        std::size_t colon = entry.find(':');
        std::string quoted = "\"" + std::string(entry) + "\"";
        if (colon == std::string_view::npos) {
            list.errors.push_back(quoted + ": expected name:count");
            continue;
        }
        int kind = kind_named(entry.substr(0, colon), names);
        int count = 0;
        if (kind < 0)
            list.errors.push_back(quoted + ": no fault is called \"" +
                                  std::string(entry.substr(0, colon)) + "\"");
        else if (!parse_count(entry.substr(colon + 1), count))
            list.errors.push_back(quoted + ": the count must be a whole number from 1 to " +
                                  std::to_string(INT_MAX));
        else
            list.faults.push_back({kind, count});
    }
    return list;
}

}  // namespace orva_ddraw
