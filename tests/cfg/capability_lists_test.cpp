// The two capability lists, from what a driver reports to the texts shown.
#include "capability_lists.h"
#include "gl_capability_query.h"
#include "list_entry_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::u16string>;

// What the driver says in one case. The three flags are copied into GLQueries, while the numbers
// reach the code under test only through the fake getters. The cases name these fields in
// designated initialisers, which must follow the declaration order.
struct Reported {
    bool anisotropic = false;
    bool multisample = false;
    bool coverage = false;
    float maxAnisotropy = 0.0f;
    int maxSamples = 0;
    int coverageCount = 0;
    std::vector<std::pair<int, int>> pairs = {};  // coverage, color
};

// The driver stand-in: answers every query, as a driver without the
// extension might; only the flags say whether a query may be made.
Reported g_reported;

// A name other than the anisotropy limit leaves *out untouched, so a caller sees its own initial
// value.
void FakeGetFloatv(unsigned int pname, float* out)
{
    if (pname == kGLMaxTextureMaxAnisotropy) *out = g_reported.maxAnisotropy;
}

// The mode query trusts coverageCount: pairs must hold at least that many entries in each case
// where the modes are asked for. A zero or negative count writes nothing.
void FakeGetIntegerv(unsigned int pname, int* out)
{
    if (pname == kGLMaxSamples) *out = g_reported.maxSamples;
    if (pname == kGLMaxMultisampleCoverageModes) *out = g_reported.coverageCount;
    if (pname == kGLMultisampleCoverageModes) {
        // Like a driver: all pairs at once, as many as the count says.
        for (int i = 0; i < g_reported.coverageCount; ++i) {
            // The pairs are flattened with coverage at even and color at odd indexes, so {8, 4} as
            // the second pair lands in out[2] and out[3].
            out[2 * i] = g_reported.pairs[i].first;
            out[2 * i + 1] = g_reported.pairs[i].second;
        }
    }
}

// Formats each entry of a plan, in order, so the cases compare the final texts and not the fields
// of the entries.
Texts TextsOf(const ListPlan& plan)
{
    Texts texts;
    for (const ListEntry& entry : plan.entries) {
        char16_t buffer[kListEntryTextLength];
        FormatListEntry(entry, buffer);
        texts.emplace_back(buffer);
    }
    return texts;
}

// Besides being an expected list, this is the value the test loop compares with to decide whether
// a list should be disabled.
const Texts kNotSupported = {u"Not supported"};

std::vector<std::pair<int, int>> Repeat(std::pair<int, int> pair, int n)
{
    return std::vector<std::pair<int, int>>(n, pair);
}

// The head is taken by value, so the shared base list stays unchanged from one case to the next.
Texts Plus(Texts head, const Texts& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// One row of the table: the driver's answers and the full text of both lists expected from them.
struct Case {
    const char* name;
    Reported reported;
    Texts anisotropy;
    Texts antialiasing;
};

TEST(CapabilityLists, FollowWhatTheDriverReports)
{
    const Texts base = {u"Application default", u"Disabled"};
    // The first 32 pairs read 2x and the last 8 read 8x, so a list that keeps the wrong modes
    // shows a wrong text and not just a wrong length.
    std::vector<std::pair<int, int>> fortyModes = Repeat({2, 2}, 32);
    auto tail = Repeat({8, 8}, 8);
    fortyModes.insert(fortyModes.end(), tail.begin(), tail.end());

    // Anisotropy steps double up to the reported limit, so 15.9 stops at 8x and 16.0 reaches 16x.
    // A limit of 1.0 leaves the anisotropy list unsupported, yet 1 sample keeps the antialiasing
    // list with its two base entries. Coverage pairs {2, 2}, {4, 4} and {4, 2} read 2x, 4x and 4x,
    // whereas {8, 8} is spelled out in full. A count of 0 or 1 << 20 falls back to the sample
    // steps; a count of -3 gives the base entries alone. The 1 << 20 case has no pairs, so it
    // relies on the modes not being asked for.
    const Case cases[] = {
        {"anisotropy 16.0",
         {.anisotropic = true, .maxAnisotropy = 16.0f},
         Plus(base, {u"2x", u"4x", u"8x", u"16x"}),
         kNotSupported},
        {"anisotropy 15.9",
         {.anisotropic = true, .maxAnisotropy = 15.9f},
         Plus(base, {u"2x", u"4x", u"8x"}),
         kNotSupported},
        {"anisotropy 32.0",
         {.anisotropic = true, .maxAnisotropy = 32.0f},
         Plus(base, {u"2x", u"4x", u"8x", u"16x", u"32x"}),
         kNotSupported},
        {"anisotropy exactly 2.0",
         {.anisotropic = true, .maxAnisotropy = 2.0f},
         Plus(base, {u"2x"}),
         kNotSupported},
        {"anisotropy 1.0",
         {.anisotropic = true, .maxAnisotropy = 1.0f},
         kNotSupported,
         kNotSupported},
        {"anisotropy extension missing",
         {.anisotropic = false, .maxAnisotropy = 16.0f},
         kNotSupported,
         kNotSupported},
        {"8 samples, no coverage extension",
         {.multisample = true, .maxSamples = 8, .coverageCount = 2, .pairs = {{8, 4}, {16, 8}}},
         kNotSupported,
         Plus(base, {u"2x", u"4x", u"8x"})},
        {"32 samples",
         {.multisample = true, .maxSamples = 32},
         kNotSupported,
         Plus(base, {u"2x", u"4x", u"8x", u"16x", u"32x"})},
        {"1 sample", {.multisample = true, .maxSamples = 1}, kNotSupported, base},
        {"multisample extension missing",
         {.multisample = false, .coverage = true, .maxSamples = 8},
         kNotSupported,
         kNotSupported},
        {"six coverage pairs",
         {.multisample = true,
          .coverage = true,
          .maxSamples = 16,
          .coverageCount = 6,
          .pairs = {{2, 2}, {4, 4}, {8, 4}, {8, 8}, {16, 4}, {16, 8}}},
         kNotSupported,
         Plus(base, {u"2x", u"4x", u"8x coverage, 4x color", u"8x coverage, 8x color",
                     u"16x coverage, 4x color", u"16x coverage, 8x color"})},
        {"4 coverage, 2 color",
         {.multisample = true, .coverage = true, .coverageCount = 1, .pairs = {{4, 2}}},
         kNotSupported,
         Plus(base, {u"4x"})},
        {"coverage extension, count 0",
         {.multisample = true, .coverage = true, .maxSamples = 4},
         kNotSupported,
         Plus(base, {u"2x", u"4x"})},
        {"coverage count negative",
         {.multisample = true, .coverage = true, .maxSamples = 8, .coverageCount = -3},
         kNotSupported,
         base},
        {"more than 32 coverage modes keeps the first 32",
         {.multisample = true,
          .coverage = true,
          .maxSamples = 8,
          .coverageCount = 40,
          .pairs = fortyModes},
         kNotSupported,
         Plus(base, Texts(32, u"2x"))},
        {"a coverage count no driver reports: no mode query",
         {.multisample = true, .coverage = true, .maxSamples = 8, .coverageCount = 1 << 20},
         kNotSupported,
         Plus(base, {u"2x", u"4x", u"8x"})},
        {"anisotropy without multisample",
         {.anisotropic = true, .maxAnisotropy = 4.0f},
         Plus(base, {u"2x", u"4x"}),
         kNotSupported},
        {"multisample without anisotropy",
         {.multisample = true, .maxAnisotropy = 16.0f, .maxSamples = 4},
         kNotSupported,
         Plus(base, {u"2x", u"4x"})},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must precede QueryGLCapabilities, since the fake getters answer from this global and
        // would otherwise report the previous case.
        g_reported = c.reported;
        GLQueries gl;
        gl.hasTextureFilterAnisotropic = c.reported.anisotropic;
        gl.hasFramebufferMultisample = c.reported.multisample;
        gl.hasMultisampleCoverage = c.reported.coverage;
        gl.getFloatv = FakeGetFloatv;
        gl.getIntegerv = FakeGetIntegerv;
        GLCapabilities caps = QueryGLCapabilities(gl);
        // An ASSERT leaves the whole test, so a count over the limit also ends the remaining
        // cases, and no plan is built from it.
        ASSERT_LE(caps.CoverageModeCount, kMaxCoverageModes);

        const std::pair<ListPlan, const Texts*> plans[] = {
            {PlanAnisotropyList(caps), &c.anisotropy},
            {PlanAntialiasingList(caps), &c.antialiasing},
        };
        for (const auto& [plan, expected] : plans) {
            EXPECT_EQ(TextsOf(plan), *expected);
            // Only a list that is exactly "Not supported" must be disabled and force its setting
            // to zero. A list with just the two base entries, as for 1 sample, must still be
            // enabled.
            bool missing = *expected == kNotSupported;
            EXPECT_EQ(plan.enabled, !missing);
            EXPECT_EQ(plan.forceSettingToZero, missing);
        }
    }
}

}  // namespace
