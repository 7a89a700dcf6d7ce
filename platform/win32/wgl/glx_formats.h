// The GLX frame-buffer configurations of an X display, as pixel formats
// numbered from 1 in the order the server lists them. A configuration is
// described (a round of attribute queries, whose cost grows with its place
// in the list) only when something asks about it.
#pragma once

#include <windows.h>

#include <GL/glx.h>

#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "pixel_format_match.h"

namespace orva::wgl {

class DisplayFormats {
public:
    DisplayFormats(Display* display, std::vector<GLXFBConfig> configs);

    std::size_t count() const { return configs_.size(); }
    GLXFBConfig config(std::size_t index) const { return configs_[index]; }
    // The description of format index + 1.
    FormatInfo info(std::size_t index) const;
    // The 0-based index of the format choose_format picks over all formats,
    // or -1; only the server's candidates for the request are described.
    int choose(const PIXELFORMATDESCRIPTOR& request, unsigned long windowVisual) const;

private:
    // 0-based indices of the configurations the server matches with these
    // attributes, in list order.
    std::vector<std::size_t> matching(const std::vector<int>& attributes) const;
    int chooseAmong(const PIXELFORMATDESCRIPTOR& request, unsigned long windowVisual,
                    const std::vector<std::size_t>& indices) const;

    Display* display_;
    std::vector<GLXFBConfig> configs_;
    std::unordered_map<GLXFBConfig, std::size_t> indexOf_;
    mutable std::mutex mutex_;
    mutable std::vector<std::optional<FormatInfo>> infos_;
};

// Null when the display has no GLX 1.3 or later.
const DisplayFormats* formats_of(Display* display);

}  // namespace orva::wgl
