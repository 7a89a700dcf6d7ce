// What the pattern code needs of a surface description: its geometry and
// pixel format as a plain image description, and its size in bytes.
#pragma once

#include <cstddef>

#include <ddraw.h>

#include "direct_gradient.h"
#include "image_description.h"

inline ImageDescription DescribeSurfaceImage(const DDSURFACEDESC& description)
{
    ImageDescription image;
    image.height = description.dwHeight;
    image.width = description.dwWidth;
    image.pitch = description.lPitch;
    image.bitsPerPixel = description.ddpfPixelFormat.dwRGBBitCount;
    image.redMask = description.ddpfPixelFormat.dwRBitMask;
    image.greenMask = description.ddpfPixelFormat.dwGBitMask;
    image.blueMask = description.ddpfPixelFormat.dwBBitMask;
    return image;
}

// Height x pitch; nothing for a pitch that is not positive.
inline std::size_t SurfaceImageBytes(const DDSURFACEDESC& description)
{
    if (description.lPitch <= 0) return 0;
    return std::size_t(description.dwHeight) * std::size_t(description.lPitch);
}
