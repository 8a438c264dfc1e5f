/*
 * Turns an XML list of load, machine and power combinations into records, works out from them what
 * three dependent lists offer, and finds the record for a selection. Selections are compared
 * exactly, while duplicates in a list are dropped regardless of letter case. A power is matched by
 * its formatted text, not by its number. Separate functions look for a help page, build a file URL
 * and produce a fixed list of side-bar commands.
 */
#include "panels/model/payback/amortisation_choices.h"

#include "panels/model/payback/amortisation_ids.h"
#include "zk/format/number_parsing.h"
#include "zk/format/wide_printf.h"
#include "zk/platform/c_locale.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/res_text_registry.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_file.h"
#include "zkx/command/command_format.h"

#include <algorithm>
#include <cwctype>
#include <system_error>

namespace zkx {
namespace {

constexpr wchar_t kChoicesRoot[] = L"Amortisation";
constexpr wchar_t kChoicesElement[] = L"Choices";
constexpr wchar_t kChoiceElement[] = L"choice";
constexpr wchar_t kHelpFallbackLanguage[] = L"en";
constexpr wchar_t kSideBarName[] = L"AmortisationSidebar";

// A missing attribute and an empty one both come back as an empty string, so callers cannot tell
// them apart.
std::wstring AttributeOf(const zk::XmlTreeNode& element, std::wstring_view name)
{
    const std::optional<std::wstring_view> value = element.GetAttribute(name);
    return value ? std::wstring(*value) : std::wstring();
}

// Giving both end iterators makes texts of different length unequal, so "Pump" does not match
// "Pumps". Letters are folded one at a time by the current C locale.
bool SameLetters(const std::wstring& a, const std::wstring& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
        return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
    });
}

// The first spelling stays: "Pump" followed by "PUMP" leaves just "Pump" in the list.
void AppendOnce(std::vector<std::wstring>& list, const std::wstring& text)
{
    if (std::none_of(list.begin(), list.end(), [&](const std::wstring& held) { return SameLetters(held, text); }))
        list.push_back(text);
}

// Takes a UTF-8 byte, not a character; bytes from 0x80 up fail every range and get encoded. The
// slash is included so that path separators stay readable.
bool IsUnreserved(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

} // namespace

AmortisationChoice ReadAmortisationChoice(const zk::XmlTreeNode& element)
{
    AmortisationChoice choice;
    choice.load = zkx::ResolveTextReference(AttributeOf(element, L"load"));
    choice.type = zkx::ResolveTextReference(AttributeOf(element, L"type"));
    {
        // The inner block limits the "C" locale to the parsing. The text below is formatted after
        // it ends, so with a German locale "5.5" is read as 5.5 and shown as "5,50 kW".
        zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
        choice.power = zk::ParseDoubleOr(AttributeOf(element, L"power"), 0.0);
    }
    // Two decimals make "7.5" and "7.50" the same text, and this text is what a selection is later
    // matched by.
    choice.powerText = zk::FormatWide(L"%.2f kW", choice.power);
    choice.file = AttributeOf(element, L"file");
    choice.machineParameter = AttributeOf(element, L"machineparameter");
    choice.loadParameter = AttributeOf(element, L"loadparameter");
    return choice;
}

std::vector<AmortisationChoice> ReadAmortisationChoiceList(const zk::XmlTreeNode& root)
{
    std::vector<AmortisationChoice> choices;
    const zk::XmlTreeNode list = root.GetChildAt(kChoicesElement, 0);
    if (list.IsEmpty())
        return choices;
    int position = 0;
    // GetChild moves position past the child it returns; nothing else here changes it. The loop
    // ends at the first empty node.
    for (zk::XmlTreeNode choice = list.GetChild(kChoiceElement, position); !choice.IsEmpty();
         choice = list.GetChild(kChoiceElement, position))
        choices.push_back(ReadAmortisationChoice(choice));
    return choices;
}

AmortisationChoices ReadAmortisationChoices(const std::wstring& path)
{
    AmortisationChoices read;
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined is reported as
    // kMissing, the default status.
    if (!std::filesystem::exists(std::filesystem::path(path), error))
        return read;
    zk::XmlParseResult parse;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path, kChoicesRoot, parse);
    // A well-formed file with a different root element is also reported as kXmlError.
    if (parse.code != zk::XmlError::kNone || root.IsEmpty()) {
        read.status = AmortisationChoicesStatus::kXmlError;
        read.errorText = texts::application::E1001.Format4(path, std::to_wstring(parse.line),
                                                           std::to_wstring(parse.column), zk::XmlErrorText(parse));
        return read;
    }
    // A file without any choices still counts as read, with an empty list.
    read.status = AmortisationChoicesStatus::kRead;
    read.choices = ReadAmortisationChoiceList(root);
    return read;
}

std::vector<std::wstring> AmortisationLoads(const std::vector<AmortisationChoice>& choices)
{
    std::vector<std::wstring> loads;
    for (const AmortisationChoice& choice : choices)
        AppendOnce(loads, choice.load);
    return loads;
}

std::vector<std::wstring> AmortisationMachines(const std::vector<AmortisationChoice>& choices,
                                               const std::wstring& load)
{
    std::vector<std::wstring> machines;
    for (const AmortisationChoice& choice : choices) {
        if (choice.load == load)
            AppendOnce(machines, choice.type);
    }
    return machines;
}

std::vector<std::wstring> AmortisationPowers(const std::vector<AmortisationChoice>& choices,
                                             const std::wstring& load, const std::wstring& machine)
{
    std::vector<std::wstring> powers;
    for (const AmortisationChoice& choice : choices) {
        if (choice.load == load && choice.type == machine)
            powers.push_back(choice.powerText);
    }
    return powers;
}

// The pointer refers into the caller's vector, so it holds only until that vector is changed or
// destroyed; do not pass a temporary.
const AmortisationChoice* FindAmortisationChoice(const std::vector<AmortisationChoice>& choices,
                                                 const std::wstring& load, const std::wstring& machine,
                                                 const std::wstring& powerText)
{
    const auto found = std::find_if(choices.begin(), choices.end(), [&](const AmortisationChoice& choice) {
        return choice.load == load && choice.type == machine && choice.powerText == powerText;
    });
    return found == choices.end() ? nullptr : &*found;
}

std::filesystem::path FindAmortisationHelpPage(const std::filesystem::path& programFolder,
                                               const std::wstring& language)
{
    const std::filesystem::path help = programFolder / kAmortisationFolder / L"help";
    // The requested language is tried before the fallback. Codes are used whole: "de" does not
    // find a page for "de_DE" and goes on to "en".
    for (const std::wstring& code : {language, std::wstring(kHelpFallbackLanguage)}) {
        const std::filesystem::path page = help / (L"amortisation." + code + L".html");
        std::error_code error;
        // Without the check an empty language would look for "amortisation..html".
        if (!code.empty() && std::filesystem::is_regular_file(page, error))
            return page;
    }
    return {};
}

std::wstring MakeFileUrl(const std::wstring& fullPath)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::wstring url = L"file://";
    for (const char c : zk::WideToUtf8(fullPath)) {
        // Plain char may be signed; without the cast a byte such as 0xC3 could turn negative and
        // index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            url += static_cast<wchar_t>(byte);
        } else {
            url += L'%';
            // The upper four bits come first: a space, 0x20, becomes "%20".
            url += static_cast<wchar_t>(kHex[byte >> 4]);
            url += static_cast<wchar_t>(kHex[byte & 0xF]);
        }
    }
    return url;
}

std::vector<std::wstring> AmortisationSideBarCommands()
{
    std::vector<std::wstring> commands;
    commands.push_back(FormatCommandText(L"%s(%s)", L"setsidebarname", kSideBarName).ToStdWstring());
    // The ids go out in decimal, after the name: 0xD005B becomes "add2sidebar(852059)".
    for (const NativeID id : kAmortisationSideBarIds)
        commands.push_back(FormatCommandInt(L"%s(%d)", L"add2sidebar", static_cast<int32_t>(id)).ToStdWstring());
    return commands;
}

} // namespace zkx
