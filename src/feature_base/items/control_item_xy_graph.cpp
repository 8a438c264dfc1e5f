/*
 * Computes curves from formulas over a fixed x interval and hands the points to the plot. The
 * constructor reads ranges and formulas, registers the item for the formulas' variables and draws
 * once by calling Recompute. Each later command event with kRecomputeId runs Recompute again,
 * which starts from empty curves. Formulas and variables belong together: each evaluation reads
 * the one variable table of the document.
 */
#include "feature_base/items/control_item_xy_graph.h"

#include "shell/inverter_document.h"
#include "panels/model/watch_items/time_graph_track.h"
#include "panels/model/watch_items/xy_graph_rules.h"
#include "zk/restext/error_texts.h"
#include "zkx/controls/xy_graph_control.h"

#include <string>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemXYGraph, ControlItemWithGraph);

ControlItemXYGraph::ControlItemXYGraph(const zk::PropertyMap& attributes, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style, const wxString& name)
    : ControlItemWithGraph(attributes, document, parent, id, pos, size, style, name)
{
    if (document_ == nullptr) {
        SetErrorText(zkx::texts::application::E1007.GetText());
        return;
    }
    zkx::InverterDocumentCore& core = document_->Core();
    auto* graph =
        new zkx::XYGraphControl(this, wxID_ANY, wxString(), wxPoint(0, 0), GetClientSize(), GraphStyle(), "XYGraphControl");
    // Set ahead of AdoptGraph, because the settings below already go through graph_.
    graph_ = graph;
    samples_ = panels::BoundedCurvePairs(attributes_.GetULong(L"samples", 0));
    xMinimum_ = attributes_.GetDouble(L"xmin", 0.0);
    xMaximum_ = attributes_.GetDouble(L"xmax", 1.0);
    yMinimum_ = attributes_.GetDouble(L"ymin", 0.0);
    yMaximum_ = attributes_.GetDouble(L"ymax", 1.0);
    // The same attribute is read as a number above and as text here, since it may name a parameter
    // instead. In that case the parameter's value replaces the number.
    const std::wstring yMaximumText = attributes_.GetString(L"ymax", L"");
    const panels::YMaxSource source = panels::ReadYMaxSource(yMaximumText);
    if (source.fromParameter) {
        if (!source.id || !core.Values().HasParameter(*source.id)) {
            SetErrorText(zkx::texts::application::E1006.Format3(L"XYGraph", L"ymax", yMaximumText));
            return;
        }
        yMaximumId_ = *source.id;
        yMaximum_ = core.Values().GetDouble(yMaximumId_, zkx::kValueKey, 0.0);
    }
    graph_->SetMaxPoints(static_cast<int>(samples_));
    graph_->SetGridDivisions(static_cast<int>(attributes_.GetULong(L"divcount", 10)));
    graph_->SetShowEndMarker(0);
    AdoptGraph(graph);
    // Attribute names count from 1 and curves from 0: "formula1" fills formulas_[0].
    for (size_t k = 0; k < formulas_.size(); ++k) {
        const std::string program =
            panels::FormulaToAscii(attributes_.GetString(L"formula" + std::to_wstring(k + 1), L""));
        // A formula that does not parse leaves its curve empty.
        formulas_[k].Parse(program.c_str(), &core.Templates().GetCalcVariables());
    }
    for (const zk::RPNCalculator& formula : formulas_)
        core.Templates().AddFormulaListeners(static_cast<wxEvtHandler*>(this), formula);
    for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount; ++curve)
        graph_->SetCurveRange(curve, xMinimum_, yMinimum_, xMaximum_, yMaximum_);
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { Recompute(); }, kRecomputeId);
    Recompute();
    SetOk();
}

void ControlItemXYGraph::Recompute()
{
    // One sample spans no interval, so fewer than two leave the plot untouched.
    if (graph_ == nullptr || samples_ < 2 || document_ == nullptr)
        return;
    zkx::InverterDocumentCore& core = document_->Core();
    // AddPoint appends, so without this the new curves would follow the old ones.
    graph_->ClearCurves();
    // A limit taken from a parameter is read anew and the ranges set before the points come. A
    // fixed limit needs neither.
    if (yMaximumId_ != 0) {
        yMaximum_ = core.Values().GetDouble(yMaximumId_, zkx::kValueKey, 0.0);
        for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount; ++curve)
            graph_->SetCurveRange(curve, xMinimum_, yMinimum_, xMaximum_, yMaximum_);
    }
    zk::RPNCalcVar* variables = &core.Templates().GetCalcVariables();
    for (double x : panels::CurveXPositions(xMinimum_, xMaximum_, samples_)) {
        for (size_t k = 0; k < formulas_.size(); ++k) {
            zk::RPNCalculator& formula = formulas_[k];
            formula.SetInput(x);
            // An empty formula is skipped and its curve stays without points.
            if (!formula.IsEmpty())
                graph_->AddPoint(static_cast<int>(k), x, formula.Evaluate(variables, nullptr).value);
        }
    }
    // One repaint after the last point, not one for each.
    RepaintGraph();
}
