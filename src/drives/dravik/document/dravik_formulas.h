#pragma once

#include "model/native_id.h"
#include "zk/rpn/rpn_calculator.h"
#include "zk/spline/spline_table.h"

#include <memory>
#include <string>
#include <vector>

namespace dravik {

class DravikDocumentCore;

// The formulas of a Dravik document's PC-side objects and the splines they
// use: compiled from the objects' "formula" texts, evaluated when one of
// the values they read changes, and the guard that cuts a chain of updates
// or requests that runs in a cycle or too deep. Owned by the document; GUI
// thread only.
class DravikFormulas {
public:
    explicit DravikFormulas(DravikDocumentCore& document) : document_(document) {}

    // Compiles every object's formula anew and reads the splines' points.
    void CompileFormulas();
    void ClearFormulas();
    // Evaluates the formulas that read the id; their results update what
    // depends on them.
    void EvaluateFormulas(zkx::NativeID id);
    zk::SplineSet& GetSplines() { return splines_; }
    // Each compiled formula's object and the ids it reads, in list order.
    struct FormulaSummary {
        zkx::NativeID ownId;
        std::vector<zkx::NativeID> reads;
    };
    std::vector<FormulaSummary> GetFormulaSummaries() const;
    // The id at which the first cycle of formulas or requests was cut; 0 for none.
    zkx::NativeID GetFirstCycleId() const { return firstCycleId_; }
    // Whether the id may join the path of the updates or requests in
    // progress: not when it is on it already or the path is too deep.
    bool MayEnter(const std::vector<zkx::NativeID>& path, zkx::NativeID id);

private:
    void AddFormula(const std::wstring& text, zkx::NativeID ownId);

    struct CompiledFormula {
        zkx::NativeID ownId;
        std::unique_ptr<zk::RPNCalculator> calculator;
    };
    struct FormulaEntry {
        zkx::NativeID inputId;
        zk::RPNCalculator* formula;
    };

    DravikDocumentCore& document_;
    std::vector<CompiledFormula> formulas_;
    std::vector<FormulaEntry> formulaEntries_;
    zk::SplineSet splines_;
    zkx::NativeID firstCycleId_ = 0;
};

} // namespace dravik
