#include "capability_lists.h"

namespace {

// A coverage mode packs its coverage samples in the low 12 bits and its
// colour samples above them.
constexpr int kColorSampleShift = 12;
constexpr int kCoverageSampleMask = (1 << kColorSampleShift) - 1;

ListPlan NotSupported()
{
    ListPlan plan;
    plan.entries.push_back({u"Not supported"});
    plan.enabled = false;
    plan.forceSettingToZero = true;
    return plan;
}

struct Step {
    float threshold;
    const char16_t* text;
};

}  // namespace

ListPlan PlanAnisotropyList(const GLCapabilities& caps)
{
    if (!(caps.MaxAnisotropy >= 2.0f)) return NotSupported();

    ListPlan plan;
    plan.entries = {{u"Application default"}, {u"Disabled"}, {u"2x"}};
    static constexpr Step kHigher[] = {
        {4.0f, u"4x"}, {8.0f, u"8x"}, {16.0f, u"16x"}, {32.0f, u"32x"}};
    for (const Step& step : kHigher)
        if (caps.MaxAnisotropy >= step.threshold) plan.entries.push_back({step.text});
    return plan;
}

ListPlan PlanAntialiasingList(const GLCapabilities& caps)
{
    if (!caps.HasMultisample) return NotSupported();

    ListPlan plan;
    plan.entries = {{u"Application default"}, {u"Disabled"}};
    if (caps.CoverageModeCount != 0) {
        for (int i = 0; i < caps.CoverageModeCount && i < kMaxCoverageModes; ++i) {
            int coverage = caps.CoverageModes[i] & kCoverageSampleMask;
            int color = caps.CoverageModes[i] >> kColorSampleShift;
            if (coverage > 4)
                plan.entries.push_back({u"%dx coverage, %dx color", 2, coverage, color});
            else
                plan.entries.push_back({u"%dx", 1, coverage});
        }
        return plan;
    }
    static constexpr struct {
        int samples;
        const char16_t* text;
    } kSamples[] = {{2, u"2x"}, {4, u"4x"}, {8, u"8x"}, {16, u"16x"}, {32, u"32x"}};
    for (const auto& step : kSamples)
        if (caps.MaxSamples >= step.samples) plan.entries.push_back({step.text});
    return plan;
}
