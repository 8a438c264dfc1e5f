/*
 * Spot-checks the text catalogues: a few entries of each are compared with the exact type, domain,
 * key and default text they are expected to carry. ExpectSamples also looks each one up in the
 * registry and expects the very same object back, which shows that the text registered itself
 * under those three values. The installer's texts have no names that a test could use, so they are
 * reached through the registry alone.
 */
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zk/restext/message_texts.h"
#include "zk/restext/res_text_registry.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

namespace t = zkx::texts;

// Holds a reference, not a copy, because the registry check compares addresses. The samples live
// only as long as the call that receives them, while the texts themselves are static.
struct Sample {
    const ResText& text;
    std::wstring type, domain, key, defaultText;
};

// Failures carry the key, since all samples of a catalogue report from the same lines. The key's
// own check needs no such hint: it prints both keys.
void ExpectSamples(std::initializer_list<Sample> samples)
{
    for (const auto& s : samples) {
        EXPECT_EQ(s.text.GetType(), s.type) << s.key;
        EXPECT_EQ(s.text.GetDomain(), s.domain) << s.key;
        EXPECT_EQ(s.text.GetKey(), s.key);
        EXPECT_EQ(s.text.GetDefaultText(), s.defaultText) << s.key;
        // Comparing pointers is stricter than comparing contents: a second text registered under
        // the same type, domain and key could not pass for this one.
        EXPECT_EQ(ResTextRegistry::Find(s.type, s.domain, s.key), &s.text) << s.key;
    }
}

TEST(TextCatalogues, LibraryTexts)
{
    // The key and the default text are separate: "file.open" is the key, while the menu text
    // carries the mnemonic and, after the tab, the shortcut. For "Yes to All" the key is the
    // default text without its ampersand.
    ExpectSamples({
        {t::language_select_dlg::Title, L"Text", L"LanguageSelectDlg", L"Title", L"Select language"},
        {t::application::YesToAll, L"Button", L"Application", L"Yes to All", L"&Yes to All"},
        {t::application::FileOpen, L"Menu", L"Application", L"file.open", L"&Open\tCTRL+O"},
        {t::application::HelpFileOpenNamed, L"Menu", L"Application", L"help file.open_", L"Open file '$1'"},
        {t::application::ErrorSystem, L"Error", L"Application", L"error.system", L"System error #$1 - '$2'."},
        {t::application::ErrorConfType, L"Error", L"Application", L"error.conf.type",
         L"E10217 Incorrect type of configuration entry '$1'. '$2' expected."},
        {t::application::Test, L"Text", L"Application", L"Test", L"test,.;"},
        {t::edit_ctrl::MaxLen, L"Text", L"EditCtrl", L"MaxLen", L"Max length = $1 characters"},
        {t::read_language_file::ErrorFile, L"Error", L"ReadLanguageFile", L"ErrorFile", L"Errors in file '$1':\n"},
        {t::write_language_file::FileWritten, L"Text", L"WriteLanguageFile", L"FileWritten",
         L"Text resources written to file '$1'."},
    });
    // The line break at the end belongs to the text, so trimming default texts would break this
    // entry.
    EXPECT_EQ(t::read_language_file::ErrorFile.GetDefaultText().back(), L'\n');
}

TEST(TextCatalogues, BrandAndMenuTexts)
{
    ExpectSamples({
        {t::brand::Name, L"Text", L"Brand", L"Name", L"Inverter"},
        {t::brand::ScopeFileExtension, L"Text", L"Brand", L"ScopeFileExtension", L"invscope"},
        {t::brand::UpdateUrl, L"Text", L"Brand", L"update url", L""},
        {t::application::AllFiles, L"Text", L"Application", L"all files", L"all $1 files"},
        {t::application::DeviceReadParaeter, L"Menu", L"Application", L"device.readParaeter", L"&Read"},
        {t::application::HelpToolWrite, L"Menu", L"Application", L"help tool.write",
         L"Write parametervalues to device"},
        {t::application::HelpCustom4, L"Menu", L"Application", L"help custom4", L""},
        {t::application::HelpToolManOverride, L"Menu", L"Application", L"help tool.man override", L"Enable"},
        {t::context_menu::Add2SidebarHelp, L"Menu", L"ContextMenu", L"Add2Sidebar.help",
         L"Copy this item to the sidebar"},
    });
    // One catalogue text is filled with another: "all $1 files" with "Inverter" becomes "all
    // Inverter files". Both sides use the current wording, so this holds only while neither text
    // has a translation.
    EXPECT_EQ(t::application::AllFiles.Format1(t::brand::Name.GetText()), L"all Inverter files");
    // Only the presence of a value is required here; the value itself is not pinned.
    EXPECT_FALSE(t::brand::Vendor.GetDefaultText().empty()) << "it names the settings store";
}

TEST(TextCatalogues, ErrorTexts)
{
    ExpectSamples({
        {t::application::E100, L"Error", L"Application", L"E100", L"E100 Communication DLL hanging!"},
        {t::application::E105, L"Error", L"Application", L"E105", L"E105 Not online '$1'!"},
        {t::application::E105TCP, L"Error", L"Application", L"E105TCP", L"E105 Not online '$1'!"},
        {t::application::E299, L"Error", L"Application", L"E299", L"E299 $1 unknown error $2!"},
        {t::application::E1002, L"Error", L"Application", L"E1002",
         L"E1002 Invalid control '$2'\nin XML-File '$1':\n  $3"},
        {t::application::E1011, L"Error", L"Application", L"E1011",
         L"E1011 Error in line $1 in developer\\tools.csv:\nname = '$2'\ntype = '$3'\ncommand = '$4'"},
        {t::application::E1403, L"Error", L"Application", L"E1403",
         L"E1403 Unknown EtherCAT data type, ID='$1', value='$2'.\nCheck file '$3'. !"},
        {t::application::E8005, L"Error", L"Application", L"E8005", L"E8005 Key ='$1' ID = $2"},
    });
    // The two entries share one wording and differ only in their key, so they must stay two
    // objects that can be translated separately.
    EXPECT_NE(&t::application::E105, &t::application::E105TCP);
    // The wording of E109 uses "$2" before "$1". The first argument, COM3, therefore lands at the
    // end of the sentence and -7 in the middle.
    EXPECT_EQ(t::application::E109.Format2(L"COM3", L"-7"), L"E109 Unknown error -7 at serial port 'COM3'!");
    // The file name is the first argument although it appears after the line and the column;
    // callers pass arguments by number, not by reading order.
    EXPECT_EQ(t::application::E1001.Format4(L"a.xml", L"3", L"14", L"bad"),
              L"E1001 Error in line 3, column 14 in XML-File 'a.xml':\n'bad'!");
}

TEST(TextCatalogues, MessageTexts)
{
    ExpectSamples({
        {t::application::Parameter, L"Text", L"Application", L"Parameter", L"Parameter $1 $2:"},
        {t::application::MMIData, L"Text", L"Application", L"MMI data", L"MMI data $1:"},
        {t::application::TitleWriteMMIQuestion, L"Text", L"Application", L"title.writeMMIQuestion",
         L"Write parameter"},
        {t::application::WriteValuesQuestion, L"Text", L"Application", L"writeValuesQuestion",
         L"No modified parameter values found.\nWrite all parameter values to device?"},
        {t::remote_control_state::Manual, L"Text", L"RemoteControlState", L"Manual", L"Manual"},
        {t::access_level::Oem, L"Text", L"AccessLevel", L"Oem", L"OEM"},
    });
    // Question marks have no meaning to the formatter and pass through as they are.
    EXPECT_EQ(t::application::Parameter.Format2(L"1.20", L"???"), L"Parameter 1.20 ???:");
}

TEST(TextCatalogues, SetupTexts)
{
    struct Case {
        std::wstring key, defaultText;
    };
    const Case cases[] = {
        {L"name", L"english"},
        {L"tasks_assoc", L"Associate .{#extension}* files"},
        {L"tasks_driver", L"Install driver for USB-RS485 converter"},
        {L"fileName_scope", L"oscilloscope file"},
    };
    for (const auto& c : cases) {
        // These texts sit in an unnamed namespace, so the lookup by type, domain and key is the
        // only way to them. It also shows that the catalogue was linked in, although no code here
        // refers to it.
        const ResText* text = ResTextRegistry::Find(L"Setup", L"CustomMessages", c.key);
        // Stops the test on a missing text, because the next lines dereference the pointer.
        ASSERT_NE(text, nullptr) << c.key;
        EXPECT_EQ(text->GetDefaultText(), c.defaultText);
        // "{#extension}" contains no dollar placeholder, so the argument has nowhere to go and the
        // text comes back unchanged.
        EXPECT_EQ(text->Format1(L"x"), c.defaultText) << "the installer's placeholder stays";
    }
}

} // namespace

} // namespace zkx
