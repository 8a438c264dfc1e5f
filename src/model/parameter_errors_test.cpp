/*
 * Checks the way from a result code to its parameter error and on to the finished text, with
 * services that record message boxes and log entries. Each test has its own recorder, so its
 * counts start at zero, but the memory of which codes were already shown is shared by the whole
 * run. For that reason the tests of unknown codes use different ones: 517 and 612 in one, 112 and
 * 619 in the other. The last test goes through a document to check how the parameter itself is
 * named in the text.
 */
#include "inverter_document_test_support.h"
#include "model/parameter_error_text.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

namespace {

using zkx::InverterDocumentCore;

// The order of the members matters: the installation is built from the services, so they must
// exist before it, and since members are destroyed in reverse order they are still there when it
// goes.
struct ParameterErrors : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
};

// Walks both steps for each known code: code to error, then error to text. The rows follow kCodes
// in the same order. Nothing here notices a row that exists only in kCodes, so a new code needs a
// row in both tables.
TEST_F(ParameterErrors, EveryResultCodeAndItsText)
{
    struct Case {
        int32_t code;
        zkx::ParameterError error;
        const wchar_t* text;  // with the name "N"
    };
    // The texts are written out in full, so an entry that slips in the text table fails here even
    // while the code still maps to the right error. Many texts from E900 on have no place for the
    // name and come out without the "N", but E911 and E912 do use it. Codes 4203, 4204 and 4206
    // have an error number without a text and so expect E299 with that number.
    const Case cases[] = {
        {0, 0, L"E299 N unknown error 0!"},
        {4205, 4, L"E211 N Communication thread error!"},
        {3, 5, L"E212 N Communication offline!"},
        {4, 6, L"E213 N Send failed!"},
        {7, 8, L"E214 N No answer from device!"},
        {1, 9, L"E215 N Undefined error!"},
        {2, 10, L"E216 N Communication port not available!"},
        {5, 11, L"E217 N Invalid command!"},
        {6, 12, L"E218 N Invalid data length!"},
        {8, 13, L"E219 N Invalid parameter!"},
        {9, 14, L"E220 N Invalid frame!"},
        {10, 15, L"E221 N CKS error!"},
        {11, 16, L"E222 N Invalid format/data!"},
        {12, 17, L"E223 N Invalid message length!"},
        {13, 18, L"E224 N Invalid string length!"},
        {14, 19, L"E225 N Port unknown!"},
        {30, 20, L"E230 N Address not accessible!"},
        {31, 21, L"E231 N Command not supported!"},
        {32, 22, L"E232 N Invalid request!"},
        {33, 23, L"E233 N Flash erasing error!"},
        {34, 24, L"E234 N Flash programming error!"},
        {35, 25, L"E235 N Invalid login!"},
        {36, 26, L"E236 N Invalid mode requested!"},
        {37, 27, L"E237 N Can't change to requested mode!"},
        {38, 28, L"E238 N Memory page not supported!"},
        {39, 29, L"E239 N Message can't be processed!"},
        {40, 30, L"E240 N login required!"},
        {41, 31, L"E241 N Checksum error!"},
        {42, 32, L"E242 N Wrong direction!"},
        {43, 33, L"E243 N Bus addressing error!"},
        {44, 34, L"E244 N Command size error!"},
        {45, 35, L"E245 N Response buffer overflow!"},
        {46, 36, L"E246 N Service is busy!"},
        {47, 37, L"E247 N Service is not initialized!"},
        {48, 38, L"E248 N Invalid write data size!"},
        {49, 39, L"E249 N Address is write protected!"},
        {513, 40, L"E900 Invalid key!"},
        {514, 41, L"E901 No files!"},
        {515, 42, L"E902 Invalid file!"},
        {516, 43, L"E903 Invalid settings!"},
        {518, 44, L"E904 Read access failed!"},
        {523, 45, L"E905 Badge mismatch!"},
        {524, 46, L"E909 Get drive status failed!"},
        {525, 47, L"E906 Control failed!"},
        {526, 48, L"E911 N Set speed reference failed!"},
        {528, 49, L"E912 N Write parameter failed!"},
        {529, 50, L"E907 Invalid counter!"},
        {530, 51, L"E908 Set default failed!"},
        {531, 52, L"E913 Set user default failed!"},
        {533, 53, L"E914 Drive is running, failed to progress!"},
        {544, 54, L"E950 Multiple drives are detected in the same network!"},
        {545, 55, L"E951 Selected target drive does not support firmware upgrade function!"},
        {546, 56, L"E952 Drive is not in inhibit mode (Eco drive) or Stop mode (other drive types)!"},
        {547, 57, L"E953 Drive is in external 24V mode, it is not possible to update drive firmware!"},
        {548, 58, L"E954 No firmware files are selected, both ioPath and psPath are invalid!"},
        {549, 59, L"E955 Failed to upgrade selected firmware!"},
        {550, 60, L"E956 Selected file is invalid!"},
        {551, 61, L"E957 Incompatible file type or corrupted data in file!"},
        {552, 62, L"E958 Could not decrypt the firmware file!"},
        {553, 63, L"E959 No data in selected file!"},
        {554, 64, L"E960 Firmware upgrade file has invalid content!"},
        {555, 65, L"E961 No drive information in firmware file or drive information is not in correct format!"},
        {556, 66, L"E962 Drive type mismatch!"},
        {557, 67, L"E963 Drive size mismatch!"},
        {558, 68, L"E964 Drive firmware version is out of range of version number file supports!"},
        {559, 69, L"E965 Drive badge mismatch!"},
        {560, 70, L"E966 Hardware mismatch!"},
        {561, 71, L"E967 Serial number mismatch!"},
        {562, 72, L"E968 Voltage mismatch!"},
        {563, 73, L"E969 Power mismatch!"},
        {564, 74, L"E970 Input phase mismatch!"},
        {592, 75, L"E920 Drive is tripped!"},
        {593, 76, L"E921 Drive is in standby mode!"},
        {594, 77, L"E922 Drive is running!"},
        {595, 78, L"E923 Checksum wrong!"},
        {596, 79, L"E924 Parameter is locked!"},
        {597, 80, L"E925 Hardware is not ready (not enabled)!"},
        {598, 81, L"E910 Drive is in terminal control mode!"},
        {599, 82, L"E926 Parameter index over limit!"},
        {600, 83, L"E927 Speed reference over limit!"},
        {601, 84, L"E928 Drive is busy processing parameter!"},
        {602, 85, L"E929 Drive is in master/slave operation mode!"},
        {603, 86, L"E930 Parameter list writing function is not completed!"},
        {604, 87, L"E931 Value is out of range!"},
        {605, 88, L"E932 Drive is in inhibit mode!"},
        {606, 89, L"E933 Drive is in under voltage mode!"},
        {607, 90, L"E934 Power rating mismatch!"},
        {608, 91, L"E935 Parameter write error!"},
        {609, 92, L"E936 Parameter read error!"},
        {610, 93, L"E937 No valid data in internal memory!"},
        {611, 94, L"E938 Incorrect Password!"},
        {614, 95, L"E939 Drive is in external 24V mode!"},
        {623, 96, L"E940 Command is not supported!"},
        {4200, 97, L"E290 N Received data size error!"},
        {4201, 98, L"E291 N No data buffer!"},
        {4202, 99, L"E292 N Wrong number of values received! Oscilloscope stopped."},
        {4203, 100, L"E299 N unknown error 100!"},
        {4204, 101, L"E299 N unknown error 101!"},
        {4206, 103, L"E299 N unknown error 103!"},
        {4207, 104, L"E293 N Wrong number of bytes received! Oscilloscope stopped."},
        {4251, 105, L"E294 N Unknown drive Id!"},
        {4252, 106, L"E295 N Write access rejected!"},
    };
    for (const Case& c : cases) {
        // A failed EXPECT lets the loop go on, so the streamed code is what tells which row went
        // wrong.
        EXPECT_EQ(zkx::ToParameterError(c.code), c.error) << c.code;
        EXPECT_EQ(zkx::GetParameterErrorText(c.error, L"N"), c.text) << c.code;
    }
    // Known codes must leave no trace. A code that fell through to the unknown case would show up
    // in the log here as well as in the comparison above.
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_TRUE(services.loggedErrors.empty());
}

TEST_F(ParameterErrors, NumbersWithoutTextGiveE299)
{
    // These numbers miss in different ways: 0 and -1 are not above zero, 107 is one past the last
    // index, and 102 lies inside the table but has a null entry.
    for (const zkx::ParameterError error : {0, 102, 107, -1}) {
        EXPECT_EQ(zkx::GetParameterErrorText(error, L"N"),
                  L"E299 N unknown error " + std::to_wstring(error) + L"!");
    }
    // No result code leads to errors 1, 2 and 3, so the walk over the codes never reaches their
    // texts. The E numbers do not follow the errors here: 1 is E201, but 2 is E200.
    EXPECT_EQ(zkx::GetParameterErrorText(1, L"N"), L"E201 N Invalid value!");
    EXPECT_EQ(zkx::GetParameterErrorText(2, L"N"), L"E200 N Parameter is not writeable!");
    EXPECT_EQ(zkx::GetParameterErrorText(3, L"N"), L"E202 N Unknown parameter!");
}

// Each code is unknown to this test alone: the once-per-cause memory lasts the run.
TEST_F(ParameterErrors, UnknownCodesAreLoggedEveryTimeAndShownOncePerCode)
{
    // The first round logs and shows both codes; the second finds both already shown and only logs
    // them.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(zkx::ToParameterError(517), 7);
        EXPECT_EQ(zkx::ToParameterError(612), 7);
    }
    // ASSERT ends the test on a wrong count, because the lines below index into the list and would
    // read past its end.
    ASSERT_EQ(services.messageBoxes.size(), 2u);
    EXPECT_NE(services.messageBoxes[0].message.find(L"E99998"), std::wstring::npos);
    EXPECT_NE(services.messageBoxes[0].message.find(L"value=517"), std::wstring::npos);
    // The second box belongs to the second code, which shows that the memory is kept for each code
    // and not for the place that reports it.
    EXPECT_NE(services.messageBoxes[1].message.find(L"value=612"), std::wstring::npos);
    // Two rounds of two codes make four entries: a repeat drops the box but not the log entry.
    EXPECT_EQ(services.loggedErrors.size(), 4u);
}

// Either flag alone must hold back the box while the log entry is still written.
TEST_F(ParameterErrors, UnknownCodesInBatchOrQuietRunsAreOnlyLogged)
{
    // batchMode is cleared again before quiet is set, so each call runs under a single flag and a
    // failure can be traced to it.
    services.batchMode = true;
    // A code that another test has already shown would be no use here: its box would stay away in
    // any case, and the empty list would prove nothing about the flags.
    EXPECT_EQ(zkx::ToParameterError(112), 7);
    services.batchMode = false;
    services.quiet = true;
    EXPECT_EQ(zkx::ToParameterError(619), 7);
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_EQ(services.loggedErrors.size(), 2u);
}

// The name in the text is put together from the parameter's data in the document: its "dravik_id",
// then its "label".
TEST_F(ParameterErrors, FormatNamesTheParameter)
{
    zktest::RecordingDocumentShell shell;
    // The document is built on the shell, so the shell is declared first and outlives it.
    zktest::TestDocument document(shell);
    document.Put(0x20005, L"dravik_id", L"1.05");
    document.Put(0x20005, L"label", L"Ramp");
    EXPECT_EQ(document.Values().FormatParameterError(1, 0x20005), L"E201 Parameter 1.05 Ramp: Invalid value!");
    EXPECT_EQ(document.Values().FormatParameterError(30, 0x20006), L"E240 Parameter  ???: login required!");
}

} // namespace
