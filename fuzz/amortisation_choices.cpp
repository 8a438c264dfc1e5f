// The payback choices are a file beside the program that anyone with access
// to the folder may change. Whatever XML it holds, reading it must not crash,
// the lists must offer only what the choices hold, and every choice offered
// must be found again by its three texts.
#include "fuzz_fail.h"
#include "fuzz_silent_services.h"
#include "panels/model/payback/amortisation_choices.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_parser.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSilentServices services;
    static const zk::AppServicesInstallation installation(services);
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    zk::XmlParseResult parse;
    const zk::XmlTreeNode root = zk::ParseXmlString(text, L"Amortisation", parse);
    if (parse.code != zk::XmlError::kNone || root.IsEmpty())
        return 0;
    const std::vector<zkx::AmortisationChoice> choices = zkx::ReadAmortisationChoiceList(root);
    FuzzCheck(choices.size() <= size / 8 + 1, "more choices than elements");
    const std::vector<std::wstring> loads = zkx::AmortisationLoads(choices);
    FuzzCheck(loads.size() <= choices.size(), "more loads than choices");
    for (const std::wstring& load : loads) {
        for (const std::wstring& machine : zkx::AmortisationMachines(choices, load)) {
            for (const std::wstring& power : zkx::AmortisationPowers(choices, load, machine))
                FuzzCheck(zkx::FindAmortisationChoice(choices, load, machine, power) != nullptr,
                          "an offered choice is not found");
        }
    }
    return 0;
}
