/*
 * Runs one request through a LinkSession and folds two results, the session's and the drive's,
 * into one code. The readers keep the answer in a local and copy it out once its length fits, so
 * on failure data is untouched.
 */
#include "link_reads.h"

#include "link_result.h"

#include <cstring>

namespace dez_ov {

uint8_t Exchange(LinkSession& session, ziv_link::Request& request, ziv_link::Answer& answer)
{
    const uint8_t result = session.Call(request, answer);
    return result != kLinkOk ? result : answer.result;
}

uint8_t ReadInto(LinkSession& session, ziv_link::Request& request, uint8_t capacity, uint8_t* length, uint8_t* data)
{
    ziv_link::Answer answer;
    const uint8_t result = Exchange(session, request, answer);
    *length = 0;
    if (result != kLinkOk)
        return result;
    // Capacity 0 or 255 gives a limit of 250; capacity 8 turns down an answer of 9 bytes rather
    // than cutting it.
    const std::size_t limit = capacity == 0 || capacity > ziv_link::kMaxPayload ? ziv_link::kMaxPayload : capacity;
    if (answer.length > limit)
        return kAnswerLength;
    std::memcpy(data, answer.payload.data(), answer.length);
    *length = answer.length;
    return kLinkOk;
}

uint8_t ReadPage(LinkSession& session, ziv_link::Request& request, uint8_t length, uint8_t* data)
{
    ziv_link::Answer answer;
    if (const uint8_t result = Exchange(session, request, answer))
        return result;
    if (answer.length != length)
        return kAnswerLength;
    std::memcpy(data, answer.payload.data(), length);
    return kLinkOk;
}

} // namespace dez_ov
