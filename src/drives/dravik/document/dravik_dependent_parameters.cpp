// The rules that keep limits, scaling, control values and formulas of a
// Dravik document consistent with the values they depend on.

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_document_ids.h"
#include "drives/dravik/document/dravik_document_texts.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/document_notification.h"
#include "model/modified_or_created_collector.h"
#include "zk/app/app_services.h"
#include "zk/format/wide_printf.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/tolerance.h"

#include <algorithm>
#include <cmath>

namespace dravik {
namespace {

using zk::PropertySetMode;
using zkx::NativeID;

constexpr size_t kMaxChainDepth = 64;
constexpr NativeID kSpeedScaleId = 0x60065;

bool IsCharacterId(NativeID id)
{
    return (id >= 0x20046 && id <= 0x2004F) || (id >= 0x20090 && id <= 0x20099);
}

struct AnalogInputIds {
    NativeID value;
    NativeID raw;
    NativeID raw2;
    uint32_t boards; // boards that have the input; 0: every board
};
constexpr AnalogInputIds kAnalogInput1{0x90005, 0x90001, 0x60090, 0};
constexpr AnalogInputIds kAnalogInput2{0x90006, 0x90002, 0x60091, 0x1E99};
constexpr AnalogInputIds kAnalogInput3{0x90009, 0x90007, 0x600EB, 0x1E80};

const AnalogInputIds* AnalogInputOf(NativeID trigger)
{
    switch (trigger) {
    case 0x20019:
    case 0x2001A:
    case 0x2001B:
    case 0x20067:
    case 0x20068:
    case 0x20069: return &kAnalogInput1;
    case 0x20022:
    case 0x20023:
    case 0x20024:
    case 0x2006A:
    case 0x2006B:
    case 0x2006C: return &kAnalogInput2;
    case 0x200E7:
    case 0x200E8:
    case 0x200E9:
    case 0x200F5:
    case 0x200F6:
    case 0x200F7: return &kAnalogInput3;
    default: return nullptr;
    }
}

struct AnalogValueParameters {
    NativeID value;
    NativeID selection;
    NativeID y0;
    NativeID y1;
    NativeID x0;
    NativeID x1;
};
constexpr AnalogValueParameters kAnalogValues[] = {
    {0x90005, 0x20067, 0x20068, 0x20069, 0x2001A, 0x2001B},
    {0x90006, 0x2006A, 0x2006B, 0x2006C, 0x20023, 0x20024},
    {0x90009, 0x200F5, 0x200F6, 0x200F7, 0x200E8, 0x200E9},
};

// Decimals that show the input's resolution; a zero or undefined magnitude
// (y1 or x1 of 0, NaN) shows none.
int32_t PrecisionOf(double x1, double y1)
{
    if (x1 == 0.0)
        return 0;
    const double magnitude = std::fabs(10.0 / x1 * y1 * 0.005);
    if (magnitude == 0.0 || !std::isfinite(magnitude))
        return 0;
    return static_cast<int32_t>(std::clamp(std::ceil(-std::log10(magnitude)), 0.0, 9.0));
}

double NonZeroOr(double value, double replacement)
{
    return value == 0.0 ? replacement : value;
}

} // namespace

bool DravikDocumentCore::MayEnter(const std::vector<NativeID>& path, NativeID id)
{
    if (path.size() < kMaxChainDepth && std::find(path.begin(), path.end(), id) == path.end())
        return true;
    // An overlay can close a chain into a cycle: cut it, say so once.
    if (firstCycleId_ == 0) {
        firstCycleId_ = id;
        zk::CurrentAppServices().LogError(
            zkx::texts::dravik_document::FormulaCycle.Format1(zk::FormatWide(L"0x%08X", id)));
    }
    return false;
}

int32_t DravikDocumentCore::GetActiveDataSet() const
{
    const int32_t active = GetLong(0x700C2, L"value", 0);
    if (active > 0)
        return active;
    const int32_t selected = GetLong(0x2008A, L"value", 0);
    return selected == 1 || selected == 2 ? selected : 0;
}

NativeID DravikDocumentCore::GetSetpointId() const
{
    return HasParameter(kRemoteSetpointId) ? kRemoteSetpointId : kSetpointId;
}

bool DravikDocumentCore::IsSettled(NativeID id) const
{
    return !IsPropertyModified(id, L"value");
}

void DravikDocumentCore::UpdateDependentParameters(NativeID id)
{
    if (!MayEnter(updatePath_, id))
        return;
    updatePath_.push_back(id);
    UpdateBasicParameters(id);
    if (IsCharacterId(id))
        JoinCharacterText();
    else
        ApplyRule(id);
    if (GetBool(id, L"has_dependent", false))
        EvaluateFormulas(id);
    updatePath_.pop_back();
}

void DravikDocumentCore::Refresh(NativeID id)
{
    UpdateDependentParameters(id);
    NotifyValueListeners(id);
}

void DravikDocumentCore::SetScale(NativeID id, double lo, double hi)
{
    vector_->SetProperty(id, L"scale_lo", lo, PropertySetMode::kCreateOrStore, nullptr);
    vector_->SetProperty(id, L"scale_hi", hi, PropertySetMode::kCreateOrStore, nullptr);
}

void DravikDocumentCore::ApplyRule(NativeID id)
{
    if (const AnalogInputIds* input = AnalogInputOf(id)) {
        if (IsSettled(id) && (input->boards == 0 || ZIV::HasApplBoardFeature(applBoardType_, input->boards)))
            UpdateAnalogInput(id, input->value, input->raw, input->raw2);
        return;
    }
    switch (id) {
    case 0x20000: {
        if (!IsSettled(id))
            return;
        const double v = GetDouble(id, L"value", 0.0);
        const NativeID setpoint = GetSetpointId();
        vector_->SetProperty(setpoint, L"min value neg", -v, PropertySetMode::kCreateOrStore, nullptr);
        vector_->SetProperty(setpoint, L"min value pos", v, PropertySetMode::kCreateOrStore, nullptr);
        Refresh(setpoint);
        return;
    }
    case 0x20001: {
        if (!IsSettled(id))
            return;
        const double v = NonZeroOr(GetDouble(id, L"value", 50.0), 50.0);
        const NativeID setpoint = GetSetpointId();
        vector_->SetProperty(setpoint, L"limit_lo", -v, PropertySetMode::kCreateOrStore, nullptr);
        vector_->SetProperty(setpoint, L"limit_hi", v, PropertySetMode::kCreateOrStore, nullptr);
        if (HasProperty(setpoint, L"value")) {
            const double bound = std::fabs(v);
            const double value = GetDouble(setpoint, L"value", 0.0);
            const double clamped = std::clamp(value, -bound, bound);
            if (clamped != value)
                vector_->SetProperty(setpoint, L"value", clamped, PropertySetMode::kCreateOrStore, nullptr);
        }
        Refresh(setpoint);
        // A value read from the drive never writes to it by itself: only a
        // remote setpoint the user took over is sent again.
        if (GetBool(kRemoteSetpointId, L"manual override", false))
            SendRemoteSetpoint(zkx::kNoReplyTarget);
        SetScale(0x60049, -v, v);
        Refresh(0x60049);
        return;
    }
    case 0x20170: {
        if (!IsSettled(id) || GetLong(0x2016F, L"value", 0) == 0)
            return;
        const int32_t mode = GetLong(id, L"value", 0);
        // Set locally and marked modified: only a write the user starts sends it.
        if (mode == 1 || mode == 2)
            SetParameterValue(0x2016F, L"value", mode * 100, false, nullptr, -1);
        return;
    }
    case 0x20147: {
        if (!IsSettled(id))
            return;
        const double v = NonZeroOr(2.0 * GetDouble(id, L"value", 1.0), 10.0);
        for (const NativeID scaled : {NativeID{0x60061}, NativeID{0x60064}}) {
            SetScale(scaled, -v, v);
            Refresh(scaled);
        }
        ApplySpeedScale();
        return;
    }
    case 0x20149:
        if (IsSettled(id))
            ApplySpeedScale();
        return;
    case 0x20146: {
        if (!IsSettled(id))
            return;
        const double v = NonZeroOr(1.5 * GetDouble(id, L"value", 1.0), 10.0);
        for (const NativeID scaled : {NativeID{0x6004B}, NativeID{0x60062}}) {
            SetScale(scaled, 0.0, v);
            Refresh(scaled);
        }
        return;
    }
    case 0x20144:
        if (!IsSettled(id))
            return;
        SetScale(0x6004A, 0.0, 500.0);
        Refresh(0x6004A);
        return;
    case 0x2008A:
        if (!HasDataSetSelection() || !HasFeatureBit(10))
            return;
        if (!HasParameter(0x700C2))
            CreateParameterFromTable(ZIV::kGroupDword, 194, false);
        RequestValue(0x700C2);
        return;
    default: return;
    }
}

void DravikDocumentCore::ApplySpeedScale()
{
    const double w = GetDouble(0x20149, L"value", 1.0) * 6.28 / 60.0;
    const double a = GetDouble(0x20147, L"value", 1.0);
    const double x = w > 0.0 ? NonZeroOr(1.5 * a / w, 50.0) : 50.0;
    SetScale(kSpeedScaleId, -x, x);
    Refresh(kSpeedScaleId);
}

void DravikDocumentCore::UpdateAnalogInput(NativeID trigger, NativeID value, NativeID raw, NativeID raw2)
{
    zkx::ModifiedOrCreatedCollector collector;
    UpdateAnalogInputScaling(trigger, &collector);
    ConfigureAnalogValue(value, &collector);
    if (HasProperty(raw, L"unscaled_value")) {
        for (const NativeID id : {raw, raw2}) {
            if (HasProperty(id, L"unscaled_value"))
                vector_->ApplyScaledValue(GetDouble(id, L"unscaled_value", 0.0), id, &collector);
        }
        for (const NativeID id : collector.GetIds())
            vector_->MarkObject(id);
        NotifyValueListenersForIds(collector.GetIds());
        NotifyValueListeners(zkx::document_notification::kScalingOrLimits);
    }
    const bool current = GetLong(trigger, L"value", 0) == 2;
    for (const NativeID id : {raw, raw2}) {
        SetScale(id, current ? 0.0 : -10.0, current ? 20.0 : 10.0);
        Refresh(id);
    }
    const double slope = GetDouble(value, L"phys slop", 0.0);
    const double y0 = GetDouble(value, L"phys yintercept", 0.0);
    const double lo = GetDouble(value, L"limit_lo", 0.0);
    const double scaleLo = y0 - 10.0 * slope;
    SetScale(value, lo > 0.0 && scaleLo < 0.0 ? 0.0 : scaleLo, y0 + 10.0 * slope);
    Refresh(value);
}

bool DravikDocumentCore::ConfigureAnalogValue(NativeID id, zkx::ParameterObjectObserver* observer)
{
    const auto row = std::find_if(std::begin(kAnalogValues), std::end(kAnalogValues),
                                  [id](const AnalogValueParameters& p) { return p.value == id; });
    if (row == std::end(kAnalogValues))
        return false;
    const std::wstring_view key = GetActiveDataSet() == 2 ? L"value_2" : L"value";
    const std::wstring unit = vector_->GetValueText(row->selection, key, std::wstring());
    const std::wstring unit1 = vector_->GetValueText(row->selection, L"value", std::wstring());
    const std::wstring unit2 = vector_->GetValueText(row->selection, L"value_2", std::wstring());
    const double y0 = GetDouble(row->y0, key, 0.0);
    const double y1 = GetDouble(row->y1, key, 10.0);
    const double x0 = 0.1 * GetDouble(row->x0, key, 0.0);
    const double x1 = 0.1 * GetDouble(row->x1, key, 100.0);
    const double slope = zk::IsEqualWithTolerance(x0, x1, std::ldexp(1.0, -23), std::ldexp(1.0, -126))
                             ? 1.0
                             : (y1 - y0) / (x1 - x0);
    const double intercept = y1 - slope * x1;
    vector_->Create(id, observer);
    const auto set = [&](NativeID target, std::wstring_view property, const zk::VariantValue& v) {
        vector_->SetProperty(target, property, v, PropertySetMode::kCreateOrStore, observer);
    };
    set(id, L"unit", unit);
    set(id, L"prec", PrecisionOf(x1, y1));
    set(id, L"phys slop", slope);
    set(id, L"phys yintercept", intercept);
    set(id, L"limit_lo", x0);
    for (const NativeID scaled : {row->y0, row->y1}) {
        set(scaled, L"unit", unit1);
        set(scaled, L"unit_2", unit2);
    }
    return true;
}

void DravikDocumentCore::CreateControlParameters()
{
    struct Control {
        NativeID reference;
        NativeID id;
        bool analog;
    };
    static constexpr Control kControls[] = {
        {0x30001, 0xD000B, false}, {0x30002, 0xD000C, false}, {0x30003, 0xD000D, false},
        {0x30004, 0xD000E, false}, {0x3000F, 0xD000F, false}, {0x30010, 0xD0010, false},
        {0x80001, 0xD001F, false}, {0x80002, 0xD0020, false}, {0x80007, 0xD0021, false},
        {0x80003, 0xD0029, false}, {0x80004, 0xD002A, false}, {0x90001, 0xD0001, true},
        {0x90002, 0xD0002, true},  {0x90007, 0xD0003, true},  {0x90003, 0xD0015, true},
    };
    for (const Control& control : kControls) {
        AddParameterWithValue(control.reference, control.id,
                              control.analog ? zk::VariantValue(0.0) : zk::VariantValue(false));
    }
    // Drives from this size on take a remote setpoint and a remote start.
    if (GetULong(0x20007, L"limit_hi", 0) >= 14) {
        AddParameterWithValue(0, kRemoteSetpointId, 0.0);
        AddParameterWithValue(0, 0xD005E, false);
    } else {
        AddParameterWithValue(0, kSetpointId, 0.0);
    }
    AddParameterWithValue(0, 0xD005C, false);
    for (const NativeID id : {0x20000u, 0x20001u, 0x20019u, 0x20022u, 0x200E7u})
        UpdateDependentParameters(id);
}

void DravikDocumentCore::ClearFormulas()
{
    formulaEntries_.clear();
    formulas_.clear();
}

void DravikDocumentCore::CompileFormulas()
{
    ClearFormulas();
    for (int i = 0; i < vector_->GetCount(); ++i) {
        const NativeID id = vector_->GetIdAt(i);
        if (HasProperty(id, L"formula")) {
            std::wstring text = GetString(id, L"formula", std::wstring());
            const std::wstring own = zk::FormatWide(L"0x%x", id);
            for (size_t at = text.find(L"##"); at != std::wstring::npos; at = text.find(L"##", at + own.size()))
                text.replace(at, 2, own);
            for (size_t at = text.find(L'#'); at != std::wstring::npos; at = text.find(L'#', at + 2))
                text.replace(at, 1, L"0x");
            AddFormula(text, id);
        }
        if (HasProperty(id, L"spline_data_points") && zkx::NativeIdGroup(id) != 18)
            zk::SetSplinePoints(splines_, GetULong(id, L"spline_index", 0xFFFFFFFF),
                                GetString(id, L"spline_data_points", std::wstring()));
    }
}

void DravikDocumentCore::AddFormula(const std::wstring& text, NativeID ownId)
{
    auto calculator = std::make_unique<zk::RPNCalculator>();
    zkx::ParameterObjectRPNCalcVar& variables = GetCalcVariables();
    std::vector<uint32_t> indices;
    if (calculator->Parse(zk::WideToUtf8(text).c_str(), &variables))
        calculator->GetReadVariables(indices);
    if (indices.empty())
        return;
    std::wstring requestIds;
    for (const uint32_t index : indices) {
        const NativeID input = variables.GetVariableId(index);
        formulaEntries_.push_back({input, calculator.get()});
        vector_->SetProperty(input, L"has_dependent", true, PropertySetMode::kCreateOrStore, nullptr);
        calculator->Evaluate(&variables, &splines_);
        if (ZIV::IsDeviceValueId(input))
            requestIds += (requestIds.empty() ? L"" : L"|") + std::to_wstring(input);
    }
    if (!requestIds.empty())
        vector_->SetProperty(ownId, L"request_ids", requestIds, PropertySetMode::kCreateOrStore, nullptr);
    formulas_.push_back({ownId, std::move(calculator)});
}

void DravikDocumentCore::EvaluateFormulas(NativeID id)
{
    zkx::ParameterObjectRPNCalcVar& variables = GetCalcVariables();
    std::vector<zk::RPNCalculator*> due;
    for (const FormulaEntry& entry : formulaEntries_) {
        if (entry.inputId == id)
            due.push_back(entry.formula);
    }
    for (zk::RPNCalculator* formula : due) {
        formula->Evaluate(&variables, &splines_);
        std::vector<uint32_t> written;
        formula->GetWrittenVariables(written);
        for (const uint32_t index : written) {
            const NativeID target = variables.GetVariableId(index);
            vector_->MarkObject(target);
            NotifyValueListeners(target);
            if (GetBool(target, L"has_dependent", false))
                UpdateDependentParameters(target);
        }
    }
}

std::vector<DravikDocumentCore::FormulaSummary> DravikDocumentCore::GetFormulaSummaries() const
{
    std::vector<FormulaSummary> summaries;
    for (const CompiledFormula& compiled : formulas_) {
        FormulaSummary summary{compiled.ownId, {}};
        for (const FormulaEntry& entry : formulaEntries_) {
            if (entry.formula == compiled.calculator.get())
                summary.reads.push_back(entry.inputId);
        }
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

} // namespace dravik
