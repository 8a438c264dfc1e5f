/*
 * Runs ProgramTemplates against a real zkx::DocManager and checks which templates are listed at an
 * access level, what they carry, which one a path selects and who deletes them. The fixture makes
 * the manager first and the templates on top of it, and at the end hands the Download template
 * over before the manager goes. Lists are compared by pointer and order, so a template in the
 * wrong place fails just as a missing one does.
 */
#include "app/program_templates.h"

#include "shell/dravik_device_document.h"
#include "shell/dravik_file_documents.h"
#include "shell/inverter_view_main.h"
#include "shell/solvane_documents.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using app::TemplateKind;
namespace brand = zkx::texts::brand;

// Brand texts for one test; the defaults come back after it.
class BrandTexts {
public:
    // The texts are shared by the tests, so one left translated would change the templates that a
    // later test builds.
    ~BrandTexts()
    {
        for (zkx::ResText* text : changed_)
            text->ClearTranslation();
    }
    void Set(zkx::ResText& text, const wchar_t* value)
    {
        text.SetTranslation(value);
        // Kept by address: a text handed to Set has to outlive this object.
        changed_.push_back(&text);
    }

private:
    std::vector<zkx::ResText*> changed_;
};

class ProgramTemplatesTest : public testing::Test {
protected:
    // Called from the test body and not from a SetUp, so that a test can set brand texts first;
    // whether the product templates exist depends on them. The default level 2 is the highest at
    // which the Download template stays unlisted.
    void Make(int level = 2)
    {
        manager_ = std::make_unique<zkx::DocManager>();
        templates_ = std::make_unique<ProgramTemplates>(*manager_, level);
    }
    // The hand-over has to come before the reset. At level 2 the manager does not list the
    // Download template and would not delete it, so it would leak. After the reset templates_
    // still refers to the manager that is gone, so nothing may be called on it any more.
    void TearDown() override
    {
        if (templates_)
            templates_->HandDownloadToManager();
        manager_.reset();
    }

    // A failed assertion leaves only this helper: the test goes on at its former level and then
    // fails on its own expectations.
    void ApplyLevel(int level)
    {
        const auto change = app::ChangeAccessLevel(level, app::BrandFileTexts::FromCurrentTexts());
        ASSERT_TRUE(change);
        templates_->ApplyAccessLevel(*change);
    }

    // The manager keeps its templates as plain wxObject pointers. The cast holds because that list
    // contains document templates only.
    std::vector<wxDocTemplate*> Listed() const
    {
        std::vector<wxDocTemplate*> listed;
        for (wxObject* object : manager_->GetTemplates())
            listed.push_back(static_cast<wxDocTemplate*>(object));
        return listed;
    }
    // Get gives null for a template that does not exist, so naming such a kind puts a null in the
    // expected list and the comparison with Listed fails.
    std::vector<wxDocTemplate*> Expected(std::initializer_list<TemplateKind> kinds) const
    {
        std::vector<wxDocTemplate*> expected;
        for (TemplateKind kind : kinds)
            expected.push_back(templates_->Get(kind));
        return expected;
    }
    wxString AllFilesFilter() const { return templates_->Get(TemplateKind::kAllFiles)->GetFileFilter(); }

    // Declared first and so destroyed last: the brand texts go back to their defaults only after
    // the templates are gone.
    BrandTexts brand_;
    std::unique_ptr<zkx::DocManager> manager_;
    std::unique_ptr<ProgramTemplates> templates_;
};

TEST_F(ProgramTemplatesTest, TheDefaultBrandHasFiveTemplatesAndListsFour)
{
    Make();
    EXPECT_EQ(templates_->Get(TemplateKind::kProduct2), nullptr);
    EXPECT_EQ(templates_->Get(TemplateKind::kProduct3), nullptr);
    // The fifth template, Download, exists at level 2 but is held back from the list; the rows
    // below still reach it through Get.
    EXPECT_EQ(Listed(), Expected({TemplateKind::kAllFiles, TemplateKind::kDravik, TemplateKind::kMotor,
                                  TemplateKind::kOscilloscope}));

    struct Row {
        TemplateKind kind;
        const char* description;
        const char* filter;
        const char* extension;
        const char* documentName;
        wxClassInfo* documentClass;
    };
    // The all-files filter joins the patterns of the listed file templates, so at level 2 it has
    // no *.invdownload although the Download row below has that filter. Its own extension,
    // document name and classes are empty, as it makes no documents.
    const Row rows[] = {
        {TemplateKind::kAllFiles, "all Inverter files", "*.inv;*.invmot;*.invscope", "", "", nullptr},
        {TemplateKind::kDravik, "inv files", "*.inv", "inv", "Inverter", wxCLASSINFO(DravikDeviceDocument)},
        {TemplateKind::kMotor, "invmot files", "*.invmot", "invmot", "Motor", wxCLASSINFO(DravikMotorDocument)},
        {TemplateKind::kOscilloscope, "oscilloscope files", "*.invscope", "invscope", "Oscilloscope",
         wxCLASSINFO(DravikOscilloscopeDocument)},
        {TemplateKind::kDownload, "parameter download files", "*.invdownload", "invdownload", "Download",
         wxCLASSINFO(dravikDownloadDocument)},
    };
    for (const Row& row : rows) {
        wxDocTemplate* docTemplate = templates_->Get(row.kind);
        SCOPED_TRACE(row.description);
        ASSERT_NE(docTemplate, nullptr);
        EXPECT_EQ(docTemplate->GetDescription(), row.description);
        EXPECT_EQ(docTemplate->GetFileFilter(), row.filter);
        EXPECT_EQ(docTemplate->GetDefaultExtension(), row.extension);
        EXPECT_EQ(docTemplate->GetDocumentName(), row.documentName);
        EXPECT_EQ(docTemplate->GetDocClassInfo(), row.documentClass);
        EXPECT_TRUE(docTemplate->IsVisible());
        EXPECT_EQ(docTemplate->GetViewName(), row.kind == TemplateKind::kAllFiles ? "" : "Inverter View");
        EXPECT_EQ(docTemplate->GetViewClassInfo(),
                  row.kind == TemplateKind::kAllFiles ? nullptr : wxCLASSINFO(InverterViewMain));
    }
}

TEST_F(ProgramTemplatesTest, TheDownloadTemplateFollowsTheLevel)
{
    Make();
    // Taken once and compared after each change of level. As the vectors hold addresses, the
    // Download template must come back as the same object and not as a newly made one.
    const auto withoutDownload = Expected(
        {TemplateKind::kAllFiles, TemplateKind::kDravik, TemplateKind::kMotor, TemplateKind::kOscilloscope});
    auto withDownload = withoutDownload;
    withDownload.push_back(templates_->Get(TemplateKind::kDownload));

    ApplyLevel(3);
    EXPECT_EQ(Listed(), withDownload);
    EXPECT_EQ(AllFilesFilter(), "*.inv;*.invmot;*.invscope;*.invdownload");
    // Going from 3 to 4 changes the level while the template is already listed; adding it without
    // a check would make the list six long instead of five.
    ApplyLevel(4);
    EXPECT_EQ(Listed(), withDownload) << "listed once";
    ApplyLevel(2);
    EXPECT_EQ(Listed(), withoutDownload);
    EXPECT_EQ(AllFilesFilter(), "*.inv;*.invmot;*.invscope");
}

TEST_F(ProgramTemplatesTest, AtLevelFourTheDownloadTemplateIsListedFromTheStart)
{
    // Goes straight to level 4 without passing 3, and expects the Download template at the end of
    // the list.
    Make(4);
    ApplyLevel(4);
    EXPECT_EQ(Listed().back(), templates_->Get(TemplateKind::kDownload));
}

TEST_F(ProgramTemplatesTest, TheBrandNamesTheProductTemplates)
{
    // Both the description and the extension are set for the second product and neither for the
    // third, so Product2 is made and Product3 stays null.
    brand_.Set(brand::Files2, L"sv files");
    brand_.Set(brand::FileExtension2, L"sv");
    Make();
    wxDocTemplate* product2 = templates_->Get(TemplateKind::kProduct2);
    ASSERT_NE(product2, nullptr);
    EXPECT_EQ(templates_->Get(TemplateKind::kProduct3), nullptr);
    EXPECT_EQ(product2->GetDescription(), "sv files");
    EXPECT_EQ(product2->GetFileFilter(), "*.sv");
    EXPECT_EQ(product2->GetDocumentName(), "Product2");
    EXPECT_EQ(product2->GetDocClassInfo(), wxCLASSINFO(SolvaneDeviceDocument));
    EXPECT_EQ(Listed(), Expected({TemplateKind::kAllFiles, TemplateKind::kDravik, TemplateKind::kMotor,
                                  TemplateKind::kOscilloscope, TemplateKind::kProduct2}));
    // The filter does not follow the list order: Product2 is listed after Oscilloscope, yet its
    // *.sv stands before *.invscope.
    EXPECT_EQ(AllFilesFilter(), "*.inv;*.invmot;*.sv;*.invscope");
}

TEST_F(ProgramTemplatesTest, TheManagerFindsTheTemplateOfAPathInListOrder)
{
    brand_.Set(brand::Vendor, L"Halvet");
    brand_.Set(brand::Files2, L"sv files");
    brand_.Set(brand::FileExtension2, L"sv");
    Make();
    struct Row {
        const char* path;
        int level;
        std::optional<TemplateKind> kind;
    };
    // Matching accepts more than the file filters show. Device ports select a template although
    // they are no files, the case of an extension does not matter, and x.DRAVIKScope goes to
    // Oscilloscope whose filter is *.invscope. The Download path appears twice because the manager
    // searches only listed templates: nothing is found at level 2, the Download template at level
    // 3.
    const Row rows[] = {
        {"serial.ziv:COM3", 2, TemplateKind::kDravik},
        {"tcp.ziv:?127.0.0.1", 2, TemplateKind::kDravik},
        {"serial.drivesupport:COM5", 2, TemplateKind::kProduct2},
        {"/data/d.inv", 2, TemplateKind::kDravik},
        {"/data/d.INV", 2, TemplateKind::kDravik},
        {"/data/d.invscope", 2, TemplateKind::kOscilloscope},
        {"/data/x.DRAVIKScope", 2, TemplateKind::kOscilloscope},
        {"/data/d.invdownload", 2, std::nullopt},
        {"/data/d.invdownload", 3, TemplateKind::kDownload},
        {"/data/d.txt", 3, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " at level " + std::to_string(row.level));
        // The level stays with the manager's list from row to row, so each row sets its own.
        ApplyLevel(row.level);
        wxDocTemplate* found = manager_->FindTemplateForPath(row.path);
        EXPECT_EQ(found, row.kind ? templates_->Get(*row.kind) : nullptr);
    }
}

TEST_F(ProgramTemplatesTest, TemplatesTheManagerDeletesAreForgotten)
{
    Make(4);
    ApplyLevel(4);
    // A main window's close clears the manager, which deletes every listed template.
    manager_->Clear(true);
    // The pointers must turn null once the manager has deleted the templates; otherwise the two
    // calls below would work on freed objects.
    EXPECT_EQ(templates_->Get(TemplateKind::kDravik), nullptr);
    EXPECT_EQ(templates_->Get(TemplateKind::kDownload), nullptr);
    ApplyLevel(2);
    // TearDown hands over a second time, so the call has to be repeatable and must not list
    // anything when the template is gone.
    templates_->HandDownloadToManager();
    EXPECT_TRUE(manager_->GetTemplates().empty());
}

TEST_F(ProgramTemplatesTest, AnUnlistedDownloadTemplateOutlivesAClearedManager)
{
    Make();
    // At level 2 the Download template is not in the manager's list, so clearing the list does not
    // reach it.
    manager_->Clear(true);
    EXPECT_NE(templates_->Get(TemplateKind::kDownload), nullptr);
    // TearDown hands it over; ASan tells a second deletion or a leak.
}

TEST_F(ProgramTemplatesTest, ASolvanePortOpensASolvaneDeviceDocumentOnThePort)
{
    brand_.Set(brand::Files2, L"sv files");
    brand_.Set(brand::FileExtension2, L"sv");
    Make();
    // The manager picks Product2 by the port's text and creates that template's document class;
    // wxDOC_SILENT keeps it from asking the user.
    wxDocument* document = manager_->CreateDocument("serial.drivesupport:COM5", wxDOC_SILENT);
    auto* solvane = dynamic_cast<SolvaneDeviceDocument*>(document);
    ASSERT_NE(solvane, nullptr);
    EXPECT_EQ(solvane->Core().Connection().GetDevicePort().ToString(), L"serial.drivesupport:COM5");
    // An unmodified document closes without the question whether to save it.
    solvane->Modify(false);
    EXPECT_TRUE(manager_->CloseDocument(document));
    for (zkx::DocFrame* frame : zkx::DocFrame::GetFrames())
        frame->Destroy();
}

TEST_F(ProgramTemplatesTest, TheAllFilesTemplateOpensNothing)
{
    Make();
    wxDocTemplate* allFiles = templates_->Get(TemplateKind::kAllFiles);
    // The path fits the template's own filter *.inv and must still be refused. This template is
    // first in the list, so if it matched, the search would stop here and never reach Dravik.
    EXPECT_FALSE(allFiles->FileMatchesTemplate("/data/d.inv"));
    EXPECT_EQ(allFiles->CreateDocument("/data/d.inv", wxDOC_SILENT), nullptr);
}

TEST_F(ProgramTemplatesTest, BuildFileFiltersFollowsTheBrandTexts)
{
    Make(3);
    brand_.Set(brand::Files, L"Umrichterdateien");
    brand_.Set(brand::FileExtension, L"umr");
    // The texts changed after the templates were made, so the filters are built again. Only the
    // Dravik entry and its part of the all-files filter change; level 3 adds *.invdownload at the
    // end.
    templates_->BuildFileFilters(3);
    wxDocTemplate* dravik = templates_->Get(TemplateKind::kDravik);
    EXPECT_EQ(dravik->GetDescription(), "Umrichterdateien");
    EXPECT_EQ(dravik->GetFileFilter(), "*.umr");
    EXPECT_EQ(dravik->GetDefaultExtension(), "umr");
    EXPECT_EQ(AllFilesFilter(), "*.umr;*.invmot;*.invscope;*.invdownload");
}

} // namespace
