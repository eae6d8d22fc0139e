/* The board-access library ovbpci: finds the PCI interface boards, opens a
 * handle on one and reads and writes the ZRT57 chip behind it at a board
 * offset (GM 000H-3FFH through the primary and secondary CPU windows,
 * registers 400H-499H, mail buffers 500H-7FFH, board control dword 800H).
 *
 * Every argument and result is 32 bits wide unless its type says otherwise.
 * Results of the access functions are 0 on success and the error code
 * otherwise; OvbGetLastError gives the code of the last call.
 */
#ifndef OVBPCI_OVBPCI_H
#define OVBPCI_OVBPCI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Error codes. */
#define OVB_OK 0
#define OVB_E_NO_BOARD 1   /* no board at that index, or it cannot be opened */
#define OVB_E_HANDLE 2     /* unknown or closed handle */
#define OVB_E_OFFSET 3     /* offset outside 000H-803H */
#define OVB_E_ALIGN 4      /* word at an odd offset, dword off a 4-byte boundary */

/* Version as 1xxH for version 1.xx. */
int32_t OvbGetVersion(void);
/* Number of boards found. */
int32_t OvbCountDevice(void);
/* A handle on board index (0 .. count-1); -1 when it cannot be opened. */
int32_t OvbOpenHandle(int32_t index);
/* Error code of the last call (0: none). */
int32_t OvbGetLastError(void);
int32_t OvbCloseHandle(int32_t handle);

int32_t OvbReadByte(int32_t handle, int32_t offset, uint8_t* value);
/* The 16-bit value, zero-extended. */
int32_t OvbReadWord(int32_t handle, int32_t offset, int32_t* value);
int32_t OvbReadDWord(int32_t handle, int32_t offset, int32_t* value);
int32_t OvbWriteByte(int32_t handle, int32_t offset, uint8_t value);
int32_t OvbWriteWord(int32_t handle, int32_t offset, int16_t value);
int32_t OvbWriteDWord(int32_t handle, int32_t offset, int32_t value);

/* The board's own station address (its SA switch): set takes effect at the
 * board's next reset. */
int32_t OvbSetStation(int32_t handle, int32_t station);
int32_t OvbGetStation(int32_t handle, int32_t* station);

#ifdef __cplusplus
}
#endif

#endif
