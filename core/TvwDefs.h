#pragma once

#include <QFlags>
#include <QMetaType>
#include <QObject>

namespace Tvwa {

// The enumerations the playback engine exchanges. Their numbers are stored in the settings
// database, reported over the instance protocol and compared by the QML pages, so they never
// change. A gadget rather than a QObject: it only gives the enumerations their names and
// meta-types, which queued connections between the content and GUI threads need.
class TvwDefs
{
    Q_GADGET

public:
    TvwDefs() = delete;

    // Bits, so that a group of states can be tested with one mask.
    enum PlayingState {
        PS_Unknown = 0,
        PS_Ready = 1,
        PS_Starting = 2,
        PS_Playing = 4,
        PS_Pausing = 8,
        PS_Paused = 0x10,
        PS_Stopping = 0x20,
        PS_Stopped = 0x40,
    };
    Q_DECLARE_FLAGS(PlayingStates, PlayingState)
    Q_FLAG(PlayingStates)

    enum TransitionTypes {
        TT_Random = -1,
        TT_None = 0,
        TT_Common = 1,
        TT_Fade = 2,
        TT_Wipe = 3,
        TT_Blind = 4,
        TT_Slide = 5,
        TT_Scroll = 6,
        TT_Star = 7,
        TT_Circle = 8,
        TT_FadeViaColor = 9,
        TT_PageCurl = 10,
    };
    Q_ENUM(TransitionTypes)

    // Flags: the type table gives each type's accepted directions as a mask of these.
    enum Directions {
        DIR_None = 0,
        DIR_LeftToRight = 2,
        DIR_TopToBottom = 4,
        DIR_RightToLeft = 8,
        DIR_BottomToTop = 16,
        DIR_ToInside = 32,
        DIR_ToOutside = 64,
        DIR_Curl = 128,
        DIR_Uncurl = 256,
        DIR_Random = 0x40000000,
    };
    Q_FLAG(Directions)

    enum TransitionSide {
        TS_Head = 1,
        TS_Tail = 2,
    };
    Q_ENUM(TransitionSide)

    enum MediaContainer {
        MC_New = -1,
        MC_None = 0,
        MC_Previous = 1,
        MC_Current = 2,
        MC_Next = 3,
    };
    Q_ENUM(MediaContainer)
};

} // namespace Tvwa

Q_DECLARE_OPERATORS_FOR_FLAGS(Tvwa::TvwDefs::PlayingStates)
