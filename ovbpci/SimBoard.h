// One simulated board: its chip is station 1 of a network of its own, run by
// the station simulation core. Stations 2 and 3 are partners whose own areas
// lie outside the board's; the IO station is off the cable. The board's host
// address map (GM through the two CPU windows, the registers, the mail
// buffers and the board control dword at 800H) goes through the core's host
// procedures, so read locks, write holds and the register write rules act
// as on the chip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Network.h"
#include "SimConfig.h"

namespace ovbpci {

// Network ticks per 20 ms of time, as the simulator's run mode steps them.
constexpr int TicksPer20Ms = 79;
// Host offsets: 000H-803H.
constexpr int MapEnd = 0x804;
constexpr int ControlOffset = 0x800;
// Bit 7 of the control dword resets the board's chip.
constexpr std::uint32_t ControlReset = 0x80;

// Network ticks for elapsed microseconds of time, 79 per 20 ms; remainder
// carries the fraction (in 1/79 tick units) to the next call. A capped clock
// runs at most CatchUpCapUs after a long pause and drops the fraction.
constexpr std::int64_t CatchUpCapUs = 250000;
std::int64_t TicksFor(std::int64_t elapsedUs, std::int64_t& remainder, bool capped);

class SimBoard {
public:
    // index seeds the board's power-up memory contents.
    SimBoard(const BoardSetup& setup, bool busy, int index);
    SimBoard(const SimBoard&) = delete;
    SimBoard& operator=(const SimBoard&) = delete;

    // Runs the network for n ticks; the partners' hosts act every 79 ticks.
    void step(std::int64_t ticks);
    std::int64_t ticks() const { return ticks_; }

    // One host access of 1, 2 or 4 bytes (value little-endian: the byte at
    // offset is the lowest). Returns an error code; nothing happens on error.
    std::int32_t read(std::int32_t offset, int width, std::uint32_t& value);
    std::int32_t write(std::int32_t offset, int width, std::uint32_t value);

    // Raw bytes of the map, without any access rule (tests).
    int peek(std::int32_t offset) const;
    bool poke(std::int32_t offset, std::uint8_t value);

    // The mail partner sends data (1..256 bytes) to the board now; false when
    // there is no such partner or it is still sending.
    bool sendMail(const std::uint8_t* data, int length);

    // The SA switch, latched into BCR at the board's next reset.
    std::uint8_t saSwitch() const;
    void setSaSwitch(std::uint8_t sa);

    ovr::Network& net() { return *net_; }
    const ovr::Network& net() const { return *net_; }
    // Station numbers of the partners (0 when absent), their SA.
    int counterPartner() const { return counter_; }
    int mailPartner() const { return mailer_; }

private:
    static constexpr int Board = 1;
    void placePartners(const BoardSetup& setup);
    void partnerHosts();
    bool startMail(const std::uint8_t* data, int length);
    std::uint8_t readByte(int offset) const;
    void writeBytes(int offset, int width, std::uint32_t value);
    void controlWrite(int offset, int width, std::uint32_t value);

    ovr::DefSetBufT settings_;
    std::unique_ptr<ovr::Network> net_;
    std::uint32_t control_ = 0;
    std::int64_t ticks_ = 0;
    bool busy_ = true;
    int counter_ = 0;  // station of the partner whose host counts
    int mailer_ = 0;   // station of the partner whose host sends mail
    std::uint32_t count_ = 0;
    std::uint32_t mailsSent_ = 0;
};

}  // namespace ovbpci
