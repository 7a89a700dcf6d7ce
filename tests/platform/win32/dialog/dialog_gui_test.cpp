// Dialogs under a real X server: keys and clicks from xdotool, the close
// request of a window manager, control messages, layout and the window frame.
#include <gtest/gtest.h>

#include <windows.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>

#include "config_resources.h"
#include "dialog_session.h"
#include "dialog_units.h"

namespace {

// Opens dialogs from one registered resource table and checks what a user, the program and the X
// server see of them. Most tests fill a DialogSession: onInit works on the dialog while it is
// being initialised, script then sends input or inspects the shown window, and Run returns the
// dialog's result. Controls no longer exist after Run, so both closures copy what they need into
// locals of the test, and the checks on those and on the recorded messages follow Run. Scripts
// reach widgets through OnGui and wait for a notification before input that depends on it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// BS_NOTIFY makes a button report focus changes as well as clicks. The Tab test rebuilds the focus
// order from those BN_SETFOCUS notifications and would see no buttons without it.
constexpr DWORD kNotifyButton = kChild | BS_PUSHBUTTON | WS_TABSTOP | BS_NOTIFY;

// The order of these rows matters. It is the Tab order that one test spells out, and the "Salt &&
// &Pepper" label must stay last because the message test picks it as the last child. The combo
// boxes lack WS_TABSTOP and two controls are disabled on purpose, so that Tab has something to
// pass over.
const DialogItemTemplate kRecordingItems[] = {
    {u"OK", IDOK, WC_BUTTONW, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | BS_NOTIFY, 10, 120, 50, 14,
     0},
    {u"Cancel", IDCANCEL, WC_BUTTONW, kNotifyButton, 64, 120, 50, 14, 0},
    {u"&Apply", 1015, WC_BUTTONW, kNotifyButton, 118, 120, 50, 14, 0},
    {u"Video mode", -1, WC_STATICW, kChild, 10, 4, 60, 8, 0},
    {nullptr, 1041, WC_COMBOBOXW, kChild | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 10, 14, 100, 60, 0},
    {u"A&dd...", 1038, WC_BUTTONW, kNotifyButton, 120, 14, 50, 14, 0},
    {nullptr, 1044, WC_EDITW, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 32, 100, 14, 0},
    {u"Change color depth", 1049, WC_BUTTONW, kChild | BS_AUTOCHECKBOX | WS_TABSTOP | BS_NOTIFY, 10,
     50, 90, 10, 0},
    {u"Enable 3D audio", 1051, WC_BUTTONW, kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 10,
     64, 90, 10, 0},
    {u"&Configure...", 1054, WC_BUTTONW, kNotifyButton | WS_DISABLED, 120, 64, 60, 14, 0},
    {u"Manual", 1060, WC_BUTTONW, kChild | BS_CHECKBOX | WS_TABSTOP | BS_NOTIFY, 10, 78, 90, 10, 0},
    {nullptr, 1050, WC_COMBOBOXW, kChild | CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_SORT, 120, 32,
     60, 40, 0},
    {nullptr, 1037, WC_LISTBOXW, kChild | LBS_NOTIFY | LBS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP,
     120, 80, 60, 30, 0},
    {u"Salt && &Pepper", -1, WC_STATICW, kChild, 10, 92, 90, 8, 0},
};
// This style asks for a minimise box and the plain dialog's does not; the frame test expects the
// same window functions from both.
const DialogTemplate kRecordingDialog{0,
                                      0,
                                      190,
                                      140,
                                      WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT,
                                      0,
                                      u"Recording Dialog",
                                      8,
                                      u"Ms Shell Dlg 2",
                                      kRecordingItems,
                                      UINT(std::size(kRecordingItems))};

const DialogItemTemplate kPlainItems[] = {
    {u"OK", IDOK, WC_BUTTONW, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14, 0},
};
const DialogTemplate kPlainDialog{0,
                                  0,
                                  80,
                                  40,
                                  WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                                  0,
                                  u"Plain Dialog",
                                  8,
                                  u"Ms Shell Dlg 2",
                                  kPlainItems,
                                  1};

// The numbers are the ids the tests pass to Run and MAKEINTRESOURCEW.
const DialogResource kDialogs[] = {
    {200, &kRecordingDialog}, {103, &kConfigDialogTemplate}, {201, &kPlainDialog}};

// Icon images made here as real PNG files and bytes: red large, blue small.
std::string Png(int size, guint32 rgba)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size, size);
    // The fill colour is read as RGBA, so 0xff0000ff is opaque red and 0x0000ffff opaque blue.
    gdk_pixbuf_fill(pixbuf, rgba);
    gchar* buffer = nullptr;
    gsize length = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &length, "png", nullptr, nullptr);
    // PNG data contains zero bytes, so the string is built with an explicit length. It copies the
    // buffer, which belongs to the caller and is released just below.
    std::string bytes(buffer, length);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// Owns the image data behind three icon groups. The IconImage entries point into the strings of
// this same object and the groups point at its arrays, so it must not be copied or moved and has
// to outlive the resource table that uses it.
struct Icons {
    std::string red16 = Png(16, 0xff0000ff), red32 = Png(32, 0xff0000ff),
                blue16 = Png(16, 0x0000ffff);
    std::string red48File;
    IconImage large[3];
    IconImage small[1];
    IconImage broken[1];
    IconGroupResource groups[3];
    Icons()
    {
        // The process id keeps test processes that run at the same time from overwriting or
        // removing each other's file.
        red48File = std::string(g_get_tmp_dir()) + "/dialog_gui_test_red48_" +
                    std::to_string(getpid()) + ".png";
        std::string red48 = Png(48, 0xff0000ff);
        FILE* file = std::fopen(red48File.c_str(), "wb");
        std::fwrite(red48.data(), 1, red48.size(), file);
        std::fclose(file);
        auto bytes = [](const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); };
        // An image is given either as bytes with a length or, as for the 48-pixel one, as a file
        // path with null bytes and length 0, so group 107 covers both ways of loading.
        large[0] = {bytes(red16), red16.size(), nullptr};
        large[1] = {bytes(red32), red32.size(), nullptr};
        large[2] = {nullptr, 0, red48File.c_str()};
        small[0] = {bytes(blue16), blue16.size(), nullptr};
        // Nine bytes that do not decode as an image. Group 110 has nothing else in it, so loading
        // that icon has to give null.
        broken[0] = {reinterpret_cast<const BYTE*>("not a png"), 9, nullptr};
        groups[0] = {107, large, 3};
        groups[1] = {109, small, 1};
        groups[2] = {110, broken, 1};
    }
    ~Icons() { std::remove(red48File.c_str()); }
};

// Builds the icons and the table on the first call and registers the same table on every call. The
// icons must be declared before the table, which stores a pointer to their groups. Being static,
// both last until the process ends, and the temporary PNG file is removed then.
HINSTANCE Instance()
{
    static Icons icons;
    static const ResourceTable table{kDialogs, UINT(std::size(kDialogs)), icons.groups, 3};
    return RegisterResourceTable(&table);
}

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessageW(dialog, id, message, wParam, lParam);
}

LPARAM Text(const char16_t* text) { return reinterpret_cast<LPARAM>(text); }

// WM_COMMAND carries the control id in the low word of wParam and the notification code in the
// high word. Comparing the whole value matches both at once.
int CountCommands(const std::vector<Message>& messages, int id, int code)
{
    return int(std::count_if(messages.begin(), messages.end(), [&](const Message& m) {
        return m.message == WM_COMMAND && m.wParam == MAKEWPARAM(id, code);
    }));
}

TEST(DialogInputTest, EnterEscapeAndCloseBoxSendTheirCommands)
{
    struct Case {
        const char* keys;  // null: the close box
        int command;
    } cases[] = {{"Return", IDOK}, {"KP_Enter", IDOK}, {"Escape", IDCANCEL}, {nullptr, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys ? c.keys : "close box");
        DialogSession session;
        std::map<int, HWND> items;
        // The handles are noted here because GetDlgItem can no longer find the controls once Run
        // has returned.
        session.onInit = [&](HWND dialog) {
            for (int id : {IDOK, IDCANCEL}) items[id] = GetDlgItem(dialog, id);
        };
        session.script = [&](DialogSession& s) {
            if (c.keys != nullptr)
                s.Keys(c.keys);
            else
                s.CloseBox();
            s.WaitForCommand(c.command, 0);
        };
        EXPECT_EQ(session.Run(Instance(), 200, 1234), c.command);

        std::vector<Message> messages = session.Messages();
        // front() and back() below are undefined on an empty vector, so the test stops here if
        // nothing was recorded.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().message, UINT(WM_INITDIALOG));
        EXPECT_EQ(messages.front().wParam,
                  reinterpret_cast<WPARAM>(items[IDOK]));  // first tab stop
        EXPECT_EQ(messages.front().lParam, 1234);
        EXPECT_EQ(messages.back().message, UINT(WM_DESTROY));
        std::vector<Message> clicks;
        // Code 0 is BN_CLICKED. The filter drops the focus notifications that these BS_NOTIFY
        // buttons send too, leaving exactly one click per way of closing.
        for (const Message& m : session.Commands())
            if (HIWORD(m.wParam) == 0) clicks.push_back(m);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].wParam, MAKEWPARAM(c.command, 0));
        EXPECT_EQ(clicks[0].lParam, reinterpret_cast<LPARAM>(items[c.command]));
        bool closeSent = std::any_of(messages.begin(), messages.end(),
                                     [](const Message& m) { return m.message == WM_CLOSE; });
        // Only the close box goes through WM_CLOSE; Return and Escape must produce their button's
        // command directly.
        EXPECT_EQ(closeSent, c.keys == nullptr);
    }
}

TEST(DialogInputTest, TabFollowsTemplateOrderAndEnterPressesTheFocusedButton)
{
    DialogSession session;
    session.script = [](DialogSession& s) {
        // From OK round the tab stops back to OK, then on to Apply.
        s.Keys("Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab");
        // There are eight enabled tab stops, so the eighth Tab is back on OK and the tenth lands
        // on Apply for the second time. Waiting for that second focus makes sure every Tab has
        // been handled before Return is sent, which would otherwise press whichever button had the
        // focus.
        s.WaitFor([](const std::vector<Message>& messages) {
            return CountCommands(messages, 1015, BN_SETFOCUS) == 2;
        });
        s.Keys("Return");
        s.WaitForCommand(1015, BN_CLICKED);
        s.Keys("Escape");
    };
    EXPECT_EQ(session.Run(Instance(), 200), IDCANCEL);

    std::vector<int> focused;
    for (const Message& m : session.Commands()) {
        int code = HIWORD(m.wParam);
        // The codes are compared without looking at the control's class, and CBN_KILLFOCUS has the
        // same value as LBN_SETFOCUS. That does no harm here because Tab does not enter a combo
        // box in this dialog.
        if (code == BN_SETFOCUS || code == EN_SETFOCUS || code == LBN_SETFOCUS ||
            code == CBN_SETFOCUS)
            focused.push_back(LOWORD(m.wParam));
    }
    // Combo boxes have no WS_TABSTOP; disabled controls are passed over.
    std::vector<int> expected = {IDOK, IDCANCEL, 1015, 1038,     1044, 1049,
                                 1060, 1037,     IDOK, IDCANCEL, 1015};
    // Eleven entries: the initial focus on OK and one for each of the ten Tabs.
    EXPECT_EQ(focused, expected);
    // Return on a focused push button presses that button, so the default button OK must not have
    // been clicked.
    EXPECT_EQ(CountCommands(session.Messages(), IDOK, BN_CLICKED), 0);
}

// orvacfg's own dialog: Tab reaches every box and the list in template
// order; an arrow key moves within the group of the focused button.
TEST(DialogInputTest, KeyboardReachesEveryBoxOfTheConfigDialog)
{
    DialogSession session;
    session.script = [](DialogSession& s) {
        // 19 enabled tab stops: once round, back to OK.
        std::string round;
        // Builds "Tab Tab ..." with a space before every key but the first.
        for (int i = 0; i < 19; ++i) round += i ? " Tab" : "Tab";
        s.Keys(round);
        s.WaitForCommand(1050, CBN_SETFOCUS);
        // On to "Change color depth", whose group starts at "Video mode":
        // Up goes back to the Video mode box.
        s.Keys("Tab Tab Tab Tab Tab Tab Tab Tab");
        s.Keys("Up");
        // Box 1041 gets the focus once in the full round, once on the way to the check box, and a
        // third time from Up. Waiting for the third keeps Escape from closing the dialog before Up
        // has been handled.
        s.WaitFor([](const std::vector<Message>& messages) {
            return CountCommands(messages, 1041, CBN_SETFOCUS) == 3;
        });
        s.Keys("Escape");
    };
    EXPECT_EQ(session.Run(Instance(), 103), IDCANCEL);
    // LBN_SETFOCUS and CBN_KILLFOCUS share a number: the list's is its own.
    std::vector<int> focused;
    for (const Message& m : session.Commands()) {
        int id = LOWORD(m.wParam), code = HIWORD(m.wParam);
        // Picks the focus code by control: the list box, the edit box, and the combo code for all
        // other ids. Buttons fall into that last case too, but a click has code 0 and CBN_SETFOCUS
        // is 3, so their clicks are not collected.
        if (code == (id == 1037 ? LBN_SETFOCUS : id == 1044 ? EN_SETFOCUS : CBN_SETFOCUS))
            focused.push_back(id);
    }
    std::vector<int> expected = {1037, 1041, 1042, 1043, 1044, 1046,
                                 1047, 1048, 1050, 1037, 1041, 1041};
    // The first nine entries are the full round, the next two come from the eight further Tabs,
    // and the last 1041 is the effect of Up.
    EXPECT_EQ(focused, expected);
}

TEST(DialogInputTest, ClicksMnemonicsAndDisabledControls)
{
    DialogSession session;
    std::map<int, LRESULT> after;
    session.onInit = [](HWND dialog) {
        for (const char16_t* entry :
             {u"Change desktop resolution", u"Stretch to screen", u"Center"})
            Send(dialog, 1041, CB_ADDSTRING, 0, Text(entry));
        Send(dialog, 1041, CB_SETCURSEL, 0);
    };
    session.script = [&](DialogSession& s) {
        s.Click(1015);
        s.WaitForCommand(1015, BN_CLICKED);
        s.Click(1049);
        s.WaitForCommand(1049, BN_CLICKED);
        // The disabled controls and the mnemonic of the disabled button should send nothing, so
        // there is nothing to wait for after them. The wait for 1038 further down shows that the
        // input after them has arrived.
        s.Click(1051);    // disabled check box
        s.Click(1054);    // disabled button
        s.Keys("alt+c");  // its mnemonic
        s.Keys("alt+d");  // "A&dd..."
        s.WaitForCommand(1038, BN_CLICKED);
        s.Click(1060);  // a check box the program ticks itself
        s.WaitForCommand(1060, BN_CLICKED);
        s.Click(1041);
        s.WaitForCommand(1041, CBN_DROPDOWN);
        // The box opens with entry 0 selected; Down moves to entry 1 and Return accepts it, which
        // gives one CBN_SELCHANGE and a final selection of 1.
        s.Keys("Down Return");
        s.WaitForCommand(1041, CBN_SELCHANGE);
        s.WaitForCommand(1041, CBN_CLOSEUP);
        // The states are read before Escape, while the controls still exist.
        s.OnGui([&] {
            for (int id : {1049, 1051, 1060}) after[id] = Send(s.dialog(), id, BM_GETCHECK);
            after[1041] = Send(s.dialog(), 1041, CB_GETCURSEL);
        });
        s.Keys("Escape");
    };
    EXPECT_EQ(session.Run(Instance(), 200), IDCANCEL);

    std::vector<Message> messages = session.Messages();
    for (int id : {1015, 1049, 1038, 1060})
        EXPECT_EQ(CountCommands(messages, id, BN_CLICKED), 1) << id;
    // No notification of any kind may come from the disabled controls, not just no click.
    for (const Message& m : session.Commands()) {
        EXPECT_NE(LOWORD(m.wParam), 1051);
        EXPECT_NE(LOWORD(m.wParam), 1054);
    }
    EXPECT_EQ(CountCommands(messages, 1041, CBN_SELCHANGE), 1);
    EXPECT_EQ(after[1049], BST_CHECKED);
    EXPECT_EQ(after[1051], BST_UNCHECKED);
    // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, reports the click but leaves the tick to the program,
    // which does not set it here.
    EXPECT_EQ(after[1060], BST_UNCHECKED);
    EXPECT_EQ(after[1041], 1);
}

TEST(DialogMessagesTest, ComboListCheckAndTextMessages)
{
    DialogSession session;
    std::vector<std::pair<std::string, LRESULT>> results;
    // The buffers start full of 'x', so the comparisons at the end succeed only if the terminating
    // zero was written along with the text.
    std::u16string lbText(32, u'x'), shortText(8, u'x'), label(32, u'x');
    bool mapped = false;
    std::string shown;
    guint mnemonicKey = 0;
    session.onInit = [&](HWND dialog) {
        g_signal_connect(GTK_WIDGET(dialog), "map", G_CALLBACK(+[](GtkWidget*, gpointer flag) {
                             *static_cast<bool*>(flag) = true;
                         }),
                         &mapped);
        // Records each result under a label instead of checking it on the spot. The labels are
        // keys of the expected map below, so each has to be unique and present there.
        auto note = [&](const char* what, LRESULT value) { results.emplace_back(what, value); };
        note("add 0", Send(dialog, 1041, CB_ADDSTRING, 0, Text(u"Nearest")));
        note("add 1", Send(dialog, 1041, CB_ADDSTRING, 0, Text(u"Bilinear")));
        note("add 2", Send(dialog, 1041, CB_ADDSTRING, 0, Text(u"Custom shader")));
        note("add null", Send(dialog, 1041, CB_ADDSTRING, 0, 0));
        note("count", Send(dialog, 1041, CB_GETCOUNT));
        note("select 1", Send(dialog, 1041, CB_SETCURSEL, 1));
        note("selected 1", Send(dialog, 1041, CB_GETCURSEL));
        // With three entries the valid indices are 0 to 2. Index 3 fails and also clears the
        // selection made just before, as the next line records.
        note("select past end", Send(dialog, 1041, CB_SETCURSEL, 3));
        note("selected none", Send(dialog, 1041, CB_GETCURSEL));
        note("select 2", Send(dialog, 1041, CB_SETCURSEL, 2));
        // -1 is the regular way to clear the selection, yet it returns CB_ERR like a failure.
        note("select -1", Send(dialog, 1041, CB_SETCURSEL, WPARAM(-1)));
        note("selected after -1", Send(dialog, 1041, CB_GETCURSEL));
        note("text length", Send(dialog, 1041, CB_GETLBTEXTLEN, 2));
        note("text", Send(dialog, 1041, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(lbText.data())));
        // A failed read must leave the buffer alone: lbText is still expected to hold "Custom
        // shader" at the end.
        note("text past end",
             Send(dialog, 1041, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(lbText.data())));
        note("insert first", Send(dialog, 1041, CB_INSERTSTRING, 0, Text(u"First")));
        // Deleting returns the number of entries left, 3 here, not the index that was removed.
        note("delete first", Send(dialog, 1041, CB_DELETESTRING, 0));
        // Box 1050 has CBS_SORT, so the return value is the sorted position: "beta" goes to 0,
        // "Alpha" then goes in front of it at 0, and "gamma" ends up at 2.
        note("sorted beta", Send(dialog, 1050, CB_ADDSTRING, 0, Text(u"beta")));
        note("sorted Alpha", Send(dialog, 1050, CB_ADDSTRING, 0, Text(u"Alpha")));
        note("sorted gamma", Send(dialog, 1050, CB_ADDSTRING, 0, Text(u"gamma")));
        // The list box is owner-drawn without LBS_HASSTRINGS, so lParam is a plain value to store
        // with the item. 0x1234 is not a string address and must not be read as one.
        note("owner-drawn item data", Send(dialog, 1037, LB_ADDSTRING, 0, 0x1234));
        note("owner-drawn count", Send(dialog, 1037, LB_GETCOUNT));
        note("check initially", Send(dialog, 1049, BM_GETCHECK));
        Send(dialog, 1049, BM_SETCHECK, BST_CHECKED);
        note("check set", Send(dialog, 1049, BM_GETCHECK));
        Send(dialog, 1049, BM_SETCHECK, BST_UNCHECKED);
        note("check cleared", Send(dialog, 1049, BM_GETCHECK));
        note("push button check", Send(dialog, 1015, BM_GETCHECK));
        note("edit set", Send(dialog, 1044, WM_SETTEXT, 0, Text(u"shader.glsl")));
        // The size of 7 includes the terminating zero, so "shader.glsl" is cut to the 6 characters
        // "shader" and 6 is returned.
        note("edit get short",
             Send(dialog, 1044, WM_GETTEXT, 7, reinterpret_cast<LPARAM>(shortText.data())));
        // The button's text comes back as the template wrote it, with the mnemonic's ampersand.
        note("label text", SendMessageW(GetDlgItem(dialog, 1015), WM_GETTEXT, 32,
                                        reinterpret_cast<LPARAM>(label.data())));
        note("unknown item", GetDlgItem(dialog, 4242) == nullptr);
        note("unknown item message", Send(dialog, 4242, CB_GETCOUNT));
        note("control id", GetDlgCtrlID(GetDlgItem(dialog, 1049)));
        // The last control: "Salt && &Pepper" shows one '&' and underlines P.
        GList* children =
            gtk_container_get_children(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(dialog))));
        GtkLabel* salt = GTK_LABEL(g_list_last(children)->data);
        shown = gtk_label_get_text(salt);
        mnemonicKey = gtk_label_get_mnemonic_keyval(salt);
        // Frees the list only; the widgets in it belong to the container.
        g_list_free(children);
        // Ending the dialog during WM_INITDIALOG makes Run return 77 without input from a script,
        // and the map flag shows that no window appeared.
        EndDialog(dialog, 77);
    };
    EXPECT_EQ(session.Run(Instance(), 200), 77);
    EXPECT_FALSE(mapped) << "a dialog ended in WM_INITDIALOG is never shown";

    std::map<std::string, LRESULT> expected = {{"add 0", 0},
                                               {"add 1", 1},
                                               {"add 2", 2},
                                               {"add null", CB_ERR},
                                               {"count", 3},
                                               {"select 1", 1},
                                               {"selected 1", 1},
                                               {"select past end", CB_ERR},
                                               {"selected none", CB_ERR},
                                               {"select 2", 2},
                                               {"select -1", CB_ERR},
                                               {"selected after -1", CB_ERR},
                                               {"text length", 13},
                                               {"text", 13},
                                               {"text past end", CB_ERR},
                                               {"insert first", 0},
                                               {"delete first", 3},
                                               {"sorted beta", 0},
                                               {"sorted Alpha", 0},
                                               {"sorted gamma", 2},
                                               {"owner-drawn item data", 0},
                                               {"owner-drawn count", 1},
                                               {"check initially", BST_UNCHECKED},
                                               {"check set", BST_CHECKED},
                                               {"check cleared", BST_UNCHECKED},
                                               {"push button check", BST_UNCHECKED},
                                               {"edit set", TRUE},
                                               {"edit get short", 6},
                                               {"label text", 6},
                                               {"unknown item", 1},
                                               {"unknown item message", 0},
                                               {"control id", 1049}};
    for (const auto& [what, value] : results) EXPECT_EQ(value, expected.at(what)) << what;
    // Together with at() above, which throws for an unknown label, this catches an expected result
    // that was not recorded.
    EXPECT_EQ(results.size(), expected.size());
    EXPECT_EQ(std::u16string(lbText.c_str()), u"Custom shader");
    EXPECT_EQ(std::u16string(shortText.c_str()), u"shader");
    EXPECT_EQ(std::u16string(label.c_str()), u"&Apply");
    EXPECT_EQ(shown, "Salt & Pepper");
    EXPECT_EQ(mnemonicKey, guint(GDK_KEY_p));
    // The layer's own changes notify nothing but the edit box's change.
    for (const Message& m : session.Commands()) {
        int code = HIWORD(m.wParam), id = LOWORD(m.wParam);
        EXPECT_TRUE(id == 1044 && (code == EN_CHANGE || code == EN_UPDATE)) << id << " " << code;
    }
}

// Pixel geometry of every control against its template rectangle, and
// every text within the control that shows it, in the font actually used.
TEST(DialogLayoutTest, TemplateGeometryHoldsAndEveryTextFits)
{
    DialogSession session;
    // Faults are collected as text and reported after Run, so one run lists every misplaced
    // control instead of stopping at the first.
    std::vector<std::string> faults;
    orva::dialog::BaseUnits base{};
    session.script = [&](DialogSession& s) {
        s.OnGui([&] {
            GtkWidget* window = GTK_WIDGET(s.dialog());
            PangoFontDescription* font = nullptr;
            // Measures the 52 letters in the font the style really gives the window, since the
            // base units depend on it. The font description returned here is a copy that has to be
            // freed.
            gtk_style_context_get(gtk_widget_get_style_context(window), GTK_STATE_FLAG_NORMAL,
                                  GTK_STYLE_PROPERTY_FONT, &font, nullptr);
            PangoLayout* probe = gtk_widget_create_pango_layout(
                window, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
            pango_layout_set_font_description(probe, font);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(probe, &w, &h);
            g_object_unref(probe);
            pango_font_description_free(font);
            base = orva::dialog::BaseUnitsFromFont(w, h);

            GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(window));
            GtkAllocation client;
            gtk_widget_get_allocation(fixed, &client);
            // By the Win32 rule 4 horizontal units make one base width and 8 vertical units one
            // base height. With a base of 8 x 16, for example, 405 x 235 units would be 810 x 470
            // pixels.
            auto frame = orva::dialog::ToPixels(base, 0, 0, 405, 235);
            if (client.width != frame.width || client.height != frame.height)
                faults.push_back("client area " + std::to_string(client.width) + "x" +
                                 std::to_string(client.height));

            GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
            int index = 0;
            for (GList* child = children; child != nullptr; child = child->next, ++index) {
                // Children and template rows are paired by position alone, so this relies on the
                // container listing the controls in template order.
                const DialogItemTemplate& item = kConfigDialogTemplate.items[index];
                GtkWidget* control = GTK_WIDGET(child->data);
                std::string name = "control " + std::to_string(index + 1);
                auto rect = orva::dialog::ToPixels(base, item.x, item.y, item.cx, item.cy);
                // A combo box's template height includes its dropped list. The closed box is
                // expected to be at most 14 units high, so 30 becomes 14 and a smaller value
                // stays.
                if (item.className == std::u16string_view(WC_COMBOBOXW))
                    rect.height = std::min(rect.height, orva::dialog::VerticalPixels(base, 14));
                GtkAllocation area;
                gtk_widget_get_allocation(control, &area);
                if (area.x != rect.x || area.y != rect.y || area.width != rect.width ||
                    area.height != rect.height)
                    faults.push_back(
                        name + " at " + std::to_string(area.x) + "," + std::to_string(area.y) +
                        " " + std::to_string(area.width) + "x" + std::to_string(area.height) +
                        ", template " + std::to_string(rect.x) + "," + std::to_string(rect.y) +
                        " " + std::to_string(rect.width) + "x" + std::to_string(rect.height));
                // A static control is the label itself and a button holds it as its child.
                // GtkFrame is tested before GtkBin because a frame is a bin as well, but its title
                // is the label widget, not the child.
                GtkWidget* label = GTK_IS_LABEL(control) ? control
                                   : GTK_IS_FRAME(control)
                                       ? gtk_frame_get_label_widget(GTK_FRAME(control))
                                   : GTK_IS_BIN(control) ? gtk_bin_get_child(GTK_BIN(control))
                                                         : nullptr;
                if (label == nullptr || !GTK_IS_LABEL(label)) continue;
                PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
                PangoRectangle ink, logical;
                pango_layout_get_pixel_extents(layout, &ink, &logical);
                GtkAllocation text;
                gtk_widget_get_allocation(label, &text);
                int lx = 0, ly = 0;
                gtk_widget_translate_coordinates(label, control, 0, 0, &lx, &ly);
                // A text fails if it is wider than its label, was shortened with an ellipsis, or
                // has a label reaching outside the control on any side. For height the drawn ink
                // is measured, not the line box with its spacing.
                if (logical.width > text.width || pango_layout_is_ellipsized(layout) || lx < 0 ||
                    ly < 0 || lx + text.width > area.width || ly + text.height > area.height ||
                    ink.height > area.height)
                    faults.push_back(name + " text \"" + gtk_label_get_text(GTK_LABEL(label)) +
                                     "\" " + std::to_string(logical.width) + "px in " +
                                     std::to_string(text.width) + "px");
            }
            g_list_free(children);
        });
    };
    // Nothing in the script ends the dialog, and Run reports that as -2.
    EXPECT_EQ(session.Run(Instance(), 103), -2);
    std::printf("base units %d x %d\n", base.x, base.y);
    // Below 4 x 8 a dialog unit would be smaller than a pixel, and neighbouring positions in the
    // template would fall together.
    EXPECT_GE(base.x, 4);
    EXPECT_GE(base.y, 8);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(DialogFrameTest, CaptionBoxesFixedSizeAndIcons)
{
    struct Case {
        int dialog;
        const char* caption;
    } cases[] = {{200, "Recording Dialog"}, {201, "Plain Dialog"}};
    // Bits of _MOTIF_WM_HINTS: the first one is tested in word 0 and says that the functions word
    // is valid, the other three are tested in word 1, the functions word.
    constexpr long kFunctionsFlag = 1, kFuncResize = 2, kFuncMinimize = 8, kFuncClose = 32;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        DialogSession session;
        HICON large = nullptr, small = nullptr;
        std::vector<DWORD> previous;
        session.onInit = [&](HWND dialog) {
            large = LoadIconW(Instance(), MAKEINTRESOURCEW(107));
            small = LoadIconW(nullptr, MAKEINTRESOURCEW(109));  // null: the first table
            previous.push_back(SetClassLongW(dialog, GCL_HICON, LONG(LONG_PTR(large))));
            previous.push_back(SetClassLongW(dialog, GCL_HICONSM, LONG(LONG_PTR(small))));
            // The small icon is set twice so that the second call has a previous handle to return.
            // The two calls before it find no icon and return 0.
            previous.push_back(SetClassLongW(dialog, GCL_HICONSM, LONG(LONG_PTR(small))));
        };
        std::vector<long> motif, icon;
        std::string title;
        XSizeHints hints{};
        session.script = [&](DialogSession& s) {
            unsigned long window = s.XWindow();
            motif = WindowProperty(window, "_MOTIF_WM_HINTS");
            icon = WindowProperty(window, "_NET_WM_ICON");
            for (long byte : WindowProperty(window, "_NET_WM_NAME")) title += char(byte);
            // The size hints are read over a separate X connection, so the script does not touch
            // the one GDK uses.
            Display* display = XOpenDisplay(nullptr);
            long supplied = 0;
            XGetWMNormalHints(display, window, &hints, &supplied);
            XCloseDisplay(display);
        };
        EXPECT_EQ(session.Run(Instance(), c.dialog), -2);

        EXPECT_EQ(title, c.caption);
        ASSERT_GE(motif.size(), 3u);
        EXPECT_TRUE(motif[0] & kFunctionsFlag);
        // Modal: no minimise box, even where the template's style has one.
        EXPECT_FALSE(motif[1] & kFuncMinimize);
        EXPECT_TRUE(motif[1] & kFuncClose);
        EXPECT_FALSE(motif[1] & kFuncResize);
        // A window is fixed in size when both limits are present and equal in each direction.
        EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
        EXPECT_EQ(hints.min_width, hints.max_width);
        EXPECT_EQ(hints.min_height, hints.max_height);

        // Icon handles are small numbers that survive the LONG of 32-bit code.
        ASSERT_NE(large, nullptr);
        ASSERT_NE(small, nullptr);
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(large), 0x10000u);
        EXPECT_EQ(previous, (std::vector<DWORD>{0, 0, DWORD(LONG_PTR(small))}));
        // _NET_WM_ICON: width, height, then the pixels (ARGB) of each image.
        std::map<long, unsigned long> colourBySize;
        // Each image takes two words and then width times height pixels, so a 16 x 16 image fills
        // 258 words and the next one starts at index 258. The bound keeps the first pixel, which
        // stands for the whole single-coloured image, within the vector.
        for (size_t i = 0; i + 2 < icon.size(); i += 2 + size_t(icon[i] * icon[i + 1])) {
            EXPECT_EQ(colourBySize.count(icon[i]), 0u) << "size " << icon[i] << " twice";
            // Each 32-bit item is held in a long, so the mask drops any bits above the pixel, such
            // as those of a sign extension.
            colourBySize[icon[i]] = static_cast<unsigned long>(icon[i + 2]) & 0xffffffff;
        }
        // These values are ARGB, so 0xff0000ff is opaque blue here although the same number meant
        // red to Png. The blue small icon has to replace the red image at 16 pixels, while 32 and
        // 48 come from the large icon.
        std::map<long, unsigned long> expected = {
            {16, 0xff0000ff}, {32, 0xffff0000}, {48, 0xffff0000}};
        EXPECT_EQ(colourBySize, expected);
    }
    EXPECT_EQ(LoadIconW(Instance(), MAKEINTRESOURCEW(107)),
              LoadIconW(Instance(), MAKEINTRESOURCEW(107)));
    EXPECT_EQ(LoadIconW(Instance(), MAKEINTRESOURCEW(999)), nullptr);
    EXPECT_EQ(LoadIconW(Instance(), MAKEINTRESOURCEW(110)), nullptr);  // no image loads
}

// Checks the owner from inside WM_INITDIALOG, where it should already be insensitive and set as
// the transient parent. The result code carries the answer out: IDOK if both hold, IDABORT
// otherwise. Ending the dialog right there means that the test needs no input.
INT_PTR CALLBACK OwnerCheckProc(HWND dialog, UINT message, WPARAM, LPARAM owner)
{
    if (message != WM_INITDIALOG) return FALSE;
    GtkWidget* window = GTK_WIDGET(dialog);
    bool ownerDisabled = !gtk_widget_get_sensitive(GTK_WIDGET(owner));
    bool transient = gtk_window_get_transient_for(GTK_WINDOW(window)) == GTK_WINDOW(owner);
    EndDialog(dialog, ownerDisabled && transient ? IDOK : IDABORT);
    return TRUE;
}

TEST(DialogBoxTest, OwnerIsDisabledWhileTheDialogRuns)
{
    // This test creates GTK widgets itself before any dialog is opened, so GTK has to be
    // initialised first.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    GtkWidget* owner = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show(owner);
    // The owner's child widget stands for the owner: its top-level window is used.
    GtkWidget* child = gtk_label_new("owner");
    gtk_container_add(GTK_CONTAINER(owner), child);
    // The child is passed as the owner while lParam carries its top-level window, which is the one
    // the procedure examines.
    EXPECT_EQ(DialogBoxParamW(Instance(), MAKEINTRESOURCEW(201), reinterpret_cast<HWND>(child),
                              OwnerCheckProc, reinterpret_cast<LPARAM>(owner)),
              IDOK);
    EXPECT_TRUE(gtk_widget_get_sensitive(owner)) << "enabled again when the dialog ends";
    gtk_widget_destroy(owner);
}

TEST(DialogBoxTest, UnknownTemplateFails)
{
    // An unregistered template number and an instance handle that did not come from registration
    // both give -1 rather than a dialog result. The null dialog procedure is fine because no
    // dialog is created.
    EXPECT_EQ(DialogBoxParamW(Instance(), MAKEINTRESOURCEW(4321), nullptr, nullptr, 0), -1);
    EXPECT_EQ(DialogBoxParamW(reinterpret_cast<HINSTANCE>(0x1234), MAKEINTRESOURCEW(200), nullptr,
                              nullptr, 0),
              -1);
    EXPECT_FALSE(EndDialog(nullptr, 1));
}

}  // namespace
