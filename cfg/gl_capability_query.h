// Reads GLCapabilities through a small table of OpenGL entry points, so the
// same code runs against the real driver and against a test's stand-in.
#pragma once

#include "gl_capabilities.h"

struct GLQueries {
    // Availability flags as the extension loader reports them.
    bool hasTextureFilterAnisotropic = false;
    bool hasFramebufferMultisample = false;
    bool hasMultisampleCoverage = false;
    // Same shapes as glGetFloatv / glGetIntegerv.
    void (*getFloatv)(unsigned int pname, float* params) = nullptr;
    void (*getIntegerv)(unsigned int pname, int* params) = nullptr;
};

inline constexpr unsigned int kGLMaxTextureMaxAnisotropy = 0x84FF;
inline constexpr unsigned int kGLMaxSamples = 0x8D57;
inline constexpr unsigned int kGLMaxMultisampleCoverageModes = 0x8E11;
inline constexpr unsigned int kGLMultisampleCoverageModes = 0x8E12;

// Needs a current context. Steps: anisotropy, sample count, coverage modes.
GLCapabilities QueryGLCapabilities(const GLQueries& gl);
