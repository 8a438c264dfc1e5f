/*
 * Answers label, help and accelerator questions about standard ids from one constant table sorted
 * by id. Every query goes through FindRow, either directly or by way of another query, and nothing
 * here is cached, so a label reflects the language in force at the time of the call. An id without
 * a row gives an empty or neutral answer; only asking for its label also raises an assertion.
 */
#include "zkx/stock/stock_items.h"

#include "zk/restext/library_texts.h"

#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>
#include <iterator>

namespace zkx {
namespace {

// One standard id. A row sets either buttonText or fixedLabel and leaves the other null;
// wxGetStockLabel reads fixedLabel only when buttonText is null, so a row with neither would hand
// a null text to the translation. A null menuHelp means no help string.
struct StockRow {
    int id;
    const ResText* buttonText; // when set, the label follows the language tables
    const wchar_t* fixedLabel;
    const wchar_t* menuHelp;
    char acceleratorKey; // with Ctrl; 0 for none
};

namespace app = texts::application;

// Sorted by id.
const StockRow kStockRows[] = {
    {5000, nullptr, L"&Open", nullptr, 'O'},
    {5001, &app::Close, nullptr, L"Close current document", 0},
    {5002, nullptr, L"&New", nullptr, 'N'},
    {5003, &app::Save, nullptr, L"Save current document", 'S'},
    {5004, nullptr, L"Save &As...", L"Save current document with a different filename", 0},
    {5006, nullptr, L"&Quit", L"Quit this program", 0},
    {5007, &app::Undo, nullptr, L"Undo last action", 0},
    {5008, nullptr, L"&Redo", L"Redo last action", 0},
    {5009, nullptr, L"&Help", nullptr, 'H'},
    {5010, nullptr, L"&Print", nullptr, 0},
    {5013, nullptr, L"Print previe&w", nullptr, 0},
    {5014, nullptr, L"&About", L"Show about dialog", 0},
    {5022, nullptr, L"&Preferences", nullptr, 0},
    {5030, nullptr, L"&Edit", nullptr, 0},
    {5031, nullptr, L"Cu&t", L"Cut selection", 'X'},
    {5032, nullptr, L"&Copy", L"Copy selection", 'C'},
    {5033, nullptr, L"&Paste", L"Paste selection", 'V'},
    {5034, nullptr, L"&Clear", nullptr, 0},
    {5035, nullptr, L"&Find", nullptr, 'F'},
    {5037, nullptr, L"Select all", nullptr, 0},
    {5038, nullptr, L"&Delete", L"Delete selection", 0},
    {5039, nullptr, L"Rep&lace", L"Replace selection", 'R'},
    {5041, nullptr, L"&Properties", nullptr, 0},
    {5050, nullptr, L"&File", nullptr, 0},
    {5100, &app::Ok, nullptr, nullptr, 0},
    {5101, &app::Cancel, nullptr, nullptr, 0},
    {5102, &app::Apply, nullptr, nullptr, 0},
    {5103, &app::Yes, nullptr, nullptr, 0},
    {5104, &app::No, nullptr, nullptr, 0},
    {5106, &app::Next, nullptr, nullptr, 0},
    {5107, &app::Back, nullptr, nullptr, 0},
    {5118, nullptr, L"Add", nullptr, 0},
    {5119, nullptr, L"Remove", nullptr, 0},
    {5120, nullptr, L"&Up", nullptr, 0},
    {5121, nullptr, L"&Down", nullptr, 0},
    {5122, nullptr, L"&Home", nullptr, 0},
    {5123, nullptr, L"Refresh", nullptr, 0},
    {5124, nullptr, L"&Stop", nullptr, 0},
    {5125, nullptr, L"&Index", nullptr, 0},
    {5126, nullptr, L"&Bold", nullptr, 0},
    {5127, nullptr, L"&Italic", nullptr, 0},
    {5128, nullptr, L"Centered", nullptr, 0},
    {5129, nullptr, L"Justified", nullptr, 0},
    {5130, nullptr, L"Align Right", nullptr, 0},
    {5131, nullptr, L"Align Left", nullptr, 0},
    {5132, nullptr, L"&Underline", nullptr, 0},
    {5133, nullptr, L"Indent", nullptr, 0},
    {5134, nullptr, L"&Unindent", nullptr, 0},
    {5135, nullptr, L"&Actual Size", nullptr, 0},
    {5136, nullptr, L"Zoom to &Fit", nullptr, 0},
    {5137, nullptr, L"Zoom &In", nullptr, 0},
    {5138, nullptr, L"Zoom &Out", nullptr, 0},
    {5139, nullptr, L"Undelete", nullptr, 0},
    {5140, nullptr, L"Revert to Saved", nullptr, 0},
};

// Binary search, so a new row must go in at its sorted place or lookups can miss it. The search
// gives the first row not below the id, hence the second comparison: 5005 lands on the row of 5006
// and gives null, and 5141 runs off the end.
const StockRow* FindRow(int id)
{
    const auto row = std::lower_bound(std::begin(kStockRows), std::end(kStockRows), id,
                                      [](const StockRow& r, int wanted) { return r.id < wanted; });
    return row != std::end(kStockRows) && row->id == id ? row : nullptr;
}

} // namespace

bool wxIsStockID(int id)
{
    return FindRow(id) != nullptr;
}

wxString wxGetStockLabel(int id, long flags)
{
    wxString label;
    // The assertion is raised here rather than in FindRow because the other queries accept unknown
    // ids quietly. After it the label stays empty, and the steps below leave it so.
    if (const StockRow* row = FindRow(id))
        label = row->buttonText ? wxString(row->buttonText->GetText()) : wxGetTranslation(row->fixedLabel);
    else
        wxFAIL_MSG("invalid stock item ID");

    // Must come before the accelerator is appended, since stripping also cuts off everything from
    // a tab on. For 5000, flags 2 turn "&Open" into "Open" and then add the tab and the key.
    if (!(flags & kStockWithMnemonic))
        label = wxStripMenuCodes(label, wxStrip_Mnemonics | wxStrip_Accel);

    if ((flags & kStockWithAccelerator) && !label.empty()) {
        const wxAcceleratorEntry accelerator = wxGetStockAccelerator(id);
        if (accelerator.GetKeyCode() != 0)
            label << '\t' << accelerator.ToString();
    }
    return label;
}

// Empty for another client kind, an unknown id or a row without help, so a caller can't tell these
// cases apart.
wxString wxGetStockHelpString(int id, int client)
{
    const StockRow* row = FindRow(id);
    if (client != kStockMenuClient || !row || !row->menuHelp)
        return wxString();
    return wxGetTranslation(row->menuHelp);
}

wxAcceleratorEntry wxGetStockAccelerator(int id)
{
    const StockRow* row = FindRow(id);
    // The entry still carries the id as its command, so callers test the key code and not the
    // command.
    if (!row || !row->acceleratorKey)
        return wxAcceleratorEntry(wxACCEL_NORMAL, 0, id);
    return wxAcceleratorEntry(wxACCEL_CTRL, row->acceleratorKey, id);
}

// An empty label counts as stock for any id, even one without a row. Otherwise the label must
// equal the current one exactly, with its mnemonic or with every "&" removed: for 5101 both
// "&Cancel" and "Cancel" match, but "C&ancel" does not. A filled label with an unknown id raises
// the assertion of wxGetStockLabel and gives false.
bool wxIsStockLabel(int id, const wxString& label)
{
    if (label.empty())
        return true;
    wxString stock = wxGetStockLabel(id, kStockWithMnemonic);
    if (stock == label)
        return true;
    stock.Replace("&", wxString());
    return stock == label;
}

} // namespace zkx
