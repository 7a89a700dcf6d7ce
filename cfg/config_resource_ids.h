// Numbers of orvacfg's resources and of the controls of its dialog.
#pragma once

inline constexpr int kConfigDialogResource = 103;
inline constexpr int kLargeIconResource = 107;
inline constexpr int kSmallIconResource = 109;

enum ConfigControlId : int {
    kApplyButton = 1015,
    kApplicationsList = 1037,
    kAddButton = 1038,
    kRemoveButton = 1039,
    kInstallButton = 1040,
    kVideoModeBox = 1041,
    kScalingMethodBox = 1042,
    kVerticalSyncBox = 1043,
    kShaderEdit = 1044,
    kShaderBrowseButton = 1045,
    kTextureFilterBox = 1046,
    kAnisotropyBox = 1047,
    kAntialiasingBox = 1048,
    kChangeColorDepthCheck = 1049,
    kAspectRatioBox = 1050,
    k3DAudioCheck = 1051,
    kGlobalAudioCheck = 1052,
    kGlobalInputCheck = 1053,
    kControllersButton = 1054,
    kCacheSurfacesCheck = 1001,
    kAdjustPrimaryResolutionCheck = 1002,
};
