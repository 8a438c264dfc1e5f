/*
 * Fills a property map from a JSON object and prints what a choice field makes of it: the text
 * shown, the entries and the selected position. The map is handed on after the whole object has
 * been read without a refusal.
 */
#include "probe.h"

#include "zk/input/choice_entries.h"
#include "zk/text_encoding/utf8.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

int RunChoice(const zkprobe::Args& args);

const zkprobe::Command kChoice{"choice", "JSON", RunChoice};
const zkprobe::Registration choiceRegistration(kChoice);

// A JSON object of properties: texts, whole numbers and switches.
bool ReadProperties(const std::wstring& text, zk::PropertyMap& properties)
{
    // Exceptions are off, so broken JSON gives a discarded value. That is no object either, and
    // one test refuses both.
    const auto json = nlohmann::json::parse(zk::WideToUtf8(text), nullptr, false);
    if (!json.is_object())
        return false;
    // The first unsupported value ends the reading: null, a nested object, 1.0 or 2147483648.
    // Properties set before it stay in the map, which the caller then leaves unused.
    for (const auto& [key, value] : json.items()) {
        const std::wstring name = zk::Utf8ToWide(key);
        if (value.is_string())
            properties.SetString(name, zk::Utf8ToWide(value.get<std::string>()));
        else if (value.is_boolean())
            properties.SetBool(name, value.get<bool>());
        else if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
            properties.SetLong(name, static_cast<int32_t>(value.get<int64_t>()));
        else
            return false;
    }
    return true;
}

int RunChoice(const zkprobe::Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(kChoice, L"expected one JSON object of properties");
    zk::PropertyMap properties;
    if (!ReadProperties(args[0], properties))
        return zkprobe::UsageError(kChoice, L"expected a JSON object of texts, 32-bit whole numbers and booleans");
    zkprobe::Print(L"text=" + zk::ChoiceShownText(properties));
    const zk::ChoiceEntries entries = zk::MakeChoiceEntries(properties);
    for (const std::wstring& entry : entries.texts)
        zkprobe::Print(L"entry=" + entry);
    zkprobe::Print(L"selected=" + std::to_wstring(entries.selection));
    return zkprobe::kSuccess;
}

} // namespace
