// The "ORVA Config" dialog in this process, on prepared settings files,
// with the machine's real OpenGL and real input from the X server.
#include "config_dialog.h"
#include "config_dialog_harness.h"
#include "config_resource_ids.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

// The numbers differ from 0, so a dialog that ignored the file would show something else.
// AdjustPrimaryResolution is 7 because a tick can only show it as on, and the tests then check
// that the 7 itself survives a save. The shader path is escaped once for C++ and once for the
// file: the value read back is C:\shaders\crt.glsl.
const std::vector<std::string> kStored = {
    "\"ScalingMode\"=dword:00000003",
    "\"ChangeColorDepth\"=dword:00000001",
    "\"ScalingFilter\"=dword:00000002",
    "\"TextureFilter\"=dword:00000005",
    "\"AnisotropicFiltering\"=dword:00000003",
    "\"Antialiasing\"=dword:00000003",
    "\"AdjustAspectRatio\"=dword:00000001",
    "\"AdjustPrimaryResolution\"=dword:00000007",
    "\"ShaderFile\"=\"C:\\\\shaders\\\\crt.glsl\"",
    "\"Use3DAudio\"=dword:00000001",
};

// The order is part of the expectation, since an entry's position is the stored ScalingMode: 3
// selects "Center image on screen". Positions run from 0 to 6, so 7 is the first number with no
// entry.
const std::vector<std::u16string> kVideoModes = {
    u"Change desktop resolution", u"Stretch to screen",         u"Aspect corrected stretch",
    u"Center image on screen",    u"Stretch if mode not found", u"Scale if mode not found",
    u"Center if mode not found"};
// Position equals the stored ScalingFilter; the 2 in kStored selects "Custom shader".
const std::vector<std::u16string> kScalingMethods = {u"Nearest", u"Bilinear", u"Custom shader",
                                                     u"Shader (primary only)"};
// Position equals the stored TextureFilter; the 5 in kStored selects "Bilinear, nearest mipmap".
const std::vector<std::u16string> kTextureFilters = {u"Application default",
                                                     u"Nearest",
                                                     u"Bilinear",
                                                     u"Nearest, nearest mipmap",
                                                     u"Nearest, linear mipmap",
                                                     u"Bilinear, nearest mipmap",
                                                     u"Bilinear, linear mipmap"};
// Position equals the stored AdjustAspectRatio; the 1 in kStored selects "Expand viewable area".
const std::vector<std::u16string> kAspectRatios = {u"Stretch to display", u"Expand viewable area",
                                                   u"Crop to display"};

// CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so a choice made this way reaches the file only
// if saving reads the box itself.
void Select(HWND dialog, int box, WPARAM position)
{
    SendDlgItemMessageW(dialog, box, CB_SETCURSEL, position, 0);
}

// Like Select, this changes the control without a notification: BM_SETCHECK sends no BN_CLICKED.
void Tick(HWND dialog, int check, bool ticked)
{
    SendDlgItemMessageW(dialog, check, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The callback only collects what the controls hold while the dialog exists; the comparisons
// follow once Escape has ended it.
TEST(ConfigDialog, ShowsTheStoredSettings)
{
    TemporaryConfigHome home(kStored);
    // Kept to compare the whole file at the end, which catches a write to any value, not just to
    // those the dialog shows.
    std::string prepared = home.HiveText();
    std::map<int, BoxState> boxes;
    std::map<int, CheckState> checks;
    // The starting values here and in the next line are ones the checks reject, so a callback that
    // did not run cannot pass for a dialog with an empty list.
    LRESULT applications = -1, shaderLength = -1;
    bool controllersEnabled = true;

    DialogRun run = RunConfigDialog(
        [&](HWND dialog) {
            // The anisotropy and antialiasing boxes are left out because their entries depend on
            // the driver; BoxesOfferWhatTheDriverSupports covers them.
            for (int id : {kVideoModeBox, kScalingMethodBox, kVerticalSyncBox, kTextureFilterBox,
                           kAspectRatioBox})
                boxes[id] = ReadBox(dialog, id);
            for (int id :
                 {kChangeColorDepthCheck, kAdjustPrimaryResolutionCheck, kCacheSurfacesCheck,
                  k3DAudioCheck, kGlobalAudioCheck, kGlobalInputCheck})
                checks[id] = ReadCheck(dialog, id);
            applications = SendDlgItemMessageW(dialog, kApplicationsList, LB_GETCOUNT, 0, 0);
            shaderLength = SendDlgItemMessageW(dialog, kShaderEdit, WM_GETTEXTLENGTH, 0, 0);
            controllersEnabled = IsWindowEnabled(GetDlgItem(dialog, kControllersButton)) != FALSE;
        },
        {Keys("Escape")});

    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(boxes[kVideoModeBox], (BoxState{kVideoModes, 3, true}));
    EXPECT_EQ(boxes[kScalingMethodBox], (BoxState{kScalingMethods, 2, true}));
    // A box without entries can have no selection, hence CB_ERR, yet it is expected to stay
    // enabled.
    EXPECT_EQ(boxes[kVerticalSyncBox], (BoxState{{}, CB_ERR, true}))
        << "Vertical sync has no entries";
    EXPECT_EQ(boxes[kTextureFilterBox], (BoxState{kTextureFilters, 5, true}));
    EXPECT_EQ(boxes[kAspectRatioBox], (BoxState{kAspectRatios, 1, true}));
    EXPECT_EQ(checks[kChangeColorDepthCheck], (CheckState{true, true})) << "Change color depth";
    EXPECT_EQ(checks[kAdjustPrimaryResolutionCheck], (CheckState{true, true}))
        << "Adjust Primary resolution, stored as 7";
    EXPECT_EQ(checks[kCacheSurfacesCheck], (CheckState{false, true})) << "Always cache surfaces";
    // kStored holds Use3DAudio as 1, and still the 3D audio check is expected unticked and
    // disabled: the dialog does not show that value.
    for (int id : {k3DAudioCheck, kGlobalAudioCheck, kGlobalInputCheck})
        EXPECT_EQ(checks[id], (CheckState{false, false})) << id;
    EXPECT_FALSE(controllersEnabled);
    EXPECT_EQ(applications, 0);
    EXPECT_EQ(shaderLength, 0) << "the shader path is not shown";
    EXPECT_EQ(home.HiveText(), prepared) << "Esc wrote something";
}

// Every way of ending the dialog, after a change the user made.
TEST(ConfigDialog, EndsAndSavesOnlyThroughOkAndApply)
{
    // Held in an optional so that ApplyWrote can refer to it before any case has run and then
    // reads the home of the case in progress.
    std::optional<TemporaryConfigHome> home;
    // Read from the input thread: the file itself, not the registry API.
    auto ApplyWrote = [&] {
        // The file starts with 3 and the user's change is 5, so this text can appear only once
        // Apply has written.
        return home->HiveText().find("\"ScalingMode\"=dword:00000005") != std::string::npos;
    };
    // The result and the saving are separate expectations: after Apply and Esc the dialog returns
    // IDCANCEL although the change is in the file. The wait between those two keys keeps Esc from
    // overtaking Apply's click, which arrives a moment after its key.
    struct Case {
        const char* name;
        std::vector<InputStep> input;
        INT_PTR result;
        bool saved;
    } cases[] = {
        {"Enter", {Keys("Return")}, IDOK, true},
        {"Space on the focused OK button", {Keys("space")}, IDOK, true},
        {"Apply, then Esc", {Keys("alt+a"), WaitUntil(ApplyWrote), Keys("Escape")}, IDCANCEL, true},
        {"Esc", {Keys("Escape")}, IDCANCEL, false},
        {"the Cancel button", {Keys("Tab"), Keys("space")}, IDCANCEL, false},
        {"the close box", {CloseBox()}, IDCANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // emplace destroys the previous home before it builds the next, so two never exist at once
        // and each case starts from the same file.
        home.emplace(kStored);
        std::string prepared = home->HiveText();
        // The selection is changed inside WM_INITDIALOG, so it is in place before the first key is
        // played. Without a change, a save and no save would leave the same ScalingMode.
        DialogRun run =
            RunConfigDialog([](HWND dialog) { Select(dialog, kVideoModeBox, 5); }, c.input);
        EXPECT_EQ(run.result, c.result);
        if (c.saved) {
            EXPECT_EQ(home->Number(u"ScalingMode"), 5u);
            // The tick was not touched, so the stored 7 has to survive; saving the bare state of
            // the tick would turn it into 1.
            EXPECT_EQ(home->Number(u"AdjustPrimaryResolution"), 7u);
        } else {
            EXPECT_EQ(home->HiveText(), prepared);
        }
    }
}

// Each case seeds a file, changes controls before the first key, presses Enter and reads the
// values back. Values a case does not list in `expected` go unchecked, apart from ShaderFile and
// Use3DAudio, which are checked for all cases.
TEST(ConfigDialog, OkStoresWhatTheUserChose)
{
    using Numbers = std::map<std::u16string, DWORD>;
    // `change` may be empty, as in the last case, so RunConfigDialog has to accept an empty
    // function without calling it; calling one would throw.
    struct Case {
        const char* name;
        std::vector<std::string> stored;
        std::function<void(HWND)> change;
        Numbers expected;
    } cases[] = {
        {"changed selections and cleared ticks",
         kStored,
         [](HWND d) {
             Select(d, kVideoModeBox, 4);
             Select(d, kTextureFilterBox, 0);
             // Position 2 needs a driver that offers at least three antialiasing entries; a box
             // holding only "Not supported" has no such position.
             Select(d, kAntialiasingBox, 2);
             Tick(d, kChangeColorDepthCheck, false);
             // Clearing the tick is a change by the user, so here the stored 7 does become 0.
             Tick(d, kAdjustPrimaryResolutionCheck, false);
         },
         {{u"ScalingMode", 4},
          {u"ChangeColorDepth", 0},
          {u"ScalingFilter", 2},
          {u"TextureFilter", 0},
          {u"AnisotropicFiltering", 3},
          {u"Antialiasing", 2},
          {u"AdjustAspectRatio", 1},
          {u"AdjustPrimaryResolution", 0}}},
        {"ticks on settings stored as 0",
         {"\"ChangeColorDepth\"=dword:00000000", "\"AdjustPrimaryResolution\"=dword:00000000"},
         [](HWND d) {
             // A tick set on a stored 0 is saved as 1.
             Tick(d, kChangeColorDepthCheck, true);
             Tick(d, kAdjustPrimaryResolutionCheck, true);
         },
         {{u"ChangeColorDepth", 1}, {u"AdjustPrimaryResolution", 1}}},
        {"numbers past the end of their lists",
         {"\"ScalingMode\"=dword:00000007", "\"ScalingFilter\"=dword:00000004",
          "\"TextureFilter\"=dword:0000000c", "\"AnisotropicFiltering\"=dword:00000006",
          "\"Antialiasing\"=dword:00000009", "\"AdjustAspectRatio\"=dword:00000003"},
         [](HWND d) {
             // Each stored number lies beyond its box's last position, such as ScalingMode 7 where
             // positions end at 6, so nothing is selected. OK must then keep the stored number and
             // not write the CB_ERR the box reports.
             for (int box : {kVideoModeBox, kScalingMethodBox, kTextureFilterBox, kAnisotropyBox,
                             kAntialiasingBox, kAspectRatioBox})
                 EXPECT_EQ(SendDlgItemMessageW(d, box, CB_GETCURSEL, 0, 0), CB_ERR) << box;
         },
         {{u"ScalingMode", 7},
          {u"ScalingFilter", 4},
          {u"TextureFilter", 12},
          {u"AnisotropicFiltering", 6},
          {u"Antialiasing", 9},
          {u"AdjustAspectRatio", 3}}},
        {"nothing stored: all nine written",
         {},
         nullptr,
         {{u"ScalingMode", 0},
          {u"ChangeColorDepth", 0},
          {u"ScalingFilter", 0},
          {u"TextureFilter", 0},
          {u"AnisotropicFiltering", 0},
          {u"Antialiasing", 0},
          {u"AdjustAspectRatio", 0},
          {u"AdjustPrimaryResolution", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryConfigHome home(c.stored);
        EXPECT_EQ(RunConfigDialog(c.change, {Keys("Return")}).result, IDOK);
        // Number gives an empty optional for a value that is not stored, which equals no number.
        // The last case can therefore tell a written 0 from a value left out.
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(home.Number(name.c_str()), value) << std::string(name.begin(), name.end());
        // The first case alone seeds ShaderFile and Use3DAudio. They must come through OK
        // unchanged there, and OK must not create them in the others.
        bool shaderStored = c.stored == kStored;
        EXPECT_EQ(
            home.Text(u"ShaderFile"),
            shaderStored ? std::optional<std::u16string>(u"C:\\shaders\\crt.glsl") : std::nullopt);
        EXPECT_EQ(home.Number(u"Use3DAudio"), shaderStored ? std::optional<DWORD>(1) : std::nullopt)
            << "never written";
    }
}

// Another program holds the writers' lock: OK waits at most five seconds,
// then a message says so and the dialog stays open with the user's choice;
// once the lock is let go, a second OK saves that choice.
TEST(ConfigDialog, OkWhileAnotherProgramSavesTellsItAndKeepsTheChoices)
{
    TemporaryConfigHome home(kStored);
    // The lock file is the hive's path with ".lock" added, and O_CREAT covers the case that none
    // exists yet. HivePath returns a copy, so append changes only that temporary, which lives
    // until open returns.
    const int lock = open(home.HivePath().append(".lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    // flock ties the lock to this open file description, so a separate open of the same file in
    // this process is held off just as one in another program would be.
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    // Texts gather until cleared; one left by an earlier test would end the first wait too early
    // and upset the count of one below.
    ClearMessageBoxTexts();
    std::string untouched;
    // True only when the message has been recorded and its window has the focus, so that the next
    // Return answers the message and not the dialog. The file is read here, after the first OK
    // gave up and while the lock is still held.
    const auto answerMessage = [&] {
        if (MessageBoxTexts().empty() || !FocusWindowNamed("ORVA Config settings")) return false;
        untouched = home.HiveText();
        return true;
    };
    // The order matters: the message must be gone, then the lock is released, and only then does
    // the dialog get the focus for the last Return. If focusing fails, the condition is tried
    // again, and unlocking a second time has no effect.
    const auto releaseLockAndRefocus = [&] {
        if (WindowNamedIsShown("ORVA Config settings")) return false;
        flock(lock, LOCK_UN);
        return FocusWindowNamed("ORVA Config");
    };
    // The first Return presses OK and runs into the lock, the second closes the message, the third
    // presses OK with the lock free.
    DialogRun run = RunConfigDialog([](HWND dialog) { Select(dialog, kVideoModeBox, 5); },
                                    {Keys("Return"), WaitUntil(answerMessage), Keys("Return"),
                                     WaitUntil(releaseLockAndRefocus), Keys("Return")});
    // Closed before the ASSERT below, which would return from the test and leave the descriptor
    // open.
    close(lock);
    EXPECT_EQ(run.result, IDOK);
    const std::vector<std::u16string> texts = MessageBoxTexts();
    // Exactly one text also shows that the second OK brought up no message.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with(u"Another program is saving settings."))
        << std::string(texts[0].begin(), texts[0].end());
    EXPECT_NE(untouched.find("\"ScalingMode\"=dword:00000003"), std::string::npos)
        << "the first OK wrote something";
    EXPECT_EQ(home.Number(u"ScalingMode"), 5u) << "the choice was not kept";
}

TEST(ConfigDialog, OtherCommandsDoNothing)
{
    TemporaryConfigHome home(kStored);
    std::string prepared = home.HiveText();
    DialogRun run = RunConfigDialog(
        [&](HWND dialog) {
            // Leaves an unsaved change, 6 against the stored 3, so a command that saved by mistake
            // would alter the file.
            Select(dialog, kVideoModeBox, 6);
            // The low word is the control and the high word the notification code. A bare id
            // carries code 0, which is BN_CLICKED, so the first four entries are real button
            // clicks, while OK, Cancel and Apply come with codes that are not clicks.
            const WPARAM commands[] = {
                kAddButton,
                kRemoveButton,
                kInstallButton,
                kShaderBrowseButton,
                kApplicationsList,
                kVideoModeBox,
                MAKEWPARAM(IDOK, BN_DOUBLECLICKED),
                MAKEWPARAM(IDCANCEL, BN_SETFOCUS),
                MAKEWPARAM(kApplyButton, BN_DOUBLECLICKED),
                MAKEWPARAM(kVideoModeBox, CBN_SELCHANGE),
            };
            // The procedure is called directly, so the value checked is its own return value;
            // FALSE says it left the command unhandled.
            for (WPARAM command : commands)
                EXPECT_EQ(ConfigDialogProc(dialog, WM_COMMAND, command, 0), FALSE) << command;
            // Checked before Escape as well, so that a write by a command is told apart from one
            // made while closing.
            EXPECT_EQ(home.HiveText(), prepared);
        },
        {Keys("Escape")});
    EXPECT_EQ(run.result, IDCANCEL) << "a command ended the dialog";
    EXPECT_EQ(home.HiveText(), prepared);
}

// After the probe the window keeps the format it asked for (a double-buffered
// RGBA window format with a 24-bit depth and 8-bit stencil buffer) and no
// context is left current.
TEST(ConfigDialog, ProbeKeepsItsPixelFormatAndLeavesNoContext)
{
    TemporaryConfigHome home({});
    int format = 0;
    PIXELFORMATDESCRIPTOR described = {};
    // A placeholder that is not null and is not used as a context: the later check for null then
    // also proves that the callback ran.
    HGLRC current = reinterpret_cast<HGLRC>(1);
    RunConfigDialog(
        [&](HWND dialog) {
            // The current context belongs to a thread, so it has to be asked for here, on the
            // dialog's thread.
            current = wglGetCurrentContext();
            HDC dc = GetDC(dialog);
            // The pixel format belongs to the window, so a newly fetched DC still reports it; 0
            // would mean that none was set.
            format = GetPixelFormat(dc);
            DescribePixelFormat(dc, format, sizeof described, &described);
            ReleaseDC(dialog, dc);
        },
        {Keys("Escape")});
    EXPECT_EQ(current, nullptr);
    ASSERT_GT(format, 0);
    const DWORD wanted = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    // Masking first lets the driver's format carry further flags, as long as these three are all
    // present.
    EXPECT_EQ(described.dwFlags & wanted, wanted);
    EXPECT_EQ(described.iPixelType, PFD_TYPE_RGBA);
    EXPECT_EQ(described.cDepthBits, 24);
    EXPECT_EQ(described.cStencilBits, 8);
}

// Registered once per driver set-up: MESA_EXTENSION_OVERRIDE takes an
// extension away from llvmpipe, which offers 16x anisotropy and 4 samples.
TEST(OpenGLProbe, BoxesOfferWhatTheDriverSupports)
{
    // The stored 3 selects "4x" both here and in the antialiasing list, as each begins with
    // "Application default", "Disabled", "2x".
    const std::vector<std::u16string> fullAnisotropy = {
        u"Application default", u"Disabled", u"2x", u"4x", u"8x", u"16x"};
    const std::vector<std::u16string> fullAntialiasing = {u"Application default", u"Disabled",
                                                          u"2x", u"4x"};
    const BoxState notSupported = {{u"Not supported"}, 0, false};
    // The stored numbers are those expected after OK. An unsupported box has its single entry
    // selected at position 0, so OK replaces the 3 from kStored with 0.
    struct Case {
        std::string override;
        BoxState anisotropy;
        BoxState antialiasing;
        DWORD storedAnisotropy;
        DWORD storedAntialiasing;
    } cases[] = {
        {"", {fullAnisotropy, 3, true}, {fullAntialiasing, 3, true}, 3, 3},
        {"-GL_EXT_texture_filter_anisotropic", notSupported, {fullAntialiasing, 3, true}, 0, 3},
        {"-GL_EXT_framebuffer_multisample", {fullAnisotropy, 3, true}, notSupported, 3, 0},
        // An X server without GLX: no pixel format, no context, no extension.
        {"without GLX", notSupported, notSupported, 0, 0},
    };
    // ORVA_TEST_WITHOUT_GLX takes precedence and counts as soon as it is set, whatever its value.
    // With neither variable set, the name is empty and picks the first case.
    const char* override = std::getenv("MESA_EXTENSION_OVERRIDE");
    std::string setup = std::getenv("ORVA_TEST_WITHOUT_GLX") ? "without GLX"
                        : override                           ? override
                                                             : "";
    // A set-up without a row of its own stays null and fails below, so a new driver registration
    // needs a new case here.
    const Case* c = nullptr;
    for (const Case& each : cases)
        if (each.override == setup) c = &each;
    ASSERT_NE(c, nullptr) << "no expectation for " << setup;

    TemporaryConfigHome home(kStored);
    BoxState anisotropy, antialiasing;
    DialogRun run = RunConfigDialog(
        [&](HWND dialog) {
            anisotropy = ReadBox(dialog, kAnisotropyBox);
            antialiasing = ReadBox(dialog, kAntialiasingBox);
        },
        {Keys("Return")});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(anisotropy, c->anisotropy);
    EXPECT_EQ(antialiasing, c->antialiasing);
    EXPECT_EQ(home.Number(u"AnisotropicFiltering"), c->storedAnisotropy);
    EXPECT_EQ(home.Number(u"Antialiasing"), c->storedAntialiasing);
}

}  // namespace
