#pragma once

// A drive model made from a fixture's text, answering requests as the link
// brings them: the tests of the drive's own jobs talk to it so.

#include "drive_model.h"
#include "model_request_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravik_emu {

class TestDrive {
public:
    explicit TestDrive(const std::string& text) : model_(Parse(text), {}) {}

    ziv_link::Answer Request(ziv_link::Service service, uint16_t table, uint8_t mode,
                             const std::vector<uint8_t>& payload = {})
    {
        return *model_.Handle(MakeRequest(service, table, payload, mode));
    }
    // The table's answer to a read.
    std::vector<uint8_t> Table(uint16_t table)
    {
        const ziv_link::Answer answer = Request(ziv_link::Service::kReadTable, table, 0);
        return {answer.payload.begin(), answer.payload.begin() + answer.length};
    }
    DriveModel& Model() { return model_; }

private:
    static Fixture Parse(const std::string& text)
    {
        Fixture fixture;
        std::string error;
        EXPECT_TRUE(ParseFixture(text, "drive.fixture", [](const std::string&) { return std::nullopt; }, fixture,
                                 error))
            << error;
        return fixture;
    }

    DriveModel model_;
};

} // namespace dravik_emu
