/*
 * Serialises the window's general switches into the Others JSON section and reads them back.
 * write() stores every setting under fixed keys, turning the control-bar modifier keys into an
 * array of names through ModifierNames. apply() parses the section and calls the setter of each
 * key that is present, so absent keys keep the configuration's current values. Boolean keys go
 * through one lambda, integer keys fall back to new-window defaults, and the modifier array is
 * matched back ignoring letter case.
 */
#include "TvwOthersSection.h"

#include "TvwConfig.h"
#include "TvwJsonSection.h"

#include <QJsonArray>
#include <QJsonObject>

#include <array>
#include <utility>

namespace Tvwa {

namespace {

// Key names as stored, shared by write() and apply(); renaming one leaves values in rows already
// stored unread.
const QString ContentStretch = QStringLiteral("ContentStretch");
const QString HideCursor = QStringLiteral("HideCursor");
const QString Muted = QStringLiteral("Muted");
const QString ContrastAdjustmentBt2020 = QStringLiteral("ContrastAdjustmentBt2020");
const QString Navigation = QStringLiteral("Navigation");
const QString FreeAnimationButton = QStringLiteral("FreeAnimationButton");
const QString HttpCacheType = QStringLiteral("HttpCacheType");
const QString PdfOnlyFirstPage = QStringLiteral("PdfOnlyFirstPage");
const QString VideoWidget = QStringLiteral("VideoWidget");
const QString UsingFFmpeg = QStringLiteral("UsingFFmpeg");
const QString TrackpadGestureResizing = QStringLiteral("TrackpadGestureResizing");
const QString CorrectingImageOrientationWithExif =
    QStringLiteral("CorrectingImageOrientationWithExif");
// The misspellings below are what stored rows hold.
const QString ExpandVidePlaybackBuffer = QStringLiteral("ExpandVidePlaybackBuffer");
const QString HideControlBarAtRegularIntervals = QStringLiteral("HideControlBarAtRegularIntervals");
const QString PreventMonitorPowerOff = QStringLiteral("PreventMonitorPowerOff");
const QString KeysReuiredToShowControlBar = QStringLiteral("KeysReuiredToShowControlBar");
const QString KeysForToShowControlBar = QStringLiteral("KeysForToShowControlBar");

// What a value that is not a number gives: a new window's settings.
constexpr int DefaultContentStretch = 2;
constexpr int DefaultHttpCacheType = 1;

// In the order the names are written.
const std::array<std::pair<Qt::KeyboardModifier, QString>, 5> ModifierNames = {{
    {Qt::ControlModifier, QStringLiteral("ControlModifier")},
    {Qt::AltModifier, QStringLiteral("AltModifier")},
    {Qt::ShiftModifier, QStringLiteral("ShiftModifier")},
    {Qt::MetaModifier, QStringLiteral("MetaModifier")},
    {Qt::KeypadModifier, QStringLiteral("KeypadModifier")},
}};

// Names come out in ModifierNames order whatever the flag order. For example, Shift|Control gives
// ["ControlModifier", "ShiftModifier"], and no flag gives an empty array.
QJsonArray modifiersToJson(Qt::KeyboardModifiers modifiers)
{
    QJsonArray names;
    for (const auto& [modifier, name] : ModifierNames) {
        if (modifiers.testFlag(modifier))
            names.append(name);
    }
    return names;
}

// Each entry is compared with all five names ignoring case, so "controlmodifier" counts. Unknown
// names, non-string entries and a value that is not an array add nothing, and a duplicate name
// only sets the same bit again.
Qt::KeyboardModifiers modifiersFromJson(const QJsonValue& json)
{
    Qt::KeyboardModifiers modifiers;
    const QJsonArray names = json.toArray();
    for (const QJsonValue& name : names) {
        for (const auto& [modifier, modifierName] : ModifierNames) {
            if (name.toString().compare(modifierName, Qt::CaseInsensitive) == 0)
                modifiers |= modifier;
        }
    }
    // An empty or wholly unknown list gives Control alone, so this function never returns no
    // modifier. For example, ["Foo"] reads as ControlModifier.
    return modifiers == Qt::NoModifier ? Qt::ControlModifier : modifiers;
}

} // namespace

// Every setting is written each time, VideoWidget included, although apply() only ever switches
// that one off.
QByteArray TvwOthersSection::write(const TvwConfig& config)
{
    return TvwJsonSection::toJson({
        {ContentStretch, config.contentStretch()},
        {HideCursor, config.hideCursor()},
        {Muted, config.muted()},
        {ContrastAdjustmentBt2020, config.contrastAdjustmentBt2020()},
        {Navigation, config.navigationEnabled()},
        {FreeAnimationButton, config.freeAnimationButtonEnabled()},
        {HttpCacheType, config.httpCacheType()},
        {PdfOnlyFirstPage, config.pdfOnlyFirstPage()},
        {VideoWidget, config.videoWidgetEnabled()},
        {UsingFFmpeg, config.usingFFmpeg()},
        {TrackpadGestureResizing, config.trackpadGestureResizing()},
        {CorrectingImageOrientationWithExif, config.correctingImageOrientationWithExif()},
        {ExpandVidePlaybackBuffer, config.expandVideoPlaybackBuffer()},
        {HideControlBarAtRegularIntervals, config.hideControlBarAtRegularIntervals()},
        {PreventMonitorPowerOff, config.preventMonitorPowerOff()},
        {KeysReuiredToShowControlBar, config.keysRequiredToShowControlBar()},
        {KeysForToShowControlBar, modifiersToJson(config.keysForToShowControlBar())},
    });
}

void TvwOthersSection::apply(TvwConfig& config, const QByteArray& json)
{
    const TvwJsonSection section(json, QStringLiteral("Others"));
    if (!section.isValid())
        return;
    // A value that is not a JSON boolean, such as 1 or "true", reads as false instead of keeping
    // the current setting.
    const auto flag = [&section](const QString& key) { return section.value(key).toBool(false); };

    // A non-numeric value gives DefaultContentStretch; no bounds are passed here, unlike the
    // motion-effect enumerations.
    if (section.contains(ContentStretch))
        config.setContentStretch(section.integer(ContentStretch, DefaultContentStretch));
    if (section.contains(HideCursor))
        config.setHideCursor(flag(HideCursor));
    if (section.contains(Muted))
        config.setMuted(flag(Muted));
    if (section.contains(ContrastAdjustmentBt2020))
        config.setContrastAdjustmentBt2020(flag(ContrastAdjustmentBt2020));
    if (section.contains(Navigation))
        config.setNavigationEnabled(flag(Navigation));
    if (section.contains(FreeAnimationButton))
        config.setFreeAnimationButtonEnabled(flag(FreeAnimationButton));
    // As with ContentStretch, a non-numeric value gives the new-window default and no range is
    // applied.
    if (section.contains(HttpCacheType))
        config.setHttpCacheType(section.integer(HttpCacheType, DefaultHttpCacheType));
    if (section.contains(PdfOnlyFirstPage))
        config.setPdfOnlyFirstPage(flag(PdfOnlyFirstPage));
    // The video widget is retired: a stored value only ever switches it off.
    if (section.contains(VideoWidget))
        config.setVideoWidgetEnabled(false);
    if (section.contains(UsingFFmpeg))
        config.setUsingFFmpeg(flag(UsingFFmpeg));
    if (section.contains(TrackpadGestureResizing))
        config.setTrackpadGestureResizing(flag(TrackpadGestureResizing));
    if (section.contains(CorrectingImageOrientationWithExif))
        config.setCorrectingImageOrientationWithExif(flag(CorrectingImageOrientationWithExif));
    if (section.contains(ExpandVidePlaybackBuffer))
        config.setExpandVideoPlaybackBuffer(flag(ExpandVidePlaybackBuffer));
    if (section.contains(HideControlBarAtRegularIntervals))
        config.setHideControlBarAtRegularIntervals(flag(HideControlBarAtRegularIntervals));
    if (section.contains(PreventMonitorPowerOff))
        config.setPreventMonitorPowerOff(flag(PreventMonitorPowerOff));
    if (section.contains(KeysReuiredToShowControlBar))
        config.setKeysRequiredToShowControlBar(flag(KeysReuiredToShowControlBar));
    // A present key whose value is not an array still sets a value: Control alone, through
    // modifiersFromJson's fallback.
    if (section.contains(KeysForToShowControlBar))
        config.setKeysForToShowControlBar(
            modifiersFromJson(section.value(KeysForToShowControlBar)));
}

} // namespace Tvwa
