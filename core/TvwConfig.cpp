/*
 * Holds the settings of one player window and turns each property write into a stored value plus a
 * notify signal. Setters emit only when changeValue reports a change, or when a direct comparison
 * finds one. Transition and motion-effect values are forwarded into the embedded m_transition and
 * m_motionEffect rather than kept as plain fields. A setter lock lets three setters drop writes.
 * Loading and saving are forwarded to the owned TvwConfigStore, and the first instance constructed
 * while none is registered becomes the process-wide one returned by global().
 */
#include "TvwConfig.h"

#include "TvwChangeValue.h"
#include "TvwCommon.h"
#include "TvwConfigStore.h"
#include "TvwDatabase.h"
#include "TvwLog.h"
#include "TvwVersionInfo.h"
#include "TvwWindowIds.h"
#include "WinShortcutInfo.h"
#include "WinSmbios.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QStandardPaths>

#include <optional>

namespace Tvwa {

namespace {

// Settings database file name; databaseFilePath() joins it to the config folder with a forward
// slash.
const QString DatabaseFileName = QStringLiteral("AppConfig.db");
// getDefaultSchedulePath() resolves this name inside the config folder of the global
// configuration.
const QString DefaultScheduleFileName = QStringLiteral("schedule.tvscd");

// startupShortcuts() matches entries named application name, any text, then this suffix.
// createStartupShortcut() writes application name plus this suffix.
const QString DesktopEntrySuffix = QStringLiteral(".desktop");

// Set by the first constructor that finds it null and cleared by that same instance's destructor.
// It is therefore null before any instance exists and after the registered one is destroyed.
TvwConfig* s_global = nullptr;

// The folder of entries the desktop starts at sign-in.
QString autostartFolderPath()
{
    // With a config location of /home/u/.config this yields /home/u/.config/autostart; the folder
    // is not created here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

// The colour a field's text asks for, when it differs from the stored one. A half-typed text
// names no colour, so the last complete one stays stored.
std::optional<QColor> changedColorFromText(const QColor& stored, const QString& text)
{
    // name() gives the lowercase #rrggbb form, so only text equal to that exact spelling counts as
    // unchanged. With stored red, "#FF0000" differs by case, parses, and is returned as a colour
    // equal to the stored one.
    if (stored.name() == text)
        return std::nullopt;
    // A partial text such as "#12" gives an invalid QColor, which the next test turns into no
    // result.
    const QColor color(text);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

} // namespace

// The content folder starts as the user's pictures folder and the font family as the application's
// current font. The uuid is read once. The store comes last because members initialize in
// declaration order and m_store is declared last, so the reference it receives points to an
// otherwise built object.
TvwConfig::TvwConfig(QObject* parent)
    : QObject(parent)
    , m_dataDirPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
    , m_uuid(WinSmbios::readSystemUuid())
    , m_appFontFamily(QGuiApplication::font().family())
    , m_store(std::make_unique<TvwConfigStore>(*this))
{
    // Start-up transition before any row is loaded: duration 800 and a fade type. These are direct
    // calls on m_transition, so transDurationChanged and transTypeNumberChanged are not emitted
    // for them.
    m_transition.setDuration(800);
    m_transition.setTypeNumber(TvwDefs::TT_Fade);
    // Later instances leave the registration alone, so global() keeps returning the first one
    // until it is destroyed.
    if (!s_global)
        s_global = this;
    // Logs the direction changes the transition reports, including those caused by the type and
    // direction setters below. The connection has this object as context, so it ends when the
    // configuration is destroyed.
    connect(&m_transition, &TvwTransition::directionsChanged, this,
            [](TvwDefs::Directions directions) {
                qDebug() << "Transiition Direction Changed: " << int(directions);
            });
}

// The store held in the unique_ptr is destroyed after this body runs, so it cannot observe a
// cleared global().
TvwConfig::~TvwConfig()
{
    // A pointer left to a deleted object would crash every later global() user.
    if (s_global == this)
        s_global = nullptr;
}

TvwConfig* TvwConfig::global()
{
    return s_global;
}

// An empty id counts as the main window. Other ids match the main id without regard to case, which
// lets both raw input and the upper-cased ids stored by setId pass.
bool TvwConfig::isMainWindowId(const QString& id)
{
    return id.isEmpty() || id.compare(TvwWindowIds::mainWindowId(), Qt::CaseInsensitive) == 0;
}

// Delegates to TvwWindowIds; setId uses it to accept ids and isSubType uses it to classify the
// stored one.
bool TvwConfig::isSubWindowId(const QString& id)
{
    return TvwWindowIds::isSubWindowId(id);
}

void TvwConfig::setThemeStyle(int style)
{
    if (changeValue(m_themeStyle, style))
        emit themeStyleChanged(style);
}

void TvwConfig::setTopmost(bool flag)
{
    if (changeValue(m_topmost, flag))
        emit topmostChanged(flag);
}

// The member keeps separators as they were set and conversion happens on read, so "C:/x" comes
// back as "C:\x" on Windows and unchanged elsewhere.
QString TvwConfig::dataDirPath() const
{
    return QDir::toNativeSeparators(m_dataDirPath);
}

// Compares the raw text, so "C:/x" and "C:\x" count as different values and switching between them
// emits.
void TvwConfig::setDataDirPath(const QString& path)
{
    if (changeValue(m_dataDirPath, path))
        emit dataDirPathChanged(path);
}

void TvwConfig::setHideCursor(bool hidden)
{
    if (changeValue(m_hideCursor, hidden))
        emit hideCursorChanged(hidden);
}

void TvwConfig::setMuted(bool muted)
{
    if (changeValue(m_muted, muted))
        emit mutedChanged(muted);
}

// The signal is emitted before the autostart folder is touched. After that, the folder is brought
// in line with the new flag, but only for the main window.
void TvwConfig::setAutoStart(bool enabled)
{
    if (!changeValue(m_autoStart, enabled))
        return;
    emit autoStartChanged(enabled);
    // Sub windows are started by the main window; only the main window has a sign-in entry.
    if (isSubType())
        return;
    if (enabled) {
        // Creates an entry only when no existing entry targets this executable, so enabling after
        // a stale disable does not add a second entry.
        if (startupShortcuts().isEmpty())
            createStartupShortcut();
    } else {
        // Removes each entry whose target is this executable, including ones whose names carry
        // extra text between the application name and the suffix.
        for (const QString& path : startupShortcuts())
            QFile::remove(path);
    }
}

// Widened to qint64 for the comparison and the signal; duration() narrows it back to int on read.
void TvwConfig::setDuration(int duration)
{
    if (changeValue(m_duration, qint64(duration)))
        emit durationChanged(m_duration);
}

void TvwConfig::setDurationIncrementOnePerTenSec(bool enabled)
{
    if (changeValue(m_durationIncrementOnePerTenSec, enabled))
        emit durationIncrementOnePerTenSecChanged(enabled);
}

void TvwConfig::setVideoUseOwnDuration(bool use)
{
    if (changeValue(m_videoUseOwnDuration, use))
        emit videoUseOwnDurationChanged(use);
}

void TvwConfig::setAspectMode(Qt::AspectRatioMode aspectMode)
{
    if (changeValue(m_aspectMode, aspectMode))
        emit aspectModeChanged(aspectMode);
}

void TvwConfig::setBackgroundColor(const QColor& color)
{
    if (changeValue(m_backgroundColor, color))
        emit backgroundColorChanged(color);
}

// Example: stored red and text "#FF0000". changedColorFromText returns red, and setBackgroundColor
// sees an equal colour and stays silent. backgroundColorTextChanged still carries "#FF0000", so a
// bound text field keeps the case the user typed.
void TvwConfig::setBackgroundColorText(const QString& colorText)
{
    const std::optional<QColor> color = changedColorFromText(m_backgroundColor, colorText);
    if (!color)
        return;
    setBackgroundColor(*color);
    // The text is announced as written, so a field that only changed letter case keeps it.
    emit backgroundColorTextChanged(colorText);
}

// Compared against the transition's own value, so no separate field can drift from it. Unlike the
// direction and type setters, this one is not blocked by the setter lock.
void TvwConfig::setTransDuration(int duration)
{
    if (m_transition.duration() == duration)
        return;
    m_transition.setDuration(duration);
    emit transDurationChanged(duration);
}

// Ignored while lockSetter is in effect, before any comparison is made.
void TvwConfig::setTransDirections(int directions)
{
    if (m_setterLocked || m_transition.directions() == directions)
        return;
    // Example: directions 3, asked for 5. If the transition keeps 3, nothing is emitted; if it
    // takes 5, the signal carries 5.
    const int before = m_transition.directions();
    m_transition.setDirections(directions);
    // The transition may refuse a direction its type does not allow; announce what holds.
    if (m_transition.directions() != before)
        emit transDirectionsChanged(m_transition.directions());
}

// Also blocked by the setter lock. The type signal goes out first, so a listener to it still reads
// the old directions until the second signal follows.
void TvwConfig::setTransTypeNumber(int typeNumber)
{
    if (m_setterLocked || m_transition.typeNumber() == typeNumber)
        return;
    const int directionsBefore = m_transition.directions();
    m_transition.setTypeNumber(typeNumber);
    emit transTypeNumberChanged(typeNumber);
    // A new type resets the directions to its default; followers must see that too.
    if (m_transition.directions() != directionsBefore)
        emit transDirectionsChanged(m_transition.directions());
}

void TvwConfig::setTransColor(const QColor& color)
{
    if (m_transition.color() == color)
        return;
    m_transition.setColor(color);
    emit transColorChanged(color);
}

// Same text handling as setBackgroundColorText, checked against the transition colour. An equal
// colour in different case still emits transColorTextChanged without transColorChanged.
void TvwConfig::setTransColorText(const QString& colorText)
{
    const std::optional<QColor> color = changedColorFromText(m_transition.color(), colorText);
    if (!color)
        return;
    setTransColor(*color);
    emit transColorTextChanged(colorText);
}

void TvwConfig::setTransAngle(double angle)
{
    // NaN compares unequal to itself, so it always counts as a change.
    if (m_transition.angle() == angle)
        return;
    m_transition.setAngle(angle);
    emit transAngleChanged(angle);
}

void TvwConfig::setTransition(const TvwTransition& transition)
{
    m_transition = transition;
}

// The lock is checked before the comparison, so a locked write stores nothing even when its value
// differs.
void TvwConfig::setContentStretch(int stretchNumber)
{
    if (m_setterLocked)
        return;
    if (changeValue(m_contentStretch, stretchNumber))
        emit contentStretchChanged(stretchNumber);
}

void TvwConfig::setWindowRect(const QRect& rect)
{
    if (changeValue(m_windowRect, rect))
        emit windowRectChanged(rect);
}

void TvwConfig::setNavigationEnabled(bool enabled)
{
    if (changeValue(m_navigationEnabled, enabled))
        emit navigationEnabledChanged(enabled);
}

void TvwConfig::setFreeAnimationButtonEnabled(bool enabled)
{
    if (changeValue(m_freeAnimationButtonEnabled, enabled))
        emit freeAnimationButtonEnabledChanged(enabled);
}

void TvwConfig::setContrastAdjustmentBt2020(bool enabled)
{
    if (changeValue(m_contrastAdjustmentBt2020, enabled))
        emit contrastAdjustmentBt2020Changed(enabled);
}

QStringList TvwConfig::os() const
{
    return {QStringLiteral("LINUX"), QStringLiteral("UNIX")};
}

void TvwConfig::setNormalWindowBehavior(bool enabled)
{
    if (changeValue(m_normalWindowBehavior, enabled))
        emit normalWindowBehaviorChanged(enabled);
}

void TvwConfig::setHttpCacheType(int cacheType)
{
    if (changeValue(m_httpCacheType, cacheType))
        emit httpCacheTypeChanged(cacheType);
}

void TvwConfig::setPdfOnlyFirstPage(bool enabled)
{
    if (changeValue(m_pdfOnlyFirstPage, enabled))
        emit pdfOnlyFirstPageChanged(enabled);
}

void TvwConfig::setVideoWidgetEnabled(bool enabled)
{
    if (changeValue(m_videoWidgetEnabled, enabled))
        emit videoWidgetEnabledChanged(enabled);
}

void TvwConfig::setTrackpadGestureResizing(bool enabled)
{
    if (changeValue(m_trackpadGestureResizing, enabled))
        emit trackpadGestureResizingChanged(enabled);
}

void TvwConfig::setCorrectingImageOrientationWithExif(bool enabled)
{
    if (changeValue(m_correctingImageOrientationWithExif, enabled))
        emit correctingImageOrientationWithExifChanged(enabled);
}

void TvwConfig::setExpandVideoPlaybackBuffer(bool enabled)
{
    if (changeValue(m_expandVideoPlaybackBuffer, enabled))
        emit expandVideoPlaybackBufferChanged(enabled);
}

void TvwConfig::setShufflePlayback(bool enabled)
{
    if (changeValue(m_shufflePlayback, enabled))
        emit shufflePlaybackChanged(enabled);
}

// The motion-effect setters compare with the effect's current value, then set and signal. None of
// them checks the setter lock.
void TvwConfig::setMotionEffectType(MotionEffect::AnimationType type)
{
    if (m_motionEffect.animationType() == type)
        return;
    m_motionEffect.setAnimationType(type);
    emit motionEffectTypeChanged(type);
}

void TvwConfig::setMotionEffectDirection(MotionEffect::Direction direction)
{
    if (m_motionEffect.direction() == direction)
        return;
    m_motionEffect.setDirection(direction);
    emit motionEffectDirectionChanged(direction);
}

void TvwConfig::setMotionEffectResizeType(MotionEffect::ResizeType type)
{
    if (m_motionEffect.resizeType() == type)
        return;
    m_motionEffect.setResizeType(type);
    emit motionEffectResizeTypeChanged(type);
}

// A fuzzy comparison, so 1.2 and 1.2 plus a rounding residue count as equal and emit nothing. The
// other motion fields are compared exactly.
void TvwConfig::setMotionEffectScalingFactor(double factor)
{
    if (qFuzzyCompare(m_motionEffect.scalingFactor(), factor))
        return;
    m_motionEffect.setScalingFactor(factor);
    emit motionEffectScalingFactorChanged(factor);
}

// Copies through assign, as copyFrom does, instead of replacing the member with operator=.
void TvwConfig::setMotionEffect(const TvwMotionEffect& effect)
{
    m_motionEffect.assign(effect);
}

void TvwConfig::setHideControlBarAtRegularIntervals(bool enabled)
{
    if (changeValue(m_hideControlBarAtRegularIntervals, enabled))
        emit hideControlBarAtRegularIntervalsChanged(enabled);
}

// An id that is neither the main id nor a sub-window id is dropped without any signal.
void TvwConfig::setId(const QString& id)
{
    if (!isMainWindowId(id) && !isSubWindowId(id))
        return;
    // Ids name sockets, folders and rows on a case-sensitive system: one spelling only.
    if (!changeValue(m_id, id.toUpper()))
        return;
    // idChanged carries no value; listeners read id() for the upper-cased text.
    emit idChanged();
    // Emitted on every id change, even when the kind stays the same, such as one sub-window id
    // replaced by another.
    emit isSubTypeChanged(isSubWindowId(m_id));
}

void TvwConfig::setName(const QString& name)
{
    if (changeValue(m_name, name))
        emit nameChanged();
}

void TvwConfig::setReferMainSettings(bool refer)
{
    if (changeValue(m_referMainSettings, refer))
        emit referMainSettingsChanged();
}

void TvwConfig::setUpdateTime(const QDateTime& time)
{
    if (changeValue(m_updateTime, time))
        emit updateTimeChanged();
}

void TvwConfig::setKeysRequiredToShowControlBar(bool required)
{
    if (changeValue(m_keysRequiredToShowControlBar, required))
        emit keysRequiredToShowControlBarChanged();
}

void TvwConfig::setKeysForToShowControlBar(Qt::KeyboardModifiers keys)
{
    if (changeValue(m_keysForToShowControlBar, keys))
        emit keysForToShowControlBarChanged();
}

void TvwConfig::setDataDirPathValidation(bool enabled)
{
    if (changeValue(m_dataDirPathValidation, enabled))
        emit dataDirPathValidationChanged(enabled);
}

void TvwConfig::setWindowPinning(bool pinning)
{
    if (changeValue(m_windowPinning, pinning))
        emit windowPinningChanged(pinning);
}

// Converted to QRectF for QML. The values are those last stored by applyPinnedWindowInfo or
// copyFrom, or written through pinnedWindowInfo().
QRectF TvwConfig::pinnedMonitorRect() const
{
    return QRectF(m_pinnedWindowInfo.monitorRect());
}

QRectF TvwConfig::pinnedWindowRect() const
{
    return QRectF(m_pinnedWindowInfo.windowRect());
}

int TvwConfig::pinnedMonitorDpi() const
{
    return m_pinnedWindowInfo.monitorDpi();
}

void TvwConfig::setExtractingDurationEmbeddedInName(bool enabled)
{
    if (changeValue(m_extractingDurationEmbeddedInName, enabled))
        emit extractingDurationEmbeddedInNameChanged();
}

void TvwConfig::setDirectoryHierarchyDepth(int depth)
{
    if (changeValue(m_directoryHierarchyDepth, depth))
        emit directoryHierarchyDepthChanged(depth);
}

void TvwConfig::setPreventMonitorPowerOff(bool prevent)
{
    if (changeValue(m_preventMonitorPowerOff, prevent))
        emit preventMonitorPowerOffChanged();
}

void TvwConfig::setUsingSchedule(bool use)
{
    if (changeValue(m_usingSchedule, use))
        emit usingScheduleChanged();
}

// The effective path is captured before the change so the derived signal fires only when the path
// in use moves. With useDefaultScheduleFile on, a new schedulePath emits schedulePathChanged
// alone.
void TvwConfig::setSchedulePath(const QString& path)
{
    const QString before = effectiveSchedulePath();
    if (!changeValue(m_schedulePath, path))
        return;
    emit schedulePathChanged();
    emitEffectiveSchedulePathIfChanged(before);
}

// Default file while the flag is set, otherwise the stored path, which may be empty.
QString TvwConfig::effectiveSchedulePath() const
{
    return m_useDefaultScheduleFile ? getDefaultSchedulePath() : m_schedulePath;
}

// Shared by the two setters that feed effectiveSchedulePath. Each one must capture before ahead of
// its own change, or the comparison would see no difference.
void TvwConfig::emitEffectiveSchedulePathIfChanged(const QString& before)
{
    const QString now = effectiveSchedulePath();
    if (now != before)
        emit effectiveSchedulePathChanged(now);
}

// Only a real change touches the environment. "ffmpeg" or "gstreamer" is written into
// QT_MEDIA_BACKEND before the signal, so listeners already see the new value in the process
// environment.
void TvwConfig::setUsingFFmpeg(bool use)
{
    if (!changeValue(m_usingFFmpeg, use))
        return;
    qputenv("QT_MEDIA_BACKEND", use ? "ffmpeg" : "gstreamer");
    emit usingFFmpegChanged();
}

void TvwConfig::setHolidayInSchedule(bool inSchedule)
{
    if (changeValue(m_holidayInSchedule, inSchedule))
        emit holidayInScheduleChanged();
}

// With product version 3.4.1, manualVersion() gives "34", which fills the %1 slot. A version
// without a dot leaves that path segment empty.
QString TvwConfig::manualUrl() const
{
    return QStringLiteral("https://www.morlande.com/software/support/tessaview/ver/%1/")
        .arg(manualVersion());
}

void TvwConfig::setEnableLogging(bool enabled)
{
    if (changeValue(m_enableLogging, enabled))
        emit enableLoggingChanged(enabled);
}

void TvwConfig::setLogFolderPath(const QString& path)
{
    if (changeValue(m_logFolderPath, path))
        emit logFolderPathChanged(path);
}

QString TvwConfig::logFolderDefaultPath() const
{
    return TvwLog::defaultLogFolderPath();
}

void TvwConfig::setLogFolderPathValidation(bool enabled)
{
    if (changeValue(m_logFolderPathValidation, enabled))
        emit logFolderPathValidationChanged();
}

void TvwConfig::setLogRetentionDays(int days)
{
    if (changeValue(m_logRetentionDays, days))
        emit logRetentionDaysChanged(days);
}

void TvwConfig::setScheduleFilePathValidation(bool enabled)
{
    if (changeValue(m_scheduleFilePathValidation, enabled))
        emit scheduleFilePathValidationChanged();
}

// Same before/after pattern as setSchedulePath. Toggling the flag emits
// effectiveSchedulePathChanged only when the default path and schedulePath differ.
void TvwConfig::setUseDefaultScheduleFile(bool use)
{
    const QString before = effectiveSchedulePath();
    if (!changeValue(m_useDefaultScheduleFile, use))
        return;
    emit useDefaultScheduleFileChanged();
    emitEffectiveSchedulePathIfChanged(before);
}

void TvwConfig::setUseDefaultPathIfEmptySchedule(bool enabled)
{
    if (changeValue(m_useDefaultPathIfEmptySchedule, enabled))
        emit useDefaultPathIfEmptyScheduleChanged(enabled);
}

void TvwConfig::setLogContentStart(bool enabled)
{
    if (changeValue(m_logContentStart, enabled))
        emit logContentStartChanged(enabled);
}

void TvwConfig::setAppFontFamily(const QString& family)
{
    if (changeValue(m_appFontFamily, family))
        emit appFontFamilyChanged();
}

// Has no comparison and emits nothing. It also hands the new database path to
// TvwDatabase::setPath: folder "/c" gives "/c/AppConfig.db".
void TvwConfig::setConfigDirPath(const QString& folder)
{
    m_configDirPath = folder;
    TvwDatabase::setPath(databaseFilePath());
}

// An empty config folder yields "/AppConfig.db", since the slash is always inserted.
QString TvwConfig::databaseFilePath() const
{
    return QStringLiteral("%1/%2").arg(m_configDirPath, DatabaseFileName);
}

// Returns what TvwDatabase::database() provides; this instance's own config folder is not
// consulted here.
QSqlDatabase TvwConfig::database() const
{
    return TvwDatabase::database();
}

// Compares each part before overwriting, so only the signals of parts that differ fire. With
// silent, the new info is stored with no signal at all. Example: a move on the same monitor emits
// pinnedWindowChanged, then pinnedWindowRectChanged alone.
void TvwConfig::applyPinnedWindowInfo(const TvwPinnedWindowInfo& info, bool silent)
{
    if (m_pinnedWindowInfo == info)
        return;
    const bool monitorRectChanged = m_pinnedWindowInfo.monitorRect() != info.monitorRect();
    const bool dpiChanged = m_pinnedWindowInfo.monitorDpi() != info.monitorDpi();
    const bool windowRectChanged = m_pinnedWindowInfo.windowRect() != info.windowRect();
    m_pinnedWindowInfo = info;
    if (silent)
        return;
    emit pinnedWindowChanged(m_pinnedWindowInfo);
    if (monitorRectChanged)
        emit pinnedMonitorRectChanged();
    if (dpiChanged)
        emit pinnedMonitorDpiChanged();
    if (windowRectChanged)
        emit pinnedWindowRectChanged();
}

// Plain field assignment, so nothing is emitted. Fields below the three flag groups are copied
// unconditionally, including the config folder, which skips the TvwDatabase::setPath call that
// setConfigDirPath makes. Listeners can be brought up to date afterwards through
// raiseAllPropertySignals and raiseWindowPositionSignals.
void TvwConfig::copyFrom(const TvwConfig& source, bool skipIdentity, bool skipWindows,
                         bool skipBasic)
{
    if (!skipIdentity) {
        m_id = source.m_id;
        m_name = source.m_name;
    }
    if (!skipBasic) {
        m_themeStyle = source.m_themeStyle;
        m_dataDirPath = source.m_dataDirPath;
        m_referMainSettings = source.m_referMainSettings;
        m_dataDirPathValidation = source.m_dataDirPathValidation;
        m_directoryHierarchyDepth = source.m_directoryHierarchyDepth;
        m_shufflePlayback = source.m_shufflePlayback;
        m_usingSchedule = source.m_usingSchedule;
        m_schedulePath = source.m_schedulePath;
    }
    if (!skipWindows) {
        m_windowRect = source.m_windowRect;
        m_topmost = source.m_topmost;
        m_windowState = source.m_windowState;
        m_windowPinning = source.m_windowPinning;
        m_pinnedWindowInfo = source.m_pinnedWindowInfo;
    }
    m_configDirPath = source.m_configDirPath;
    m_hideCursor = source.m_hideCursor;
    m_muted = source.m_muted;
    m_autoStart = source.m_autoStart;
    m_duration = source.m_duration;
    m_durationIncrementOnePerTenSec = source.m_durationIncrementOnePerTenSec;
    m_videoUseOwnDuration = source.m_videoUseOwnDuration;
    m_aspectMode = source.m_aspectMode;
    m_backgroundColor = source.m_backgroundColor;
    m_transition = source.m_transition;
    m_contentStretch = source.m_contentStretch;
    m_contrastAdjustmentBt2020 = source.m_contrastAdjustmentBt2020;
    m_normalWindowBehavior = source.m_normalWindowBehavior;
    m_pdfOnlyFirstPage = source.m_pdfOnlyFirstPage;
    m_videoWidgetEnabled = source.m_videoWidgetEnabled;
    m_disableHeadTransitionOnVideo = source.m_disableHeadTransitionOnVideo;
    m_trackpadGestureResizing = source.m_trackpadGestureResizing;
    m_httpCacheType = source.m_httpCacheType;
    m_correctingImageOrientationWithExif = source.m_correctingImageOrientationWithExif;
    m_expandVideoPlaybackBuffer = source.m_expandVideoPlaybackBuffer;
    m_motionEffect.assign(source.m_motionEffect);
    m_hideControlBarAtRegularIntervals = source.m_hideControlBarAtRegularIntervals;
    m_extractingDurationEmbeddedInName = source.m_extractingDurationEmbeddedInName;
    m_preventMonitorPowerOff = source.m_preventMonitorPowerOff;
    m_usingFFmpeg = source.m_usingFFmpeg;
}

// The load and save methods forward to the store, which is a friend and reaches the private fields
// directly.
bool TvwConfig::loadRecord(QString* message, bool create, bool force)
{
    return m_store->loadRecord(message, create, force);
}

bool TvwConfig::load(QString* message)
{
    return m_store->load(message);
}

// The parameterless overloads pass nullptr for the message.
bool TvwConfig::load()
{
    return load(nullptr);
}

void TvwConfig::reloadLator()
{
    m_store->reloadLater();
}

bool TvwConfig::save(QString* message)
{
    return m_store->save(message);
}

bool TvwConfig::save()
{
    return save(nullptr);
}

bool TvwConfig::saveWindowName()
{
    return m_store->saveWindowName();
}

bool TvwConfig::saveAutoStart()
{
    return m_store->saveAutoStart();
}

bool TvwConfig::saveWindowInfo(QString* message)
{
    return m_store->saveWindowInfo(message);
}

bool TvwConfig::saveWindowInfo()
{
    return saveWindowInfo(nullptr);
}

TvwConfigSaveRetry& TvwConfig::saveRetry() const
{
    return m_store->saveRetry();
}

// Passes the text through TvwCommon::localPathFromUrl, then converts its separators to the native
// form.
QString TvwConfig::pathToNative(const QString& path)
{
    return QDir::toNativeSeparators(TvwCommon::localPathFromUrl(path));
}

QString TvwConfig::pathForFileDialog(const QString& path)
{
    QString p = QDir::fromNativeSeparators(path);
    if (p.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return p;
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return QStringLiteral("file:///") + p;
}

// True only for an existing absolute folder that is not a root. "/" or "C:/" fail, as do relative
// paths even when they exist.
bool TvwConfig::validateFolderPath(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir() && info.isAbsolute() && !QDir(path).isRoot();
}

// A path that does not exist returns empty too, since neither isFile nor isDir holds for it. A
// readable, enterable folder also returns empty.
QString TvwConfig::contentFolderProblem(const QString& path)
{
    const QFileInfo info(QDir::fromNativeSeparators(path));
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isFile()) {
        return QStringLiteral("Content folder %1 is a file, not a folder: nothing plays from it "
                              "and the window shows black.")
            .arg(shown);
    }
    // Listing a folder needs read permission and entering it needs execute permission, so a
    // missing one of either is reported.
    if (info.isDir() && !(info.isReadable() && info.isExecutable())) {
        return QStringLiteral("Content folder %1 cannot be read (no permission): nothing plays "
                              "from it and the window shows black.")
            .arg(shown);
    }
    return {};
}

// HexRgb drops alpha, so a half-transparent red gives "#ff0000".
QString TvwConfig::colorToHexadecimalTriplet(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// An unparseable name gives an invalid QColor rather than an error.
QColor TvwConfig::nameToColor(const QString& name)
{
    return QColor(name);
}

// Both directions delegate to TvwDatabase, keeping the number-to-name mapping in one place.
int TvwConfig::contentStretchByText(const QString& text)
{
    return TvwDatabase::contentStretchFromName(text);
}

QString TvwConfig::contentStretchTextByNumber(int number)
{
    return TvwDatabase::contentStretchToName(number);
}

// Only "name" is handled; any other property name does nothing.
void TvwConfig::forceEmitPropertyChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("name"))
        emit nameChanged();
}

// Joins the first two dot-separated parts without a dot: "3.4.1" gives "34", while "3" gives an
// empty string.
QString TvwConfig::manualVersion()
{
    const QStringList parts = TvwVersionInfo().productVersion().split(QLatin1Char('.'));
    return parts.size() >= 2 ? parts.at(0) + parts.at(1) : QString();
}

// Reads the config folder of the global configuration, not of this instance. With no global
// instance the folder is empty, QDir("") is the working directory, and the result is
// schedule.tvscd there.
QString TvwConfig::getDefaultSchedulePath()
{
    const QString folder = s_global ? s_global->configDirPath() : QString();
    return QDir(folder).absoluteFilePath(DefaultScheduleFileName);
}

// Lists candidates by name pattern, then keeps those that WinShortcutInfo can read and whose
// target is this executable. For application "Foo", both "Foo.desktop" and "Foo-2.desktop" are
// candidates.
QStringList TvwConfig::startupShortcuts()
{
    const QDir folder(autostartFolderPath());
    const QString executable = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    const QStringList entries = folder.entryList(
        {QStringLiteral("%1*%2").arg(QCoreApplication::applicationName(), DesktopEntrySuffix)});
    QStringList paths;
    for (const QString& entry : entries) {
        WinShortcutInfo shortcut(QDir::toNativeSeparators(folder.absoluteFilePath(entry)), {}, {},
                                 {}, {});
        if (shortcut.read() && shortcut.hasTarget(executable))
            paths.append(shortcut.lnkPath);
    }
    return paths;
}

// Builds applicationName.desktop in the autostart folder, passing the executable path and its
// folder, and returns the result of create(). An existing file of that name is not checked here.
bool TvwConfig::createStartupShortcut()
{
    const QString path =
        QDir(autostartFolderPath())
            .absoluteFilePath(QCoreApplication::applicationName() + DesktopEntrySuffix);
    const WinShortcutInfo shortcut(
        QDir::toNativeSeparators(path),
        QDir::toNativeSeparators(QCoreApplication::applicationFilePath()), {},
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()), {});
    return shortcut.create();
}

// Re-emits the current values of a fixed set of properties whether or not they changed, so freshly
// bound listeners catch up. The type signal precedes the direction-model request.
void TvwConfig::raiseAllPropertySignals()
{
    // The QML direction list may write back while the type signal is handled; the model request
    // must carry the directions that held before.
    const int directions = transDirections();
    emit durationChanged(m_duration);
    emit transDurationChanged(transDuration());
    emit dataDirPathChanged(dataDirPath());
    emit backgroundColorTextChanged(backgroundColorText());
    emit dataDirPathValidationChanged(m_dataDirPathValidation);
    emit transTypeNumberChanged(transTypeNumber());
    // The first argument is the set of directions the current type allows, from typeInfo; the
    // second is the directions captured before any emission.
    emit changeTransDirectionModelRequested(TvwTransition::typeInfo(transTypeNumber()).directions,
                                            directions);
    emit contentStretchChanged(m_contentStretch);
    emit navigationEnabledChanged(m_navigationEnabled);
    emit freeAnimationButtonEnabledChanged(m_freeAnimationButtonEnabled);
    emit transColorTextChanged(transColorText());
    emit httpCacheTypeChanged(m_httpCacheType);
    emit pdfOnlyFirstPageChanged(m_pdfOnlyFirstPage);
    emit correctingImageOrientationWithExifChanged(m_correctingImageOrientationWithExif);
    // The default factor is a constant but is announced along with the current one.
    emit motionEffectDefaultScalingFactorChanged(DefaultMotionEffectScalingFactor);
    emit motionEffectScalingFactorChanged(motionEffectScalingFactor());
    emit motionEffectTypeChanged(motionEffectType());
    emit motionEffectDirectionChanged(motionEffectDirection());
    emit motionEffectResizeTypeChanged(motionEffectResizeType());
}

// windowState has no notifying setter, so this slot is where its signal comes from, together with
// the rect.
void TvwConfig::raiseWindowPositionSignals()
{
    emit windowRectChanged(m_windowRect);
    emit windowStateChanged(m_windowState);
}

} // namespace Tvwa
