#include "gl_capability_query.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The mode query writes two integers per reported mode at once, so the
// buffer is sized from the count; a count this large is no real driver's.
constexpr int kLargestCoverageModeCount = 1 << 16;

void ReadCoverageModes(const GLQueries& gl, GLCapabilities& caps)
{
    int count = 0;
    gl.getIntegerv(kGLMaxMultisampleCoverageModes, &count);
    if (count > kLargestCoverageModeCount) {
        caps.CoverageModeCount = 0;  // no buffer is safe to hand over
        return;
    }

    std::vector<int> pairs(2 * static_cast<std::size_t>(std::max(count, kMaxCoverageModes)), 0);
    gl.getIntegerv(kGLMultisampleCoverageModes, pairs.data());

    caps.CoverageModeCount = std::min(count, kMaxCoverageModes);
    for (int i = 0; i < caps.CoverageModeCount; ++i) {
        // Unsigned arithmetic: a nonsense pair must not overflow a signed int.
        auto coverage = static_cast<std::uint32_t>(pairs[2 * i]);
        auto color = static_cast<std::uint32_t>(pairs[2 * i + 1]);
        caps.CoverageModes[i] = static_cast<std::int32_t>(color * 4096u + coverage);
    }
}

}  // namespace

GLCapabilities QueryGLCapabilities(const GLQueries& gl)
{
    GLCapabilities caps;
    caps.CoverageModeCount = 0;

    if (gl.hasTextureFilterAnisotropic)
        gl.getFloatv(kGLMaxTextureMaxAnisotropy, &caps.MaxAnisotropy);
    else
        caps.MaxAnisotropy = 0.0f;

    caps.HasMultisample = gl.hasFramebufferMultisample;
    if (caps.HasMultisample) {
        gl.getIntegerv(kGLMaxSamples, &caps.MaxSamples);
        if (gl.hasMultisampleCoverage) ReadCoverageModes(gl, caps);
    }
    return caps;
}
