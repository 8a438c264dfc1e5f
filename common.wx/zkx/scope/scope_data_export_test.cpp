#include "zkx/scope/scope_data_export.h"

#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/user_locale.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Utf16LeToAscii(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(bytes[i]);
    return text;
}

// Two used channels of three, the middle one unused.
class ScopeExportTest : public ::testing::Test {
protected:
    ScopeExportTest()
    {
        data.SetInvalidID(-1);
        data.SetChannelID(0, 1);
        data.SetChannelID(2, 3);
        data.SetChannelInfo(0, {L"Speed", L"rpm", 0, L"", {}, 1.0, 0.0});
        data.SetChannelInfo(2, {L"Torque", L"", 0, L"", {}, 1.0, 0.0});
    }

    void Add(std::int64_t stamp, double first, double second)
    {
        std::array<double, 2> values{first, second};
        ASSERT_TRUE(raw.AddSampleAt(values, stamp));
    }

    std::string Export(const std::wstring& separator)
    {
        data.UpdatePlotPoints();
        const std::filesystem::path path = folder.Path() / "export.csv";
        const zkx::ScopeExportResult result =
            zkx::WriteScopeDataExport(path.wstring(), data, separator, L"start", L"note", L"Timestamp");
        EXPECT_TRUE(result.Ok()) << result.systemError;
        return zktest::ReadBytes(path);
    }

    zktest::TempFolder folder{"scope-export"};
    zk::ScopeRawData raw{4096 * 2 + 10, 3, true};
    zkx::ScopeData data{raw};
};

// Values "%f" would have spoilt: below 5e-7, more than six decimals, huge
// and the special values; times 100 ns apart.
TEST_F(ScopeExportTest, RowsReadBackToTheSameTimesAndDoubles)
{
    const std::vector<double> values{1.23456789,
                                     4e-7,
                                     -1e300,
                                     1e22,
                                     0.1 + 0.2,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::denorm_min()};
    const std::int64_t start = 133'000'000'000'000'000;
    for (std::size_t i = 0; i < values.size(); ++i)
        Add(start + static_cast<std::int64_t>(i) * 10'000'001, values[i], -values[i]);
    Add(start + 1, std::numeric_limits<double>::quiet_NaN(), 0.0);  // a stamp that steps back

    const std::string text = Utf16LeToAscii(Export(L"\t"));
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "start\tnote\r");
    std::getline(lines, line);
    EXPECT_EQ(line, "Timestamp\tSpeed [rpm]\tTorque\r");
    const std::vector<std::string> times{"0.0000000", "1.0000001", "2.0000002", "3.0000003", "4.0000004",
                                         "5.0000005", "6.0000006", "7.0000007", "0.0000001"};
    for (std::size_t row = 0; row < times.size(); ++row) {
        ASSERT_TRUE(std::getline(lines, line)) << row;
        ASSERT_EQ(line.find('\r'), std::string::npos) << "rows end with a line feed alone";
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        EXPECT_EQ(line.substr(0, tab1), times[row]);
        const std::string second = line.substr(tab2 + 1);
        double read = 0.0;
        std::from_chars(line.data() + tab1 + 1, line.data() + tab2, read);
        if (row < values.size()) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(values[row])) << line;
            double negated = 0.0;
            std::from_chars(second.data(), second.data() + second.size(), negated);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(negated), std::bit_cast<std::uint64_t>(-values[row])) << line;
        } else {
            EXPECT_EQ(line, "0.0000001\tnan\t0");
        }
    }
    EXPECT_FALSE(std::getline(lines, line)) << "one row per sample";
}

// More rows than one block, written with a comma separator while the user's
// locale writes decimal commas: the bytes do not change.
TEST_F(ScopeExportTest, ACommaLocaleChangesNoByte)
{
    for (std::int64_t i = 0; i < 4096 + 7; ++i)
        Add(i * 3, 0.5 + static_cast<double>(i), 1.5e-3);
    const std::string plain = Export(L",");
    const std::string text = Utf16LeToAscii(plain);
    EXPECT_NE(text.find("\n0.0000012,4.5,0.0015\n"), std::string::npos);
    EXPECT_NE(text.find("\n0.0012306,4102.5,0.0015\n"), std::string::npos);
    ASSERT_EQ(text.substr(text.size() - 1), "\n");
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(Export(L","), plain);
}

TEST_F(ScopeExportTest, AFolderThatDoesNotExistIsReported)
{
    Add(0, 1.0, 2.0);
    data.UpdatePlotPoints();
    const zkx::ScopeExportResult result = zkx::WriteScopeDataExport(
        (folder.Path() / "missing" / "x.csv").wstring(), data, L",", L"", L"", L"Timestamp");
    EXPECT_EQ(result.code, zkx::ScopeExportCode::kCannotCreate);
    EXPECT_EQ(result.systemError, ENOENT);
}

TEST_F(ScopeExportTest, TheInMemoryTextHasTheSameRows)
{
    Add(0, 1.0, 2.0);
    Add(5, 0.25, -3.0);
    data.UpdatePlotPoints();
    EXPECT_EQ(data.GetCsvText(L";", L"\""), L"0.0000000;1;2\n0.0000005;0.25;-3\n");
}

} // namespace
