#include "scope/scope_diagram_panel.h"

#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "scope/model/scope_trace_path.h"
#include "scope/scope_diagram_drawing.h"
#include "support/command_output.h"
#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Time of the first sample, in the same ticks as kMillisecond: 10,000 to the millisecond, so 100
// ns each.
constexpr std::int64_t kRecordStart = 132'854'688'000'000'000;
constexpr std::int64_t kMillisecond = 10'000;
// Colours expected for channels 0, 1 and 2, and for grid and range bar. Pixels are compared for
// equality, so a changed channel colour or palette must be changed here as well.
const wxColour kRed(224, 0, 0);
const wxColour kBlue(0, 0, 255);
const wxColour kGreen(0, 224, 0);
const wxColour kGrey(192, 192, 192);

std::unique_ptr<InverterDocument> MakeDiagramDocument()
{
    return std::make_unique<InverterDocument>(
        [](zkx::DocumentShell& shell) { return std::make_unique<dravik::DravikDocumentCore>(shell, nullptr); });
}

// Four used channels, one sample a millisecond from the values given.
void RecordFourChannels(zkx::ScopeData& data, std::uint32_t samples,
            const std::function<void(std::uint32_t, double (&)[4])>& values)
{
    // Sets the ID that stands for "no channel". The IDs 100 to 103 given below differ from it, so
    // all four channels count as used.
    data.SetInvalidID(33);
    const wchar_t* names[] = {L"Speed", L"Current", L"Torque", L"Voltage"};
    for (std::uint32_t c = 0; c < 4; ++c) {
        data.SetChannelID(c, static_cast<std::int32_t>(100 + c));
        data.SetChannelInfo(c, {names[c], L"V", 2, L"1 V", {}, 1.0, 0.0});
    }
    data.GetRawData().AccessSampleRing([&](zk::SampleRingBuffer& ring) {
        // Declared outside the loop, so an element the callback doesn't set stays 0, and one it
        // sets only now and then keeps its last value.
        double row[4] = {};
        for (std::uint32_t n = 0; n < samples; ++n) {
            values(n, row);
            // Sample 250 therefore lies 250 ms after the start.
            ring.AddAt(row, kRecordStart + n * kMillisecond);
        }
        return 0;
    });
    // Paused, so that the timer logic sees a finished recording unless a test starts it again.
    data.SetState(zkx::ScopeData::eScopePaused);
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Looks for an exact match, so a blended edge pixel doesn't count. The area must lie inside the
// image; an empty area gives false.
bool AnyPixel(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (PixelAt(image, x, y) == colour)
                return true;
    return false;
}

wxRect ToWx(const zk::Rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

// Answers the export dialog as the test sets it and notes who asked.
class ImageDialogAnswers : public FrameDialogs {
public:
    // Left empty, it stands for a cancelled dialog.
    wxString path;
    int filter = 0;
    // One entry for each call, in step with asked, so a test can tell which panel opened which
    // dialog.
    std::vector<wxWindow*> parents;
    std::vector<FileChoice> asked;

    wxString ChooseFileAndFilter(wxWindow* parent, const FileChoice& choice, int& filterIndex) override
    {
        parents.push_back(parent);
        asked.push_back(choice);
        // Passes back the chosen file type by its place in the wildcard: 0 for PNG, 1 for BMP.
        filterIndex = filter;
        return path;
    }
};

// Takes a dropped picture and notes its size.
class PictureDropTarget : public wxDropTarget {
public:
    // The base class takes over the bitmap object. The result goes into the test's own variable,
    // which must outlive the target.
    explicit PictureDropTarget(std::optional<wxSize>& dropped) : wxDropTarget(new wxBitmapDataObject), dropped_(dropped)
    {
    }
    wxDragResult OnData(wxCoord, wxCoord, wxDragResult result) override
    {
        // GetData copies the dropped content into the target's data object; before that call the
        // object holds no picture.
        if (GetData())
            dropped_ = static_cast<wxBitmapDataObject*>(GetDataObject())->GetBitmap().GetSize();
        return result;
    }

private:
    std::optional<wxSize>& dropped_;
};

// Answers the comment question with a text and notes it was asked.
class CommentAnswer : public ImageDialogAnswers {
public:
    int commentsAsked = 0;
    int RunModal(wxDialog& dialog) override
    {
        // Any dialog other than a text entry is cancelled, so an unexpected one neither blocks the
        // test nor counts as a comment.
        auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
        if (!entry)
            return wxID_CANCEL;
        ++commentsAsked;
        // Set before the OK is returned, as the caller reads the text only afterwards.
        entry->SetValue("typed in the menu's dialog");
        return wxID_OK;
    }
};

class ScopeDiagramPanelTest : public testing::Test {
protected:
    ScopeDiagramPanelTest()
    {
        // Set returns the configuration used before, which is deleted here. From now on all
        // settings go to a file in the test's own folder and the user's stay untouched.
        delete wxConfigBase::Set(new wxFileConfig("scope", "", (folder_.Path() / "settings.ini").string(), "",
                                                  wxCONFIG_USE_LOCAL_FILE));
        frame_ = new wxFrame(nullptr, wxID_ANY, "scope", wxDefaultPosition, wxSize(900, 700));
        frame_->Show();
        document_ = MakeDiagramDocument();
    }
    ~ScopeDiagramPanelTest() override
    {
        // The panels are cut off from the document first, because the frame destroys them while
        // the document is still a member waiting for its own destruction.
        for (MainPanel* panel : panels_)
            panel->SetDocument(nullptr);
        frame_->Destroy();
        // Destroy only schedules the deletion of a top-level window; the event loop has to run for
        // it to happen.
        zktest::Pump(50ms);
        // Comes after the windows are gone, since a panel may use the settings until then.
        delete wxConfigBase::Set(nullptr);
    }

    zkx::ScopeData& Data() { return document_->Core().Scopes().GetDeviceScope(393216, 4); }

    // The frame owns the panel, and panels_ only notes it for the destructor. A test that deletes
    // a panel itself must take it out of that list.
    template <class Panel = OscilloscopeDiagramPanel>
    Panel* MakePanel(const wxSize& size = wxSize(800, 600), zkx::ScopeData* data = nullptr)
    {
        auto* panel = new Panel(data ? *data : Data(), document_.get(), frame_);
        // Without this, ticks from the event loop would repaint at times the test doesn't control.
        panel->RefreshTimer().Stop();
        panel->SetSize(size);
        panel->Show();
        panels_.push_back(panel);
        return panel;
    }

    // A second of samples at 0.1 s per division: channel 0 at 0.3, channel 1
    // at -0.3 and hidden, channel 2 with its zero line above the plot,
    // channel 3 a slow sine.
    zkx::ScopeData& ShowcaseRecording()
    {
        zkx::ScopeData& data = Data();
        RecordFourChannels(data, 1000, [](std::uint32_t n, double (&row)[4]) {
            row[0] = 0.3;
            row[1] = -0.3;
            row[2] = 0.0;
            row[3] = 2.0 * std::sin(n * 0.01);
        });
        // Ten divisions of 0.1 s show one second, which the 1000 samples fill exactly.
        data.SetTimePerDiv(0.1);
        data.SetChannelVisible(1, false);
        // Eight divisions up puts the zero line above the ten divisions of the plot, while the
        // channel's legend text remains.
        data.SetChannelPosition(2, 8.0);
        data.SetChannelPosition(3, -2.0);
        data.SetComment(L"after the motor change");
        return data;
    }

    // Declared before the installation that refers to it, so it is destroyed after it.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::TempFolder folder_{"scope-diagram"};
    // A plain pointer, because wx deletes the window after Destroy.
    wxFrame* frame_;
    std::unique_ptr<InverterDocument> document_;
    std::vector<MainPanel*> panels_;
};

TEST_F(ScopeDiagramPanelTest, PictureOfGridTracesMarkersAndRangeBar)
{
    zkx::ScopeData& data = ShowcaseRecording();
    data.SetDuration(0.0);
    auto* panel = MakePanel();
    const wxImage image = panel->RenderToBitmap().ConvertToImage();
    ASSERT_EQ(image.GetSize(), wxSize(800, 600));
    const scope::ScopeDiagramLayout& layout = panel->GetLayout();
    const wxRect plot = ToWx(layout.plot);
    ASSERT_GT(plot.width, 600);

    // Opposite corners together show that the frame spans the full client size.
    EXPECT_EQ(PixelAt(image, 0, 0), *wxBLACK);
    EXPECT_EQ(PixelAt(image, 799, 599), *wxBLACK);
    // The middle vertical division line, away from the traces.
    EXPECT_EQ(PixelAt(image, plot.x + 10 * (plot.width - 1) / 20, plot.y + 7), kGrey);

    // Channel 0 at a sample away from the grid lines.
    const auto points = data.GetPlotPoints(0);
    ASSERT_GT(points.size(), 500u);
    // Sample 333 lies at 0.333 s, between the division lines at 0.3 s and 0.4 s, so the red found
    // there can't be hidden by the grid.
    const zkx::PlotPoint known = points[333];
    EXPECT_EQ(PixelAt(image, plot.x + known.x, plot.y + known.y), kRed);

    // The hidden channel: no trace, marker or text, but its legend cell stays.
    EXPECT_EQ(panel->GetRecordCount(), 4u);
    // Searches the whole picture, which covers the trace, the marker, the scale values and the
    // legend at once.
    EXPECT_FALSE(AnyPixel(image, wxRect(0, 0, 800, 600), kBlue));
    // The third cell starts where the hidden channel's cell ends, so the hidden one still takes
    // its full width.
    EXPECT_EQ(layout.legendCells[2].x, layout.legendCells[1].x + layout.legendCells[1].width);
    EXPECT_TRUE(AnyPixel(image, ToWx(layout.legendCells[2]), kGreen));

    // Channel 2's zero line lies above the plot: no marker there, while
    // channel 0 has its marker.
    EXPECT_FALSE(AnyPixel(image, ToWx(layout.markerStrip), kGreen));
    EXPECT_TRUE(AnyPixel(image, ToWx(layout.markerStrip), kRed));

    // Duration 0: the whole inner bar is filled.
    const wxRect bar = ToWx(layout.rangeBar);
    // Keeps two pixels away from each end to miss the bar's frame, and samples every seventh
    // column.
    for (int x = bar.x + 2; x < bar.x + bar.width - 2; x += 7)
        EXPECT_EQ(PixelAt(image, x, bar.y + 4), kGrey) << x;
}

// Both sides must reach 200: one pixel less on either of them leaves just the frame, and 200 x 200
// already shows the diagram.
TEST_F(ScopeDiagramPanelTest, BelowTwoHundredPixelsOnlyTheFramedWhiteArea)
{
    ShowcaseRecording();
    const struct {
        wxSize size;
        bool diagram;
    } cases[] = {{{199, 300}, false}, {{300, 199}, false}, {{200, 200}, true}};
    for (const auto& c : cases) {
        auto* panel = MakePanel(c.size);
        const wxImage image = panel->RenderToBitmap().ConvertToImage();
        ASSERT_EQ(image.GetSize(), c.size);
        // Leaves out the frame of one pixel, so black inside it can come only from the diagram's
        // texts.
        const wxRect inside(1, 1, c.size.x - 2, c.size.y - 2);
        EXPECT_EQ(AnyPixel(image, inside, kGrey), c.diagram) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(AnyPixel(image, inside, *wxBLACK), c.diagram) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(PixelAt(image, 0, 0), *wxBLACK);
        EXPECT_EQ(PixelAt(image, c.size.x - 1, c.size.y - 1), *wxBLACK);
    }
    // Without data only the frame, whatever the size.
    auto* detached = MakePanel();
    detached->SetScopeData(nullptr);
    // Taking the data away must stop the timer too. MakePanel has already stopped it here, so this
    // also shows that nothing starts it again.
    EXPECT_FALSE(detached->RefreshTimer().IsRunning());
    EXPECT_FALSE(AnyPixel(detached->RenderToBitmap().ConvertToImage(), wxRect(1, 1, 798, 598), kGrey));
}

// Every column holds the same rows in each channel's colour whether a trace
// is drawn from its column envelope or through every sample.
TEST_F(ScopeDiagramPanelTest, EnvelopePathTouchesThePixelsOfTheFullPolyline)
{
    zkx::ScopeData& data = Data();
    // A fixed seed gives the same noise in every run, so a differing column can be reproduced.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.4);
    // At one sample a millisecond this is about 393 s of recording, more than the 300 s that ten
    // divisions of 30 s show.
    RecordFourChannels(data, 393216, [&](std::uint32_t n, double (&row)[4]) {
        const double t = n * 0.001;
        row[0] = 3.0 * std::sin(t * 0.2) + noise(random);
        row[1] = std::sin(t * 0.05) + noise(random);
        // Changes sides every 9000 samples, that is every 9 s, which gives steep lines between
        // otherwise flat columns.
        row[2] = (n / 9000) % 2 == 0 ? 2.5 : -2.5;   // a square wave
        row[3] = 4.0 * std::cos(t * 0.01) + noise(random) * 0.1;
    });
    data.SetTimePerDiv(30.0);
    data.SetTimeOffset(-1.0);   // samples left and right of the plot
    const int width = 696;
    const int height = 515;
    // No panel takes part here, so the test sets the plot size and updates the points itself, in
    // the order DrawDiagram uses.
    data.SetPlotSize(width, height);
    data.UpdatePlotPoints();
    const wxColour colours[] = {kRed, kBlue, kGreen, wxColour(208, 176, 32)};

    scope::TracePath path;
    std::vector<wxPoint> scratch;
    // Draws all four channels in the same order either way. Later traces cover earlier ones in
    // both pictures, so the overlaps can be compared as well.
    auto draw = [&](bool envelope) {
        wxBitmap bitmap(width, height);
        wxMemoryDC dc(bitmap);
        scope::UseCrispLines(dc);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetClippingRegion(0, 0, width, height);
        for (std::uint32_t c = 0; c < 4; ++c) {
            dc.SetPen(wxPen(colours[c]));
            const auto points = envelope ? path.FromEnvelope(data.GetColumnEnvelope(c), width, height)
                                         : data.GetPlotPoints(c);
            if (envelope) {
                // At most four points for each column and one on either side of the plot: 4 * 696
                // + 2 = 2786 for hundreds of thousands of samples.
                EXPECT_LE(points.size(), 4u * width + 2);
            }
            scope::DrawTracePath(dc, points, wxPoint(0, 0), scratch);
        }
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    // These checks make sure the comparison means something: the envelope is the path a panel
    // would choose, and there are points on both sides of the plot.
    ASSERT_FALSE(data.GetColumnEnvelope(0).StepsBack());
    ASSERT_NE(data.GetColumnEnvelope(0).LastLeft(), nullptr);
    ASSERT_NE(data.GetColumnEnvelope(0).FirstRight(), nullptr);
    const wxImage fromEnvelope = draw(true);
    const wxImage fromPoints = draw(false);
    // The outermost columns also hold the lines from the points outside the
    // plot, which the rasteriser treats as it likes: compared inside them.
    int differing = 0;
    // Stops after the column that brings the count to five, so a general failure doesn't flood the
    // output.
    for (int x = 1; x < width - 1 && differing < 5; ++x)
        for (const wxColour& colour : colours) {
            // Compares the rows of each colour as sets, so a gap or an extra pixel shows up even
            // when the number of rows agrees.
            std::set<int> envelopeRows;
            std::set<int> pointRows;
            for (int y = 0; y < height; ++y) {
                if (PixelAt(fromEnvelope, x, y) == colour)
                    envelopeRows.insert(y);
                if (PixelAt(fromPoints, x, y) == colour)
                    pointRows.insert(y);
            }
            if (envelopeRows != pointRows) {
                ++differing;
                ADD_FAILURE() << "column " << x << " in " << colour.GetAsString() << ": " << envelopeRows.size()
                              << " rows against " << pointRows.size();
            }
        }
}

// The picture behind the traces is kept while what it shows stays the same
// and drawn again when that changes; the whole picture is then always that
// of a panel drawing it for the first time.
TEST_F(ScopeDiagramPanelTest, BackgroundIsRedrawnExactlyWhenWhatItShowsChanges)
{
    zkx::ScopeData& data = ShowcaseRecording();
    auto* panel = MakePanel();
    // Fills the cache once; otherwise the first case would count the first drawing.
    panel->RenderToBitmap();
    // Carries on after the 1000 showcase samples, so times keep rising over all calls of append.
    std::uint32_t next = 1000;
    const auto append = [&](std::uint32_t count) {
        data.GetRawData().AccessSampleRing([&](zk::SampleRingBuffer& ring) {
            for (std::uint32_t end = next + count; next < end; ++next) {
                // The same values as in the showcase, so a longer recording differs only in its
                // length.
                double row[4] = {0.3, -0.3, 0.0, 2.0 * std::sin(next * 0.01)};
                ring.AddAt(row, kRecordStart + next * kMillisecond);
            }
            return 0;
        });
    };
    // The cases build on each other: each starts from the state the one before left, so their
    // order matters. The flag says whether the background is expected to be drawn once more or not
    // at all.
    const struct {
        const char* what;
        std::function<void()> change;
        bool redrawn;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a recording starts", [&] { data.SetState(zkx::ScopeData::eScopeRunning); }, false},
        {"new samples", [&] { append(50); }, false},
        {"the comment", [&] { data.SetComment(L"second run"); }, true},
        {"the size", [&] { panel->SetSize(820, 560); }, true},
        {"the time range", [&] { data.SetTimePerDiv(0.2); }, true},
        {"the time offset", [&] { data.SetTimeOffset(-1.0); }, true},
        {"more samples in the new range", [&] { append(200); }, false},
        {"a zero line", [&] { data.SetChannelPosition(0, 1.0); }, true},
        {"a channel hidden", [&] { data.SetChannelVisible(3, false); }, true},
        {"a channel's name", [&] { data.SetChannelInfo(2, {L"Power", L"W", 1, L"2 W", {}, 2.0, 0.0}); }, true},
        {"the channels' colours", [&] { data.SetChannelID(0, 33); }, true},
        {"the recording ends", [&] { data.SetState(zkx::ScopeData::eScopePaused); }, true},
        {"nothing after all", [] {}, false},
    };
    for (const auto& c : cases) {
        // The difference is taken for each case, so an unwanted drawing is reported against the
        // change that caused it.
        const int before = panel->GetBackgroundDrawCount();
        c.change();
        const wxImage image = panel->RenderToBitmap().ConvertToImage();
        EXPECT_EQ(panel->GetBackgroundDrawCount() - before, c.redrawn ? 1 : 0) << c.what;
        // A new panel has no cache and must draw everything. With the same client size and data
        // set, its picture is the measure for the cached one.
        const wxImage fresh = MakePanel(panel->GetClientSize())->RenderToBitmap().ConvertToImage();
        ASSERT_EQ(image.GetSize(), fresh.GetSize()) << c.what;
        // wxImage holds three bytes for each pixel, so 820 x 560 compares 1,377,600 bytes.
        const std::size_t bytes = 3u * static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
        EXPECT_EQ(std::memcmp(image.GetData(), fresh.GetData(), bytes), 0) << c.what;
    }
}

TEST_F(ScopeDiagramPanelTest, TimerRepaintsChangesAndRunningRecordingsOnly)
{
    zkx::ScopeData& data = Data();
    // Sets only channel 0; the others stay at 0.
    RecordFourChannels(data, 15000, [](std::uint32_t n, double (&row)[4]) { row[0] = std::sin(n * 0.001); });
    data.SetTimePerDiv(1.0);
    auto* panel = MakePanel();
    // Waits for the first paint and then lets late ones run out, so that only the ticks below
    // change the count.
    ASSERT_TRUE(zktest::PumpUntil([&] { return panel->GetPaintCount() > 0; }));
    zktest::Pump(50ms);
    auto ticks = [&](int count) {
        std::vector<int> painted;
        for (int i = 0; i < count; ++i) {
            const int before = panel->GetPaintCount();
            // A tick that repaints does so before it returns, so the count can be read at once
            // without running the event loop.
            panel->RunTimerTick();
            painted.push_back(panel->GetPaintCount() - before);
        }
        return painted;
    };
    // The first tick sees the settings made before the panel: one repaint.
    EXPECT_EQ(ticks(1), (std::vector<int>{1}));
    EXPECT_EQ(ticks(3), (std::vector<int>{0, 0, 0})) << "idle";
    data.SetComment(L"changed");
    // The first tick shows the new comment and records the counter, so the second has nothing left
    // to do.
    EXPECT_EQ(ticks(2), (std::vector<int>{1, 0}));
    data.SetState(zkx::ScopeData::eScopeRunning);
    // Takes the tick for the state change itself out of the way; the next four show only the
    // rhythm of a running recording.
    ticks(1);
    EXPECT_EQ(ticks(4), (std::vector<int>{0, 1, 0, 1})) << "15,000 samples: every second tick";
}

TEST_F(ScopeDiagramPanelTest, UpdateIntervalIsWrittenWhenMissingAndKeptWhenOutOfRange)
{
    // Each case gives the stored value, the interval the timer must run at and the value found in
    // the settings afterwards. So 20000 runs at 100 ms but stays stored as 20000.
    const struct {
        std::optional<int> stored;
        int interval;
        int afterwards;
    } cases[] = {{std::nullopt, 100, 100}, {250, 250, 250}, {0, 100, 0}, {20000, 100, 20000}};
    for (const auto& c : cases) {
        // Clears what the panel of the case before has written.
        wxConfigBase::Get()->DeleteAll();
        if (c.stored) {
            // The group follows from the window name.
            wxWindow named(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "OscilloscopeDiagramPanel");
            zkx::WriteWindowInt(&named, "UpdateInterval", *c.stored);
        }
        // Not made with MakePanel, which would stop the timer that is checked here.
        auto* panel = new OscilloscopeDiagramPanel(Data(), document_.get(), frame_);
        panels_.push_back(panel);
        EXPECT_EQ(panel->RefreshTimer().GetInterval(), c.interval);
        EXPECT_TRUE(panel->RefreshTimer().IsRunning());
        // A value no case expects, so a read that changes nothing is noticed.
        int stored = -1;
        EXPECT_TRUE(zkx::ReadWindowInt(panel, "UpdateInterval", stored));
        EXPECT_EQ(stored, c.afterwards);
        EXPECT_EQ(panel->GetMinSize(), wxSize(250, 250));
        panel->RefreshTimer().Stop();
    }
}

TEST_F(ScopeDiagramPanelTest, ReadoutListsEveryUsedChannelAtASampleAndTheTimeElsewhereInThePlot)
{
    zkx::ScopeData& data = Data();
    // Half a second of samples on a second in view.
    RecordFourChannels(data, 500, [](std::uint32_t, double (&row)[4]) {
        // Channels 2 and 3 stay at 0 but are used, so they must appear in the readout as well.
        row[0] = 1.5;
        row[1] = -2.25;
    });
    data.SetTimePerDiv(0.1);
    // Hiding the channel must not take it out of the readout: "Current" is expected below all the
    // same.
    data.SetChannelVisible(1, false);
    auto* panel = MakePanel();
    // The readout needs a layout and plot points, and the panel may not have been painted yet.
    panel->RenderToBitmap();
    const wxRect plot = ToWx(panel->GetLayout().plot);
    // wx gives a null pointer when no tool tip is set, which becomes "none" here.
    auto tip = [&]() -> wxString { return panel->GetToolTip() ? panel->GetToolTip()->GetTip() : wxString("none"); };

    // Sample 100 at one a millisecond is 0.1 s, shown as 0.1000 with the four decimals of the
    // readout.
    const zkx::PlotPoint sample = data.GetPlotPoints(0)[100];
    panel->UpdateReadout(wxPoint(plot.x + sample.x, plot.y + 5));
    EXPECT_TRUE(tip().StartsWith("Time = 0.1000 s\nSpeed = 1.50 V\nCurrent = -2.25 V\nTorque = ")) << tip();

    // Nine tenths of the plot is about 0.9 s, well behind the last sample at 0.5 s, so only the
    // time is left to show.
    panel->UpdateReadout(wxPoint(plot.x + plot.width * 9 / 10, plot.y + 5));
    // Only the time, with four decimals at 0.1 s per division.
    EXPECT_TRUE(tip().StartsWith("Time = 0.")) << tip();
    // Only the length is compared, since the last digits depend on the plot width in pixels.
    EXPECT_EQ(tip().length(), wxString("Time = 0.8994 s").length()) << tip();

    // To the right of the plot and above it, so neither a sample nor a time applies and the tip is
    // removed.
    panel->UpdateReadout(wxPoint(plot.x + plot.width + 3, plot.y - 8));
    EXPECT_EQ(tip(), "none");
}

TEST_F(ScopeDiagramPanelTest, CopyPutsThePictureAtClientSizeOnTheClipboard)
{
    ShowcaseRecording();
    auto* panel = MakePanel(wxSize(640, 480));
    panel->CopyToClipboard();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject copied;
    const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(copied);
    // Closed before the assertion, so a failure doesn't leave the clipboard open for later tests.
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    EXPECT_EQ(copied.GetBitmap().GetSize(), wxSize(640, 480));
}

TEST_F(ScopeDiagramPanelTest, ExportWritesPngOrBmpWithItsExtensionAndRemembersTheFolder)
{
    ShowcaseRecording();
    auto* panel = MakePanel(wxSize(640, 480));
    ImageDialogAnswers answers;
    FrameDialogsInstallation installed(answers);
    // Filter index, the name typed without an extension, the file expected from it and the first
    // bytes that identify its format.
    const struct {
        int filter;
        const char* name;
        const char* file;
        std::string magic;
    } cases[] = {{0, "picture", "picture.png", "\x89PNG\r\n\x1a\n"}, {1, "picture", "picture.bmp", "BM"}};
    for (const auto& c : cases) {
        answers.path = (folder_.Path() / c.name).string();
        answers.filter = c.filter;
        // Sent to the frame and not to the panel, so the binding made on the top-level window is
        // tested too.
        wxCommandEvent command(wxEVT_MENU, scope::command_id::kExportImage);
        frame_->ProcessWindowEvent(command);
        const fs::path written = folder_.Path() / c.file;
        ASSERT_TRUE(fs::exists(written)) << c.file;
        // The bytes are read as hexadecimal text, because a PNG signature holds bytes that aren't
        // printable.
        const auto magic =
            zktest::CommandOutput("python3 -c \"import sys; sys.stdout.write(open(sys.argv[1], 'rb').read(" +
                                  std::to_string(c.magic.size()) + ").hex())\" '" + written.string() + "'");
        ASSERT_TRUE(magic);
        std::string expected;
        // Unsigned, so that 0x89 prints as "89" and isn't widened to a negative number first.
        for (const unsigned char byte : c.magic) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", byte);
            expected += hex;
        }
        EXPECT_EQ(*magic, expected) << c.file;
        // An independent program reads the size, so the file must be a whole picture and not just
        // start like one.
        EXPECT_EQ(zktest::CommandOutput("identify -format '%w %h' '" + written.string() + "'"), "640 480") << c.file;
    }
    ASSERT_FALSE(answers.asked.empty());
    EXPECT_EQ(answers.asked[0].title, "Select image file");
    // Two file types, each with a description and a pattern, make four parts and so three bars.
    EXPECT_EQ(answers.asked[0].wildcard.Freq('|'), 3);
    wxString folder;
    EXPECT_TRUE(zkx::ReadWindowString(panel, "PathImageFiles", folder));
    EXPECT_EQ(folder, folder_.Path().string());
    // The second dialog must open in the folder the first export stored.
    EXPECT_EQ(answers.asked.back().folder, folder_.Path().string());
    EXPECT_TRUE(services_.messageBoxes.empty());
}

TEST_F(ScopeDiagramPanelTest, CancelledExportLeavesNothingAndAFailedOneIsReported)
{
    ShowcaseRecording();
    auto* panel = MakePanel(wxSize(640, 480));
    ImageDialogAnswers answers;
    FrameDialogsInstallation installed(answers);
    // An empty path is what a cancelled dialog returns.
    answers.path = "";
    panel->ExportImage();
    EXPECT_TRUE(fs::is_empty(folder_.Path()) || !fs::exists(folder_.Path() / "picture.png"));
    wxString folder;
    // The folder is stored only after a path was chosen, so cancelling leaves no entry.
    EXPECT_FALSE(zkx::ReadWindowString(panel, "PathImageFiles", folder));

    // The parent folder doesn't exist, so the file can't be created.
    const fs::path missing = folder_.Path() / "missing" / "picture.png";
    EXPECT_FALSE(panel->ExportImageTo(missing.string(), wxBITMAP_TYPE_PNG));
    // Exactly one message for one failure; the cancelled export before it must have shown none.
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_TRUE(services_.messageBoxes[0].message.starts_with(L"E10202 Unable to create file '" + missing.wstring()))
        << services_.messageBoxes[0].message;
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ScopeDiagramPanelTest, OnOneFrameThePanelBoundLastAnswersTheFrameCommands)
{
    ShowcaseRecording();
    zkx::ScopeData& internal = document_->Core().Scopes().GetInternalScope(2000, 4);
    auto* device = MakePanel<OscilloscopeDiagramPanel>(wxSize(300, 300));
    // Created second, and so bound on the frame after the device panel.
    auto* last = MakePanel<InternalOscilloscopeDiagramPanel>(wxSize(300, 300), &internal);
    ImageDialogAnswers answers;
    FrameDialogsInstallation installed(answers);
    wxCommandEvent command(wxEVT_MENU, scope::command_id::kExportImage);
    frame_->ProcessWindowEvent(command);
    ASSERT_EQ(answers.parents.size(), 1u);
    // One dialog only, opened by the panel bound last: the event didn't go on to the other.
    EXPECT_EQ(answers.parents[0], last);
    EXPECT_EQ(answers.asked[0].title, "Select image file");

    // Once the last is gone, the other answers again.
    last->SetDocument(nullptr);
    // Taken off the list so that the fixture's destructor doesn't touch a deleted panel.
    panels_.pop_back();
    delete last;
    frame_->ProcessWindowEvent(command);
    ASSERT_EQ(answers.parents.size(), 2u);
    EXPECT_EQ(answers.parents[1], device);
}

// A person drags the picture from the plot into another window: the drop
// brings the picture at the panel's client size.
TEST_F(ScopeDiagramPanelTest, DraggingThePictureDropsItInAnotherWindow)
{
    // The drop carries the picture as PNG; the program registers every
    // image handler when it starts.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ShowcaseRecording();
    // The frame ends at x 700 and the target starts at 760, so neither window covers the other.
    frame_->SetSize(0, 0, 700, 540);
    auto* panel = MakePanel(wxSize(640, 480));
    auto* other = new wxFrame(nullptr, wxID_ANY, "target", wxPoint(760, 0), wxSize(300, 300));
    auto* area = new wxPanel(other);
    std::optional<wxSize> dropped;
    // The window takes over the drop target and deletes it.
    area->SetDropTarget(new PictureDropTarget(dropped));
    other->Show();
    ASSERT_TRUE(zktest::PumpUntil([&] { return panel->IsShownOnScreen() && area->IsShownOnScreen(); }));
    zktest::Pump(200ms);
    // The middle of the 640 x 480 panel.
    const wxPoint from = panel->GetScreenRect().GetPosition() + wxPoint(320, 240);
    const wxRect target = area->GetScreenRect();
    const wxPoint to(target.x + target.width / 2, target.y + target.height / 2);
    // The drag runs a loop of its own from the press on; the pointer moves
    // and lets go from a timer inside that loop, or gives up with Escape.
    wxUIActionSimulator simulator;
    // Ten steps of 50 ms each. The button is let go on tick 12, one tick after a pause, and Escape
    // follows from tick 51 on if the drag is still running.
    constexpr int kMoves = 10;
    int step = 0;
    wxTimer hand;
    hand.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++step;
        if (step <= kMoves)
            simulator.MouseMove(from.x + (to.x - from.x) * step / kMoves, from.y + (to.y - from.y) * step / kMoves);
        else if (step == kMoves + 2)
            simulator.MouseUp();
        else if (step > kMoves + 40)
            simulator.Char(WXK_ESCAPE);
    });
    simulator.MouseMove(from);
    zktest::Pump(100ms);
    // Started before the press, because nothing after the press would run while the drag's own
    // loop holds the program.
    hand.Start(50);
    simulator.MouseDown();
    EXPECT_TRUE(zktest::PumpUntil([&] { return dropped.has_value(); }, 10s));
    hand.Stop();
    // The timer was stopped before it could let go of the button, so that is done here; otherwise
    // the button would stay down for the following tests.
    if (step <= kMoves + 1)
        simulator.MouseUp();
    EXPECT_EQ(dropped, std::optional<wxSize>(wxSize(640, 480)));
    other->Destroy();
}

// The context menu as a person uses it with the keyboard: Copy first, then
// the file commands of the panel's menu, the comment last. Without a data
// set no menu comes up.
TEST_F(ScopeDiagramPanelTest, TheContextMenuOffersCopyFirstAndTheFileCommandsAfter)
{
    zkx::ScopeData& data = ShowcaseRecording();
    frame_->SetSize(0, 0, 700, 540);
    auto* panel = MakePanel(wxSize(640, 480));
    ASSERT_TRUE(zktest::PumpUntil([&] { return panel->IsShownOnScreen(); }));
    CommentAnswer answers;
    answers.path = (folder_.Path() / "picture").string();
    FrameDialogsInstallation installed(answers);
    // The keys go in from within the menu's own loop; false when no menu came up.
    const auto choose = [&](std::vector<int> keys) {
        // Tells the menu's loop from the loop run afterwards. If no menu opens, the queued call
        // comes only during Pump, finds this false and leaves shown as it is.
        bool inside = true;
        bool shown = false;
        panel->CallAfter([&] {
            if (!inside)
                return;
            shown = true;
            wxUIActionSimulator simulator;
            for (const int key : keys)
                simulator.Char(key);
        });
        // Sent straight to the panel's handler, so the test doesn't depend on a right click
        // reaching it.
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, panel->GetId(), panel->ClientToScreen(wxPoint(320, 240)));
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
        inside = false;
        // Runs a call that is still queued while the local variables it refers to exist.
        zktest::Pump(100ms);
        return shown;
    };
    ASSERT_TRUE(wxTheClipboard->Open());
    // Puts a text there first, so a picture found later can only come from the menu's Copy.
    wxTheClipboard->SetData(new wxTextDataObject("before"));
    wxTheClipboard->Close();

    ASSERT_TRUE(choose({WXK_DOWN, WXK_RETURN}));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject copied;
    const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(copied);
    wxTheClipboard->Close();
    ASSERT_TRUE(got) << "the first item copies";
    EXPECT_EQ(copied.GetBitmap().GetSize(), wxSize(640, 480));

    ASSERT_TRUE(choose({WXK_DOWN, WXK_DOWN, WXK_RETURN}));
    ASSERT_EQ(answers.parents.size(), 1u) << "the second item exports the picture";
    EXPECT_TRUE(zktest::PumpUntil([&] { return fs::exists(folder_.Path() / "picture.png"); }));

    // Up from the freshly opened menu goes to the last item, so the number of file commands
    // doesn't matter here.
    ASSERT_TRUE(choose({WXK_UP, WXK_RETURN}));
    EXPECT_EQ(answers.commentsAsked, 1) << "the last item adds a comment";
    EXPECT_EQ(data.GetComment(), L"typed in the menu's dialog");

    panel->SetScopeData(nullptr);
    // Escape would close a menu that came up after all; shown must remain false.
    EXPECT_FALSE(choose({WXK_ESCAPE}));
}

// Both panels on one frame as a person sees them: four channels, one hidden,
// one with its zero line above the plot, a comment and the start time.
// With ZK_SCREENSHOT_DIR set the screen is kept there as scope-diagrams.png.
TEST_F(ScopeDiagramPanelTest, DemoFrameWithBothPanels)
{
    ShowcaseRecording();
    zkx::ScopeData& internal = document_->Core().Scopes().GetInternalScope(2000, 4);
    RecordFourChannels(internal, 1500, [](std::uint32_t n, double (&row)[4]) {
        row[0] = std::sin(n * 0.02) * 3.0;
        // Switches every 100 samples, which gives a square wave beside the sine and cosine.
        row[1] = n % 200 < 100 ? 1.0 : -1.0;
        row[2] = std::cos(n * 0.005);
        row[3] = -1.5;
    });
    // Ten divisions of 0.2 s show two seconds; the 1500 samples fill one and a half, so the right
    // part of the plot stays without traces.
    internal.SetTimePerDiv(0.2);
    frame_->SetSize(0, 0, 1260, 660);
    auto* device = MakePanel<OscilloscopeDiagramPanel>(wxSize(620, 600));
    auto* inside = MakePanel<InternalOscilloscopeDiagramPanel>(wxSize(620, 600), &internal);
    // The first panel is 620 wide, so this leaves a gap of 10 pixels between the two.
    inside->Move(630, 0);
    frame_->Raise();
    ASSERT_TRUE(zktest::PumpUntil([&] { return device->GetPaintCount() > 0 && inside->GetPaintCount() > 0; }));
    zktest::Pump(300ms);
    EXPECT_EQ(inside->GetName(), "InternalOscilloscopeDiagramPanel");
    // Without the variable the test checks only that both panels paint and that the second has its
    // name.
    if (const char* folder = std::getenv("ZK_SCREENSHOT_DIR")) {
        EXPECT_TRUE(zktest::TakeScreenshot(std::string(folder) + "/scope-diagrams.png"));
    }
}

} // namespace
