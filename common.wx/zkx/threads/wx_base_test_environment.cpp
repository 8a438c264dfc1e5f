// Workers post the toolkit's events and log through it, which needs its
// base library started; a failed toolkit assertion fails the test instead
// of stopping the program.

#include "zkx/threads/thread.h"
#include "zkx/threads/timed_lock.h"

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <memory>

namespace {

// Takes one timed lock on a worker and ends.
class WarmUpThread : public zkx::Thread {
protected:
    void Loop() override
    {
        wxSemaphore guard(1, 1);
        const zkx::TimedLock lock(guard, 10);
    }
};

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
        // The toolkit makes some bookkeeping of its own on the first worker
        // that waits for a lock, where ThreadSanitizer cannot see it
        // published. One worker that has ended before any test orders that
        // before every later worker.
        const auto first = std::make_shared<WarmUpThread>();
        ASSERT_EQ(first->Start(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(first->WaitUntilStopped(200, 10));
    }

    void TearDown() override { wxUninitialize(); }
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new WxBaseEnvironment);

} // namespace
