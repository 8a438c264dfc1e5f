#pragma once

#include "frame/ziv_frame.h"
#include "link_session.h"

#include <cstdint>

namespace dez_ov {

// The call's own result, or else the drive's.
uint8_t Exchange(LinkSession& session, ziv_link::Request& request, ziv_link::Answer& answer);

// Reads of tables: the answer into data, at most capacity bytes (0 for 250);
// *length is the count stored, 0 on any failure.
uint8_t ReadInto(LinkSession& session, ziv_link::Request& request, uint8_t capacity, uint8_t* length, uint8_t* data);

// A page read: exactly `length` bytes into data, or kAnswerLength when the
// drive answers another count.
uint8_t ReadPage(LinkSession& session, ziv_link::Request& request, uint8_t length, uint8_t* data);

} // namespace dez_ov
