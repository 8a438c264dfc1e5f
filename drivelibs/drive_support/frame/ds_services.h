#pragma once

// The services of the drive-support link and the payloads they carry, as
// one table both sides read: which fields a request holds and what a
// successful answer must look like.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ds_frame.h"

namespace ds_link {

enum class Service : uint8_t {
    kDriveId = 1,
    kSerial = 2,
    kInfo = 3,
    kStatus = 4,
    kVariables = 5,
    kRead = 6,
    kWrite = 7,
    kList = 8,
    kRestore = 9,
    kRun = 10,
    kStop = 11,
    kReset = 12,
    kSpeed = 13,
};

// What the successful answer of a service carries.
enum class AnswerShape { kNone, kDriveId, kSerial, kArea, kListPage };

// One field of a request payload, in wire order: the drive type code (one
// byte), the parameter's address numbers and a value (four bytes each), a
// list page (two bytes).
enum class Field : uint8_t { kEnd, kType, kA, kB, kC, kValue, kPage };

struct ServiceSpec {
    Service service;
    std::string_view logName;
    std::array<Field, 3> fields;
    AnswerShape answer;
};

const ServiceSpec* FindService(uint8_t code);
const ServiceSpec* FindServiceByName(std::string_view logName);
// The log name, or "UNKNOWN" for a code no service has.
std::string_view ServiceLogName(uint8_t code);
std::size_t RequestLength(const ServiceSpec& spec);

// Every field a request can hold; a service uses some of them.
struct RequestFields {
    uint8_t type = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t value = 0;
    uint16_t page = 0;
};

// A request to address with the fields of its service (sequence 0).
Request MakeRequest(uint8_t address, Service service, const RequestFields& fields);
// The fields of a request; empty for an unknown service or a payload of
// another length than its service's.
std::optional<RequestFields> ReadRequestFields(const Request& request);

inline constexpr std::size_t kAreaSize = 44;
inline constexpr std::size_t kMaxSerialBytes = 32;
inline constexpr std::size_t kListPagePairs = 64;
inline constexpr std::size_t kMaxListPairs = 4096;
using Area = std::array<uint8_t, kAreaSize>;
using ListPair = std::pair<int32_t, int32_t>;

// Words from the area's start, little-endian, the rest zero; words that do
// not fit are dropped.
Area PackArea32(std::span<const int32_t> words);
Area PackArea16(std::span<const uint16_t> words);
int32_t AreaWord32(std::span<const uint8_t, kAreaSize> area, std::size_t index);
uint16_t AreaWord16(std::span<const uint8_t, kAreaSize> area, std::size_t index);

// The number of pairs page `page` of a list of `total` pairs holds.
std::size_t ListPageSize(std::size_t total, std::size_t page);

struct ListPage {
    uint16_t total = 0;
    std::vector<ListPair> pairs;
};

// Fills the answer's payload with the page; pairs beyond kListPagePairs are
// dropped.
void PutListPage(Answer& answer, uint16_t total, std::span<const ListPair> pairs);
void PutDriveId(Answer& answer, int32_t id);
void PutBytes(Answer& answer, std::span<const uint8_t> bytes);
int32_t ReadDriveId(const Answer& answer);
ListPage ReadListPage(const Answer& answer);

// Whether a successful answer's payload has the shape its service gives:
// an area of 44 bytes, a drive id of 4, a serial number of at most 32
// valid UTF-8 bytes without NUL, a list page of whole pairs (at most 64)
// under a total of at most 4096. Whether a page holds the pairs its number
// asks for is the reader's to check (ListPageSize).
bool AnswerFits(const ServiceSpec& spec, std::span<const uint8_t> payload);

} // namespace ds_link
