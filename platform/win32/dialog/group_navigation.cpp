/*
 * Searches a group by index alone, without touching widgets.
 */
#include "group_navigation.h"

namespace orva::dialog {

int next_in_group(const std::vector<NavigableControl>& controls, int from, bool backward)
{
    const int count = int(controls.size());
    if (from < 0 || from >= count) return -1;
    // Controls ahead of the first WS_GROUP form a group too.
    int first = from;
    while (first > 0 && !controls[first].startsGroup) --first;
    int last = from + 1;
    while (last < count && !controls[last].startsGroup) ++last;
    const int size = last - first;
    for (int step = 1; step < size; ++step) {
        // Adding size - step avoids negative offsets: backward from 0 in a group of 4 gives 3.
        const int offset = ((from - first) + (backward ? size - step : step)) % size;
        if (controls[first + offset].canFocus) return first + offset;
    }
    return -1;
}

}  // namespace orva::dialog
