/*
 * Writes requests and answers as one-line text for the log. RequestText gives the address, the
 * service name and the fields in the order the service's spec lists them. AnswerText starts with
 * that same text and adds the code and what Carried makes of the payload. Where the bytes cannot
 * be read as the service's own fields, both show them as hex, so a malformed frame still leaves
 * its content in the log.
 */
#include "frame_text.h"

#include "frame/ds_services.h"
#include "line_pace.h"

#include <span>

namespace solvane_emu {
namespace {

using ds_link::Field;
using ds_link::Service;

// The name a request's value field goes by in its service.
const char* ValueName(Service service)
{
    switch (service) {
    case Service::kWrite: return "raw";
    case Service::kSpeed: return "speed";
    default: return "set";
    }
}

// Each piece brings its own leading space, so the result can be appended directly and is empty for
// a service without fields.
std::string Fields(const ds_link::ServiceSpec& spec, const ds_link::RequestFields& fields)
{
    std::string text;
    for (Field field : spec.fields) {
        switch (field) {
        // Adds nothing and moves on to the next entry.
        case Field::kEnd: continue;
        case Field::kType: text += " type=" + std::to_string(fields.type); break;
        case Field::kA: text += " a=" + std::to_string(fields.a); break;
        case Field::kB: text += " b=" + std::to_string(fields.b); break;
        case Field::kC: text += " c=" + std::to_string(fields.c); break;
        case Field::kValue: text += std::string(" ") + ValueName(spec.service) + "=" + std::to_string(fields.value); break;
        case Field::kPage: text += " page=" + std::to_string(fields.page); break;
        }
    }
    return text;
}

// Takes the value unsigned, so a negative number shows its bits: -5 becomes 0xFFFFFFFB. The
// longest text is ten characters and the ending zero, well within the buffer.
std::string HexNumber(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string Carried(const ds_link::ServiceSpec& spec, const ds_link::Answer& answer)
{
    const std::span<const uint8_t> payload = answer.Payload();
    // Has to come before the switch: the readers below rely on a payload of the right shape. An
    // answer with an error code, or one that does not fit, is shown as hex, or as nothing when it
    // is empty.
    if (answer.code != 0 || !ds_link::AnswerFits(spec, payload))
        return payload.empty() ? "" : " " + emu_host::HexText(payload);
    switch (spec.answer) {
    case ds_link::AnswerShape::kNone: return "";
    case ds_link::AnswerShape::kDriveId: return " id=" + HexNumber(static_cast<uint32_t>(ds_link::ReadDriveId(answer)));
    case ds_link::AnswerShape::kSerial:
        return " serial=\"" + std::string(payload.begin(), payload.end()) + "\"";
    case ds_link::AnswerShape::kListPage: {
        const ds_link::ListPage page = ds_link::ReadListPage(answer);
        return " pairs=" + std::to_string(page.pairs.size()) + " of " + std::to_string(page.total);
    }
    case ds_link::AnswerShape::kArea: break;
    }
    if (spec.service != Service::kRead)
        return " area=" + emu_host::HexText(payload);
    // The span has a fixed size, so the payload must hold a whole area; the fit check above
    // ensures that. Word 0 is printed in hex, words 1 to 5 as signed decimals.
    const std::span<const uint8_t, ds_link::kAreaSize> area(payload.data(), ds_link::kAreaSize);
    std::string text = " w=" + HexNumber(static_cast<uint32_t>(ds_link::AreaWord32(area, 0)));
    for (std::size_t i = 1; i < 6; ++i)
        text += "," + std::to_string(ds_link::AreaWord32(area, i));
    return text;
}

} // namespace

std::string RequestText(const ds_link::Request& request, bool badChecksum)
{
    std::string text = std::to_string(request.address) + " " + std::string(ds_link::ServiceLogName(request.service));
    const ds_link::ServiceSpec* spec = ds_link::FindService(request.service);
    // Empty when the payload cannot be read as the service's fields; the request is then logged as
    // hex.
    const auto fields = ds_link::ReadRequestFields(request);
    if (spec != nullptr && fields)
        text += Fields(*spec, *fields);
    else if (request.length > 0)
        text += " " + emu_host::HexText(request.Payload());
    return badChecksum ? text + " bad-crc" : text;
}

// The request part never says "bad-crc" here; for such a frame the answer's code tells it. The
// payload is read by the answer's own service, not the request's.
std::string AnswerText(const ds_link::Request& request, const ds_link::Answer& answer)
{
    std::string text = RequestText(request, false) + " code=" + std::to_string(answer.code);
    const ds_link::ServiceSpec* spec = ds_link::FindService(answer.service);
    if (spec != nullptr)
        text += Carried(*spec, answer);
    return text;
}

} // namespace solvane_emu
