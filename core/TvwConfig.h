/*
 * Declares the settings object of one player window as a QObject whose properties QML binds to,
 * each with a getter, a setter where it can be written, and a notify signal. Most values are plain
 * members. The transition and motion-effect properties read and write through the embedded
 * TvwTransition and TvwMotionEffect, and effectiveSchedulePath is derived from
 * useDefaultScheduleFile and schedulePath. Persistence goes through the owned TvwConfigStore,
 * which is a friend. Static helpers cover paths, colours, content-stretch names and autostart
 * entries.
 */
#pragma once

#include "MotionEffect.h"
#include "TvwMotionEffect.h"
#include "TvwPinnedWindowInfo.h"
#include "TvwTransition.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace Tvwa {

class TvwConfigSaveRetry;
// Forward declared; only a returned reference and a unique_ptr use these here. The unique_ptr
// needs the complete type where the destructor is defined, which is why ~TvwConfig is declared out
// of line.
class TvwConfigStore;

// Every setting of one player window, mirroring one row of the settings table. Setters store
// and signal only on a real change; the first instance of a process is the process-wide one.
class TvwConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int themeStyle READ themeStyle WRITE setThemeStyle NOTIFY themeStyleChanged)
    Q_PROPERTY(bool topmost READ topmost WRITE setTopmost NOTIFY topmostChanged)
    Q_PROPERTY(QString dataDirPath READ dataDirPath WRITE setDataDirPath NOTIFY dataDirPathChanged)
    Q_PROPERTY(bool hideCursor READ hideCursor WRITE setHideCursor NOTIFY hideCursorChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(bool autoStart READ autoStart WRITE setAutoStart NOTIFY autoStartChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(bool durationIncrementOnePerTenSec READ durationIncrementOnePerTenSec WRITE
                   setDurationIncrementOnePerTenSec NOTIFY durationIncrementOnePerTenSecChanged)
    Q_PROPERTY(bool videoUseOwnDuration READ videoUseOwnDuration WRITE setVideoUseOwnDuration NOTIFY
                   videoUseOwnDurationChanged)
    Q_PROPERTY(
        Qt::AspectRatioMode aspectMode READ aspectMode WRITE setAspectMode NOTIFY aspectModeChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                   backgroundColorChanged)
    Q_PROPERTY(QString backgroundColorText READ backgroundColorText WRITE setBackgroundColorText
                   NOTIFY backgroundColorTextChanged)
    Q_PROPERTY(
        int transDuration READ transDuration WRITE setTransDuration NOTIFY transDurationChanged)
    Q_PROPERTY(int transDirections READ transDirections WRITE setTransDirections NOTIFY
                   transDirectionsChanged)
    Q_PROPERTY(int transTypeNumber READ transTypeNumber WRITE setTransTypeNumber NOTIFY
                   transTypeNumberChanged)
    Q_PROPERTY(QColor transColor READ transColor WRITE setTransColor NOTIFY transColorChanged)
    Q_PROPERTY(QString transColorText READ transColorText WRITE setTransColorText NOTIFY
                   transColorTextChanged)
    Q_PROPERTY(double transAngle READ transAngle WRITE setTransAngle NOTIFY transAngleChanged)
    Q_PROPERTY(
        int contentStretch READ contentStretch WRITE setContentStretch NOTIFY contentStretchChanged)
    Q_PROPERTY(QRect windowRect READ windowRect WRITE setWindowRect NOTIFY windowRectChanged)
    Q_PROPERTY(bool navigationEnabled READ navigationEnabled WRITE setNavigationEnabled NOTIFY
                   navigationEnabledChanged)
    Q_PROPERTY(bool freeAnimationButtonEnabled READ freeAnimationButtonEnabled WRITE
                   setFreeAnimationButtonEnabled NOTIFY freeAnimationButtonEnabledChanged)
    Q_PROPERTY(bool contrastAdjustmentBt2020 READ contrastAdjustmentBt2020 WRITE
                   setContrastAdjustmentBt2020 NOTIFY contrastAdjustmentBt2020Changed)
    Q_PROPERTY(QStringList os READ os NOTIFY osChanged)
    Q_PROPERTY(
        Qt::WindowState windowState READ windowState WRITE setWindowState NOTIFY windowStateChanged)
    Q_PROPERTY(bool normalWindowBehavior READ normalWindowBehavior WRITE setNormalWindowBehavior
                   NOTIFY normalWindowBehaviorChanged)
    Q_PROPERTY(
        int httpCacheType READ httpCacheType WRITE setHttpCacheType NOTIFY httpCacheTypeChanged)
    Q_PROPERTY(bool pdfOnlyFirstPage READ pdfOnlyFirstPage WRITE setPdfOnlyFirstPage NOTIFY
                   pdfOnlyFirstPageChanged)
    Q_PROPERTY(bool videoWidgetEnabled READ videoWidgetEnabled WRITE setVideoWidgetEnabled NOTIFY
                   videoWidgetEnabledChanged)
    Q_PROPERTY(bool disableHeadTransitionOnVideo READ disableHeadTransitionOnVideo WRITE
                   setDisableHeadTransitionOnVideo NOTIFY disableHeadTransitionOnVideoChanged)
    Q_PROPERTY(bool trackpadGestureResizing READ trackpadGestureResizing WRITE
                   setTrackpadGestureResizing NOTIFY trackpadGestureResizingChanged)
    Q_PROPERTY(
        bool correctingImageOrientationWithExif READ correctingImageOrientationWithExif WRITE
            setCorrectingImageOrientationWithExif NOTIFY correctingImageOrientationWithExifChanged)
    Q_PROPERTY(bool expandVideoPlaybackBuffer READ expandVideoPlaybackBuffer WRITE
                   setExpandVideoPlaybackBuffer NOTIFY expandVideoPlaybackBufferChanged)
    Q_PROPERTY(bool shufflePlayback READ shufflePlayback WRITE setShufflePlayback NOTIFY
                   shufflePlaybackChanged)
    Q_PROPERTY(MotionEffect::AnimationType motionEffectType READ motionEffectType WRITE
                   setMotionEffectType NOTIFY motionEffectTypeChanged)
    Q_PROPERTY(MotionEffect::Direction motionEffectDirection READ motionEffectDirection WRITE
                   setMotionEffectDirection NOTIFY motionEffectDirectionChanged)
    Q_PROPERTY(MotionEffect::ResizeType motionEffectResizeType READ motionEffectResizeType WRITE
                   setMotionEffectResizeType NOTIFY motionEffectResizeTypeChanged)
    Q_PROPERTY(double motionEffectScalingFactor READ motionEffectScalingFactor WRITE
                   setMotionEffectScalingFactor NOTIFY motionEffectScalingFactorChanged)
    Q_PROPERTY(double motionEffectDefaultScalingFactor READ motionEffectDefaultScalingFactor NOTIFY
                   motionEffectDefaultScalingFactorChanged)
    Q_PROPERTY(
        bool hideControlBarAtRegularIntervals READ hideControlBarAtRegularIntervals WRITE
            setHideControlBarAtRegularIntervals NOTIFY hideControlBarAtRegularIntervalsChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool referMainSettings READ referMainSettings WRITE setReferMainSettings NOTIFY
                   referMainSettingsChanged)
    Q_PROPERTY(bool isSubType READ isSubType NOTIFY isSubTypeChanged)
    Q_PROPERTY(QDateTime updateTime READ updateTime WRITE setUpdateTime NOTIFY updateTimeChanged)
    Q_PROPERTY(bool keysRequiredToShowControlBar READ keysRequiredToShowControlBar WRITE
                   setKeysRequiredToShowControlBar NOTIFY keysRequiredToShowControlBarChanged)
    Q_PROPERTY(Qt::KeyboardModifiers keysForToShowControlBar READ keysForToShowControlBar WRITE
                   setKeysForToShowControlBar NOTIFY keysForToShowControlBarChanged)
    Q_PROPERTY(bool dataDirPathValidation READ dataDirPathValidation WRITE setDataDirPathValidation
                   NOTIFY dataDirPathValidationChanged)
    Q_PROPERTY(
        bool windowPinning READ windowPinning WRITE setWindowPinning NOTIFY windowPinningChanged)
    Q_PROPERTY(QRectF pinnedMonitorRect READ pinnedMonitorRect NOTIFY pinnedMonitorRectChanged)
    Q_PROPERTY(QRectF pinnedWindowRect READ pinnedWindowRect NOTIFY pinnedWindowRectChanged)
    Q_PROPERTY(int pinnedMonitorDpi READ pinnedMonitorDpi NOTIFY pinnedMonitorDpiChanged)
    Q_PROPERTY(
        bool extractingDurationEmbeddedInName READ extractingDurationEmbeddedInName WRITE
            setExtractingDurationEmbeddedInName NOTIFY extractingDurationEmbeddedInNameChanged)
    Q_PROPERTY(int directoryHierarchyDepth READ directoryHierarchyDepth WRITE
                   setDirectoryHierarchyDepth NOTIFY directoryHierarchyDepthChanged)
    Q_PROPERTY(bool preventMonitorPowerOff READ preventMonitorPowerOff WRITE
                   setPreventMonitorPowerOff NOTIFY preventMonitorPowerOffChanged)
    Q_PROPERTY(bool usingSchedule READ usingSchedule WRITE setUsingSchedule NOTIFY
                   usingScheduleChanged FINAL)
    Q_PROPERTY(QString schedulePath READ schedulePath WRITE setSchedulePath NOTIFY
                   schedulePathChanged FINAL)
    Q_PROPERTY(
        bool usingFFmpeg READ usingFFmpeg WRITE setUsingFFmpeg NOTIFY usingFFmpegChanged FINAL)
    Q_PROPERTY(QString uuid READ uuid NOTIFY uuidChanged FINAL)
    Q_PROPERTY(bool holidayInSchedule READ holidayInSchedule WRITE setHolidayInSchedule NOTIFY
                   holidayInScheduleChanged FINAL)
    Q_PROPERTY(QString manualUrl READ manualUrl CONSTANT)
    Q_PROPERTY(bool enableLogging READ enableLogging WRITE setEnableLogging NOTIFY
                   enableLoggingChanged FINAL)
    Q_PROPERTY(QString logFolderPath READ logFolderPath WRITE setLogFolderPath NOTIFY
                   logFolderPathChanged FINAL)
    Q_PROPERTY(QString logFolderDefaultPath READ logFolderDefaultPath CONSTANT)
    Q_PROPERTY(bool logFolderPathValidation READ logFolderPathValidation WRITE
                   setLogFolderPathValidation NOTIFY logFolderPathValidationChanged FINAL)
    Q_PROPERTY(int logRetentionDays READ logRetentionDays WRITE setLogRetentionDays NOTIFY
                   logRetentionDaysChanged FINAL)
    Q_PROPERTY(bool scheduleFilePathValidation READ scheduleFilePathValidation WRITE
                   setScheduleFilePathValidation NOTIFY scheduleFilePathValidationChanged FINAL)
    Q_PROPERTY(bool useDefaultScheduleFile READ useDefaultScheduleFile WRITE
                   setUseDefaultScheduleFile NOTIFY useDefaultScheduleFileChanged FINAL)
    Q_PROPERTY(
        bool useDefaultPathIfEmptySchedule READ useDefaultPathIfEmptySchedule WRITE
            setUseDefaultPathIfEmptySchedule NOTIFY useDefaultPathIfEmptyScheduleChanged FINAL)
    Q_PROPERTY(bool logContentStart READ logContentStart WRITE setLogContentStart NOTIFY
                   logContentStartChanged FINAL)
    Q_PROPERTY(QString appFontFamily READ appFontFamily WRITE setAppFontFamily NOTIFY
                   appFontFamilyChanged FINAL)
    // The schedule file the window plays: the default file while useDefaultScheduleFile is on,
    // else schedulePath, which keeps the "specify file" choice either way.
    Q_PROPERTY(QString effectiveSchedulePath READ effectiveSchedulePath NOTIFY
                   effectiveSchedulePathChanged FINAL)

public:
    // Returned by motionEffectDefaultScalingFactor() and sent by raiseAllPropertySignals.
    static constexpr double DefaultMotionEffectScalingFactor = 1.2;

    // The parent only sets QObject ownership; the settings start from the member initializers
    // below and the constructor's transition defaults.
    explicit TvwConfig(QObject* parent = nullptr);
    // Defined out of line so the unique_ptr<TvwConfigStore> is destroyed where TvwConfigStore is
    // complete. It also clears global() when this is the registered instance.
    ~TvwConfig() override;

    // The first configuration constructed in the process, while it exists.
    [[nodiscard]] static TvwConfig* global();

    // Used by setId to accept ids and by isSubType to classify the stored id.
    [[nodiscard]] static bool isMainWindowId(const QString& id);
    [[nodiscard]] static bool isSubWindowId(const QString& id);

    // Plain int passed to QML, default 1; no range is checked by the setter.
    [[nodiscard]] int themeStyle() const { return m_themeStyle; }
    void setThemeStyle(int style);
    [[nodiscard]] bool topmost() const { return m_topmost; }
    void setTopmost(bool flag);
    // Returns native separators while the member keeps the text as set; starts as the user's
    // pictures folder.
    [[nodiscard]] QString dataDirPath() const;
    void setDataDirPath(const QString& path);
    [[nodiscard]] bool hideCursor() const { return m_hideCursor; }
    void setHideCursor(bool hidden);
    [[nodiscard]] bool muted() const { return m_muted; }
    void setMuted(bool muted);
    // Setting it also adds or removes the autostart entry, but only for a main-window
    // configuration.
    [[nodiscard]] bool autoStart() const { return m_autoStart; }
    void setAutoStart(bool enabled);
    // Stored in a 64-bit member, narrowed with int() here; the notify signal carries qlonglong and
    // the default is 5000.
    [[nodiscard]] int duration() const { return int(m_duration); }
    void setDuration(int duration);
    [[nodiscard]] bool durationIncrementOnePerTenSec() const
    {
        return m_durationIncrementOnePerTenSec;
    }
    void setDurationIncrementOnePerTenSec(bool enabled);
    [[nodiscard]] bool videoUseOwnDuration() const { return m_videoUseOwnDuration; }
    void setVideoUseOwnDuration(bool use);
    [[nodiscard]] Qt::AspectRatioMode aspectMode() const { return m_aspectMode; }
    void setAspectMode(Qt::AspectRatioMode aspectMode);
    [[nodiscard]] QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // Lowercase #rrggbb form of the colour, so alpha is not shown and case typed by the user is
    // not kept.
    [[nodiscard]] QString backgroundColorText() const { return m_backgroundColor.name(); }
    // Ignores text that equals the current name or does not parse as a colour.
    void setBackgroundColorText(const QString& colorText);

    // These read and write through m_transition, so a whole-object replacement by setTransition
    // changes them without their signals.
    [[nodiscard]] int transDuration() const { return m_transition.duration(); }
    void setTransDuration(int duration);
    [[nodiscard]] int transDirections() const { return m_transition.directions(); }
    // Subject to the setter lock and to what the transition accepts; the signal reports the value
    // that held.
    void setTransDirections(int directions);
    [[nodiscard]] int transTypeNumber() const { return m_transition.typeNumber(); }
    // A type change can also change the directions and then emits transDirectionsChanged after
    // transTypeNumberChanged.
    void setTransTypeNumber(int typeNumber);
    [[nodiscard]] QColor transColor() const { return m_transition.color(); }
    void setTransColor(const QColor& color);
    [[nodiscard]] QString transColorText() const { return m_transition.color().name(); }
    void setTransColorText(const QString& colorText);
    // Compared exactly, unlike the motion scaling factor.
    [[nodiscard]] double transAngle() const { return m_transition.angle(); }
    void setTransAngle(double angle);
    // The whole transition; replacing it emits none of this object's signals.
    [[nodiscard]] const TvwTransition& transition() const { return m_transition; }
    void setTransition(const TvwTransition& transition);

    [[nodiscard]] int contentStretch() const { return m_contentStretch; }
    // Ignored while the setter lock is held; default 2, with names from
    // contentStretchTextByNumber.
    void setContentStretch(int stretchNumber);
    [[nodiscard]] QRect windowRect() const { return m_windowRect; }
    // Defaults to a 800 by 600 rectangle at 100,100 before a row is loaded.
    void setWindowRect(const QRect& rect);
    [[nodiscard]] bool navigationEnabled() const { return m_navigationEnabled; }
    void setNavigationEnabled(bool enabled);
    [[nodiscard]] bool freeAnimationButtonEnabled() const { return m_freeAnimationButtonEnabled; }
    void setFreeAnimationButtonEnabled(bool enabled);
    [[nodiscard]] bool contrastAdjustmentBt2020() const { return m_contrastAdjustmentBt2020; }
    void setContrastAdjustmentBt2020(bool enabled);
    // Returns a fixed two-entry list on every call.
    [[nodiscard]] QStringList os() const;
    [[nodiscard]] Qt::WindowState windowState() const { return m_windowState; }
    // Silent: only raiseWindowPositionSignals announces the state.
    void setWindowState(Qt::WindowState state) { m_windowState = state; }
    [[nodiscard]] bool normalWindowBehavior() const { return m_normalWindowBehavior; }
    void setNormalWindowBehavior(bool enabled);
    [[nodiscard]] int httpCacheType() const { return m_httpCacheType; }
    void setHttpCacheType(int cacheType);
    [[nodiscard]] bool pdfOnlyFirstPage() const { return m_pdfOnlyFirstPage; }
    void setPdfOnlyFirstPage(bool enabled);
    [[nodiscard]] bool videoWidgetEnabled() const { return m_videoWidgetEnabled; }
    void setVideoWidgetEnabled(bool enabled);
    [[nodiscard]] bool disableHeadTransitionOnVideo() const
    {
        return m_disableHeadTransitionOnVideo;
    }
    // Silent by design: nothing follows this value while playing.
    void setDisableHeadTransitionOnVideo(bool disabled)
    {
        m_disableHeadTransitionOnVideo = disabled;
    }
    [[nodiscard]] bool trackpadGestureResizing() const { return m_trackpadGestureResizing; }
    void setTrackpadGestureResizing(bool enabled);
    [[nodiscard]] bool correctingImageOrientationWithExif() const
    {
        return m_correctingImageOrientationWithExif;
    }
    void setCorrectingImageOrientationWithExif(bool enabled);
    [[nodiscard]] bool expandVideoPlaybackBuffer() const { return m_expandVideoPlaybackBuffer; }
    void setExpandVideoPlaybackBuffer(bool enabled);
    [[nodiscard]] bool shufflePlayback() const { return m_shufflePlayback; }
    void setShufflePlayback(bool enabled);

    // Type, direction and resize type are compared exactly before storing; the scaling factor is
    // compared fuzzily.
    [[nodiscard]] MotionEffect::AnimationType motionEffectType() const
    {
        return m_motionEffect.animationType();
    }
    void setMotionEffectType(MotionEffect::AnimationType type);
    [[nodiscard]] MotionEffect::Direction motionEffectDirection() const
    {
        return m_motionEffect.direction();
    }
    void setMotionEffectDirection(MotionEffect::Direction direction);
    [[nodiscard]] MotionEffect::ResizeType motionEffectResizeType() const
    {
        return m_motionEffect.resizeType();
    }
    void setMotionEffectResizeType(MotionEffect::ResizeType type);
    [[nodiscard]] double motionEffectScalingFactor() const
    {
        return m_motionEffect.scalingFactor();
    }
    void setMotionEffectScalingFactor(double factor);
    // Constant: returns DefaultMotionEffectScalingFactor.
    [[nodiscard]] double motionEffectDefaultScalingFactor() const
    {
        return DefaultMotionEffectScalingFactor;
    }
    // A copy of the whole motion effect; replacing it emits none of this object's signals.
    [[nodiscard]] TvwMotionEffect motionEffect() const { return m_motionEffect; }
    void setMotionEffect(const TvwMotionEffect& effect);

    [[nodiscard]] bool hideControlBarAtRegularIntervals() const
    {
        return m_hideControlBarAtRegularIntervals;
    }
    void setHideControlBarAtRegularIntervals(bool enabled);
    // Upper-case once set through setId; empty until then, and empty counts as the main window.
    [[nodiscard]] QString id() const { return m_id; }
    // Accepts only main or sub-window ids, and emits isSubTypeChanged with every change.
    void setId(const QString& id);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] bool referMainSettings() const { return m_referMainSettings; }
    void setReferMainSettings(bool refer);
    // Derived from m_id on each call, so it follows setId and also copyFrom, which assigns m_id
    // without any signal.
    [[nodiscard]] bool isSubType() const { return isSubWindowId(m_id); }
    [[nodiscard]] QDateTime updateTime() const { return m_updateTime; }
    void setUpdateTime(const QDateTime& time);
    [[nodiscard]] bool keysRequiredToShowControlBar() const
    {
        return m_keysRequiredToShowControlBar;
    }
    void setKeysRequiredToShowControlBar(bool required);
    // Modifier keys for showing the control bar; Control by default.
    [[nodiscard]] Qt::KeyboardModifiers keysForToShowControlBar() const
    {
        return m_keysForToShowControlBar;
    }
    void setKeysForToShowControlBar(Qt::KeyboardModifiers keys);
    [[nodiscard]] bool dataDirPathValidation() const { return m_dataDirPathValidation; }
    void setDataDirPathValidation(bool enabled);
    [[nodiscard]] bool windowPinning() const { return m_windowPinning; }
    void setWindowPinning(bool pinning);
    // Also exposed as read-only properties; the values come from m_pinnedWindowInfo converted to
    // QRectF.
    Q_INVOKABLE [[nodiscard]] QRectF pinnedMonitorRect() const;
    Q_INVOKABLE [[nodiscard]] QRectF pinnedWindowRect() const;
    Q_INVOKABLE [[nodiscard]] int pinnedMonitorDpi() const;
    [[nodiscard]] bool extractingDurationEmbeddedInName() const
    {
        return m_extractingDurationEmbeddedInName;
    }
    void setExtractingDurationEmbeddedInName(bool enabled);
    [[nodiscard]] int directoryHierarchyDepth() const { return m_directoryHierarchyDepth; }
    void setDirectoryHierarchyDepth(int depth);
    [[nodiscard]] bool preventMonitorPowerOff() const { return m_preventMonitorPowerOff; }
    void setPreventMonitorPowerOff(bool prevent);
    [[nodiscard]] bool usingSchedule() const { return m_usingSchedule; }
    void setUsingSchedule(bool use);
    [[nodiscard]] QString schedulePath() const { return m_schedulePath; }
    void setSchedulePath(const QString& path);
    // The default file is built from the global configuration's config folder, not from this
    // instance's.
    [[nodiscard]] QString effectiveSchedulePath() const;
    [[nodiscard]] bool usingFFmpeg() const { return m_usingFFmpeg; }
    // Besides the flag, a change writes QT_MEDIA_BACKEND into the process environment.
    void setUsingFFmpeg(bool use);
    // Read once at construction through WinSmbios::readSystemUuid; there is no setter.
    [[nodiscard]] QString uuid() const { return m_uuid; }
    [[nodiscard]] bool holidayInSchedule() const { return m_holidayInSchedule; }
    void setHolidayInSchedule(bool inSchedule);
    // Assembled from manualVersion(), and declared CONSTANT since the product version does not
    // change while running.
    [[nodiscard]] QString manualUrl() const;
    [[nodiscard]] bool enableLogging() const { return m_enableLogging; }
    void setEnableLogging(bool enabled);
    [[nodiscard]] QString logFolderPath() const { return m_logFolderPath; }
    void setLogFolderPath(const QString& path);
    // Comes from TvwLog, not from this object's state.
    [[nodiscard]] QString logFolderDefaultPath() const;
    [[nodiscard]] bool logFolderPathValidation() const { return m_logFolderPathValidation; }
    void setLogFolderPathValidation(bool enabled);
    [[nodiscard]] int logRetentionDays() const { return m_logRetentionDays; }
    void setLogRetentionDays(int days);
    [[nodiscard]] bool scheduleFilePathValidation() const { return m_scheduleFilePathValidation; }
    void setScheduleFilePathValidation(bool enabled);
    // Default true, so effectiveSchedulePath starts as the default file.
    [[nodiscard]] bool useDefaultScheduleFile() const { return m_useDefaultScheduleFile; }
    void setUseDefaultScheduleFile(bool use);
    [[nodiscard]] bool useDefaultPathIfEmptySchedule() const
    {
        return m_useDefaultPathIfEmptySchedule;
    }
    void setUseDefaultPathIfEmptySchedule(bool enabled);
    [[nodiscard]] bool logContentStart() const { return m_logContentStart; }
    void setLogContentStart(bool enabled);
    [[nodiscard]] QString appFontFamily() const { return m_appFontFamily; }
    void setAppFontFamily(const QString& family);

    // Members without a property.
    [[nodiscard]] QString configDirPath() const { return m_configDirPath; }
    // Points TvwDatabase at the new folder's AppConfig.db and emits nothing.
    void setConfigDirPath(const QString& folder);
    // configDirPath joined with AppConfig.db by a forward slash.
    [[nodiscard]] QString databaseFilePath() const;
    [[nodiscard]] QSqlDatabase database() const;
    // True between a lockSetter call and the next unLockSetter call.
    [[nodiscard]] bool isSetterLocked() const { return m_setterLocked; }
    [[nodiscard]] bool openSettingsAtStart() const { return m_openSettingsAtStart; }
    // Plain flag without a signal; copyFrom does not copy it.
    void setOpenSettingsAtStart(bool open) { m_openSettingsAtStart = open; }
    // Writes through this pointer bypass applyPinnedWindowInfo, so they emit none of the pinned
    // signals.
    [[nodiscard]] TvwPinnedWindowInfo* pinnedWindowInfo() { return &m_pinnedWindowInfo; }
    // With silent false, emits pinnedWindowChanged and then the per-part signals for parts that
    // differ; equal info does nothing.
    void applyPinnedWindowInfo(const TvwPinnedWindowInfo& info, bool silent);
    // Copies values without any signal; the flags leave out the identity, the window fields and
    // the Basic fields.
    void copyFrom(const TvwConfig& source, bool skipIdentity, bool skipWindows, bool skipBasic);

    // Reads this window's row; an unchanged database file is not read again unless forced.
    bool loadRecord(QString* message, bool create, bool force);
    // The saves that failed and are tried again; the end of the process bounds them.
    [[nodiscard]] TvwConfigSaveRetry& saveRetry() const;

    // Player entries of this user's autostart folder.
    [[nodiscard]] static QStringList startupShortcuts();
    // Writes the entry without checking for an existing one; setAutoStart consults
    // startupShortcuts first.
    static bool createStartupShortcut();

    // Compile-time Qt major version, for QML.
    Q_INVOKABLE [[nodiscard]] static uint qtVersionMajor() { return QT_VERSION_MAJOR; }
    // Load and save calls forward to the owned store; the QString* overloads let a caller receive
    // a message.
    Q_INVOKABLE bool load(QString* message);
    Q_INVOKABLE bool load();
    Q_INVOKABLE void reloadLator();
    Q_INVOKABLE bool save(QString* message);
    Q_INVOKABLE bool save();
    Q_INVOKABLE bool saveWindowName();
    Q_INVOKABLE bool saveAutoStart();
    Q_INVOKABLE bool saveWindowInfo(QString* message);
    Q_INVOKABLE bool saveWindowInfo();
    // Stateless helpers callable from QML; no instance data is read.
    Q_INVOKABLE [[nodiscard]] static QString pathToNative(const QString& path);
    Q_INVOKABLE [[nodiscard]] static QString pathForFileDialog(const QString& path);
    // Rejects relative paths and roots even when they exist.
    Q_INVOKABLE [[nodiscard]] static bool validateFolderPath(const QString& path);
    // Why nothing can play from a content folder that exists, for the log; empty otherwise.
    [[nodiscard]] static QString contentFolderProblem(const QString& path);
    // Drops alpha, giving #rrggbb.
    Q_INVOKABLE [[nodiscard]] static QString colorToHexadecimalTriplet(const QColor& color);
    Q_INVOKABLE [[nodiscard]] static QColor nameToColor(const QString& name);
    Q_INVOKABLE [[nodiscard]] static int contentStretchByText(const QString& text);
    Q_INVOKABLE [[nodiscard]] static QString contentStretchTextByNumber(int number);
    // Emits nameChanged for "name" and ignores other names, so the name can be re-announced
    // without changing it.
    Q_INVOKABLE void forceEmitPropertyChanged(const QString& propertyName);
    // The first two version parts joined without a dot, or empty when there is no dot.
    Q_INVOKABLE [[nodiscard]] static QString manualVersion();
    // The lock blocks setTransDirections, setTransTypeNumber and setContentStretch until
    // unLockSetter; the other setters ignore it.
    Q_INVOKABLE void lockSetter() { m_setterLocked = true; }
    Q_INVOKABLE void unLockSetter() { m_setterLocked = false; }
    // Returns false in this code.
    Q_INVOKABLE [[nodiscard]] static bool isStoreAppMode() { return false; }
    // Static: uses the global configuration's folder, falling back to the working directory when
    // none is registered.
    Q_INVOKABLE [[nodiscard]] static QString getDefaultSchedulePath();

public slots:
    // Re-announces a fixed set of current values, not every property; window geometry has its own
    // slot.
    void raiseAllPropertySignals();
    // Announces the rect and the state, including a state stored silently by setWindowState.
    void raiseWindowPositionSignals();

signals:
    void themeStyleChanged(int style);
    void topmostChanged(bool flag);
    void dataDirPathChanged(const QString& path);
    void hideCursorChanged(bool hidden);
    void mutedChanged(bool muted);
    void autoStartChanged(bool enabled);
    // Carries the 64-bit duration, unlike the int property getter.
    void durationChanged(qlonglong duration);
    void durationIncrementOnePerTenSecChanged(bool enabled);
    void videoUseOwnDurationChanged(bool use);
    void aspectModeChanged(Qt::AspectRatioMode aspectMode);
    void backgroundColorChanged(const QColor& color);
    // Carries the text as written, which may differ in case from backgroundColorText().
    void backgroundColorTextChanged(const QString& colorText);
    void transDurationChanged(int duration);
    void transDirectionsChanged(int directions);
    void transTypeNumberChanged(int typeNumber);
    void transColorChanged(const QColor& color);
    void transColorTextChanged(const QString& colorText);
    void transAngleChanged(double angle);
    void contentStretchChanged(int stretchNumber);
    void windowRectChanged(const QRect& rect);
    void navigationEnabledChanged(bool enabled);
    void freeAnimationButtonEnabledChanged(bool enabled);
    void contrastAdjustmentBt2020Changed(bool enabled);
    void osChanged(const QStringList& osList);
    void windowStateChanged(Qt::WindowState state);
    void normalWindowBehaviorChanged(bool enabled);
    void httpCacheTypeChanged(int cacheType);
    void pdfOnlyFirstPageChanged(bool enabled);
    void videoWidgetEnabledChanged(bool enabled);
    void disableHeadTransitionOnVideoChanged(bool disabled);
    void trackpadGestureResizingChanged(bool enabled);
    void correctingImageOrientationWithExifChanged(bool enabled);
    void expandVideoPlaybackBufferChanged(bool enabled);
    void shufflePlaybackChanged(bool enabled);
    void motionEffectTypeChanged(MotionEffect::AnimationType type);
    void motionEffectDirectionChanged(MotionEffect::Direction direction);
    void motionEffectResizeTypeChanged(MotionEffect::ResizeType type);
    void motionEffectScalingFactorChanged(double factor);
    void motionEffectDefaultScalingFactorChanged(double factor);
    void hideControlBarAtRegularIntervalsChanged(bool enabled);
    // No argument; listeners read id() for the new value.
    void idChanged();
    void nameChanged();
    void referMainSettingsChanged();
    // Sent with every id change, carrying whether the new id is a sub-window id.
    void isSubTypeChanged(bool sub);
    void updateTimeChanged();
    void keysRequiredToShowControlBarChanged();
    void keysForToShowControlBarChanged();
    void dataDirPathValidationChanged(bool enabled);
    void windowPinningChanged(bool pinning);
    void pinnedMonitorRectChanged();
    void pinnedWindowRectChanged();
    void pinnedMonitorDpiChanged();
    // The type is namespace-qualified so the signal signature names it the same way the meta-type
    // system does, which string-based and queued connections rely on.
    void pinnedWindowChanged(const Tvwa::TvwPinnedWindowInfo& pwInfo);
    void extractingDurationEmbeddedInNameChanged();
    void directoryHierarchyDepthChanged(int depth);
    void preventMonitorPowerOffChanged();
    void usingScheduleChanged();
    void schedulePathChanged();
    // Carries the new effective path; emitted only when it differs from the path before the
    // change.
    void effectiveSchedulePathChanged(const QString& path);
    void usingFFmpegChanged();
    void uuidChanged(const QString& uuid);
    void holidayInScheduleChanged();
    void enableLoggingChanged(bool enabled);
    void logFolderPathChanged(const QString& path);
    void logFolderPathValidationChanged();
    void logRetentionDaysChanged(int days);
    void scheduleFilePathValidationChanged();
    void useDefaultScheduleFileChanged();
    void useDefaultPathIfEmptyScheduleChanged(bool enabled);
    void logContentStartChanged(bool enabled);
    void appFontFamilyChanged();
    // modelDirections is the set the current type allows; direction defaults to 0 when a caller
    // gives none.
    void changeTransDirectionModelRequested(int modelDirections, int direction = 0);

private:
    // The store can read and write the private fields directly, bypassing the setters' checks and
    // signals.
    friend class TvwConfigStore;

    // The caller passes the effectiveSchedulePath() it captured before its own change.
    void emitEffectiveSchedulePathIfChanged(const QString& before);

    int m_themeStyle = 1;
    bool m_topmost = false;
    // Filled with the pictures folder by the constructor; kept with separators as given.
    QString m_dataDirPath;
    bool m_hideCursor = false;
    bool m_muted = false;
    bool m_autoStart = false;
    // 5000 by default, held in 64 bits while the property is int.
    qint64 m_duration = 5000;
    bool m_durationIncrementOnePerTenSec = false;
    bool m_videoUseOwnDuration = false;
    Qt::AspectRatioMode m_aspectMode = Qt::KeepAspectRatio;
    // Default-constructed, so it is invalid until loaded or set.
    QColor m_backgroundColor;
    // Holds duration, type, directions, colour and angle behind the trans* properties; the
    // constructor sets duration 800 and a fade.
    TvwTransition m_transition;
    // Default 2; text names come from TvwDatabase.
    int m_contentStretch = 2;
    QRect m_windowRect = QRect(100, 100, 800, 600);
    bool m_navigationEnabled = false;
    bool m_freeAnimationButtonEnabled = false;
    bool m_contrastAdjustmentBt2020 = false;
    // Changed silently by setWindowState and announced by raiseWindowPositionSignals.
    Qt::WindowState m_windowState = Qt::WindowNoState;
    bool m_normalWindowBehavior = false;
    int m_httpCacheType = 1;
    bool m_pdfOnlyFirstPage = false;
    bool m_videoWidgetEnabled = false;
    bool m_disableHeadTransitionOnVideo = false;
    bool m_trackpadGestureResizing = true;
    bool m_correctingImageOrientationWithExif = true;
    bool m_expandVideoPlaybackBuffer = false;
    bool m_shufflePlayback = false;
    // Behind the motionEffect* properties; replaced with assign() rather than operator=.
    TvwMotionEffect m_motionEffect;
    bool m_hideControlBarAtRegularIntervals = false;
    // Upper-case after setId; empty means the main window.
    QString m_id;
    QString m_name;
    bool m_referMainSettings = false;
    QDateTime m_updateTime;
    bool m_keysRequiredToShowControlBar = false;
    Qt::KeyboardModifiers m_keysForToShowControlBar = Qt::ControlModifier;
    bool m_dataDirPathValidation = true;
    bool m_windowPinning = false;
    // Monitor rect, window rect and monitor DPI of the pinned window, compared part by part in
    // applyPinnedWindowInfo.
    TvwPinnedWindowInfo m_pinnedWindowInfo;
    bool m_extractingDurationEmbeddedInName = true;
    int m_directoryHierarchyDepth = 1;
    bool m_preventMonitorPowerOff = true;
    bool m_usingSchedule = false;
    QString m_schedulePath;
    bool m_usingFFmpeg = false;
    // Filled from WinSmbios::readSystemUuid in the constructor.
    QString m_uuid;
    bool m_holidayInSchedule = true;
    bool m_enableLogging = false;
    QString m_logFolderPath;
    bool m_logFolderPathValidation = true;
    int m_logRetentionDays = 31;
    bool m_scheduleFilePathValidation = true;
    // True by default, making effectiveSchedulePath the default file.
    bool m_useDefaultScheduleFile = true;
    bool m_useDefaultPathIfEmptySchedule = true;
    bool m_logContentStart = false;
    // Family of the application font at construction time.
    QString m_appFontFamily;

    // Empty until setConfigDirPath or copyFrom; getDefaultSchedulePath reads it from the global
    // instance.
    QString m_configDirPath;
    // Set by lockSetter and cleared by unLockSetter; copyFrom leaves it as it is.
    bool m_setterLocked = false;
    bool m_openSettingsAtStart = false;

    // Declared last so it is built after every other member, since its constructor receives *this;
    // reverse destruction order makes it the first member destroyed.
    std::unique_ptr<TvwConfigStore> m_store;
};

} // namespace Tvwa
