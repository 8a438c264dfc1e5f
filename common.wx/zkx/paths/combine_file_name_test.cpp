/*
 * Runs CombineFileName over a table of names, with HOME as the working directory so that a
 * relative base has a predictable absolute result.
 */
#include "zkx/paths/combine_file_name.h"

#include <wx/init.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zkx {
namespace {

TEST(CombineFileName, PlacesTheRelativeNameBelowTheBaseFolder)
{
    wxInitializer wx;
    const wxString home = std::getenv("HOME");
    std::filesystem::current_path(std::getenv("HOME"));
    struct Row {
        wxString base;
        wxString relative;
        wxString expected;
    };
    // The program's own name drops out and its folder stays: in the second row "bin" followed by
    // ".." cancels out, leaving /opt/prog/files/factory.inv. The fifth row guards the case of the
    // letters.
    const Row rows[] = {
        {"/opt/prog/bin/program", "resources/mmifaq.png", "/opt/prog/bin/resources/mmifaq.png"},
        {"/opt/prog/bin/program", "../files/factory.inv", "/opt/prog/files/factory.inv"},
        {"/opt/prog/bin/program", "/etc/passwd", "/opt/prog/bin/etc/passwd"},
        {"/opt/prog/bin/program", "./a/./b/../c.txt", "/opt/prog/bin/a/c.txt"},
        {"/opt/prog/bin/program", "Resources/Text.CSV", "/opt/prog/bin/Resources/Text.CSV"},
        {"bin/program", "resources/text.csv", home + "/bin/resources/text.csv"},
        {"~/prog/program", "x.csv", home + "/prog/x.csv"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CombineFileName(wxFileName(row.base), wxFileName(row.relative)).GetFullPath(), row.expected)
            << row.base << " + " << row.relative;
}

} // namespace
} // namespace zkx
