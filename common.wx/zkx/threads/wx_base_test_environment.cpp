// Workers post the toolkit's events and log through it, which needs its
// base library started; a failed toolkit assertion fails the test instead
// of stopping the program.

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/string.h>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assertion in " << function.utf8_string() << ": "
                                          << condition.utf8_string() << " " << message.utf8_string();
}

class WxBaseEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        wxSetAssertHandler(&FailOnAssert);
        ASSERT_TRUE(wxInitialize());
    }

    void TearDown() override { wxUninitialize(); }
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new WxBaseEnvironment);

} // namespace
