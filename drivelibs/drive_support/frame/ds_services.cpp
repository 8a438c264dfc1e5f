/*
 * Encodes and decodes payloads from one table that gives each service its request fields and the
 * shape of its answer. MakeRequest and ReadRequestFields walk the same field list with a running
 * offset, so both sides place a field at the same byte. The Put functions fill an answer's payload
 * and set its length, and the Read functions take it apart again. AnswerFits is the check to make
 * before trusting a received payload's layout, as ReadDriveId does not look at the length. Numbers
 * are little-endian throughout, whatever the host's byte order.
 */
#include "ds_services.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <string_view>

namespace ds_link {
namespace {

using F = Field;

// The order of the fields in a row is their order on the wire, and unused places are kEnd, which
// takes no bytes. Each Service needs a row, because MakeRequest uses the lookup's result directly.
constexpr ServiceSpec kServiceTable[] = {
    {Service::kDriveId, "DRIVE_ID", {F::kEnd, F::kEnd, F::kEnd}, AnswerShape::kDriveId},
    {Service::kSerial, "SERIAL", {F::kType, F::kEnd, F::kEnd}, AnswerShape::kSerial},
    {Service::kInfo, "INFO", {F::kType, F::kEnd, F::kEnd}, AnswerShape::kArea},
    {Service::kStatus, "STATUS", {F::kType, F::kEnd, F::kEnd}, AnswerShape::kArea},
    {Service::kVariables, "VARIABLES", {F::kType, F::kEnd, F::kEnd}, AnswerShape::kArea},
    {Service::kRead, "READ", {F::kA, F::kB, F::kC}, AnswerShape::kArea},
    {Service::kWrite, "WRITE", {F::kA, F::kB, F::kValue}, AnswerShape::kNone},
    {Service::kList, "LIST", {F::kType, F::kPage, F::kEnd}, AnswerShape::kListPage},
    {Service::kRestore, "RESTORE", {F::kValue, F::kEnd, F::kEnd}, AnswerShape::kNone},
    {Service::kRun, "RUN", {F::kType, F::kEnd, F::kEnd}, AnswerShape::kNone},
    {Service::kStop, "STOP", {F::kType, F::kEnd, F::kEnd}, AnswerShape::kNone},
    {Service::kReset, "RESET", {F::kType, F::kEnd, F::kEnd}, AnswerShape::kNone},
    {Service::kSpeed, "SPEED", {F::kType, F::kValue, F::kEnd}, AnswerShape::kNone},
};

constexpr std::size_t kDriveIdSize = 4;
constexpr std::size_t kListTotalSize = 2;
// Two 4-byte words. A full page takes 2 + 8 * 64 = 514 bytes, well within kMaxPayload.
constexpr std::size_t kListPairSize = 8;

std::size_t FieldSize(Field field)
{
    switch (field) {
    case Field::kEnd: return 0;
    case Field::kType: return 1;
    case Field::kPage: return 2;
    // kA, kB, kC and kValue. A field of another width needs its own case here and in the switches
    // of MakeRequest and ReadRequestFields, or the offsets stop matching the bytes written.
    default: return 4;
    }
}

// Writes byte by byte, so p needs no alignment: in SPEED the value starts at offset 1. 70000
// (0x11170) in 4 bytes gives 70 11 01 00.
void PutLe(uint8_t* p, uint32_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLe(const uint8_t* p, std::size_t size)
{
    uint32_t value = 0;
    // The cast comes before the shift because a byte is otherwise promoted to int, and 0x80 or
    // more shifted by 24 would reach the sign bit. Size may be at most 4.
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(p[i]) << (8 * i);
    return value;
}

// Meant for the 4-byte fields only: the callers handle kEnd, kType and kPage first, so the default
// stands for kValue. WordField must keep the same mapping, or values come back in the wrong
// member.
int32_t WordOf(const RequestFields& fields, Field field)
{
    switch (field) {
    case Field::kA: return fields.a;
    case Field::kB: return fields.b;
    case Field::kC: return fields.c;
    default: return fields.value;
    }
}

int32_t* WordField(RequestFields& fields, Field field)
{
    switch (field) {
    case Field::kA: return &fields.a;
    case Field::kB: return &fields.b;
    case Field::kC: return &fields.c;
    default: return &fields.value;
    }
}

} // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed; null means that no service has the code.
const ServiceSpec* FindService(uint8_t code)
{
    for (const ServiceSpec& spec : kServiceTable) {
        if (static_cast<uint8_t>(spec.service) == code)
            return &spec;
    }
    return nullptr;
}

const ServiceSpec* FindServiceByName(std::string_view logName)
{
    for (const ServiceSpec& spec : kServiceTable) {
        if (spec.logName == logName)
            return &spec;
    }
    return nullptr;
}

std::string_view ServiceLogName(uint8_t code)
{
    const ServiceSpec* spec = FindService(code);
    return spec != nullptr ? spec->logName : std::string_view("UNKNOWN");
}

std::size_t RequestLength(const ServiceSpec& spec)
{
    // READ gives 4 + 4 + 4 = 12, LIST 1 + 2 = 3, SPEED 1 + 4 = 5 and DRIVE_ID 0.
    std::size_t length = 0;
    for (Field field : spec.fields)
        length += FieldSize(field);
    return length;
}

Request MakeRequest(uint8_t address, Service service, const RequestFields& fields)
{
    Request request;
    request.address = address;
    request.service = static_cast<uint8_t>(service);
    const ServiceSpec* spec = FindService(request.service);
    std::size_t at = 0;
    // Fields the service does not list are ignored, even if the caller set them.
    for (Field field : spec->fields) {
        uint8_t* p = request.payload.data() + at;
        switch (field) {
        case Field::kEnd: break;
        case Field::kType: p[0] = fields.type; break;
        case Field::kPage: PutLe(p, fields.page, 2); break;
        default: PutLe(p, static_cast<uint32_t>(WordOf(fields, field)), 4); break;
        }
        at += FieldSize(field);
    }
    // The offset after the last field is the payload's length, equal to RequestLength for the same
    // row.
    request.length = static_cast<uint16_t>(at);
    return request;
}

std::optional<RequestFields> ReadRequestFields(const Request& request)
{
    const ServiceSpec* spec = FindService(request.service);
    // The exact length is required before any field is read; otherwise a short payload would yield
    // buffer bytes that were never sent.
    if (spec == nullptr || request.length != RequestLength(*spec))
        return std::nullopt;
    RequestFields fields;
    std::size_t at = 0;
    for (Field field : spec->fields) {
        const uint8_t* p = request.payload.data() + at;
        switch (field) {
        case Field::kEnd: break;
        case Field::kType: fields.type = p[0]; break;
        case Field::kPage: fields.page = static_cast<uint16_t>(GetLe(p, 2)); break;
        // The cast back restores negative numbers: -7 travels as F9 FF FF FF.
        default: *WordField(fields, field) = static_cast<int32_t>(GetLe(p, 4)); break;
        }
        at += FieldSize(field);
    }
    return fields;
}

Area PackArea32(std::span<const int32_t> words)
{
    Area area{};
    // 44 / 4 = 11 words fit, so a twelfth is dropped.
    const std::size_t count = std::min(words.size(), kAreaSize / 4);
    for (std::size_t i = 0; i < count; ++i)
        PutLe(area.data() + 4 * i, static_cast<uint32_t>(words[i]), 4);
    return area;
}

Area PackArea16(std::span<const uint16_t> words)
{
    Area area{};
    const std::size_t count = std::min(words.size(), kAreaSize / 2);
    for (std::size_t i = 0; i < count; ++i)
        PutLe(area.data() + 2 * i, words[i], 2);
    return area;
}

// Index must be at most 10, the last of 11 words; it is not checked. For AreaWord16 the limit is
// 21.
int32_t AreaWord32(std::span<const uint8_t, kAreaSize> area, std::size_t index)
{
    return static_cast<int32_t>(GetLe(area.data() + 4 * index, 4));
}

uint16_t AreaWord16(std::span<const uint8_t, kAreaSize> area, std::size_t index)
{
    return static_cast<uint16_t>(GetLe(area.data() + 2 * index, 2));
}

std::size_t ListPageSize(std::size_t total, std::size_t page)
{
    const std::size_t first = page * kListPagePairs;
    // The comparison comes first because total - first is unsigned and would wrap past the end.
    // For 200 pairs, page 3 starts at 192 and holds 8, and page 4 starts at 256 and holds none.
    return first >= total ? 0 : std::min(kListPagePairs, total - first);
}

void PutListPage(Answer& answer, uint16_t total, std::span<const ListPair> pairs)
{
    const std::size_t count = std::min(pairs.size(), kListPagePairs);
    // The total counts the whole list, not this page, so it is written as given even when pairs
    // are dropped.
    PutLe(answer.payload.data(), total, kListTotalSize);
    for (std::size_t i = 0; i < count; ++i) {
        uint8_t* p = answer.payload.data() + kListTotalSize + kListPairSize * i;
        PutLe(p, static_cast<uint32_t>(pairs[i].first), 4);
        PutLe(p + 4, static_cast<uint32_t>(pairs[i].second), 4);
    }
    answer.length = static_cast<uint16_t>(kListTotalSize + kListPairSize * count);
}

void PutDriveId(Answer& answer, int32_t id)
{
    PutLe(answer.payload.data(), static_cast<uint32_t>(id), kDriveIdSize);
    answer.length = kDriveIdSize;
}

void PutBytes(Answer& answer, std::span<const uint8_t> bytes)
{
    // Cut to the payload's size, which also keeps the count within the 16-bit length.
    const std::size_t count = std::min(bytes.size(), kMaxPayload);
    std::copy_n(bytes.begin(), count, answer.payload.begin());
    answer.length = static_cast<uint16_t>(count);
}

int32_t ReadDriveId(const Answer& answer)
{
    return static_cast<int32_t>(GetLe(answer.payload.data(), kDriveIdSize));
}

ListPage ReadListPage(const Answer& answer)
{
    ListPage page;
    // Without this check the subtraction below would wrap for a payload of 0 or 1 bytes and give a
    // huge count.
    if (answer.length < kListTotalSize)
        return page;
    page.total = static_cast<uint16_t>(GetLe(answer.payload.data(), kListTotalSize));
    // The division drops an incomplete pair at the end: 13 bytes give (13 - 2) / 8 = 1 pair.
    const std::size_t count = (answer.length - kListTotalSize) / kListPairSize;
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* p = answer.payload.data() + kListTotalSize + kListPairSize * i;
        page.pairs.emplace_back(static_cast<int32_t>(GetLe(p, 4)), static_cast<int32_t>(GetLe(p + 4, 4)));
    }
    return page;
}

bool AnswerFits(const ServiceSpec& spec, std::span<const uint8_t> payload)
{
    switch (spec.answer) {
    case AnswerShape::kNone: return payload.empty();
    case AnswerShape::kDriveId: return payload.size() == kDriveIdSize;
    case AnswerShape::kArea: return payload.size() == kAreaSize;
    case AnswerShape::kSerial:
        // A NUL byte is valid UTF-8, so it needs its own search. An empty serial number fits.
        return payload.size() <= kMaxSerialBytes && std::find(payload.begin(), payload.end(), 0) == payload.end() &&
               zk::IsValidUtf8({reinterpret_cast<const char*>(payload.data()), payload.size()});
    case AnswerShape::kListPage: {
        // The size is tested first, so that the subtraction cannot wrap and the total's two bytes
        // exist when they are read below.
        if (payload.size() < kListTotalSize || (payload.size() - kListTotalSize) % kListPairSize != 0)
            return false;
        const std::size_t pairs = (payload.size() - kListTotalSize) / kListPairSize;
        return pairs <= kListPagePairs && GetLe(payload.data(), kListTotalSize) <= kMaxListPairs;
    }
    }
    // Reached only if spec.answer holds a value outside the enum.
    return false;
}

} // namespace ds_link
