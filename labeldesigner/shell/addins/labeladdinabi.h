#pragma once
/* What a label add-in module and MarloxLbl exchange. A label add-in is a shared library listed
 * under HKLM "SOFTWARE\Marlox\Nivaro\Add-Ins"; it exports these C functions (Startup, Shutdown,
 * GetAddInInfo and Setup are required, the others optional) and drives the current label through
 * the callback handed to Startup. Texts are NUL-terminated 8-bit strings in the local encoding;
 * window handles are the windows' native ids. Plain C: an add-in includes it without the
 * designer. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's callback: a command number and its arguments (the fourth is ignored); what each
 * command answers is listed below. */
typedef int32_t (*MarloxAddInCallback)(int32_t command, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t arg4);

enum MarloxAddInCommand {
    MarloxAddInOpen = 0,           /* 1: file name -> 1/0 */
    MarloxAddInSave = 1,           /* -> 1/0 */
    MarloxAddInSaveAs = 2,         /* 1: file name -> 1/0 */
    MarloxAddInFileName = 3,       /* 1: buffer, 2: its size in bytes or 0 -> length of the name; the
                                      whole name and a NUL are written, with a size at most size - 1
                                      bytes and a NUL */
    MarloxAddInPrint = 4,          /* 1: copies, 2: show the print dialog (non-zero) -> 1/0 */
    MarloxAddInHide = 5,           /* hides the window of a start for automation -> 0 */
    MarloxAddInQuit = 6,           /* -> 0 */
    MarloxAddInShow = 7,           /* shows the window and brings it to the front -> 0 */
    MarloxAddInTray = 8,           /* 1: non-zero into the system tray, 0 back -> 0 */
    MarloxAddInObjectNames = 9,    /* 1: variable objects only, 2: buffer, 3: size -> length needed */
    MarloxAddInObjectText = 10,    /* 1: object name, 2: buffer, 3: size -> length needed */
    MarloxAddInSetAddress = 11,    /* 1: address object number (from 1), 2: text -> 1/0 */
    MarloxAddInSetField = 12,      /* 1: object name, 2: text -> 1/0 */
    MarloxAddInPostNet = 13,       /* 1: address object number, 2: position text -> 1/0 */
    MarloxAddInAddressCount = 14,  /* -> count */
    MarloxAddInOpenOrAsk = 15,     /* 1: file name; blank or unreadable: the open dialog -> 1/0 */
    MarloxAddInRecentFiles = 16,   /* 1: buffer, 2: size -> length copied ("|"-joined) */
    MarloxAddInStartPrintJob = 17, /* -> 0 */
    MarloxAddInEndPrintJob = 18,   /* -> 0 */
    MarloxAddInCommandCount = 19
};

/* The exports. Startup answers the add-in's window, 0 or less for a failure; show is -1 or 0. */
typedef intptr_t (*MarloxAddInStartupFn)(intptr_t applicationWindow, intptr_t mainWindow, MarloxAddInCallback callback,
                                         const char* key, int32_t show);
typedef void (*MarloxAddInShutdownFn)(void);
typedef void (*MarloxAddInSetupFn)(intptr_t mainWindow, const char* key);
typedef void (*MarloxAddInNotifyFn)(void); /* LabelChanged, ShowDialog, RefreshLabel */

#ifdef __cplusplus
}
#endif
