// The separators go through the real translation lookup, both when the text
// is built and when it is parsed: a catalogue that translates them changes
// both sides alike.
#include "display_mode_text.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/translation.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

// A GNU .mo catalogue in memory: header, two offset tables, then the strings.
std::string BuildMoCatalogue(const std::map<std::string, std::string>& messages)
{
    // The map keeps the ids sorted, as the .mo format requires, and both loops below walk it
    // alike, so entry i of one table belongs to entry i of the other.
    std::map<std::string, std::string> all = messages;
    all[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const auto n = static_cast<std::uint32_t>(all.size());
    // The head is seven 32-bit words, 28 bytes, and a table entry is two, 8 bytes. With three
    // messages and the header entry n is 4, so the tables start at 28 and 60 and the strings at
    // 92.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * n;
    std::uint32_t stringsAt = translations + 8 * n;
    std::string head, table1, table2, strings;
    auto word = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    for (const auto& [id, text] : all) {
        word(table1, static_cast<std::uint32_t>(id.size()));
        // Offsets count from the start of the catalogue and are taken before the string is
        // appended; the length leaves out the closing zero byte.
        word(table1, stringsAt + static_cast<std::uint32_t>(strings.size()));
        strings += id;
        strings.push_back('\0');
    }
    for (const auto& [id, text] : all) {
        word(table2, static_cast<std::uint32_t>(text.size()));
        word(table2, stringsAt + static_cast<std::uint32_t>(strings.size()));
        strings += text;
        strings.push_back('\0');
    }
    // The sixth word is the size of the optional hash table; 0 means there is none.
    for (std::uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, stringsAt})
        word(head, v);
    return head + table1 + table2 + strings;
}

class InMemoryLoader : public wxTranslationsLoader {
public:
    explicit InMemoryLoader(std::string mo) : mo_(std::move(mo)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        return wxMsgCatalog::CreateFromData(
            wxScopedCharBuffer::CreateNonOwned(mo_.data(), mo_.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.Add("de");
        return languages;
    }

private:
    std::string mo_;
};

class TranslatedSeparators : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* translations = new wxTranslations;
        translations->SetLoader(
            new InMemoryLoader(BuildMoCatalogue({{"x", "\xC3\x97"}, {",", ";"}, {"Hz", " Hz"}})));
        // Language and loader must be set before AddCatalog, which uses both to pick and load the
        // catalogue.
        translations->SetLanguage("de");
        wxTranslations::Set(translations);
        ASSERT_TRUE(translations->AddCatalog("orvatest"));
    }
    // Set owns the installed object and deletes it here, so later tests see untranslated
    // separators again.
    void TearDown() override { wxTranslations::Set(nullptr); }
};

TEST_F(TranslatedSeparators, BuildAndParseUseTheCatalogue)
{
    const wxString text = FormatDisplayMode(640, 480, 8, 60);
    EXPECT_EQ(text, wxString::FromUTF8("640\xC3\x97"
                                       "480\xC3\x97"
                                       "8;60 Hz"));

    int width = 0, height = 0, bpp = 0, refresh = 0;
    ParseModeString(text, width, height, bpp, refresh);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(bpp, 8);
    EXPECT_EQ(refresh, 60);

    // The untranslated text no longer has the separators the parser looks for.
    ParseModeString("640x480x8,60Hz", width, height, bpp, refresh);
    // No separator matches, so the whole text is the width field and its number stops at the "x";
    // the other three fields overwrite 480, 8 and 60 with 0.
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(bpp, 0);
    EXPECT_EQ(refresh, 0);
}

}  // namespace
