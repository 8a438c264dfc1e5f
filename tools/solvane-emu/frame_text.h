#pragma once

// The log's text of a frame (docs/drive-support-link.md): the request's
// fields by service, and what an answer carries.

#include "frame/ds_frame.h"

#include <string>

namespace solvane_emu {

// "1 READ a=30 b=0 c=0", with " bad-crc" after a frame whose checksum failed.
std::string RequestText(const ds_link::Request& request, bool badChecksum);
// The request's text, then "code=C" and the answer's payload:
// "1 READ a=30 b=0 c=0 code=0 w=0x3A7F,65535,0,2,0,0".
std::string AnswerText(const ds_link::Request& request, const ds_link::Answer& answer);

} // namespace solvane_emu
