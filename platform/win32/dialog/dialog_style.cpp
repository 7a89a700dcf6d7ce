/*
 * Styles a dialog window through CSS and then measures the font that results. The rules are
 * installed for the whole screen but apply only below windows carrying the "orva-dialog" class,
 * plus one class per font. style_dialog_window has to run before measure_base_units, since the
 * latter reads the font back from the window's style context and every pixel size derived from it
 * would otherwise follow the theme's font.
 */
#include "dialog_style.h"

#include <map>
#include <string>

#include "utf16_text.h"

namespace orva::dialog {
namespace {

// Themes size controls for touch and roomy layouts; a dialog template sizes
// them for its text, so the padding and minimum sizes must give way.
constexpr const char* kCompactRules = R"css(
.orva-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }
.orva-dialog combobox button.combo { min-height: 0; padding: 0 2px 0 4px; }
.orva-dialog combobox arrow { min-width: 12px; min-height: 12px; }
.orva-dialog combobox { -GtkComboBox-appears-as-list: true; }
.orva-dialog entry { min-height: 0; padding: 0 3px; }
.orva-dialog checkbutton { min-height: 0; padding: 0; }
.orva-dialog checkbutton check { min-width: 11px; min-height: 11px; margin: 0 4px 0 0; }
.orva-dialog frame > border { border-radius: 0; }
)css";

// The provider is never removed, so each call adds rules for good and callers must guard against
// repeats. The screen keeps its own reference, which is why ours is dropped. GTK must be running,
// as the default screen is needed.
void add_screen_rules(const std::string& css)
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

// A raw line break would end a CSS string early, so it becomes a space; quotes and backslashes are
// escaped, turning A"B into "A\"B".
std::string css_string(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n' || c == '\r') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// One style class per distinct dialog font, made once per process.
std::string font_class(const std::string& family, int points)
{
    static std::map<std::pair<std::string, int>, std::string> classes;
    auto key = std::make_pair(family, points);
    auto found = classes.find(key);
    if (found != classes.end()) return found->second;
    // Entries are never erased, so the map's size gives unique names: the first font gets
    // orva-dialog-font-1, the second orva-dialog-font-2.
    std::string name = "orva-dialog-font-" + std::to_string(classes.size() + 1);
    add_screen_rules("." + name + " { font-family: " + css_string(family) +
                     ", sans-serif; font-size: " + std::to_string(points) + "pt; }");
    classes.emplace(key, name);
    return name;
}

}  // namespace

void style_dialog_window(GtkWidget* window, const DialogTemplate& dialog)
{
    static bool compactRulesAdded = false;
    if (!compactRulesAdded) {
        add_screen_rules(kCompactRules);
        compactRulesAdded = true;
    }
    GtkStyleContext* context = gtk_widget_get_style_context(window);
    gtk_style_context_add_class(context, "orva-dialog");
    // Without a usable font in the template, the window keeps the theme's font.
    if ((dialog.style & DS_SETFONT) && dialog.typeface != nullptr && dialog.pointSize > 0) {
        std::string family = to_utf8(dialog.typeface);
        gtk_style_context_add_class(context, font_class(family, dialog.pointSize).c_str());
    }
}

BaseUnits measure_base_units(GtkWidget* window)
{
    PangoFontDescription* font = nullptr;
    GtkStyleContext* context = gtk_widget_get_style_context(window);
    gtk_style_context_get(context, gtk_style_context_get_state(context), GTK_STYLE_PROPERTY_FONT,
                          &font, nullptr);
    PangoLayout* layout = gtk_widget_create_pango_layout(
        window, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The layout copies the description, so both can be released separately afterwards.
    if (font != nullptr) pango_layout_set_font_description(layout, font);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    if (font != nullptr) pango_font_description_free(font);
    return base_units_from_font(width, height);
}

}  // namespace orva::dialog
