/*
 * Lists the registered texts, formats one of them or resolves a text reference, each as a command
 * of its own. Listing escapes its fields, since it puts four of them on one tab-separated line and
 * a tab or line end inside a text would break it. The other two print their text unescaped.
 */
#include "probe.h"

#include "zk/restext/res_text_registry.h"

#include <algorithm>
#include <tuple>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::MakeCommand;

// One text per line: TAB, line ends and backslashes written as escapes.
std::wstring Escaped(std::wstring_view text)
{
    std::wstring escaped;
    for (const wchar_t c : text) {
        switch (c) {
        case L'\t': escaped += L"\\t"; break;
        case L'\n': escaped += L"\\n"; break;
        case L'\r': escaped += L"\\r"; break;
        // Needed to keep the escapes unambiguous: without it a real tab and a typed backslash
        // followed by t would look the same.
        case L'\\': escaped += L"\\\\"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

int ListTexts(const Command& command, const Args& args)
{
    if (!args.empty())
        return zkprobe::UsageError(command, L"texts takes no arguments");
    using Row = std::tuple<std::wstring, std::wstring, std::wstring, std::wstring>;
    std::vector<Row> rows;
    for (const zkx::ResText* text : zkx::ResTextRegistry::Texts())
        rows.emplace_back(text->GetType(), text->GetDomain(), text->GetKey(), text->GetDefaultText());
    // Tuples compare field by field, so the lines are ordered by type, domain, key and default
    // text and do not depend on the order of registration.
    std::sort(rows.begin(), rows.end());
    for (const auto& [type, domain, key, defaultText] : rows)
        zkprobe::Print(Escaped(type) + L"\t" + Escaped(domain) + L"\t" + Escaped(key) + L"\t" + Escaped(defaultText));
    return zkprobe::kSuccess;
}

int FormatText(const Command& command, const Args& args)
{
    // The first three arguments name the text, the others fill its places.
    if (args.size() < 3 || args.size() > 7)
        return zkprobe::UsageError(command, L"text-format takes a type, a domain, a key and up to four arguments");
    const zkx::ResText* text = zkx::ResTextRegistry::Find(args[0], args[1], args[2]);
    if (text == nullptr) {
        zkprobe::PrintError(L"zkprobe: no text " + args[0] + L"|" + args[1] + L"|" + args[2]);
        return zkprobe::kFailure;
    }
    // The number of arguments picks the call: five are type, domain, key and two values, hence
    // Format2. After the check above, default can only mean 7.
    switch (args.size()) {
    case 3: zkprobe::Print(text->GetText()); break;
    case 4: zkprobe::Print(text->Format1(args[3])); break;
    case 5: zkprobe::Print(text->Format2(args[3], args[4])); break;
    case 6: zkprobe::Print(text->Format3(args[3], args[4], args[5])); break;
    default: zkprobe::Print(text->Format4(args[3], args[4], args[5], args[6])); break;
    }
    return zkprobe::kSuccess;
}

int ResolveReference(const Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"text-resolve takes one reference");
    zkprobe::Print(zkx::ResolveTextReference(args[0]));
    return zkprobe::kSuccess;
}

// These stand below the handlers, so no forward declarations are needed.
const zkprobe::Registration listTexts(MakeCommand("texts", "", ListTexts));
const zkprobe::Registration formatText(MakeCommand("text-format", "TYPE DOMAIN KEY [ARG...]", FormatText));
const zkprobe::Registration resolveReference(MakeCommand("text-resolve", "REFERENCE", ResolveReference));

} // namespace
