/* Test-only functions of the simulated ovbpci library. The editor never
 * binds these; tests link the library and call them directly. */
#ifndef OVBPCI_OVBSIM_H
#define OVBPCI_OVBSIM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Replaces the whole library state by this configuration (the form of the
 * OVBPCI_SIM variable): every handle is gone, the boards start afresh, the
 * call log is emptied and the manual clock returns to 0. Returns the number
 * of items that could not be used (each is reported on standard error). */
int32_t OvbSimConfigure(const char* text);

/* A raw byte of board index's map (offset 000H-803H), without any access
 * rule; the board first catches up with the clock. -1 when there is no such
 * board or offset. Poke returns 0, or -1 likewise. */
int32_t OvbSimPeek(int32_t board, int32_t offset);
int32_t OvbSimPoke(int32_t board, int32_t offset, int32_t value);

/* Moves the manual clock on; boards catch up at their next call. */
void OvbSimAdvance(int32_t milliseconds);

/* The board's mail partner sends length (1..256) bytes to the board now.
 * 0 when the send started; -1 without such a partner, or while it sends. */
int32_t OvbSimSendMail(int32_t board, const uint8_t* data, int32_t length);

/* The log of the calls since the last OvbSimConfigure, one line per call
 * (without OvbSimConfigure nothing is kept: the log is empty); copies
 * at most size - 1 characters and a terminating NUL into buf (when size > 0)
 * and returns the whole log's length. */
int32_t OvbSimCallLog(char* buf, int32_t size);

/* The next successful OvbReadWord or OvbReadDWord stores this value as it
 * stands instead of the board's (a library whose word reads are not
 * zero-extended, for instance). */
void OvbSimNextRead(int32_t value);

/* Number of handles open now. */
int32_t OvbSimOpenHandles(void);

/* Network ticks board index has run (-1 without such a board). */
int64_t OvbSimTicks(int32_t board);

#ifdef __cplusplus
}
#endif

#endif
