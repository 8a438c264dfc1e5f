// The toolkit's threads need its base library started; a failed toolkit
// assertion fails the test instead of stopping the program.

#include "zkx/threads/thread.h"

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/string.h>

#include <memory>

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
        // The toolkit makes its per-thread bookkeeping, and the lock over it,
        // on the first worker that starts, where ThreadSanitizer cannot see
        // it published. One worker that has ended before any test orders
        // that before every later worker.
        const auto first = std::make_shared<zkx::Thread>();
        ASSERT_EQ(first->Start(), wxTHREAD_NO_ERROR);
        first->RequestStop();
        ASSERT_TRUE(first->WaitUntilStopped(200, 10));
    }

    void TearDown() override { wxUninitialize(); }
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new WxBaseEnvironment);

} // namespace
