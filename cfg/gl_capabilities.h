// What the machine's OpenGL offers for the two OpenGL-dependent settings.
#pragma once

#include <cstdint>

inline constexpr int kMaxCoverageModes = 32;

struct GLCapabilities {
    float MaxAnisotropy = 0.0f;  // 0.0 without GL_EXT_texture_filter_anisotropic
    bool HasMultisample = false;
    std::int32_t MaxSamples = 0;         // read only when HasMultisample
    std::int32_t CoverageModeCount = 0;  // at most kMaxCoverageModes; may be negative as reported
    // color samples * 4096 + coverage samples, in the order reported
    std::int32_t CoverageModes[kMaxCoverageModes] = {};
};
