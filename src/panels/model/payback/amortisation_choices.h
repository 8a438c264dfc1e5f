#pragma once

// The payback add-on without its window: the choices of "custom1/choices.xml"
// (a load, a machine and a power, each naming the document to open and two
// parameter overlays), which of them the dialog's three linked lists offer,
// where its help page is and which commands fill the side bar.

#include "zk/xml/xml_tree_node.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zkx {

struct AmortisationChoice {
    std::wstring load;
    std::wstring type;  // the machine
    double power = 0.0;
    std::wstring powerText;  // "%.2f kW" in the user's locale
    std::wstring file;       // the document to open, relative to "custom1"
    std::wstring machineParameter;
    std::wstring loadParameter;
};

enum class AmortisationChoicesStatus { kRead, kMissing, kXmlError };

struct AmortisationChoices {
    AmortisationChoicesStatus status = AmortisationChoicesStatus::kMissing;
    std::vector<AmortisationChoice> choices;  // in file order
    // E1001 with the path, line, column and cause for kXmlError.
    std::wstring errorText;
};

inline constexpr wchar_t kAmortisationFolder[] = L"custom1";
inline constexpr wchar_t kAmortisationChoicesFile[] = L"custom1/choices.xml";
inline constexpr wchar_t kAmortisationCustomParameters[] = L"customparameter.xml";
inline constexpr wchar_t kAmortisationSchematic[] = L"schematics/amortisation.xml";

// "load" and "type" through the text references, the power read in the "C"
// locale (0 when it is no number) and shown in the user's.
AmortisationChoice ReadAmortisationChoice(const zk::XmlTreeNode& element);
// Every "choice" of the root's first "Choices" element.
std::vector<AmortisationChoice> ReadAmortisationChoiceList(const zk::XmlTreeNode& root);
// The file with root "Amortisation"; a missing file is no error.
AmortisationChoices ReadAmortisationChoices(const std::wstring& path);

// What the dialog's lists offer, in file order: loads and machines once each
// (letter case aside), powers as often as they come.
std::vector<std::wstring> AmortisationLoads(const std::vector<AmortisationChoice>& choices);
std::vector<std::wstring> AmortisationMachines(const std::vector<AmortisationChoice>& choices,
                                               const std::wstring& load);
std::vector<std::wstring> AmortisationPowers(const std::vector<AmortisationChoice>& choices,
                                             const std::wstring& load, const std::wstring& machine);
// The first choice whose three texts are exactly these; null when none is.
const AmortisationChoice* FindAmortisationChoice(const std::vector<AmortisationChoice>& choices,
                                                 const std::wstring& load, const std::wstring& machine,
                                                 const std::wstring& powerText);

// "custom1/help/amortisation.<language>.html" in the folder, else its ".en"
// page; empty when neither exists.
std::filesystem::path FindAmortisationHelpPage(const std::filesystem::path& programFolder,
                                               const std::wstring& language);
// A "file://" URL of the full path, with every UTF-8 byte outside the
// unreserved characters and "/" percent-encoded.
std::wstring MakeFileUrl(const std::wstring& fullPath);

// The side-bar commands sent to the opened document's frame, in order.
std::vector<std::wstring> AmortisationSideBarCommands();

} // namespace zkx
