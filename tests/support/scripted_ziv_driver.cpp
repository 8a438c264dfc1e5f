/*
 * Plays the part of a ZIV driver from scripts. Each entry packs its arguments into a ZivCall and
 * hands it to Take, which records it, may hold it, and picks an answer from the answer source, the
 * script for that number, the script for any number, or the default, in that order. Simple returns
 * just the result code, while Deliver also copies bytes and a length to the caller. One mutex
 * guards scripts, hold state and recorded calls. ShareScriptedDriver wraps the driver so that a
 * test keeps access to it while other code owns the wrapper.
 */
#include "support/scripted_ziv_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zktest {
namespace {

// Upper limit for the bytes copied from a caller's write buffer and for those delivered into a
// read buffer.
constexpr size_t kDataSize = 250;

const char* EntryName(ZivEntry entry)
{
    switch (entry) {
    case ZivEntry::SetCOMPort: return "SetCOMPort";
    case ZivEntry::SetCOMPortEx: return "SetCOMPortEx";
    case ZivEntry::SetTCPPort: return "SetTCPPort";
    case ZivEntry::SetTCPPortEx: return "SetTCPPortEx";
    case ZivEntry::SetContrDataFormat: return "SetContrDataFormat";
    case ZivEntry::SetBusAdr: return "SetBusAdr";
    case ZivEntry::Online: return "Online";
    case ZivEntry::Offline: return "Offline";
    case ZivEntry::Login: return "Login";
    case ZivEntry::RD_Table: return "RD_Table";
    case ZivEntry::WR_Table: return "WR_Table";
    case ZivEntry::RD_Page: return "RD_Page";
    case ZivEntry::WR_Page: return "WR_Page";
    case ZivEntry::WR_RD_Table: return "WR_RD_Table";
    case ZivEntry::SetDevicePath: return "SetDevicePath";
    case ZivEntry::SetTcpServicePort: return "SetTcpServicePort";
    case ZivEntry::Wait: return "wait";
    }
    return "?";
}

// Two lowercase digits per byte without separators, so the bytes 1 and 171 give "01ab". The
// buffer's third character is for the terminator.
std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char two[3];
    for (uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        text += two;
    }
    return text;
}

ZivCall MakeCall(ZivEntry entry, uint32_t number = 0, int32_t option = 0)
{
    ZivCall call;
    call.entry = entry;
    call.number = number;
    call.option = option;
    return call;
}

} // namespace

// Builds the line that tests compare, so a change of order or spacing here breaks their
// expectations. Entries with bytes keep the space before the hex even when there are none.
std::string ZivCall::Summary() const
{
    std::string line = EntryName(entry);
    switch (entry) {
    case ZivEntry::Online:
    case ZivEntry::Offline:
        break;
    case ZivEntry::Login:
        line += " " + text;
        break;
    case ZivEntry::SetTCPPort:
    case ZivEntry::SetDevicePath:
        line += " " + std::to_string(number) + " " + text;
        break;
    case ZivEntry::SetBusAdr:
        line += " " + std::to_string(number) + " " + Hex(bytes);
        break;
    case ZivEntry::SetCOMPort:
        line += " " + std::to_string(number) + " " + std::to_string(option);
        break;
    case ZivEntry::RD_Table:
    // For RD_Table the requested length is kept in bytes but not printed.
    case ZivEntry::SetTcpServicePort:
    case ZivEntry::Wait:
        line += " " + std::to_string(number);
        break;
    case ZivEntry::WR_RD_Table:
        line += " " + std::to_string(number) + " " + std::to_string(option) + " " + Hex(bytes);
        break;
    case ZivEntry::WR_Table:
        line += " " + std::to_string(number) + " " + Hex(bytes);
        break;
    case ZivEntry::RD_Page:
    case ZivEntry::WR_Page:
        // The selector, held in option, comes before the address. Reading 16 bytes at address 256
        // with selector 1 gives "RD_Page 1 256 10", the last part being the length in hex.
        line += " " + std::to_string(option) + " " + std::to_string(number) + " " + Hex(bytes);
        break;
    default:
        // SetCOMPortEx, SetTCPPortEx and SetContrDataFormat end up here. The host of SetTCPPortEx
        // is not printed, and SetContrDataFormat shows its unused option as 0.
        line += " " + std::to_string(number) + " " + std::to_string(option);
        break;
    }
    return line;
}

void ScriptedZivDriver::Script(ZivEntry entry, uint32_t number, std::vector<ZivAnswer> answers)
{
    const std::lock_guard lock(mutex_);
    // Replaces the earlier script for this entry and number. An empty list makes calls fall
    // through to the next choice in Take.
    scripts_[{entry, number}] = std::deque<ZivAnswer>(answers.begin(), answers.end());
}

// Scripts bare result codes for the entry whatever its number. The last one repeats: {1, 0}
// answers 1 once and 0 from then on.
void ScriptedZivDriver::ScriptResults(ZivEntry entry, std::vector<uint8_t> results)
{
    std::vector<ZivAnswer> answers;
    for (uint8_t result : results)
        answers.push_back({result, {}, std::nullopt});
    Script(entry, kAnyNumber, std::move(answers));
}

void ScriptedZivDriver::SetDefaultAnswer(ZivAnswer answer)
{
    const std::lock_guard lock(mutex_);
    defaultAnswer_ = std::move(answer);
}

// A source that is set overrides scripts and the default, and leaves the scripts unconsumed. Take
// runs it with mutex_ held, so it must not call back into this driver. An empty function brings
// the scripts back.
void ScriptedZivDriver::SetAnswerSource(std::function<ZivAnswer(const ZivCall&)> source)
{
    const std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

// Makes calls of the entry return kZivEntryMissing where they return a code. Such calls are
// neither recorded nor held.
void ScriptedZivDriver::RemoveEntry(ZivEntry entry)
{
    const std::lock_guard lock(mutex_);
    removed_.insert(entry);
}

void ScriptedZivDriver::HoldNext(ZivEntry entry, uint32_t number)
{
    const std::lock_guard lock(mutex_);
    // Entry and number must both match the call, so the hold does not stop the same entry with
    // another number.
    holdKey_ = Key{entry, number};
    held_ = false;
    released_ = false;
}

// Call it before Release: held_ is cleared once the held call moves on, so a later wait could miss
// it.
bool ScriptedZivDriver::WaitUntilHeld(uint32_t timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return held_; });
}

void ScriptedZivDriver::Release()
{
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

// Puts a pause in the same list as the driver calls, so a test can check where it fell between
// them. It bypasses Take, so no script, hold or removal applies.
void ScriptedZivDriver::RecordWait(uint32_t milliseconds)
{
    const std::lock_guard lock(mutex_);
    calls_.push_back(MakeCall(ZivEntry::Wait, milliseconds));
}

std::vector<ZivCall> ScriptedZivDriver::Calls() const
{
    const std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> ScriptedZivDriver::CallSummaries() const
{
    std::vector<std::string> lines;
    // Calls takes the lock and returns a copy, so this method must not hold mutex_ itself; the
    // formatting then runs without the lock.
    for (const ZivCall& call : Calls())
        lines.push_back(call.Summary());
    return lines;
}

// Without a number, the calls of the entry are counted whatever their number.
size_t ScriptedZivDriver::Count(ZivEntry entry, std::optional<uint32_t> number) const
{
    const std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const ZivCall& call) {
        return call.entry == entry && (!number || call.number == *number);
    }));
}

// Forgets only the record; scripts, removed entries and a pending hold stay in force.
void ScriptedZivDriver::ClearCalls()
{
    const std::lock_guard lock(mutex_);
    calls_.clear();
}

// Returns nothing only for a removed entry, which callers turn into kZivEntryMissing. The answer
// is chosen after any hold ends, so a script set during the hold still applies.
std::optional<ZivAnswer> ScriptedZivDriver::Take(ZivCall call)
{
    std::unique_lock lock(mutex_);
    if (removed_.count(call.entry))
        return std::nullopt;
    const Key key{call.entry, call.number};
    calls_.push_back(call);
    if (holdKey_ && *holdKey_ == key) {
        // Cleared before waiting, so only one call is stopped. The wait releases mutex_, so other
        // threads can go on using the driver and the test can call Release.
        holdKey_.reset();
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        held_ = false;
    }
    if (source_)
        return source_(call);
    if (std::optional<ZivAnswer> answer = NextScripted(key))
        return answer;
    if (std::optional<ZivAnswer> answer = NextScripted({call.entry, kAnyNumber}))
        return answer;
    return defaultAnswer_;
}

// Expects the caller to hold mutex_.
std::optional<ZivAnswer> ScriptedZivDriver::NextScripted(const Key& key)
{
    const auto script = scripts_.find(key);
    if (script == scripts_.end() || script->second.empty())
        return std::nullopt;
    ZivAnswer answer = script->second.front();
    // The last answer stays in the queue and repeats, so a script that has started never runs dry.
    // With answers A and B, the calls get A, B, B and so on.
    if (script->second.size() > 1)
        script->second.pop_front();
    return answer;
}

uint8_t ScriptedZivDriver::Simple(ZivCall call)
{
    const std::optional<ZivAnswer> answer = Take(std::move(call));
    return answer ? answer->result : ZIV::kZivEntryMissing;
}

// Copies the answer's bytes whatever its result code, so a test can pair a failure with data. The
// smallest of the three sizes wins: 12 scripted bytes with a limit of 8 deliver 8.
uint8_t ScriptedZivDriver::Deliver(const ZivAnswer& answer, uint8_t* length, uint8_t* data, size_t limit)
{
    const size_t n = std::min({answer.bytes.size(), kDataSize, limit});
    std::copy_n(answer.bytes.begin(), n, data);
    // A scripted length is reported as it is, even if it differs from the bytes delivered, which
    // lets a test play a driver that misstates it. Otherwise the scripted byte count is used,
    // capped at 255 to fit the type.
    if (length)
        *length = answer.length ? *answer.length : static_cast<uint8_t>(std::min<size_t>(answer.bytes.size(), 255));
    return answer.result;
}

uint8_t ScriptedZivDriver::SetCOMPort(int port, int baud)
{
    return Simple(MakeCall(ZivEntry::SetCOMPort, static_cast<uint32_t>(port), baud));
}

// The third argument is not recorded, so tests cannot see it.
uint8_t ScriptedZivDriver::SetCOMPortEx(int port, int baud, int)
{
    return Simple(MakeCall(ZivEntry::SetCOMPortEx, static_cast<uint32_t>(port), baud));
}

uint8_t ScriptedZivDriver::SetTCPPort(int port, const char* host)
{
    ZivCall call = MakeCall(ZivEntry::SetTCPPort, static_cast<uint32_t>(port));
    // A null host is recorded as an empty text, since building a string from null is not allowed.
    call.text = host ? host : "";
    return Simple(std::move(call));
}

uint8_t ScriptedZivDriver::SetTCPPortEx(int port, const char* host, int option)
{
    ZivCall call = MakeCall(ZivEntry::SetTCPPortEx, static_cast<uint32_t>(port), option);
    call.text = host ? host : "";
    return Simple(std::move(call));
}

uint8_t ScriptedZivDriver::SetContrDataFormat(int format)
{
    return Simple(MakeCall(ZivEntry::SetContrDataFormat, static_cast<uint32_t>(format)));
}

uint8_t ScriptedZivDriver::SetBusAdr(int mode, uint8_t* address)
{
    ZivCall call = MakeCall(ZivEntry::SetBusAdr, static_cast<uint32_t>(mode));
    // Always reads four bytes, so the caller must pass at least that many.
    call.bytes.assign(address, address + 4);
    return Simple(std::move(call));
}

uint8_t ScriptedZivDriver::Online()
{
    return Simple(MakeCall(ZivEntry::Online));
}

void ScriptedZivDriver::Offline()
{
    // The answer is dropped because the entry returns nothing, but the call is still recorded and
    // can be held.
    Take(MakeCall(ZivEntry::Offline));
}

uint8_t ScriptedZivDriver::Login(char* text)
{
    ZivCall call = MakeCall(ZivEntry::Login);
    call.text = text ? text : "";
    return Simple(std::move(call));
}

uint8_t ScriptedZivDriver::RD_Table(uint16_t table, uint8_t* length, uint8_t* data)
{
    ZivCall call = MakeCall(ZivEntry::RD_Table, table);
    // The length is both input and output. The incoming value is saved here before Deliver
    // overwrites it, so the pointer must not be null.
    call.bytes.push_back(*length);
    const std::optional<ZivAnswer> answer = Take(std::move(call));
    return answer ? Deliver(*answer, length, data, kDataSize) : ZIV::kZivEntryMissing;
}

uint8_t ScriptedZivDriver::WR_Table(uint16_t table, uint8_t length, uint8_t* data)
{
    ZivCall call = MakeCall(ZivEntry::WR_Table, table);
    // The bytes are copied into the record, so the caller may reuse its buffer afterwards. A
    // length of 255 records the first 250.
    call.bytes.assign(data, data + std::min<size_t>(length, kDataSize));
    return Simple(std::move(call));
}

uint8_t ScriptedZivDriver::RD_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    ZivCall call = MakeCall(ZivEntry::RD_Page, address, selector);
    call.bytes.push_back(length);
    const std::optional<ZivAnswer> answer = Take(std::move(call));
    // The length comes by value, so there is none to report back; it serves as the limit instead,
    // and no more bytes than requested are written.
    return answer ? Deliver(*answer, nullptr, data, length) : ZIV::kZivEntryMissing;
}

uint8_t ScriptedZivDriver::WR_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    ZivCall call = MakeCall(ZivEntry::WR_Page, address, selector);
    call.bytes.assign(data, data + std::min<size_t>(length, kDataSize));
    return Simple(std::move(call));
}

uint8_t ScriptedZivDriver::WR_RD_Table(uint16_t table, uint8_t mode, uint8_t* length, uint8_t* data)
{
    ZivCall call = MakeCall(ZivEntry::WR_RD_Table, table, mode);
    // The same buffer carries the request and the reply, so the request has to be copied before
    // Deliver writes over it.
    call.bytes.assign(data, data + std::min<size_t>(*length, kDataSize));
    const std::optional<ZivAnswer> answer = Take(std::move(call));
    return answer ? Deliver(*answer, length, data, kDataSize) : ZIV::kZivEntryMissing;
}

uint8_t ScriptedZivDriver::SetDevicePath(int port, const char* path)
{
    ZivCall call = MakeCall(ZivEntry::SetDevicePath, static_cast<uint32_t>(port));
    call.text = path ? path : "";
    return Simple(std::move(call));
}

uint8_t ScriptedZivDriver::SetTcpServicePort(int port)
{
    return Simple(MakeCall(ZivEntry::SetTcpServicePort, static_cast<uint32_t>(port)));
}

namespace {

// Passes each call on unchanged and keeps no state but its share of the scripted driver, so
// several of these can feed one record.
class ForwardingDriver : public ZIV::DEZ_OV {
public:
    explicit ForwardingDriver(std::shared_ptr<ScriptedZivDriver> to) : to_(std::move(to)) {}
    uint8_t SetCOMPort(int p, int b) override { return to_->SetCOMPort(p, b); }
    uint8_t SetCOMPortEx(int p, int b, int f) override { return to_->SetCOMPortEx(p, b, f); }
    uint8_t SetTCPPort(int p, const char* h) override { return to_->SetTCPPort(p, h); }
    uint8_t SetTCPPortEx(int p, const char* h, int o) override { return to_->SetTCPPortEx(p, h, o); }
    uint8_t SetContrDataFormat(int f) override { return to_->SetContrDataFormat(f); }
    uint8_t SetBusAdr(int m, uint8_t* a) override { return to_->SetBusAdr(m, a); }
    uint8_t Online() override { return to_->Online(); }
    void Offline() override { to_->Offline(); }
    uint8_t Login(char* t) override { return to_->Login(t); }
    uint8_t RD_Table(uint16_t t, uint8_t* l, uint8_t* d) override { return to_->RD_Table(t, l, d); }
    uint8_t WR_Table(uint16_t t, uint8_t l, uint8_t* d) override { return to_->WR_Table(t, l, d); }
    uint8_t RD_Page(uint8_t s, uint32_t a, uint8_t l, uint8_t* d) override { return to_->RD_Page(s, a, l, d); }
    uint8_t WR_Page(uint8_t s, uint32_t a, uint8_t l, uint8_t* d) override { return to_->WR_Page(s, a, l, d); }
    uint8_t WR_RD_Table(uint16_t t, uint8_t m, uint8_t* l, uint8_t* d) override
    {
        return to_->WR_RD_Table(t, m, l, d);
    }
    uint8_t SetDevicePath(int p, const char* path) override { return to_->SetDevicePath(p, path); }
    uint8_t SetTcpServicePort(int p) override { return to_->SetTcpServicePort(p); }

private:
    std::shared_ptr<ScriptedZivDriver> to_;
};

} // namespace

// The code under test owns and may destroy the returned object. The test's own shared pointer
// keeps the scripted driver alive, so its calls can be read afterwards.
std::unique_ptr<ZIV::DEZ_OV> ShareScriptedDriver(std::shared_ptr<ScriptedZivDriver> driver)
{
    return std::make_unique<ForwardingDriver>(std::move(driver));
}

} // namespace zktest
