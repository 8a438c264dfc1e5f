// Arbitrary property maps of a parameter through every mode of the grid's
// model: properties, texts, styles, editors and acceptable values of each
// cell, and a typed value written back. No crash and no undefined
// conversion, whatever the kinds, value tables, NaN or infinite limits.
//
// Input: one byte of flags (family, data sets, access level), then records
// of a key byte, a kind byte and the value's bytes.

#include "fuzz_fail.h"
#include "fuzz_silent_services.h"
#include "drives/named_family_test_support.h"
#include "model/document_ids.h"
#include "model/inverter_document_core.h"
#include "parameters/model/parameter_grid_model.h"
#include "support/silent_document_shell.h"
#include "zk/text_encoding/utf8.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Builds a document with two parameters and puts one grid model through a series of requests over
// it, checking the cells after each. The flag byte settles family, access level and data sets
// first; the remaining bytes become properties of the fuzzed parameter, while the other one keeps
// a fixed plain value. GridFuzzInput turns bytes into numbers and texts, FuzzedValue picks the
// kind, and CheckCells reads each cell in several ways that must agree. The model holds on to
// state between requests, so their order is part of the test.
constexpr zkx::NativeID kFuzzedId = 0x20011;
constexpr zkx::NativeID kPlainId = 0x20012;

// Family() looks at the two flags on each call, so they have to be set before the document is
// given to the model.
class FuzzGridDocument : public zkx::InverterDocumentCore {
public:
    explicit FuzzGridDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    bool dravik = false;
    bool solvane = false;
    const zkx::DriveFamily& Family() const override { return zktest::FamilyNamed(dravik, solvane); }
};

constexpr std::wstring_view kGridFuzzKeys[] = {
    L"value", L"value_2", L"compare_value", L"compare_value_2", L"limit_lo", L"limit_hi", L"value_tolerable",
    L"value_table", L"unit", L"unit_2", L"prec", L"no_data_set", L"ucsel", L"group", L"pwl_wr", L"pwl_rd",
    L"def_name", L"status",
};

// Reading past the end is allowed and yields zeros, so a record cut short still makes a complete
// value.
class GridFuzzInput {
public:
    GridFuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    template <typename T>
    T Number()
    {
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (uint8_t& byte : bytes)
            byte = Byte();
        // Copying bytes lets any bit pattern through, NaN included, without asking the input for
        // alignment. The result follows the machine's byte order: 01 00 00 00 is the int32_t 1 on
        // a little-endian one.
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    std::wstring Text()
    {
        // At most 31 bytes, so a length byte of 40 gives 8. The loop also stops at the end of the
        // input; otherwise Byte() would fill the text with null characters.
        const size_t length = Byte() % 32;
        std::string text;
        for (size_t i = 0; i < length && !Empty(); ++i)
            text.push_back(static_cast<char>(Byte()));
        return zk::Utf8ToWide(text);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

zk::VariantValue FuzzedValue(GridFuzzInput& input)
{
    // Values that a plain cast to a 32-bit integer cannot take: 4294967296 is one above the
    // largest uint32_t and -2147483649 one below the smallest int32_t. Random bytes would seldom
    // hit these edges.
    static const double kSpecial[] = {std::numeric_limits<double>::quiet_NaN(), INFINITY, -INFINITY, 1e300, -1e300,
                                      4294967296.0, -2147483649.0, 0.0};
    switch (input.Byte() % 7) {
    case 0:
        return zk::VariantValue(input.Number<double>());
    case 1:
        return zk::VariantValue(input.Number<int32_t>());
    case 2:
        return zk::VariantValue(input.Number<uint32_t>());
    case 3:
        return zk::VariantValue(input.Text());
    case 4:
        return zk::VariantValue(kSpecial[input.Byte() % std::size(kSpecial)]);
    case 5:
        return zk::VariantValue(input.Byte() % 2 == 0 ? L"int" : L"ipv4");
    default:
        return zk::VariantValue(input.Byte() % 2 == 0);
    }
}

void CheckCells(const zkx::ParameterGridModel& model)
{
    for (int r = 0; r < model.GetRowCount(); ++r) {
        for (int c = 0; c < model.GetColumnCount(); ++c) {
            // A fresh map for each cell, so that properties of the cell before cannot show up in
            // this one's text.
            zk::PropertyMap properties;
            const bool valid = model.GetCellProperties(r, c, properties);
            const std::wstring text = zkx::ParameterGridModel::FormatCellText(properties, false);
            zkx::ParameterGridModel::FormatCellText(properties, true);
            // A failed call may still leave properties in the map; what it must not do is leave a
            // value that formats to visible text.
            FuzzCheck(valid || text.empty() || !properties.Contains(L"value"), "a failed cell shows no value");
            FuzzCheck(model.GetCellText(r, c) == text, "the shown text is not the editor's properties' text");
            model.GetCellStyle(r, c);
            // Only the read-only case has a fixed answer. For other cells the editor depends on
            // the fuzzed properties, so the call is made just to see that it survives.
            if (model.IsCellReadOnly(r, c))
                FuzzCheck(model.GetCellEditor(r, c) == zkx::ParameterGridEditor::kNone, "a read-only cell edits");
            else
                model.GetCellEditor(r, c);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSilentServices services;
    static const zk::AppServicesInstallation installation(services);
    GridFuzzInput input(data, size);
    const uint8_t flags = input.Byte();
    // Levels 2 to 5, from bits 4 and 5: flags 0x30 give 2 + 3 = 5. The services are static and
    // outlive this input, so the level is set again for each one.
    services.SetAccessLevel(2 + (flags >> 4) % 4);

    zktest::SilentDocumentShell shell;
    FuzzGridDocument document(shell);
    document.dravik = flags & 1;
    document.solvane = flags & 2;
    auto& parameters = *document.GetParameters();
    const auto put = [&](zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value) {
        parameters.CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    };
    put(kPlainId, L"value", zk::VariantValue(1.0));
    put(kPlainId, L"filter_group", zk::VariantValue(1));
    if (flags & 4)
        put(zkx::kDataSetSelectionId, L"value", zk::VariantValue(1));
    if (flags & 8)
        put(zkx::kActiveDataSetId, L"value", zk::VariantValue(2));
    put(kFuzzedId, L"filter_group", zk::VariantValue(1));
    while (!input.Empty()) {
        // The key is read in a statement of its own because the order of two reads inside one
        // argument list would be unspecified. Each round takes at least this byte, so the loop
        // ends.
        const std::wstring_view key = kGridFuzzKeys[input.Byte() % std::size(kGridFuzzKeys)];
        put(kFuzzedId, key, FuzzedValue(input));
    }

    int listener = 0;
    zkx::ParameterGridModel model(&listener);
    const zkx::ParameterGridRequest requests[] = {
        zkx::ParameterGridRequest::Values(-1),
        zkx::ParameterGridRequest::Selection(1),
        zkx::ParameterGridRequest::Administration(-1),
        zkx::ParameterGridRequest::MmiAdministration(-1),
        zkx::ParameterGridRequest::DifferentValues({kFuzzedId, kPlainId}),
        zkx::ParameterGridRequest::Commissioning({kFuzzedId}, true),
    };
    for (const zkx::ParameterGridRequest& request : requests) {
        model.Show(&document, request);
        CheckCells(model);
    }
    // A range test written as "below the low limit or above the high one" would let NaN through,
    // as both comparisons are false. The two calls after this have no fixed answer, since the
    // limits are fuzzed.
    FuzzCheck(!model.IsValueAcceptable(std::numeric_limits<double>::quiet_NaN(), kFuzzedId), "NaN is acceptable");
    model.IsValueAcceptable(document.Values().GetDouble(kFuzzedId, L"value", 0.0), kFuzzedId);
    model.IsValueAcceptable(INFINITY, kFuzzedId);

    // A typed value written into each cell of the value list.
    model.Show(&document, zkx::ParameterGridRequest::Values(-1));
    // The fuzzed parameter may be missing from the value list, depending on its properties; the
    // row is then negative and the loop writes nothing.
    const int row = model.FindRow(kFuzzedId);
    // The value is fetched again for each column because the write before may have changed the
    // document. Columns are not filtered by IsCellReadOnly, so read-only cells receive a write as
    // well.
    for (int c = 0; row >= 0 && c < model.GetColumnCount(); ++c)
        model.SetParameterValue(row, c, document.Values().GetValue(kFuzzedId, L"def_name", zk::VariantValue(L"1.2.3.4")));
    CheckCells(model);
    return 0;
}
