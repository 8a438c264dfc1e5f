/*
 * Backs a grid of drive parameters: it picks the parameters that form the rows, gives each cell
 * its text, editor and style, and sends edited values to the document. BeginMode must run first
 * because it stores the document and builds the columns; ChooseRows or AddParameterRow then fill
 * the rows. A row holds little more than an id and facts worked out on first use, while values are
 * read from the document's parameter objects at each call. All registrations with the document
 * share one listener handle, so clearing the rows or destroying the model drops them together.
 * Changes come back through OnDocumentNotification, which updates the model and tells the caller
 * what to redraw; ids that arrive during an edit are held until EndEdit.
 */
#include "parameters/model/parameter_grid_model.h"

#include "drives/dravik/link/ziv_native_ids.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/drive_numbers.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/parameter_object.h"
#include "parameters/model/parameter_cell_text.h"
#include "parameters/model/property_entries.h"
#include "zk/app/app_services.h"
#include "zk/controls/value_display_format.h"
#include "zk/format/value_format.h"
#include "zk/property/value_table.h"
#include "zk/value/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace zkx {

namespace {

namespace names = ParameterAttributeNames;

// The same two tolerances go to the cell editor, the acceptance check and the comparison of data
// sets. Changing them in one place only would let an editor and the cell's style disagree on
// whether two numbers are equal.
constexpr double kGridRelEpsilon = 1.1920928955078125e-07;
constexpr double kGridAbsEpsilon = 1.1754943508222875e-38;
constexpr std::wstring_view kEpsilonRelKey = L"epsilon_rel";
constexpr std::wstring_view kEpsilonAbsKey = L"epsilon_abs";
constexpr std::wstring_view kStringEditorKey = L"is_string_editor";
constexpr std::wstring_view kIntUnit = L"int";
constexpr std::wstring_view kIpv4Unit = L"ipv4";

// The filter groups whose lists depend on the drive's type and configuration.
bool DependsOnDriveType(int32_t filter)
{
    // A commissioning list runs in the kValues mode with filter -1, so it passes this test too and
    // is then built again from its given ids.
    return filter == 33 || filter == 34 || filter == 61 || filter == -1;
}

// One bit per column in a row's masks, so column 3 gives 8. The shift is defined only for columns
// 0 to 31, which limits how many columns a grid may have.
uint32_t Bit(int column) { return 1u << column; }

// Every sort other than kByIndex, kNone included, comes out as the group order. Callers therefore
// have to rule out kNone before they ask.
int32_t SortCriteriaOf(ParameterGridSort sort)
{
    return sort == ParameterGridSort::kByIndex ? DocumentIdLists::kSortByIndex
                                               : DocumentIdLists::kSortByGroupIndex;
}

} // namespace

ParameterGridRequest ParameterGridRequest::Values(int32_t groupFilter)
{
    // The last two members are the commissioning and identified flags, which only Commissioning
    // sets.
    return {ParameterGridMode::kValues, groupFilter, {}, false, false};
}

ParameterGridRequest ParameterGridRequest::Selection(int32_t groupFilter)
{
    return {ParameterGridMode::kSelection, groupFilter, {}, false, false};
}

ParameterGridRequest ParameterGridRequest::Administration(int32_t groupFilter)
{
    return {ParameterGridMode::kAdministration, groupFilter, {}, false, false};
}

ParameterGridRequest ParameterGridRequest::MmiAdministration(int32_t mmiGroup)
{
    // The MMI group travels in the same field as a group filter; ChooseIds passes it to GetMmiIds
    // in this mode.
    return {ParameterGridMode::kMmiAdministration, mmiGroup, {}, false, false};
}

ParameterGridRequest ParameterGridRequest::DifferentValues(std::vector<NativeID> ids)
{
    return {ParameterGridMode::kDifferentValues, -1, std::move(ids), false, false};
}

ParameterGridRequest ParameterGridRequest::Commissioning(std::vector<NativeID> ids, bool identified)
{
    // Uses the plain value mode, so only the commissioning flag tells IsGivenList that the ids
    // come from the request and not from a filter.
    return {ParameterGridMode::kValues, -1, std::move(ids), true, identified};
}

ParameterGridModel::ParameterGridModel(ListenerHandle listener) : listener_(listener) {}

// The document is reached through its pointer here, so it must still exist, or AttachDocument must
// have been called with null while it did.
ParameterGridModel::~ParameterGridModel()
{
    if (document_)
        document_->Listeners().RemoveListener(listener_);
}

// Prepares mode, order and columns but leaves the grid without rows. A null document is refused
// before anything changes, so the former content stays.
bool ParameterGridModel::BeginMode(InverterDocumentCore* document, const ParameterGridRequest& request)
{
    if (!document)
        return false;
    // Has to come before the new document is stored, because it removes the listener from the
    // document the old rows were registered with.
    ClearRows();
    document_ = document;
    request_ = request;
    mode_ = request.mode;
    // IsGivenList reads both mode_ and request_, so this line must follow their assignment. A
    // given list has no group, hence -1.
    groupFilter_ = IsGivenList() ? -1 : request.groupFilter;
    // These are the two cases in which IsSortable holds; both start in index order. In other cases
    // the criteria stay as they are.
    if (mode_ == ParameterGridMode::kMmiAdministration ||
        (mode_ == ParameterGridMode::kAdministration && document_->Values().GetWriteAccessLevel() >= 4))
        sortCriteria_ = DocumentIdLists::kSortByIndex;
    dataSetSelection_ = document_->Values().HasDataSetSelection();
    // The column facts are read from document_, mode_ and request_, all of which must be set by
    // now. The text and style tables made below run parallel to columns_ and are indexed by the
    // same column number, so the three must change together.
    columns_ = MakeParameterGridColumns(GetColumnFacts());
    cellTextColumns_.clear();
    cellStyleColumns_.clear();
    for (const ParameterGridColumn& column : columns_) {
        cellTextColumns_.push_back(MakeCellTextColumn(column));
        cellStyleColumns_.push_back(MakeCellStyleColumn(column));
    }
    return true;
}

// Builds the row list anew from the present mode, filter and order. Without a preceding BeginMode
// there is no document or no column, and nothing happens.
void ParameterGridModel::ChooseRows()
{
    if (!document_ || columns_.empty())
        return;
    // The flag is kept as a member because GetCellFacts needs it for each value cell it judges.
    dataSetSelection_ = document_->Values().HasDataSetSelection();
    const std::vector<NativeID> ids = ChooseIds();
    ClearRows();
    AttachRows(ids, IsGivenList());
}

bool ParameterGridModel::Show(InverterDocumentCore* document, const ParameterGridRequest& request)
{
    if (!BeginMode(document, request))
        return false;
    ChooseRows();
    return true;
}

// Calling this with the filter already in force is the way to build the list again, as after a new
// sort order or a change of drive type. A given list ignores the number and shows its ids again.
void ParameterGridModel::SetGroupFilter(int32_t groupFilter)
{
    groupFilter_ = groupFilter;
    ChooseRows();
}

// Exchanges only the document: rows and columns stay, and no listener is added to the new one
// until rows are chosen or added. Null detaches the model.
void ParameterGridModel::AttachDocument(InverterDocumentCore* document)
{
    // Attaching the same document again must not drop the registrations its rows depend on. The
    // old document has to exist still at this point.
    if (document_ && document_ != document)
        document_->Listeners().RemoveListener(listener_);
    document_ = document;
    dataSetSelection_ = document_ && document_->Values().HasDataSetSelection();
}

// Appends one row outside the list's own choice and returns its number. The answer is -1 without a
// document, for an id the document lacks and for an id that already has a row.
int ParameterGridModel::AddParameterRow(NativeID id)
{
    if (!document_ || !document_->Values().HasParameter(id) || FindRow(id) >= 0)
        return -1;
    const int row = GetRowCount();
    rows_.push_back({id});
    // The FindRow call in the check above has already built the index, so adding this single entry
    // keeps it complete.
    rowOfId_.Insert(id, row);
    document_->Listeners().AddValueListener(listener_, kNotificationEventId, id);
    return row;
}

const wchar_t* ParameterGridModel::GetWindowName() const
{
    switch (mode_) {
    case ParameterGridMode::kSelection:
        return L"ParSelect";
    case ParameterGridMode::kAdministration:
        return L"ParAdmin";
    case ParameterGridMode::kMmiAdministration:
        return L"MMIAdmin";
    case ParameterGridMode::kValues:
    case ParameterGridMode::kDifferentValues:
        break;
    }
    // Shared by the two value modes, which leave the switch by break.
    return L"ParValue";
}

bool ParameterGridModel::IsAdministration() const { return IsAdministrationMode(mode_); }

int ParameterGridModel::FindColumn(std::wstring_view key) const
{
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].key == key)
            return static_cast<int>(c);
    }
    return -1;
}

std::wstring ParameterGridModel::GetValueColumnLabel() const
{
    return ValueColumnLabel(mode_, document_ && document_->Values().HasDataSetSelection());
}

ParameterGridLabelPicture ParameterGridModel::GetLabelPicture(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return ParameterGridLabelPicture::kNone;
    // The sort arrow is asked first and so takes precedence over a data set picture.
    if (column == GetSortColumn())
        return ParameterGridLabelPicture::kSortDown;
    if (!document_)
        return ParameterGridLabelPicture::kNone;
    const ParameterGridDataSet dataSet = columns_[column].kind.dataSet;
    const int32_t active = document_->Values().GetActiveDataSet();
    if (dataSet == ParameterGridDataSet::kFirst) {
        // Without a choice of data sets, the first set's column gets a picture only in
        // administration and in the list of different values.
        if (!document_->Values().HasDataSetSelection() && mode_ != ParameterGridMode::kAdministration &&
            mode_ != ParameterGridMode::kDifferentValues)
            return ParameterGridLabelPicture::kNone;
        // Active data set 0 lights the pictures of both sets, 1 only that of the first and 2 only
        // that of the second.
        return active == 0 || active == 1 ? ParameterGridLabelPicture::kDataSet1Active
                                          : ParameterGridLabelPicture::kDataSet1Inactive;
    }
    if (dataSet == ParameterGridDataSet::kSecond)
        return active == 0 || active == 2 ? ParameterGridLabelPicture::kDataSet2Active
                                          : ParameterGridLabelPicture::kDataSet2Inactive;
    return ParameterGridLabelPicture::kNone;
}

int ParameterGridModel::FindRow(NativeID id) const
{
    // The index from id to row is built on the first question after the rows were replaced, since
    // AttachRows adds rows without entering them here.
    if (!rowIndexKnown_) {
        rowOfId_.Clear();
        rowOfId_.Reserve(rows_.size());
        for (size_t row = 0; row < rows_.size(); ++row)
            rowOfId_.Insert(rows_[row].id, static_cast<int>(row));
        rowIndexKnown_ = true;
    }
    return rowOfId_.Find(id);
}

bool ParameterGridModel::IsValidCell(int row, int column) const
{
    return row >= 0 && column >= 0 && row < GetRowCount() && column < GetColumnCount();
}

// A cell outside the table counts as read-only. For a real one, a bar set by the row beats
// everything, and a column that is not editable as a whole can still be opened by the row.
bool ParameterGridModel::IsCellReadOnly(int row, int column) const
{
    if (!IsValidCell(row, column))
        return true;
    const Row& r = KnownRow(row);
    if (r.readOnlyColumns & Bit(column))
        return true;
    return !columns_[column].editable && !(r.writableColumns & Bit(column));
}

// The first match wins: a read-only cell has no editor, a text value gets the string editor even
// if the parameter has a value table, then a table gives the choice editor, and the column's own
// editor is the last resort.
ParameterGridEditor ParameterGridModel::GetCellEditor(int row, int column) const
{
    if (IsCellReadOnly(row, column))
        return ParameterGridEditor::kNone;
    zk::PropertyMap properties;
    if (GetCellProperties(row, column, properties) && properties.GetBool(kStringEditorKey, false))
        return ParameterGridEditor::kString;
    if (KnownRow(row).choiceColumns & Bit(column))
        return ParameterGridEditor::kChoice;
    return columns_[column].editor;
}

bool ParameterGridModel::GetCellProperties(int row, int column, zk::PropertyMap& properties) const
{
    return FillCellProperties(row, column, properties, CellUse::kEditor);
}

bool ParameterGridModel::GetCellTextProperties(int row, int column, zk::PropertyMap& properties) const
{
    return FillCellProperties(row, column, properties, CellUse::kText);
}

// One lookup of the parameter serves the whole cell.
bool ParameterGridModel::FillCellProperties(int row, int column, zk::PropertyMap& properties, CellUse use) const
{
    if (!IsValidCell(row, column) || !document_)
        return false;
    const NativeID id = rows_[row].id;
    const ParameterObject* object = GetRowObject(row);
    if (object == nullptr)
        return false;
    const zk::PropertyMap& parameter = object->GetProperties();
    const auto copy = [&](std::wstring_view target, std::wstring_view source) {
        properties.CopyValueFrom(target, parameter, source, zk::PropertySetMode::kCreateOrStore);
    };
    const ParameterGridColumn& shown = columns_[column];
    const ParameterGridColumnKind& kind = shown.kind;
    // The column's properties go in first, so the parameter's entries copied afterwards come on
    // top of them.
    properties.Merge(shown.properties, zk::PropertySetMode::kCreateOrStore);
    // The cell of the second data set has no content for a parameter without data sets. The map
    // then holds the column's properties but no copied value, so callers must heed the result.
    if (kind.dataSet == ParameterGridDataSet::kSecond && parameter.GetBool(names::kNoDataSet, false))
        return false;
    // Whatever key the column shows, its value lands under kValueKey. Editors and FormatCellText
    // thus look in one place for a second data set, a limit or a compare value.
    copy(kValueKey, shown.key);
    if (kind.numeric) {
        copy(kUnitKey, kUnitKey);
        // Copied after the common unit and onto the same key, so the order of these two copies
        // matters.
        if (kind.IsSecondValue())
            copy(kUnitKey, names::kUnit2);
        copy(kPrecKey, kPrecKey);
        // Drawing text needs neither tolerances nor limits, so they are left out for that use.
        // Limits are added only for a parameter's own value, not for a compare value.
        if (use == CellUse::kEditor) {
            properties.SetDouble(kEpsilonRelKey, kGridRelEpsilon);
            properties.SetDouble(kEpsilonAbsKey, kGridAbsEpsilon);
            if (kind.parameterValue) {
                for (const std::wstring_view limit : {names::kLimitHi, names::kLimitLo, names::kValueTolerable,
                                                      names::kHelptext})
                    copy(limit, limit);
            }
        }
        // A limit has to appear as a number. With the table in the map, FormatCellText would turn
        // a limit of 5 into the text of entry 5.
        if (!kind.limit)
            copy(names::kValueTable, names::kValueTable);
        const zk::PropertyMapEntry* unit = properties.Find(kUnitKey);
        // The unit "int" is a mark for whole numbers and is not shown; it is removed and the value
        // becomes a Long. Passing data() works because both unit views are made from literals,
        // which end in a zero.
        if (unit != nullptr && unit->value.TextEquals(kIntUnit.data())) {
            properties.Remove(kUnitKey);
            if (const zk::PropertyMapEntry* value = properties.Find(kValueKey)) {
                // The copy must be taken before the removal below, since the pointer leads into
                // the map's own entry.
                zk::VariantValue whole(value->value);
                whole.ChangeKind(zk::VariantKind::Long);
                // A stored value keeps its kind; the whole number replaces it.
                properties.Remove(kValueKey);
                properties.Set(kValueKey, whole, zk::PropertySetMode::kCreateOrStore);
            }
        } else if (unit != nullptr && unit->value.TextEquals(kIpv4Unit.data())) {
            // Presence and number are read before the entries go, so that a parameter without a
            // value stays empty and does not show the address of 0.0. The numeric limits go as
            // well because the value is text from here on.
            const bool hasValue = properties.Contains(kValueKey);
            const double address = properties.GetDouble(kValueKey, 0.0);
            for (const std::wstring_view removed : {kUnitKey, kValueKey, names::kLimitHi, names::kLimitLo})
                properties.Remove(removed);
            if (hasValue)
                properties.SetString(kValueKey, FormatIPv4(address));
        }
        // Covers parameters stored as text as well as the address formatted above; GetCellEditor
        // picks the string editor by this flag.
        if (properties.GetKind(kValueKey) == zk::VariantKind::String)
            properties.SetBool(kStringEditorKey, true);
        return true;
    }
    // The group column shows names in place of numbers. Outside the Dravik family one table serves
    // every parameter; within it the parameter's ucsel entry, 0 or 1, picks the table, and with
    // another value no table is set. The tables are made on the first cell that needs them.
    if (kind.groupNames && NativeIdGroup(id) == kParameterGroup) {
        if (!groupTablesKnown_)
            MakeGroupTables();
        if (!document_->Family().IsDravikFamily()) {
            properties.SetString(names::kValueTable, filterGroupTable_);
        } else {
            const int32_t controller = parameter.GetLong(names::kUcsel, -1);
            if (controller == 0 || controller == 1)
                properties.SetString(names::kValueTable, groupTables_[controller]);
        }
    }
    return true;
}

// A value table comes before the number format, so a numeric value with a table appears as the
// text of its entry. A map without a value gives an empty text.
std::wstring ParameterGridModel::FormatCellText(const zk::PropertyMap& properties, bool forExport)
{
    const zk::PropertyMapEntry* value = properties.Find(kValueKey);
    if (value == nullptr)
        return {};
    if (properties.Contains(names::kValueTable)) {
        const zk::ValueTable table(properties.GetString(names::kValueTable, L""));
        return table.FormatEntry(value->value.ToLong(0), properties.GetString(kValueTableTemplateKey, L""));
    }
    if (IsShownAsNumber(value->value.GetKind())) {
        const std::wstring unit = forExport ? std::wstring() : properties.GetString(kUnitKey, L"");
        // A parameter's precision comes from its file; the display's bound
        // keeps any of them from asking for an endless text.
        const int32_t precision = std::min(properties.GetLong(kPrecKey, -1), zk::ValueDisplayFormat::kMaxPrecision);
        return zk::FormatDoubleValue(value->value.ToDouble(0.0), precision, -1, unit,
                                     zk::kValueUnitSeparator, zk::kValueUnitSeparator, L"");
    }
    return value->value.ToString();
}

std::wstring ParameterGridModel::GetCellText(int row, int column) const
{
    if (!IsValidCell(row, column) || !document_)
        return {};
    const ParameterObject* object = GetRowObject(row);
    if (object == nullptr)
        return {};
    // Most cells are made from the parameter's own properties; the ones the
    // grid reworks go through a map of the cell's properties.
    const CellTextColumn& facts = cellTextColumns_[column];
    // AppendCellText reports false for a cell it cannot make from the parameter's entries alone;
    // only then is the costlier property map filled.
    const zk::PropertyMapEntry* value = nullptr;
    const CellTextRow cellRow = ReadCellTextRow(object->GetProperties(), facts, value);
    std::wstring text;
    if (AppendCellText(facts, cellRow, value, text, nullptr))
        return text;
    zk::PropertyMap properties;
    // The result can be ignored: without a copied value the map leads FormatCellText to an empty
    // text.
    GetCellTextProperties(row, column, properties);
    return FormatCellText(properties, false);
}

// The first text is the cell's present one; a parameter value with a table adds one for each
// entry, in table order. A cell outside the table still gives one empty text, so the list is never
// empty.
std::vector<std::wstring> ParameterGridModel::GetCellTexts(int row, int column) const
{
    std::vector<std::wstring> texts{GetCellText(row, column)};
    if (!IsValidCell(row, column) || !columns_[column].kind.parameterValue)
        return texts;
    // One map serves all the entries: only the value is exchanged in the loop, while table and
    // template stay.
    zk::PropertyMap properties;
    if (!GetCellTextProperties(row, column, properties) || !properties.Contains(names::kValueTable))
        return texts;
    const zk::ValueTable table(properties.GetString(names::kValueTable, L""));
    for (int index = 0; index < table.GetCount(); ++index) {
        // A stored value keeps its kind: the choice replaces it.
        properties.Remove(kValueKey);
        properties.SetLong(kValueKey, table.GetIdAt(index));
        texts.push_back(FormatCellText(properties, false));
    }
    return texts;
}

ParameterGridCellStyle ParameterGridModel::GetCellStyle(int row, int column) const
{
    return ChooseCellStyle(GetCellFacts(row, column));
}

ParameterGridCellFacts ParameterGridModel::GetCellFacts(int row, int column) const
{
    using Kind = ParameterGridCellFacts::Kind;
    ParameterGridCellFacts facts;
    // Asked before the checks below, so a cell that does not exist still comes back as read-only,
    // with the other facts at their defaults.
    facts.readOnly = IsCellReadOnly(row, column);
    if (!document_ || !IsValidCell(row, column))
        return facts;
    const ParameterObject* object = GetRowObject(row);
    if (object == nullptr)
        return facts;
    facts.devicePort = document_->Connection().HasDevicePort();
    const CellStyleColumn& style = cellStyleColumns_[column];
    facts.kind = style.kind;
    // Everything a cell is judged by, in one pass.
    std::array<const zk::PropertyMapEntry*, kStyleEntries> found;
    style.entries.Find(object->GetProperties(), found);
    const zk::PropertyMapEntry* cell = found[kCellEntry];
    // The finder of such a column looks for the cell's own entry alone, so this must return before
    // the other places of found are read.
    if (facts.kind == Kind::kOther) {
        facts.modified = cell != nullptr && cell->state == zk::PropertyState::kModified;
        return facts;
    }
    const zk::PropertyMapEntry* compared = found[kComparedEntry];
    const zk::PropertyMapEntry* noDataSet = found[kNoDataSetEntry];
    const AcceptanceEntries acceptance{found[kValueTableEntry], found[kTolerableEntry], found[kHighestEntry],
                                       found[kLowestEntry]};
    facts.modified = cell != nullptr && cell->state == zk::PropertyState::kModified;
    facts.noDataSet = noDataSet != nullptr && noDataSet->value.ToBool(false);
    // Only numbers can be unacceptable; a missing value or a text is not held against the limits.
    const bool unacceptable = cell != nullptr && IsShownAsNumber(cell->value.GetKind()) &&
                              !IsAcceptableWithin(acceptance, cell->value.ToDouble(0.0));
    if (facts.kind == Kind::kValue || facts.kind == Kind::kValue2) {
        facts.dataSetSelection = dataSetSelection_;
        const bool first = facts.kind == Kind::kValue;
        // The first data set's entry is passed first in both columns, so the two cells of a row
        // get the same answer.
        facts.dataSetsDiffer = !ParameterObject::AreEntriesEqual(first ? cell : compared, first ? compared : cell,
                                                                 kGridAbsEpsilon, kGridRelEpsilon);
        // Out-of-range values are marked only above access level 2 and outside the MMI list.
        // Compare values, judged further down, are flagged at any level.
        facts.marksInvalid = zk::CurrentAppServices().GetAccessLevel() > 2 &&
                             mode_ != ParameterGridMode::kMmiAdministration;
        facts.valueUnacceptable = facts.marksInvalid && unacceptable;
        return facts;
    }
    facts.hasCompareValue = cell != nullptr;
    facts.compareUnacceptable = unacceptable;
    facts.compareDiffers = !ParameterObject::AreEntriesEqual(compared, cell, kGridAbsEpsilon, kGridRelEpsilon);
    return facts;
}

// Fixes once per column which entries GetCellFacts will need, so that each cell takes a single
// pass over the parameter's properties.
ParameterGridModel::CellStyleColumn ParameterGridModel::MakeCellStyleColumn(const ParameterGridColumn& column)
{
    using Kind = ParameterGridCellFacts::Kind;
    const ParameterKeys& keys = MadeParameterKeys();
    CellStyleColumn style;
    const zk::PropertyKey cell(column.key);
    const ParameterGridDataSet dataSet = column.kind.dataSet;
    // A column tied to no data set needs only its own entry, for the modified mark, and keeps the
    // default kind.
    if (dataSet == ParameterGridDataSet::kNone) {
        style.entries = EntryFinder(std::span(&cell, 1));
        return style;
    }
    const bool first = dataSet == ParameterGridDataSet::kFirst;
    const bool value = column.kind.parameterValue;
    if (value)
        style.kind = first ? Kind::kValue : Kind::kValue2;
    else
        style.kind = first ? Kind::kCompare : Kind::kCompare2;
    // A value is compared with the other data set's value, a compare value
    // with its own data set's.
    const bool comparedWithFirst = value ? !first : first;
    std::array<zk::PropertyKey, kStyleEntries> wanted;
    wanted[kCellEntry] = cell;
    // The first set's value is compared with value2 and the second's with value; a compare value
    // of the first set is held against value and one of the second against value2.
    wanted[kComparedEntry] = comparedWithFirst ? keys.value : keys.value2;
    wanted[kNoDataSetEntry] = keys.noDataSet;
    wanted[kValueTableEntry] = keys.valueTable;
    wanted[kTolerableEntry] = keys.tolerable;
    wanted[kHighestEntry] = keys.limitHi;
    wanted[kLowestEntry] = keys.limitLo;
    style.entries = EntryFinder(wanted);
    return style;
}

bool ParameterGridModel::IsValueAcceptable(double value, NativeID id) const
{
    if (!document_)
        return false;
    const ParameterObject* object = document_->GetParameters()->Find(id);
    // An unknown id is judged by an empty map, which has neither table nor limits, so any finite
    // number is accepted.
    static const zk::PropertyMap kNoProperties;
    return IsAcceptableFor(object ? object->GetProperties() : kNoProperties, value);
}

bool ParameterGridModel::IsAcceptableFor(const zk::PropertyMap& parameter, double value)
{
    return IsAcceptableWithin({parameter.Find(names::kValueTable), parameter.Find(names::kValueTolerable),
                               parameter.Find(names::kLimitHi), parameter.Find(names::kLimitLo)},
                              value);
}

// A value table decides alone: limits and the tolerable value count only where there is none.
bool ParameterGridModel::IsAcceptableWithin(const AcceptanceEntries& entries, double value)
{
    // Comparisons with NaN are false, so the negated limit tests at the end could let it through.
    if (std::isnan(value))
        return false;
    if (entries.valueTable != nullptr) {
        // Truncated toward zero; a value no 32-bit entry can hold is in no table.
        const double whole = std::trunc(value);
        // The range is tested before the cast, because converting a double that does not fit an
        // int32_t is undefined. Within it, 3.9 is looked up as entry 3 and -0.5 as entry 0.
        if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
            return false;
        return zk::ValueTable(entries.valueTable->value.ToString()).Contains(static_cast<int32_t>(whole));
    }
    // The tolerable value is one extra number allowed outside the limits: with limits 10 to 50 and
    // 0 tolerable, 0 is accepted and 5 is not.
    if (entries.tolerable != nullptr &&
        zk::IsEqualWithTolerance(value, entries.tolerable->value.ToDouble(0.0), kGridRelEpsilon, kGridAbsEpsilon))
        return true;
    const auto limit = [](const zk::PropertyMapEntry* entry, double none) {
        return entry != nullptr ? entry->value.ToDouble(none) : none;
    };
    // A missing limit falls back to the end of the double range. The lower one needs lowest(),
    // since min() is the smallest positive number and would shut out 0 and everything negative.
    const double hi = limit(entries.highest, std::numeric_limits<double>::max());
    const double lo = limit(entries.lowest, std::numeric_limits<double>::lowest());
    // Both limits belong to the range, and a value beyond one by no more than the tolerance still
    // passes. The second test has its arguments swapped to ask whether the lower limit exceeds the
    // value.
    return !zk::IsGreaterWithTolerance(value, hi, kGridRelEpsilon, kGridAbsEpsilon) &&
           !zk::IsGreaterWithTolerance(lo, value, kGridRelEpsilon, kGridAbsEpsilon);
}

bool ParameterGridModel::IsSortable() const
{
    if (mode_ == ParameterGridMode::kMmiAdministration)
        return true;
    // More than 3 is the same bound as the 4 in BeginMode; the two must change together.
    return mode_ == ParameterGridMode::kAdministration && document_ && document_->Values().GetWriteAccessLevel() > 3;
}

int ParameterGridModel::GetSortColumn() const
{
    if (!IsSortable())
        return -1;
    for (size_t c = 0; c < columns_.size(); ++c) {
        const ParameterGridSort sort = columns_[c].sort;
        // Columns without a sort are skipped first, as SortCriteriaOf would otherwise count them
        // as group order. The result -1 matches no real column in GetLabelPicture.
        if (sort != ParameterGridSort::kNone && SortCriteriaOf(sort) == sortCriteria_)
            return static_cast<int>(c);
    }
    return -1;
}

ParameterGridModel::LabelClick ParameterGridModel::OnLabelClick(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return LabelClick::kNothing;
    const ParameterGridColumn& clicked = columns_[column];
    // Data set columns start a drag and are never sorted by, so this comes before the sort test.
    if (clicked.kind.dataSet != ParameterGridDataSet::kNone)
        return LabelClick::kColumnDrag;
    if (!IsSortable() || clicked.sort == ParameterGridSort::kNone)
        return LabelClick::kNothing;
    // A click sets the order and does not reverse it; a second click on the same label builds the
    // same list again.
    sortCriteria_ = SortCriteriaOf(clicked.sort);
    SetGroupFilter(groupFilter_);
    return LabelClick::kRowsSorted;
}

ParameterGridNotice ParameterGridModel::OnDocumentNotification(NativeID id)
{
    using Effect = ParameterGridNotice::Effect;
    // Rows must not move or vanish under an open editor, so nothing is touched now. Each id is
    // noted once, in order of arrival, however often it is reported.
    if (editing_) {
        if (std::find(heldIds_.begin(), heldIds_.end(), id) == heldIds_.end())
            heldIds_.push_back(id);
        return {Effect::kHeld, -1};
    }
    const bool list = mode_ == ParameterGridMode::kValues || mode_ == ParameterGridMode::kSelection;
    if (list && (id == kMotorTypeId || id == kDriveTypeId) && DependsOnDriveType(groupFilter_)) {
        // This goes through ClearRows, so row numbers the caller took earlier no longer hold.
        SetGroupFilter(groupFilter_);
        return {Effect::kRowsChosenAgain, -1};
    }
    if (id == document_notification::kNamesOrParameterSet) {
        RebuildGroupTables();
        return {Effect::kGroupTablesRebuilt, -1};
    }
    // No return here: the id may have a row of its own, which the lookup below then reports as
    // changed.
    if (id == kDataSetSelectionId)
        dataSetSelection_ = document_ && document_->Values().HasDataSetSelection();
    if (id != kActiveDataSetId) {
        const int row = document_ && document_->Values().HasParameter(id) ? FindRow(id) : -1;
        return row < 0 ? ParameterGridNotice{Effect::kNone, -1} : ParameterGridNotice{Effect::kRowChanged, row};
    }
    dataSetSelection_ = document_ && document_->Values().HasDataSetSelection();
    const int valueColumn = FindColumn(kValueKey);
    // The label depends on the data set in force and is rewritten in place; the columns themselves
    // stay. A mode may lack this column, hence the check.
    if (valueColumn >= 0)
        columns_[valueColumn].label = GetValueColumnLabel();
    return {Effect::kLabelsChanged, -1};
}

std::vector<NativeID> ParameterGridModel::EndEdit()
{
    // Cleared before the ids are handed out, so that passing them to OnDocumentNotification
    // afterwards handles them and does not hold them again. The exchange leaves the list empty for
    // the next edit.
    editing_ = false;
    return std::exchange(heldIds_, {});
}

// Writes under the column's key, so the same call serves either data set. A cell that does not
// exist gives a default result and reaches no document.
ParameterGridWrite ParameterGridModel::SetParameterValue(int row, int column, const zk::VariantValue& value)
{
    if (!IsValidCell(row, column) || !document_)
        return {};
    ParameterGridWrite write{true, 0, rows_[row].id, columns_[column].key};
    zk::VariantValue written(value);
    // The document keeps an address as a number while the editor works on text, so this undoes the
    // formatting of FillCellProperties.
    if (columns_[column].kind.numeric && document_->Values().GetString(write.id, kUnitKey, L"") == kIpv4Unit) {
        const double address = ParseWholeIPv4(value.ToString());
        // A text that is no whole address parses to NaN. It is reported as error 1 and the
        // document is left as it was.
        if (std::isnan(address)) {
            write.error = 1;
            return write;
        }
        written = zk::VariantValue(address);
    }
    write.error = document_->Editing().SetParameterValue(write.id, write.key, written, !IsAdministration(), listener_,
                                               kWriteResultEventId);
    return write;
}

void ParameterGridModel::MakeGroupTables() const
{
    groupTablesKnown_ = true;
    for (int32_t controller = 0; controller < 2; ++controller) {
        zk::ValueTable table;
        if (document_) {
            // Each controller has 32 groups and its table counts them from 0; entry 5 of
            // controller 1 takes the name of filter group 37. Without a document the tables stay
            // empty.
            for (int32_t group = 0; group < 32; ++group)
                table.Add(group, document_->Ids().GetFilterGroupName(group + 32 * controller));
        }
        groupTables_[controller] = table.ToString();
    }
    filterGroupTable_ = document_ ? document_->Ids().GetFilterGroupTable(false, true) : std::wstring();
}

// Expects a document, which ChooseRows has checked.
std::vector<NativeID> ParameterGridModel::ChooseIds()
{
    // Has to precede the switch, because a commissioning list also runs in the kValues mode and
    // would otherwise be filled by filter.
    if (IsGivenList())
        return request_.ids;
    switch (mode_) {
    case ParameterGridMode::kAdministration:
        return document_->Ids().GetParameterIds(groupFilter_, true, sortCriteria_);
    case ParameterGridMode::kMmiAdministration:
        return document_->Ids().GetMmiIds(groupFilter_, sortCriteria_);
    case ParameterGridMode::kValues:
    case ParameterGridMode::kSelection:
    case ParameterGridMode::kDifferentValues:
        break;
    }
    std::vector<NativeID> ids = document_->Ids().GetParameterIds(groupFilter_, false, sortCriteria_);
    // A family can name one more id for group 1, with 0 meaning none. It is added only if it
    // exists, is readable and is not in the list yet, and it goes to the end whatever the sort
    // order.
    const NativeID extra = document_->Family().Capabilities().firstGroupExtraId;
    if (mode_ == ParameterGridMode::kValues && groupFilter_ == 1 && extra != 0 && document_->Values().HasParameter(extra) &&
        document_->Values().IsReadable(extra) && std::find(ids.begin(), ids.end(), extra) == ids.end())
        ids.push_back(extra);
    return ids;
}

// Adds to rows_ without emptying it, so ClearRows has to run first; that call also marks the id
// index as out of date.
void ParameterGridModel::AttachRows(const std::vector<NativeID>& ids, bool given)
{
    RebuildGroupTables();
    // A row each and the ids that concern the whole list.
    document_->Listeners().ReserveValueListeners(ids.size() + 4);
    // Together with the three ids of ListenToWholeList this makes the four extra places reserved
    // above.
    document_->Listeners().AddValueListener(listener_, kNotificationEventId, kActiveDataSetId);
    rows_.reserve(ids.size());
    const ParameterObjectVector* parameters = document_->GetParameters();
    if (given && parameters) {
        // A given list may name an id twice, or one the document lacks; a
        // parameter's place in the document tells both without a lookup table.
        std::vector<bool> shown(static_cast<size_t>(parameters->GetCount()));
        for (const NativeID id : ids) {
            const int at = parameters->IndexOf(id);
            // The first mention of an id keeps its place and later ones are dropped: 7, 9, 7 gives
            // the rows 7 and 9.
            if (at < 0 || shown[static_cast<size_t>(at)])
                continue;
            shown[static_cast<size_t>(at)] = true;
            rows_.push_back({id});
            document_->Listeners().AddValueListener(listener_, kNotificationEventId, id);
        }
    } else if (!given) {
        // The document's own choice names each of its ids once.
        for (const NativeID id : ids) {
            rows_.push_back({id});
            document_->Listeners().AddValueListener(listener_, kNotificationEventId, id);
        }
    }
    ListenToWholeList();
}

void ParameterGridModel::ClearRows()
{
    // This also ends the registrations for the whole list, so the grid hears nothing more until
    // AttachRows registers again.
    if (document_)
        document_->Listeners().RemoveListener(listener_);
    rows_.clear();
    rowIndexKnown_ = false;
}

// Works out a row's read-only, choice and writable columns the first time they are asked for and
// keeps them until the rows are built again. The index must be valid; callers check the cell
// first.
const ParameterGridModel::Row& ParameterGridModel::KnownRow(int index) const
{
    const Row& row = rows_[index];
    // Without a document the defaults are returned but not marked as known, so a later call can
    // still work them out.
    if (row.known || !document_)
        return row;
    row.known = true;
    const NativeID id = row.id;
    const bool noDataSet = IsNoDataSet(id);
    const bool writable = document_->Values().IsWritable(id);
    const bool hasTable = document_->Values().HasProperty(id, names::kValueTable);
    const bool twoTexts = ZIV::IsTwoTextParameterId(id) && document_->Values().GetWriteAccessLevel() > 2;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const ParameterGridColumnKind& kind = columns_[c].kind;
        // The second data set's cell is closed for a parameter without data sets, and skipping the
        // rest keeps it from being offered a choice.
        if (kind.dataSet == ParameterGridDataSet::kSecond && noDataSet) {
            row.readOnlyColumns |= Bit(c);
            continue;
        }
        if (kind.parameterValue) {
            if (!writable)
                row.readOnlyColumns |= Bit(c);
            if (hasTable)
                row.choiceColumns |= Bit(c);
        } else if (twoTexts && kind.twoTextWritable) {
            // Opens a cell in a column that is not editable as a whole; IsCellReadOnly looks at
            // this bit for that reason.
            row.writableColumns |= Bit(c);
        }
    }
    return row;
}

const ParameterObject* ParameterGridModel::GetRowObject(int row) const
{
    if (!document_ || row < 0 || row >= GetRowCount())
        return nullptr;
    const ParameterObjectVector* parameters = document_->GetParameters();
    const Row& r = rows_[row];
    // Rows are mostly read in the grid's own order, not the vector's: the
    // place found last spares a search whenever the id still stands there.
    if (r.place < 0 || r.place >= parameters->GetCount() || parameters->GetIdAt(r.place) != r.id)
        r.place = parameters->IndexOf(r.id);
    return parameters->GetAt(r.place);
}

void ParameterGridModel::ListenToWholeList()
{
    // Registered whether or not they have rows, because they change which rows or group names are
    // shown.
    for (const NativeID id : {kMotorTypeId, kDriveTypeId, document_notification::kNamesOrParameterSet})
        document_->Listeners().AddValueListener(listener_, kNotificationEventId, id);
}

bool ParameterGridModel::IsNoDataSet(NativeID id) const
{
    return document_->Values().GetBool(id, names::kNoDataSet, false);
}

// Gathers what the choice of columns depends on. It is read once per BeginMode, so a later change
// of access or data set selection brings other columns only when the mode is begun again.
ParameterGridColumnFacts ParameterGridModel::GetColumnFacts() const
{
    ParameterGridColumnFacts facts;
    facts.mode = mode_;
    facts.commissioning = request_.commissioning;
    facts.identified = request_.identified;
    facts.writeLevel = document_->Values().GetWriteAccessLevel();
    facts.requiredLevel = document_->Features().GetRequiredWriteLevel();
    facts.solvane = document_->Family().IsSolvane();
    facts.dataSetSelection = document_->Values().HasDataSetSelection();
    // Only the value list asks, and the answer may take a walk over every parameter.
    facts.compareValues =
        mode_ == ParameterGridMode::kValues && !request_.commissioning && document_->Comparison().HasCompareValues();
    facts.accessLevel = zk::CurrentAppServices().GetAccessLevel();
    facts.activeDataSet = document_->Values().GetActiveDataSet();
    return facts;
}

bool ParameterGridModel::IsGivenList() const
{
    // The mode alone does not tell, since commissioning is a flag on the ordinary value mode.
    return mode_ == ParameterGridMode::kDifferentValues || request_.commissioning;
}

} // namespace zkx
