/*
 * Defines the fixed words of the instance protocol as C++17 inline QString constants, so each word
 * is one object shared by every translation unit that includes the header. The words fall into
 * four groups. Each GET_ request has a RET_ value reply with the same suffix, eight pairs in all.
 * Each SET_ request or plain action has a RES_ acknowledgement, fourteen in all. The last group
 * holds the arguments and markers that travel alongside these words.
 */
#pragma once

#include <QString>

// The words of the instance protocol, shared by the player and the process monitor.
// Each constant is "Ipc" followed by its word in camel case; the prefix also keeps
// "True", "False" and "Error" clear of the macros of X11 and other C headers.
namespace Tvwa {

// Requests
inline const QString IpcGetAutoStart = QStringLiteral("GET_AUTOSTART");
// Every word is a case-sensitive QString, so a peer comparing received text with these constants
// must match the spelling exactly.
inline const QString IpcGetDataDir = QStringLiteral("GET_DATADIR");
inline const QString IpcGetName = QStringLiteral("GET_NAME");
inline const QString IpcGetPlayingStatus = QStringLiteral("GET_PLAYINGSTATUS");
inline const QString IpcGetRect = QStringLiteral("GET_RECT");
inline const QString IpcGetRunning = QStringLiteral("GET_RUNNING");
inline const QString IpcGetWindowPinning = QStringLiteral("GET_WINDOWPINNING");
inline const QString IpcGetWindowState = QStringLiteral("GET_WINDOWSTATE");
// An action without the SET_ prefix; its acknowledgement keeps the whole word, giving
// RES_MOVE_TO_SCREEN.
inline const QString IpcMoveToScreen = QStringLiteral("MOVE_TO_SCREEN");
inline const QString IpcPause = QStringLiteral("PAUSE");
inline const QString IpcQuit = QStringLiteral("QUIT");
inline const QString IpcReload = QStringLiteral("RELOAD");
inline const QString IpcSetAutoStart = QStringLiteral("SET_AUTOSTART");
inline const QString IpcSetDataDir = QStringLiteral("SET_DATADIR");
inline const QString IpcSetName = QStringLiteral("SET_NAME");
// SET_POS and SET_SIZE have no GET_ counterpart; the window's geometry is read back only as a
// whole through GET_RECT.
inline const QString IpcSetPos = QStringLiteral("SET_POS");
inline const QString IpcSetRect = QStringLiteral("SET_RECT");
inline const QString IpcSetSize = QStringLiteral("SET_SIZE");
inline const QString IpcSetWindowPinning = QStringLiteral("SET_WINDOWPINNING");
inline const QString IpcSetWindowState = QStringLiteral("SET_WINDOWSTATE");
inline const QString IpcStart = QStringLiteral("START");
inline const QString IpcStop = QStringLiteral("STOP");

// Acknowledgements
inline const QString IpcResAutoStart = QStringLiteral("RES_AUTOSTART");
inline const QString IpcResDataDir = QStringLiteral("RES_DATADIR");
inline const QString IpcResMoveToScreen = QStringLiteral("RES_MOVE_TO_SCREEN");
inline const QString IpcResName = QStringLiteral("RES_NAME");
inline const QString IpcResPause = QStringLiteral("RES_PAUSE");
inline const QString IpcResPos = QStringLiteral("RES_POS");
inline const QString IpcResQuit = QStringLiteral("RES_QUIT");
inline const QString IpcResRect = QStringLiteral("RES_RECT");
inline const QString IpcResReload = QStringLiteral("RES_RELOAD");
inline const QString IpcResSize = QStringLiteral("RES_SIZE");
inline const QString IpcResStart = QStringLiteral("RES_START");
inline const QString IpcResStop = QStringLiteral("RES_STOP");
inline const QString IpcResWindowPinning = QStringLiteral("RES_WINDOWPINNING");
inline const QString IpcResWindowState = QStringLiteral("RES_WINDOWSTATE");

// Value replies
inline const QString IpcRetAutoStart = QStringLiteral("RET_AUTOSTART");
inline const QString IpcRetDataDir = QStringLiteral("RET_DATADIR");
inline const QString IpcRetName = QStringLiteral("RET_NAME");
inline const QString IpcRetPlayingStatus = QStringLiteral("RET_PLAYINGSTATUS");
inline const QString IpcRetRect = QStringLiteral("RET_RECT");
inline const QString IpcRetRunning = QStringLiteral("RET_RUNNING");
inline const QString IpcRetWindowPinning = QStringLiteral("RET_WINDOWPINNING");
inline const QString IpcRetWindowState = QStringLiteral("RET_WINDOWSTATE");

// Arguments and markers
inline const QString IpcAct = QStringLiteral("ACT");
inline const QString IpcRej = QStringLiteral("REJ");
// These two are in lower case and IpcError is in mixed case, unlike the upper-case command words,
// so they cannot be built by upper-casing a value.
inline const QString IpcTrue = QStringLiteral("true");
inline const QString IpcFalse = QStringLiteral("false");
inline const QString IpcUndefined = QStringLiteral("UNDEFINED");
inline const QString IpcError = QStringLiteral("Error");

} // namespace Tvwa
