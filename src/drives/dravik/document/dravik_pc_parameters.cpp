// number-check: home. The program-side templates are a table of ids with
// their levels and texts.

#include "drives/dravik/document/dravik_pc_parameters.h"

#include "drives/dravik/link/dravik_ids.h"
#include "model/description_sources.h"
#include "model/parameter_attribute_names.h"
#include "zk/format/wide_printf.h"

#include <initializer_list>
#include <string>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zkx::NativeID;


// Writes properties into the template vector through chained calls. Each call creates its ids if
// needed and returns the object itself, so that several settings for one id read as one statement.
class PcEntries {
public:
    explicit PcEntries(zkx::ParameterObjectVector& templates) : templates_(templates) {}

    // Creates the ids and sets the property on each, create or replace.
    PcEntries& Set(std::initializer_list<NativeID> ids, std::wstring_view key, const zk::VariantValue& value)
    {
        // Creating an id that the tables have already made keeps its properties; KeepLabel relies
        // on the same behaviour to find a table's label. The property itself replaces an earlier
        // value.
        for (NativeID id : ids) {
            templates_.Create(id, nullptr);
            templates_.SetProperty(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        }
        return *this;
    }
    // Without a write level, the default of -1 leaves the object's write level as it was.
    PcEntries& Levels(std::initializer_list<NativeID> ids, int32_t read, int32_t write = -1)
    {
        Set(ids, names::kPwlRd, read);
        if (write >= 0)
            Set(ids, names::kPwlWr, write);
        return *this;
    }
    PcEntries& LevelRange(NativeID first, NativeID last, int32_t read)
    {
        // Both ends are included: 0x40001 to 0x40006 sets six ids.
        for (NativeID id = first; id <= last; ++id)
            Levels({id}, read);
        return *this;
    }
    // A label from the description tables wins.
    PcEntries& KeepLabel(NativeID id, const std::wstring& label)
    {
        templates_.Create(id, nullptr);
        // The mode is what differs from Set: it adds the label only if there is none, where Set
        // would replace the table's text.
        templates_.SetProperty(id, zkx::kLabelKey, label, zk::PropertySetMode::kAddMissing, nullptr);
        return *this;
    }

private:
    zkx::ParameterObjectVector& templates_;
};

// The stimulation controls: levels 2 and 2, numbered labels.
void AddStimulation(PcEntries& entries, std::initializer_list<NativeID> ids, const wchar_t* labelStart)
{
    // Numbers follow the order of the list, not the ids, so reordering a list changes the labels.
    // In the first list 0xD000B becomes number 1 and 0xD0010 number 6.
    int number = 1;
    for (NativeID id : ids) {
        entries.Levels({id}, 2, 2);
        entries.KeepLabel(id, labelStart + std::to_wstring(number++));
    }
}

} // namespace

void AddPcParameters(zkx::ParameterObjectVector& templates)
{
    // Expects the description tables to be loaded already. Run earlier, KeepLabel would find no
    // table labels to respect, and values set here could be overwritten by the tables.
    PcEntries entries(templates);
    entries.Set({kLutRmsId}, zkx::kPrecKey, 2).Set({kLutRmsId}, zkx::kUnitKey, L"A").Levels({kLutRmsId}, 2, 2);
    // Root of the mean of two squares, written for a stack: square both sources, add, halve, take
    // the root, store. Sources of 1 and 7 give (1 + 49) / 2 = 25 and a result of 5. The ids are
    // printed as eight hexadecimal digits.
    entries.Set({kLutRmsId}, names::kFormula,
                zk::FormatWide(L"pushvar #%08x | sqr | pushvar #%08x | sqr | + | push 2 | / | sqrt | popvar #%08x",
                               kLutFirstSourceId, kLutSecondSourceId, kLutRmsId));
    for (NativeID id : {0x700B9u, 0x70098u})
        entries.Set({id}, L"display int as hex", true).Set({id}, zkx::kPrecKey, 4).Levels({id}, 2);
    for (NativeID id : {kModuleTypeId, kMacAddressId})
        entries.Levels({id}, 2).Set({id}, L"value_table_generate_template", L"$");
    entries.Levels({0x1400D1}, 2);
    entries.Set({0x30009}, L"display int as hex", true).Set({0x30009}, zkx::kPrecKey, 1);
    entries.Levels({0x700C2}, 2).Set({0x700C2}, names::kGroupIndex, 27);
    entries.Levels({0x700A9, 0x700A5}, 2);
    entries.Levels({0x700B0, 0x700B1, 0x700B2}, 3);
    entries.Levels({0x600E4, 0x600E5, 0x60096, 0x60097, 0x6004E, 0x60068, 0x60049, 0x60060, 0x6004A,
                    0x6004B, 0x6009E, 0x60065, 0x60064, 0x6008A, 0x6008B, 0x600B8, 0x600AA, 0x600AB,
                    0x600AC, 0x600A6, 0x600A7, 0x600A8, 0x600C6, 0x60090, 0x60091, 0x600EB},
                   2);
    // These two get a write level as well; the two ids on the next line get a read level alone.
    entries.Levels({0x2200D5, 0x2200D6}, 2, 2);
    entries.Levels({0x2200D7, 0x2200D8}, 2);
    entries.Levels({0x1E0013, 0x1E0014, 0x1E0015}, 2);
    entries.LevelRange(0x40001, 0x40006, 2);
    entries.Levels({0x40007}, 2).Set({0x40007}, zkx::kUnitKey, L"W");
    entries.Levels({0x50001}, 2);
    entries.Levels({0x50002, 0x50004}, 4);
    entries.Levels({0x50005, 0x5000A, 0x50006, 0x5000C}, 2);
    entries.Levels({0x50007}, 5);
    entries.Levels({0x50008, 0x50009, 0x50003}, 4);
    entries.Levels({0xC0002, 0xC0001, 0xC0003, 0x5000B}, 2);
    entries.Levels({0x6004C}, 3);
    entries.Levels({0x6004D}, 2);
    entries.Levels({0x60062}, 4);
    entries.Levels({0x60061}, 2);
    entries.Levels({0x60066, 0x6006A}, 3);
    entries.Levels({0x6006B}, 4);
    entries.Levels({0x24006B}, 2);
    // Sets the precision and no levels, so whatever levels the object has stay as they are.
    entries.Set({0x20173}, zkx::kPrecKey, 2);
    AddStimulation(entries, {0xD000B, 0xD000C, 0xD000D, 0xD000E, 0xD000F, 0xD0010}, L"Setze Digitaleingang ");
    AddStimulation(entries, {0xD001F, 0xD0020, 0xD0021}, L"Setze Digitalausgang ");
    AddStimulation(entries, {0xD0029, 0xD002A}, L"Setze Relais ");
    AddStimulation(entries, {0xD0001, 0xD0002, 0xD0003}, L"Setze Analogeingang ");
    // The limits are written as floating-point values, 0.0 to 10.0, and are read back as such. The
    // label is a fallback, like those of the numbered controls above.
    entries.Levels({0xD0015}, 2, 2)
        .Set({0xD0015}, names::kLimitLo, 0.0)
        .Set({0xD0015}, names::kLimitHi, 10.0)
        .KeepLabel(0xD0015, L"Setze Analogausgang 1");
    // Zero is permitted explicitly and both minimum values are 0.0; the set value 0xD005D below is
    // given the same three properties.
    entries.Levels({0xD005B}, 2, 2)
        .Set({0xD005B}, names::kSpcIsStarted, false)
        .Set({0xD005B}, names::kPermitZero, true)
        .Set({0xD005B}, names::kMinValueNeg, 0.0)
        .Set({0xD005B}, names::kMinValuePos, 0.0)
        .KeepLabel(0xD005B, L"Fernsteuerung");
    entries.Levels({0xD005D}, 2, 2)
        .Set({0xD005D}, names::kPermitZero, true)
        .Set({0xD005D}, names::kMinValueNeg, 0.0)
        .Set({0xD005D}, names::kMinValuePos, 0.0)
        .KeepLabel(0xD005D, L"Sollwert");
    entries.Levels({0xD005E}, 2, 2).KeepLabel(0xD005E, L"Freigabe");
    // The stored value is a full path in the description resources folder in force during the
    // build, so a change of folder takes effect with the next build.
    entries.Set({0xD005C}, names::kBitmapFile, zkx::MakeDescriptionResourcePath(L"controlstop.png"))
        .KeepLabel(0xD005C, L"Manuelle Steuerung Aus");
    // Uses Set rather than KeepLabel, so this name replaces one from the tables. The second
    // property is created as a string, which fixes its kind before a value arrives.
    entries.Set({0x160001}, zkx::kLabelKey, L"Profinet Name").Set({0x160001}, names::kDravikId, L"");
}

} // namespace dravik
