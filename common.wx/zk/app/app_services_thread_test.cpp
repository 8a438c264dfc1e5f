// The threading contract: what workers may call, and how what they ask of
// the user reaches the GUI thread without holding them up.
#include "zk/app/app_services.h"

#include "zk/app/headless_app_services.h"
#include "zk/app/software_errors.h"
#include "zk/language/language_entry.h"
#include "zk/language/language_tables.h"
#include "zk/log/run_log.h"
#include "zk/restext/res_text.h"
#include "zk/restext/res_text_registry.h"

#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cwchar>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zk {
namespace {

// The expected counts below are multiples of this number. The once-per-cause test needs at least
// two workers, so that worker % 2 takes both of its values.
constexpr int kWorkers = 4;

// Starts kWorkers threads, each with its own copy of work and its own index from 0, and returns
// after the last one has been joined. Because of that join the callers' lambdas may capture test
// locals by reference, and plain reads after the call see what the workers wrote.
template <typename Work>
void OnWorkers(Work work)
{
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
        workers.emplace_back(work, worker);
    for (std::thread& thread : workers)
        thread.join();
}

TEST(ThreadContract, AReportFromAWorkerIsShownOnTheGuiThreadAndTheWorkerGoesOn)
{
    zktest::RecordingAppServices services;
    services.answer = message_id::kNo;
    // Declared after services, so it is destroyed first and the installation ends while the object
    // it refers to still exists.
    const AppServicesInstallation installation(services);
    std::atomic<int> answers{0};
    std::atomic<bool> answeredOnGuiThread{true};
    int window = 0;

    // The workers end before the GUI thread shows anything: nothing they
    // asked for held them up.
    OnWorkers([&](int worker) {
        ReportError(&window, L"E200 from worker " + std::to_wstring(worker));
        // The callback runs inside RunPostedTasks, long after the asking thread has ended. It may
        // therefore refer to locals of the test, but not to anything on the worker's stack.
        AskMessageBox(nullptr, L"Retry?", {L"detail"}, message_style::kYesNo, [&](int answer) {
            answeredOnGuiThread = answeredOnGuiThread && services.IsGuiThread();
            if (answer == message_id::kNo)
                ++answers;
        });
    });
    EXPECT_TRUE(services.messageBoxes.empty());
    // Three logged lines per worker, 12 in all, are there although no task has been run yet:
    // logging does not wait for the GUI thread, the boxes do.
    EXPECT_EQ(services.loggedErrors.size(), 3u * kWorkers) << "logged at once, on the worker";

    // One task for the report and one for the question from each of the 4 workers makes 8, and
    // each of them ends in one box.
    EXPECT_EQ(services.RunPostedTasks(), 2u * kWorkers);
    ASSERT_EQ(services.messageBoxes.size(), 2u * kWorkers);
    std::set<std::wstring> reports;
    for (const auto& box : services.messageBoxes) {
        EXPECT_TRUE(box.onGuiThread);
        EXPECT_EQ(box.parent, nullptr) << "the worker's window may be gone by now";
        // The style tells the reports from the kYesNo questions. Each report carries its worker's
        // index, so a lost or doubled one would leave fewer than 4 different messages.
        if (box.style == message_style::kError)
            reports.insert(box.message);
    }
    EXPECT_EQ(reports.size(), std::size_t{kWorkers});
    EXPECT_EQ(answers, kWorkers);
    EXPECT_TRUE(answeredOnGuiThread);
}

TEST(ThreadContract, AQuietRunAnswersWorkersOnTheGuiThreadToo)
{
    zktest::RecordingAppServices services;
    services.quiet = true;
    const AppServicesInstallation installation(services);
    std::atomic<int> closed{0};
    OnWorkers([&](int) {
        ReportError(nullptr, L"E200");
        // With quiet set no box is recorded, yet the callback still gets an answer, kClose for
        // this style. Counting it under the thread check as well means a callback run directly on
        // the worker would be missed by the count and fail the test.
        AskMessageBox(nullptr, L"E201", {}, message_style::kError, [&](int answer) {
            if (answer == message_id::kClose && services.IsGuiThread())
                ++closed;
        });
    });
    // Still 0 after the workers have been joined: the quiet answer is posted like a box, not given
    // on the spot.
    EXPECT_EQ(closed, 0);
    services.RunPostedTasks();
    EXPECT_EQ(closed, kWorkers);
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST(ThreadContract, UnexpectedCasesFromManyThreadsAreReportedOncePerCause)
{
    zktest::RecordingAppServices services;
    const AppServicesInstallation installation(services);
    // 4 workers times 50 rounds make 200 reports, but the values are just 0 and 1 at a single
    // place, so two causes and two boxes remain. The causes are remembered for the whole process,
    // so the file and line given here must not be shared with another test that reports once per
    // cause.
    OnWorkers([](int worker) {
        for (int round = 0; round < 50; ++round)
            ReportUnexpectedCase(worker % 2, "src/thread_contract.cpp", 77, ReportRepeat::kOncePerCause);
    });
    services.RunPostedTasks();
    EXPECT_EQ(services.messageBoxes.size(), 2u);
}

TEST(ThreadContract, WithoutWindowsTasksRunOneAtATime)
{
    HeadlessAppServices headless;
    const AppServicesInstallation installation(headless);
    // Deliberately a plain int. The headless services run each task on the asking thread while
    // holding their lock; without that lock the increments would race and the total of 400 could
    // come out short.
    int unguarded = 0;
    OnWorkers([&](int) {
        for (int i = 0; i < 100; ++i)
            CurrentAppServices().RunOnGuiThread([&] { ++unguarded; });
    });
    EXPECT_EQ(unguarded, 100 * kWorkers);
}

// The wordings given here are the built-in ones, which the workers may still read before the first
// language table has been loaded. Format1 puts its argument in place of $1.
zkx::ResText gGreeting(L"ThreadContract", L"greeting", L"Hello $1");
zkx::ResText gFarewell(L"ThreadContract", L"farewell", L"Goodbye");

// Takes the messages that ReadLanguageFile needs a receiver for and drops them; the test looks at
// texts and log lines instead.
class Unseen : public LanguageMessages {
public:
    void ShowError(const std::wstring&, const std::vector<std::wstring>*) override {}
};

TEST(ThreadContract, WorkersLogAndReadTextsWhileTheLanguageChanges)
{
    const zktest::TempFolder folder;
    const std::filesystem::path table = folder.Path() / "thread.text.csv";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads the table.
    std::ofstream(table) << "Text Type,Section,Key,English|en_US,Deutsch|de_DE\n"
                            "Text,ThreadContract,greeting,Hi $1,Hallo $1\n"
                            "Text,ThreadContract,farewell,Bye,Tschuess\n";
    LanguageTables tables(folder.Path().wstring());
    Unseen unseen;
    // The numbers 3 and 4 match the positions, counted from 0, of the English and Deutsch columns
    // in the header row above.
    const std::wstring english = FormatLanguageEntry(L"English|en_US", 3, table.wstring());
    const std::wstring german = FormatLanguageEntry(L"Deutsch|de_DE", 4, table.wstring());

    std::atomic<int> notified{0};
    // The observer refers to a local counter, which is atomic because several threads log at once.
    TheRunLog().SetLineObserver([&] { ++notified; });
    // Each worker counts this down as its last step. The loop below goes on until it is 0 and at
    // least two rounds are done, so that German (even rounds) and English (odd rounds) are both
    // read.
    std::atomic<int> running{kWorkers};
    // One set per worker, all created before the threads start. Each thread touches just its own
    // element, so the sets need no lock.
    std::vector<std::set<std::wstring>> seen(kWorkers);
    constexpr int kLines = 300;

    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        // The index is captured by value, since the loop variable changes while the threads run.
        workers.emplace_back([&, worker] {
            for (int n = 0; n < kLines; ++n) {
                seen[worker].insert(gGreeting.Format1(L"Ada"));
                seen[worker].insert(zkx::FindRegisteredText(L"Text", L"ThreadContract", L"farewell"));
                LogMessage(L"worker " + std::to_wstring(worker) + L" line " + std::to_wstring(n));
            }
            --running;
        });
    }
    // The GUI thread changes the language until the workers are through.
    for (int round = 0; running > 0 || round < 2; ++round)
        tables.ReadLanguageFile(round % 2 == 0 ? german : english, false, unseen);
    for (std::thread& thread : workers)
        thread.join();
    // Removed after the joins, when no worker can log any more, and before the counter it refers
    // to goes out of scope.
    TheRunLog().SetLineObserver({});

    // Each of the two texts has three whole wordings: built-in, English and German. A mixture of
    // two of them is not in the set.
    const std::set<std::wstring> wordings = {L"Hello Ada", L"Hi Ada", L"Hallo Ada", L"Goodbye", L"Bye",
                                             L"Tschuess"};
    for (const auto& texts : seen) {
        for (const std::wstring& text : texts)
            EXPECT_TRUE(wordings.count(text)) << "a torn wording";
    }

    // The line number expected next from each worker; a missing entry starts at 0, which is also
    // the first n.
    std::map<int, int> next;
    int ours = 0;
    for (const std::wstring& line : GetLogLines()) {
        int worker = 0;
        int n = 0;
        // Lines that do not yield both numbers come from elsewhere and are skipped.
        if (std::swscanf(line.c_str(), L"worker %d line %d", &worker, &n) != 2)
            continue;
        EXPECT_EQ(n, next[worker]++) << "the lines of one thread keep their order";
        ++ours;
    }
    // All 4 times 300 lines, 1200, must be in the log. The observer's count is checked as a
    // minimum, because other lines may notify it too.
    EXPECT_EQ(ours, kWorkers * kLines);
    EXPECT_GE(notified, kWorkers * kLines);
}

} // namespace
} // namespace zk
