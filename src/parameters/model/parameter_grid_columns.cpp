/*
 * Builds the list of grid columns for a mode from facts about the document and the program.
 * MakeParameterGridColumns picks a function for the mode, which offers its columns to a ColumnSet
 * in display order, together with one condition for being shown and one for being editable. The
 * columns are put together by small functions that take a column, add one aspect and return it, so
 * they can be nested. What a column means beyond its text comes from one table looked up by
 * property key, independent of the mode.
 */
#include "parameters/model/parameter_grid_columns.h"

#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"
#include "parameters/model/parameter_grid_texts.h"
#include "zk/property/value_table.h"
#include "zk/restext/message_texts.h"

namespace zkx {

namespace {

namespace names = ParameterAttributeNames;
namespace t = texts::parameter_grid;

constexpr std::wstring_view kNumberedTemplate = L"#: $";
constexpr std::wstring_view kTextOnlyTemplate = L"$";

// The parameter administration offers the group as a choice, the MMI administration as a number.
enum class GroupForm { kList, kNumber };

using DataSet = ParameterGridDataSet;

// Ties a property key to its meaning. The rows name just the members that differ from a plain
// column; the others keep their defaults. A value column copies to the other data set, first to
// second and back, while a compare column copies to the value of its own data set.
struct KindOfKey {
    std::wstring_view key;
    ParameterGridColumnKind kind;
};

// Every column whose cells mean more than their text.
constexpr KindOfKey kColumnKinds[] = {
    {names::kDravikId, {.rowName = true}},
    {kLabelKey, {.rowName = true}},
    {kValueKey,
     {.numeric = true, .parameterValue = true, .dataSet = DataSet::kFirst, .copiesTo = DataSet::kSecond}},
    {names::kValue2,
     {.numeric = true, .parameterValue = true, .dataSet = DataSet::kSecond, .copiesTo = DataSet::kFirst}},
    {names::kCompareValue, {.numeric = true, .dataSet = DataSet::kFirst, .copiesTo = DataSet::kFirst}},
    {names::kCompareValue2, {.numeric = true, .dataSet = DataSet::kSecond, .copiesTo = DataSet::kSecond}},
    {names::kLimitLo, {.numeric = true, .limit = true, .twoTextWritable = true}},
    {names::kLimitHi, {.numeric = true, .limit = true, .twoTextWritable = true}},
    {names::kDefName, {.twoTextWritable = true}},
    {names::kUsrName, {.twoTextWritable = true}},
    {names::kGroup, {.groupNames = true}},
};

// Plain and ValueColumn both start here, so the kind is derived from the key in one place and the
// two cannot disagree.
ParameterGridColumn KeyColumn(std::wstring_view key)
{
    ParameterGridColumn column;
    column.key = key;
    column.kind = ParameterGridColumnKindOf(key);
    return column;
}

// The label is fetched while the column is built and stored as a string, so a finished column
// keeps the wording of that moment.
ParameterGridColumn Plain(std::wstring_view key, const ResText& label, ParameterGridEditor editor,
                          ParameterGridAlignment alignment = ParameterGridAlignment::kLeft)
{
    ParameterGridColumn column = KeyColumn(key);
    column.label = label.GetText();
    column.editor = editor;
    column.alignment = alignment;
    return column;
}

// Takes the column by value and returns the changed one, as the helpers below do; that is what
// allows the nested calls.
ParameterGridColumn WithHelp(ParameterGridColumn column, const ResText& help)
{
    column.properties.SetString(names::kHelptext, help.GetText());
    return column;
}

// The table is stored in its text form, next to the pattern its entries are formatted with. Both
// belong together, so set them in one go.
ParameterGridColumn WithTable(ParameterGridColumn column, const zk::ValueTable& table, std::wstring_view pattern)
{
    column.properties.SetString(names::kValueTable, table.ToString());
    column.properties.SetString(kValueTableTemplateKey, std::wstring(pattern));
    return column;
}

// The same two names also serve as keys of the limit columns. Here they are properties of a column
// and give its editor the range, such as 0 to 255 for the group index.
ParameterGridColumn WithLimits(ParameterGridColumn column, int32_t lo, int32_t hi)
{
    column.properties.SetLong(names::kLimitHi, hi);
    column.properties.SetLong(names::kLimitLo, lo);
    return column;
}

ParameterGridColumn NameColumn(std::wstring_view key, const ResText& label, ParameterGridEditor editor)
{
    ParameterGridColumn column = Plain(key, label, editor);
    column.nameWidth = true;
    return column;
}

ParameterGridColumn Sorting(ParameterGridColumn column, ParameterGridSort sort)
{
    column.sort = sort;
    return column;
}

// Brings its sort order along. The number and group columns get theirs from the mode that uses
// them, so the number column sorts by group index in the parameter administration and carries no
// order in the value lists.
ParameterGridColumn IndexColumn()
{
    return Sorting(Plain(names::kIndex, t::LabelIndex, ParameterGridEditor::kNone, ParameterGridAlignment::kRight),
                   ParameterGridSort::kByIndex);
}

ParameterGridColumn NumberColumn() { return Plain(names::kDravikId, t::LabelNumber, ParameterGridEditor::kNone); }
ParameterGridColumn LabelColumn() { return NameColumn(kLabelKey, t::LabelName, ParameterGridEditor::kNone); }

// Both forms have the same key and therefore the same kind, the one that shows group names. They
// differ in the editor, the alignment and the fixed limits, which the number form alone has.
ParameterGridColumn GroupColumn(GroupForm form)
{
    if (form == GroupForm::kList)
        return WithHelp(Plain(names::kGroup, t::LabelGroup, ParameterGridEditor::kChoice), t::HelpGroup);
    return WithLimits(WithHelp(Plain(names::kGroup, t::LabelGroup, ParameterGridEditor::kLong,
                                     ParameterGridAlignment::kRight),
                               t::HelpGroup),
                      0, 31);
}

ParameterGridColumn GroupIndexColumn()
{
    return WithLimits(WithHelp(Plain(names::kGroupIndex, t::LabelGroupIndex, ParameterGridEditor::kLong,
                                     ParameterGridAlignment::kRight),
                               t::HelpGroupIndex),
                      0, 255);
}

// AccessLevelTable returns text, so a table is read from it here before WithTable turns it into
// text again. The entries stop at the program's own level, so a higher one is not offered.
ParameterGridColumn LevelColumn(std::wstring_view key, const ResText& label, const ResText& help, int32_t accessLevel)
{
    return WithHelp(WithTable(Plain(key, label, ParameterGridEditor::kChoice),
                              zk::ValueTable(AccessLevelTable(accessLevel)), kNumberedTemplate),
                    help);
}

ParameterGridColumn ControllerColumn()
{
    zk::ValueTable table;
    table.Add(0, t::Controller0.GetText());
    table.Add(1, t::Controller1.GetText());
    return WithHelp(WithTable(Plain(names::kUcsel, t::LabelController, ParameterGridEditor::kChoice), table,
                              kNumberedTemplate),
                    t::HelpController);
}

// The three states are the same in each mode; the administration modes use the numbered pattern,
// the value and selection lists the one with the text alone.
ParameterGridColumn AcceptanceColumn(bool administration)
{
    zk::ValueTable table;
    table.Add(0, t::Acceptance0.GetText());
    table.Add(1, t::Acceptance1.GetText());
    table.Add(2, t::Acceptance2.GetText());
    return WithHelp(WithTable(Plain(names::kStatus, t::LabelAcceptance, ParameterGridEditor::kChoice), table,
                              administration ? kNumberedTemplate : kTextOnlyTemplate),
                    t::HelpAcceptance);
}

// For a text column the upper limit is a length, not a value: 16 for the names and 8 for the unit.
// No lower limit is set.
ParameterGridColumn TextColumn(std::wstring_view key, const ResText& label, const ResText& help, int32_t maxLength)
{
    ParameterGridColumn column = WithHelp(NameColumn(key, label, ParameterGridEditor::kString), help);
    column.properties.SetLong(names::kLimitHi, maxLength);
    return column;
}

// Uses the text column for its help and length limit, then takes back the name width that
// NameColumn has switched on.
ParameterGridColumn UnitColumn()
{
    ParameterGridColumn column = TextColumn(kUnitKey, t::LabelUnit, t::HelpUnit, 8);
    column.nameWidth = false;
    return column;
}

// Also makes the scaling factor column, since all it does is combine a double editor with a help
// text.
ParameterGridColumn LimitColumn(std::wstring_view key, const ResText& label, const ResText& help)
{
    return WithHelp(Plain(key, label, ParameterGridEditor::kDouble), help);
}

// Starts from KeyColumn instead of Plain because the label arrives as a finished string, which for
// the first value depends on the mode. It sets a pattern but no table, as the value table comes
// from the row.
ParameterGridColumn ValueColumn(std::wstring_view key, const std::wstring& label)
{
    ParameterGridColumn column = KeyColumn(key);
    column.label = label;
    column.editor = ParameterGridEditor::kDouble;
    column.properties.SetString(kValueTableTemplateKey, std::wstring(kNumberedTemplate));
    return column;
}

ParameterGridColumn Editable(ParameterGridColumn column, bool editable)
{
    column.editable = editable;
    return column;
}

// Collects the columns in the order they are added, which is the order of display. It holds the
// facts by reference and must not outlive them.
struct ColumnSet {
    const ParameterGridColumnFacts& facts;
    std::vector<ParameterGridColumn> columns;

    // The column is already built when the condition is tested, so a hidden one costs its
    // construction but leaves no gap. Editing is decided here and overrides what the column came
    // with.
    void Add(bool shown, ParameterGridColumn column, bool editable)
    {
        if (shown)
            columns.push_back(Editable(std::move(column), editable));
    }
    std::wstring ValueLabel() const { return ValueColumnLabel(facts.mode, facts.dataSetSelection); }
    ParameterGridColumn Value() const { return ValueColumn(kValueKey, ValueLabel()); }
    ParameterGridColumn Value2() const { return ValueColumn(names::kValue2, t::LabelValue2.GetText()); }
    ParameterGridColumn Compare() const { return ValueColumn(names::kCompareValue, t::LabelCompareValue.GetText()); }
    ParameterGridColumn Compare2() const
    {
        return ValueColumn(names::kCompareValue2, t::LabelCompareValue2.GetText());
    }
};

// The compare columns and the acceptance exclude each other, and a Solvane document has no
// acceptance in either case. With a second data set and compare values, the order is number, name,
// both values, both compare values.
void AddValueList(ColumnSet& set)
{
    const ParameterGridColumnFacts& f = set.facts;
    set.Add(true, NumberColumn(), false);
    set.Add(true, LabelColumn(), false);
    set.Add(true, set.Value(), true);
    set.Add(f.dataSetSelection, set.Value2(), true);
    set.Add(f.compareValues, set.Compare(), false);
    set.Add(f.compareValues && f.dataSetSelection, set.Compare2(), false);
    set.Add(!f.compareValues && !f.solvane, AcceptanceColumn(false), false);
}

// Ignores compareValues, unlike the value list, so the acceptance depends on the family alone.
void AddSelectionList(ColumnSet& set)
{
    const ParameterGridColumnFacts& f = set.facts;
    set.Add(true, NumberColumn(), false);
    set.Add(true, LabelColumn(), false);
    set.Add(true, set.Value(), true);
    set.Add(f.dataSetSelection, set.Value2(), true);
    set.Add(!f.solvane, AcceptanceColumn(false), false);
}

// Shows both values without asking dataSetSelection, since the rows are about how the two differ.
// The flag still decides the label of the first.
void AddDifferentValues(ColumnSet& set)
{
    set.Add(true, NumberColumn(), false);
    set.Add(true, LabelColumn(), false);
    set.Add(true, set.Value(), true);
    set.Add(true, set.Value2(), true);
}

// Shows a single data set: activeDataSet 2 picks the second, and other values, 0 included, pick
// the first. Nothing is editable in this form.
void AddCommissioning(ColumnSet& set)
{
    const ParameterGridColumnFacts& f = set.facts;
    set.Add(true, NumberColumn(), false);
    set.Add(true, LabelColumn(), false);
    const bool second = f.activeDataSet == 2;
    set.Add(true, second ? set.Value2() : set.Value(), false);
    if (!f.identified)
        return;
    // The identified value is shown through the compare column of the active data set under
    // another label. Key and kind stay, so a copy of the cell still writes to that data set's
    // value.
    ParameterGridColumn compare = second ? set.Compare2() : set.Compare();
    compare.label = t::LabelIdentified.GetText();
    set.Add(true, std::move(compare), false);
}

// Two conditions open columns for editing: write level 5 for the definitions, and the document's
// required level for access levels and values. With write level 4 and required level 3, a document
// that is not Solvane shows index, group and unit read-only, yet both access levels and both
// values can be changed. For Solvane nothing is editable.
void AddAdministration(ColumnSet& set)
{
    const ParameterGridColumnFacts& f = set.facts;
    const int32_t level = f.writeLevel;
    const bool s = f.solvane;
    const bool developer = level == 5;
    const bool required = level >= f.requiredLevel;
    set.Add(level >= 4, IndexColumn(), false);
    set.Add(true, Sorting(NumberColumn(), ParameterGridSort::kByGroupIndex), false);
    set.Add(true, LabelColumn(), false);
    set.Add(level >= 4 && !s, ControllerColumn(), developer);
    set.Add(level >= 4, GroupColumn(GroupForm::kList), developer && !s);
    set.Add(level >= 4, GroupIndexColumn(), developer && !s);
    set.Add(true, LevelColumn(names::kPwlRd, t::LabelReadLevel, t::HelpReadLevel, f.accessLevel), required && !s);
    set.Add(true, LevelColumn(names::kPwlWr, t::LabelWriteLevel, t::HelpWriteLevel, f.accessLevel), required && !s);
    set.Add(!s, AcceptanceColumn(true), developer);
    set.Add(level >= 3 && !s, TextColumn(names::kDefName, t::LabelNameGerman, t::HelpNameGerman, 16), developer);
    set.Add(level >= 3 && !s, TextColumn(names::kUsrName, t::LabelNameEnglish, t::HelpNameEnglish, 16), developer);
    set.Add(level >= 4, UnitColumn(), developer && !s);
    set.Add(true, LimitColumn(names::kLimitLo, t::LabelMinValue, t::HelpMinValue), developer && !s);
    set.Add(true, LimitColumn(names::kLimitHi, t::LabelMaxValue, t::HelpMaxValue), developer && !s);
    set.Add(!s, set.Value(), required);
    set.Add(!s, set.Value2(), required);
    // Takes the place of the two value columns, which a Solvane document does not get.
    set.Add(s, LimitColumn(names::kScalingfactor, t::LabelScalingFactor, t::HelpScalingFactor), false);
}

// The family plays no part here. Below write level 4 just index, name, group and read level
// remain; level 4 adds the others read-only, and level 5 makes them editable. The read level
// follows the required level instead, so it can open earlier than the rest.
void AddMmiAdministration(ColumnSet& set)
{
    const ParameterGridColumnFacts& f = set.facts;
    const int32_t level = f.writeLevel;
    const bool developer = level == 5;
    const bool more = level >= 4;
    set.Add(true, IndexColumn(), false);
    set.Add(true, LabelColumn(), false);
    set.Add(more, ControllerColumn(), developer);
    set.Add(true, Sorting(GroupColumn(GroupForm::kNumber), ParameterGridSort::kByGroupIndex), developer);
    set.Add(more, GroupIndexColumn(), developer);
    set.Add(true, LevelColumn(names::kPwlRd, t::LabelReadLevel, t::HelpReadLevel, f.accessLevel),
            level >= f.requiredLevel);
    set.Add(more, LevelColumn(names::kPwlWr, t::LabelWriteLevel, t::HelpWriteLevel, f.accessLevel), developer);
    set.Add(more, AcceptanceColumn(true), developer);
    set.Add(more, TextColumn(names::kDefName, t::LabelNameGerman, t::HelpNameGerman, 16), developer);
    set.Add(more, TextColumn(names::kUsrName, t::LabelNameEnglish, t::HelpNameEnglish, 16), developer);
    set.Add(more, UnitColumn(), developer);
    // The MMI limits and values are not listed in kColumnKinds, so they count as plain columns,
    // without the limit and value behaviour of the parameter columns.
    set.Add(more, Plain(names::kMmiLimitLo, t::LabelMinValue, ParameterGridEditor::kLong), developer);
    set.Add(more, Plain(names::kMmiLimitHi, t::LabelMaxValue, ParameterGridEditor::kLong), developer);
    set.Add(more, Plain(names::kMmiValueDef, t::LabelDefault, ParameterGridEditor::kLong), developer);
    set.Add(more, Plain(names::kMmiValue, t::LabelValue, ParameterGridEditor::kLong), developer);
}

} // namespace

std::vector<ParameterGridColumn> MakeParameterGridColumns(const ParameterGridColumnFacts& facts)
{
    ColumnSet set{facts, {}};
    // The commissioning flag matters in the value mode alone. There is no default case, so a
    // number outside the enum gives an empty list.
    switch (facts.mode) {
    case ParameterGridMode::kValues:
        if (facts.commissioning)
            AddCommissioning(set);
        else
            AddValueList(set);
        break;
    case ParameterGridMode::kSelection:
        AddSelectionList(set);
        break;
    case ParameterGridMode::kAdministration:
        AddAdministration(set);
        break;
    case ParameterGridMode::kMmiAdministration:
        AddMmiAdministration(set);
        break;
    case ParameterGridMode::kDifferentValues:
        AddDifferentValues(set);
        break;
    }
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // vector would be copied.
    return std::move(set.columns);
}

std::wstring ValueColumnLabel(ParameterGridMode mode, bool dataSetSelection)
{
    // The parameter administration adds both value columns without looking at dataSetSelection, so
    // its first one needs the numbered label even when that flag is false.
    return dataSetSelection || IsAdministrationMode(mode) ? t::LabelValue1.GetText() : t::LabelValue.GetText();
}

// Levels 1 and 2 are in the table whatever the argument is, even 0. At 4 the tests for more than 2
// and more than 3 hold and the one for more than 4 does not, which gives the entries 1 to 4.
std::wstring AccessLevelTable(int32_t accessLevel)
{
    namespace levels = texts::access_level;
    zk::ValueTable table;
    table.Add(1, levels::MMI.GetText());
    table.Add(2, levels::User.GetText());
    if (accessLevel > 2)
        table.Add(3, levels::Oem.GetText());
    if (accessLevel > 3)
        table.Add(4, levels::Application.GetText());
    if (accessLevel > 4)
        table.Add(5, levels::Developer.GetText());
    return table.ToString();
}

bool IsAdministrationMode(ParameterGridMode mode)
{
    return mode == ParameterGridMode::kAdministration || mode == ParameterGridMode::kMmiAdministration;
}

// The reference may be kept: it points either into the constant table or to the static plain kind,
// and both last as long as the program. If a key were listed twice, the first row would win.
const ParameterGridColumnKind& ParameterGridColumnKindOf(std::wstring_view key)
{
    for (const KindOfKey& known : kColumnKinds) {
        if (known.key == key)
            return known.kind;
    }
    static const ParameterGridColumnKind kPlain;
    return kPlain;
}

std::wstring_view ParameterValueKeyOf(ParameterGridDataSet dataSet)
{
    return dataSet == ParameterGridDataSet::kSecond ? names::kValue2 : kValueKey;
}

} // namespace zkx
