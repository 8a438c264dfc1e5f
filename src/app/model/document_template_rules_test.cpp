/*
 * Checks how the brand texts and the access level together decide the document templates: what
 * they show, their file filters, their order in the document manager's list and which of them
 * opens a path or port string. The brand helpers start from the current texts and change a few
 * fields; the tests pass that value and a level to the rule functions and compare the result with
 * literal tables. The last tests go through ChangeAccessLevel and check that its answer agrees
 * with TemplateListOrder. The expected literals hold as long as the current texts give the inv,
 * invmot, invscope and invdownload extensions.
 */
#include "app/model/document_template_rules.h"

#include "app/model/access_level_rules.h"

#include <gtest/gtest.h>

#include <wx/string.h>

namespace app {
namespace {

// Returned by value, so the helpers below can overwrite fields in a copy of their own without
// disturbing another test.
BrandFileTexts DefaultBrand()
{
    return BrandFileTexts::FromCurrentTexts();
}

BrandFileTexts VendorBrand()
{
    BrandFileTexts brand = DefaultBrand();
    // The vendor name alone brings the *.DRAVIKScope pattern into the scope and all-files filters;
    // no extension text has to change with it.
    brand.vendor_ = L"Halvet";
    return brand;
}

// A brand that defines the second or third product, or both.
BrandFileTexts ProductBrand(bool second, bool third)
{
    // The files text switches a product's template on and the extension text supplies its pattern,
    // so both are set together: "slv" becomes "*.slv". With both flags false the result is the
    // default brand.
    BrandFileTexts brand = DefaultBrand();
    if (second) {
        brand.files2_ = L"slv files";
        brand.fileExtension2_ = L"slv";
    }
    if (third) {
        brand.files3_ = L"sl3 files";
        brand.fileExtension3_ = L"sl3";
    }
    return brand;
}

BrandFileTexts Product2Brand()
{
    return ProductBrand(true, false);
}

// The third product without the second shows that Files3 does not depend on Files2: a kind-3 port
// string then opens with Product3.
BrandFileTexts Product3Brand()
{
    return ProductBrand(false, true);
}

BrandFileTexts BothProductsBrand()
{
    return ProductBrand(true, true);
}

TEST(FileFilters, AllFilesAndScopeByLevelAndBrand)
{
    struct Case {
        const char* brandName;
        BrandFileTexts brand;
        int level;
        const wchar_t* all;
        const wchar_t* scope;
    };
    // The place of the product patterns depends on the level. At level 2 they stand before the
    // scope pattern ("*.invmot;*.slv;*.invscope"), from level 3 on after it and before the
    // download pattern ("*.invscope;*.slv;*.invdownload"). The strings are compared whole, so a
    // change of order alone fails here.
    const Case cases[] = {
        {"default", DefaultBrand(), 2, L"*.inv;*.invmot;*.invscope", L"invscope"},
        {"default", DefaultBrand(), 3, L"*.inv;*.invmot;*.invscope;*.invdownload", L"invscope"},
        {"default", DefaultBrand(), 5, L"*.inv;*.invmot;*.invscope;*.invdownload", L"invscope"},
        {"Halvet", VendorBrand(), 2, L"*.inv;*.invmot;*.invscope;*.DRAVIKScope", L"invscope;*.DRAVIKScope"},
        {"Halvet", VendorBrand(), 4, L"*.inv;*.invmot;*.invscope;*.DRAVIKScope;*.invdownload",
         L"invscope;*.DRAVIKScope"},
        {"Files2 without Files3", Product2Brand(), 2, L"*.inv;*.invmot;*.slv;*.invscope", L"invscope"},
        {"Files2 without Files3", Product2Brand(), 3, L"*.inv;*.invmot;*.invscope;*.slv;*.invdownload",
         L"invscope"},
        {"both products", BothProductsBrand(), 2, L"*.inv;*.invmot;*.slv;*.sl3;*.invscope", L"invscope"},
        {"both products", BothProductsBrand(), 3, L"*.inv;*.invmot;*.invscope;*.slv;*.sl3;*.invdownload",
         L"invscope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.brandName) + " at level " + std::to_string(c.level));
        EXPECT_EQ(BuildAllFilesFilter(c.level, c.brand), c.all);
        // The scope text has no leading "*." of its own, while a second pattern inside it does:
        // "*." put before "invscope;*.DRAVIKScope" gives the complete filter that the oscilloscope
        // template shows.
        EXPECT_EQ(GetScopeFileFilter(c.brand), c.scope);
    }
}

TEST(FileFilters, TheVendorIsComparedExactly)
{
    BrandFileTexts brand = DefaultBrand();
    // Lower case, a trailing blank, upper case and an empty vendor are all different from
    // "Halvet", so none of them may add the second scope pattern.
    for (const wchar_t* vendor : {L"halvet", L"Halvet ", L"HALVET", L""}) {
        brand.vendor_ = vendor;
        EXPECT_EQ(GetScopeFileFilter(brand), L"invscope") << vendor;
    }
    // The call without a brand must agree with the default brand, which is built from the current
    // texts.
    EXPECT_EQ(GetScopeFileFilter(), L"invscope");
}

TEST(DocumentTemplates, TextsFollowTheBrand)
{
    const std::vector<TemplateDescription> templates = DescribeTemplates(DefaultBrand(), 2);
    // An ASSERT, because the indexing below would run past the end of a shorter vector. Five
    // descriptions exist even at level 2: the download template is created at that level but left
    // out of the list order.
    ASSERT_EQ(templates.size(), 5u);
    EXPECT_EQ(templates[0].kind_, TemplateKind::kAllFiles);
    EXPECT_EQ(templates[0].description_, L"all Inverter files");
    EXPECT_EQ(templates[0].filter_, L"*.inv;*.invmot;*.invscope");
    EXPECT_EQ(templates[0].defaultExtension_, L"");
    EXPECT_EQ(templates[0].documentName_, L"");
    EXPECT_EQ(templates[0].viewName_, L"");
    EXPECT_EQ(templates[0].documentClassName_, L"");

    struct Row {
        TemplateKind kind;
        const wchar_t* description;
        const wchar_t* filter;
        const wchar_t* extension;
        const wchar_t* documentName;
        const wchar_t* documentClass;
    };
    // The rows follow creation order from the second template on, since the all-files template has
    // no names or classes and is checked on its own above.
    const Row rows[] = {
        {TemplateKind::kDravik, L"inv files", L"*.inv", L"inv", L"Inverter", L"DravikDeviceDocument"},
        {TemplateKind::kMotor, L"invmot files", L"*.invmot", L"invmot", L"Motor", L"DravikMotorDocument"},
        {TemplateKind::kOscilloscope, L"oscilloscope files", L"*.invscope", L"invscope", L"Oscilloscope",
         L"DravikOscilloscopeDocument"},
        {TemplateKind::kDownload, L"parameter download files", L"*.invdownload", L"invdownload", L"Download",
         L"dravikDownloadDocument"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Shifted by one to skip the all-files template: row 0 is compared with templates[1], row
        // 3 with templates[4].
        const TemplateDescription& t = templates[i + 1];
        SCOPED_TRACE(t.documentName_);
        EXPECT_EQ(t.kind_, rows[i].kind);
        EXPECT_EQ(t.description_, rows[i].description);
        EXPECT_EQ(t.filter_, rows[i].filter);
        EXPECT_EQ(t.defaultExtension_, rows[i].extension);
        EXPECT_EQ(t.documentName_, rows[i].documentName);
        EXPECT_EQ(t.viewName_, L"Inverter View");
        EXPECT_EQ(t.documentClassName_, rows[i].documentClass);
        EXPECT_EQ(t.viewClassName_, L"InverterViewMain");
    }

    // The vendor's scope extension joins the oscilloscope filter.
    EXPECT_EQ(DescribeTemplates(VendorBrand(), 2)[3].filter_, L"*.invscope;*.DRAVIKScope");
}

TEST(DocumentTemplates, ProductTemplatesOnlyForTheirBrandTexts)
{
    // Reduces the descriptions to their kinds, so that the comparisons below check existence and
    // creation order in one step.
    const auto kinds = [](const BrandFileTexts& brand) {
        std::vector<TemplateKind> found;
        for (const TemplateDescription& t : DescribeTemplates(brand, 2))
            found.push_back(t.kind_);
        return found;
    };
    using K = TemplateKind;
    // In creation order the download template comes before the products, although it comes last in
    // the list order checked further down.
    EXPECT_EQ(kinds(Product2Brand()),
              (std::vector<K>{K::kAllFiles, K::kDravik, K::kMotor, K::kOscilloscope, K::kDownload, K::kProduct2}));
    EXPECT_EQ(kinds(BothProductsBrand()), (std::vector<K>{K::kAllFiles, K::kDravik, K::kMotor, K::kOscilloscope,
                                                          K::kDownload, K::kProduct2, K::kProduct3}));
    // Copied, not bound by reference, because the vector that back() points into is gone at the
    // end of the statement. Product2 is the last one here as the brand has no Files3.
    const TemplateDescription product2 = DescribeTemplates(Product2Brand(), 2).back();
    EXPECT_EQ(product2.description_, L"slv files");
    EXPECT_EQ(product2.filter_, L"*.slv");
    EXPECT_EQ(product2.documentName_, L"Product2");
    EXPECT_EQ(product2.documentClassName_, L"SolvaneDeviceDocument");

    EXPECT_EQ(TemplateListOrder(DefaultBrand(), 2),
              (std::vector<K>{K::kAllFiles, K::kDravik, K::kMotor, K::kOscilloscope}));
    // At level 3 the download template joins the list behind both products, so its position
    // differs from the creation order above.
    EXPECT_EQ(TemplateListOrder(BothProductsBrand(), 3), (std::vector<K>{K::kAllFiles, K::kDravik, K::kMotor,
                                                                         K::kOscilloscope, K::kProduct2,
                                                                         K::kProduct3, K::kDownload}));
}

TEST(DocumentTemplates, TheTemplateForAPath)
{
    using K = TemplateKind;
    struct Case {
        const wchar_t* path;
        const char* brandName;
        BrandFileTexts brand;
        int level;
        std::optional<K> expected;
    };
    // Three groups of cases: port strings, which are assigned by their kind and not by an
    // extension; files of the templates' own extensions, in either letter case; and paths that no
    // listed template takes. The all-files template heads the list but accepts nothing, otherwise
    // "d.inv" would end there. With both products a kind-3 port string goes to Product2, the
    // earlier in the list. The folder "drive.v2" must not supply the extension, "d.inv.bak" counts
    // by its last part, and "inv" has no extension at all. "d.invdownload" finds its template from
    // level 3 on.
    const Case cases[] = {
        {L"serial.ziv:COM3", "default", DefaultBrand(), 2, K::kDravik},
        {L"serial.ziv:COM3", "default", DefaultBrand(), 3, K::kDravik},
        {L"tcp.ziv:?127.0.0.1", "default", DefaultBrand(), 2, K::kDravik},
        {L"tcp.ziv:?127.0.0.1", "default", DefaultBrand(), 3, K::kDravik},
        {L"serial.auto:COM1", "default", DefaultBrand(), 2, K::kDravik},
        {L"serial.drivesupport:COM5", "default", DefaultBrand(), 2, std::nullopt},
        {L"serial.drivesupport:COM5", "default", DefaultBrand(), 3, std::nullopt},
        {L"serial.drivesupport:COM5", "Files2", Product2Brand(), 2, K::kProduct2},
        {L"serial.drivesupport:COM5", "Files2", Product2Brand(), 3, K::kProduct2},
        {L"serial.drivesupport:COM5", "Files3", Product3Brand(), 2, K::kProduct3},
        {L"serial.drivesupport:COM5", "both", BothProductsBrand(), 3, K::kProduct2},
        {L"d.inv", "default", DefaultBrand(), 2, K::kDravik},
        {L"d.inv", "default", DefaultBrand(), 3, K::kDravik},
        {L"d.INV", "default", DefaultBrand(), 2, K::kDravik},
        {L"d.INV", "default", DefaultBrand(), 3, K::kDravik},
        {L"/home/u/drive.v2/d.inv", "default", DefaultBrand(), 2, K::kDravik},
        {L"d.invmot", "default", DefaultBrand(), 2, K::kMotor},
        {L"d.invscope", "default", DefaultBrand(), 2, K::kOscilloscope},
        {L"d.invscope", "default", DefaultBrand(), 3, K::kOscilloscope},
        {L"d.invdownload", "default", DefaultBrand(), 2, std::nullopt},
        {L"d.invdownload", "default", DefaultBrand(), 3, K::kDownload},
        {L"d.invdownload", "default", DefaultBrand(), 5, K::kDownload},
        {L"x.DRAVIKScope", "Halvet", VendorBrand(), 2, K::kOscilloscope},
        {L"x.DRAVIKScope", "Halvet", VendorBrand(), 3, K::kOscilloscope},
        {L"x.dravikscope", "Halvet", VendorBrand(), 2, K::kOscilloscope},
        {L"x.DRAVIKScope", "default", DefaultBrand(), 2, std::nullopt},
        {L"d.slv", "Files2", Product2Brand(), 2, K::kProduct2},
        {L"d.sl3", "both", BothProductsBrand(), 2, K::kProduct3},
        {L"d.inv.bak", "default", DefaultBrand(), 2, std::nullopt},
        {L"inv", "default", DefaultBrand(), 2, std::nullopt},
        {L"d.csv", "default", DefaultBrand(), 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.path) + " under " + c.brandName + " at level " + std::to_string(c.level));
        // Compares optionals, so an unexpected template fails as surely as a missing one.
        EXPECT_EQ(FindTemplateForPath(c.path, c.brand, c.level), c.expected);
    }
}

TEST(DocumentTemplates, TheToolkitsOwnFilterTest)
{
    EXPECT_TRUE(FileMatchesFilter(L"a.txt", L"*", L""));
    // A wildcard counts at any place in the filter, here after a pattern that does not match.
    EXPECT_TRUE(FileMatchesFilter(L"a.txt", L"*.inv;*.*", L""));
    EXPECT_TRUE(FileMatchesFilter(L"a.TXT", L"*.inv;*.txt", L""));
    // The filter fails and the default extension decides, so a template can accept a file that its
    // filter does not name.
    EXPECT_TRUE(FileMatchesFilter(L"a.inv", L"*.xml", L"inv"));
    // The default extension is compared as written, the path's in lower case.
    EXPECT_FALSE(FileMatchesFilter(L"a.inv", L"*.xml", L"INV"));
    // An empty filter is no wildcard: with nothing to compare against, the path is refused.
    EXPECT_FALSE(FileMatchesFilter(L"a.inv", L"", L""));
}

TEST(AccessLevels, OutsideTwoToFiveNothingChanges)
{
    // 1 and 6 are the nearest values outside the range. Refusal is an empty optional, which
    // converts to false.
    for (int level : {1, 0, 6, -1, 7, 100})
        EXPECT_FALSE(ChangeAccessLevel(level, DefaultBrand())) << level;
}

TEST(AccessLevels, TheDownloadTemplateAndFilterFollowTheLevel)
{
    struct Step {
        int level;
        bool downloadListed;
        const wchar_t* allFiles;
    };
    // The order matters: 4 directly follows 3 so that the two lists can be compared, and the
    // return to 2 shows that the download template leaves the list and filter again.
    const Step steps[] = {
        {2, false, L"*.inv;*.invmot;*.invscope"},
        {3, true, L"*.inv;*.invmot;*.invscope;*.invdownload"},
        {4, true, L"*.inv;*.invmot;*.invscope;*.invdownload"},
        {2, false, L"*.inv;*.invmot;*.invscope"},
    };
    std::vector<TemplateKind> previousList;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        const std::optional<AccessLevelChange> change = ChangeAccessLevel(step.level, DefaultBrand());
        // Must stop the test here, since the lines below dereference the optional.
        ASSERT_TRUE(change);
        EXPECT_EQ(change->level_, step.level);
        EXPECT_EQ(change->downloadTemplateListed_, step.downloadListed);
        EXPECT_EQ(change->allFilesFilter_, step.allFiles);
        const std::vector<TemplateKind> list = TemplateListOrder(DefaultBrand(), step.level);
        // back() needs a list that is not empty; the default brand gives four templates even at
        // level 2. Comparing the two booleans checks both presence and absence.
        EXPECT_EQ(list.back() == TemplateKind::kDownload, step.downloadListed);
        if (step.level == 4) {
            EXPECT_EQ(list, previousList);  // 3 to 4 leaves the list alone
        }
        // Stored last, so that the comparison above sees the list of the step before.
        previousList = list;
    }
}

TEST(AccessLevels, DialogItemsUpToTheMaximum)
{
    using Items = std::vector<std::wstring>;
    EXPECT_EQ(AccessLevelChoiceItems(5), (Items{L"2 : User", L"3 : OEM", L"4 : Application", L"5 : Developer"}));
    EXPECT_EQ(AccessLevelChoiceItems(3), (Items{L"2 : User", L"3 : OEM"}));
    EXPECT_EQ(AccessLevelChoiceItems(2), (Items{L"2 : User"}));
    // A maximum above 5 adds nothing: the items end with level 5, which makes four.
    EXPECT_EQ(AccessLevelChoiceItems(9).size(), 4u);
}

} // namespace
} // namespace app
