/*
 * Imports the per-window INI file into a TvwConfig through QSettings. Six readers run in turn, one
 * INI group each. Every key has a default, so a missing file or key still sets a value, and the
 * import overwrites the config's fields rather than merging with them. The file path comes from
 * the config's id. The file's modification time becomes the config's update time once all groups
 * are read.
 */
#include "TvwLegacyImport.h"

#include "TvwConfig.h"
#include "TvwConfigMessage.h"
#include "TvwDefs.h"
#include "TvwMotionEffect.h"
#include "TvwTransition.h"
#include "TvwWindowsSection.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Tvwa {

namespace {

QString defaultDataDirPath()
{
    // Falls back to the Documents location when Pictures is unknown or not an existing folder.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// A file copied from another window must not turn this window into that one: its id and
// name count only when the file names this very window.
bool namesThisWindow(const QSettings& settings, const TvwConfig& config)
{
    // Runs inside the Windows group, so these keys are Windows/Id and so on.
    if (!settings.contains(QStringLiteral("Id")))
        return false;
    const QString fileId = settings.value(QStringLiteral("Id")).toString();
    // A sub-window file must carry this config's own id; letter case is ignored.
    if (TvwConfig::isSubWindowId(fileId))
        return fileId.compare(config.id(), Qt::CaseInsensitive) == 0;
    // A main-window file counts only for the main window; a main-window id in a sub-window's file
    // is rejected, and so is an empty id.
    return !fileId.isEmpty() && TvwConfig::isMainWindowId(fileId) &&
           TvwConfig::isMainWindowId(config.id());
}

void readWindows(QSettings& settings, TvwConfig& config)
{
    settings.beginGroup(QStringLiteral("Windows"));
    // Only the name depends on the id check; rect, topmost and state below are taken from the file
    // in every case.
    if (namesThisWindow(settings, config) && settings.contains(QStringLiteral("Name")))
        config.setName(settings.value(QStringLiteral("Name")).toString());
    config.setWindowRect(
        settings.value(QStringLiteral("Rect"), TvwWindowsSection::defaultWindowRect()).toRect());
    config.setTopmost(settings.value(QStringLiteral("Topmost"), false).toBool());
    // The default 0 is Qt::WindowNoState; a stored number is cast straight to the flag type.
    config.setWindowState(Qt::WindowState(settings.value(QStringLiteral("State"), 0).toUInt()));
    settings.endGroup();
}

void readBasic(QSettings& settings, TvwConfig& config)
{
    settings.beginGroup(QStringLiteral("Basic"));
    config.setDataDirPath(settings.value(QStringLiteral("Dir"), defaultDataDirPath()).toString());
    config.setThemeStyle(settings.value(QStringLiteral("Theme"), 1).toInt());
    config.setShufflePlayback(settings.value(QStringLiteral("ShufflePlayback"), false).toBool());
    config.setReferMainSettings(
        settings.value(QStringLiteral("ReferMainSettings"), false).toBool());
    settings.endGroup();
}

void readContent(QSettings& settings, TvwConfig& config)
{
    settings.beginGroup(QStringLiteral("Content"));
    // Duration defaults to 10000, the same unit as the transition's 500 below as they are passed
    // to their setters.
    config.setDuration(settings.value(QStringLiteral("Duration"), 10000).toInt());
    config.setDurationIncrementOnePerTenSec(
        settings.value(QStringLiteral("DurationIncrementOnePerTenSec"), false).toBool());
    config.setVideoUseOwnDuration(
        settings.value(QStringLiteral("VideoOwnDuration"), false).toBool());
    config.setAspectMode(
        Qt::AspectRatioMode(settings.value(QStringLiteral("AspectMode"), 1).toInt()));
    config.setBackgroundColor(QColor(
        settings.value(QStringLiteral("BackgroundColor"), QStringLiteral("#000000")).toString()));
    settings.endGroup();
}

void readTransition(QSettings& settings, TvwConfig& config)
{
    // Older files spelt the group this way.
    const bool correctGroup = settings.contains(QStringLiteral("Transition/Type"));
    // The test runs before beginGroup because keys read inside a group get that group's prefix,
    // and "Transition/Type" must be looked up from the root.
    settings.beginGroup(correctGroup ? QStringLiteral("Transition") : QStringLiteral("Transision"));
    // The transition is filled locally and handed to the config in one setTransition call.
    TvwTransition transition;
    transition.setDuration(settings.value(QStringLiteral("Duration"), 500).toInt());
    transition.setTypeNumber(settings.value(QStringLiteral("Type"), int(TvwDefs::TT_Fade)).toInt());
    transition.setDirections(settings.value(QStringLiteral("Direction"), 2).toInt());
    transition.setColor(QColor(
        settings.value(QStringLiteral("TransitionColor"), QStringLiteral("#000000")).toString()));
    config.setTransition(transition);
    config.setDisableHeadTransitionOnVideo(
        settings.value(QStringLiteral("DisableHeadTransitionOnVideo"), false).toBool());
    settings.endGroup();
}

void readMotionEffect(QSettings& settings, TvwConfig& config)
{
    settings.beginGroup(QStringLiteral("MotionEffect"));
    TvwMotionEffect effect;
    effect.setAnimationType(
        MotionEffect::AnimationType(settings.value(QStringLiteral("Type"), 0).toInt()));
    effect.setDirection(
        MotionEffect::Direction(settings.value(QStringLiteral("Direction"), 0).toInt()));
    effect.setDuration(settings.value(QStringLiteral("Duration"), 0).toInt());
    effect.setResizeType(
        MotionEffect::ResizeType(settings.value(QStringLiteral("ResizeType"), 0).toInt()));
    effect.setScalingFactor(settings.value(QStringLiteral("ScaleFactor"), 1.2).toDouble());
    config.setMotionEffect(effect);
    settings.endGroup();
}

void readOthers(QSettings& settings, TvwConfig& config)
{
    // The lambda reads relative to whatever group is open when it runs, so calls after beginGroup
    // read Others/<key>.
    const auto flag = [&settings](const char* key, bool fallback) {
        return settings.value(QLatin1String(key), fallback).toBool();
    };
    settings.beginGroup(QStringLiteral("Others"));
    config.setContentStretch(settings.value(QStringLiteral("ContentStretch"), 2).toInt());
    config.setHideCursor(flag("HideCursor", false));
    config.setMuted(flag("Muted", false));
    // The main window's automatic start is its autostart entry, never the file.
    if (config.isSubType())
        config.setAutoStart(flag("AutoStart", false));
    config.setContrastAdjustmentBt2020(flag("ContrastAdjustmentBt2020", true));
    config.setNavigationEnabled(flag("Navigation", false));
    config.setFreeAnimationButtonEnabled(flag("FreeAnimationButton", false));
    config.setHttpCacheType(settings.value(QStringLiteral("HttpCacheType"), 1).toInt());
    config.setPdfOnlyFirstPage(flag("PdfOnlyFirstPage", false));
    // Not read from the file: every import turns the video widget off.
    config.setVideoWidgetEnabled(false);
    config.setTrackpadGestureResizing(flag("TrackpadGestureResizing", true));
    config.setCorrectingImageOrientationWithExif(flag("CorrectingImageOrientationWithExif", true));
    // The key is read under this exact spelling, which is the one the file must contain.
    config.setExpandVideoPlaybackBuffer(flag("ExpandVidePlaybackBuffer", false));
    config.setHideControlBarAtRegularIntervals(flag("HideControlBarAtRegularIntervals", false));
    settings.endGroup();
}

} // namespace

QString TvwLegacyImport::legacySettingsFilePath(const TvwConfig& config)
{
    // For a main-window id the file sits directly in the configuration folder.
    if (TvwConfig::isMainWindowId(config.id()))
        return QStringLiteral("%1/%2").arg(config.configDirPath(), QStringLiteral("App.config"));
    const QString folder =
        QStringLiteral("%1/%2").arg(config.configDirPath(), QStringLiteral("configurations"));
    // Only the file name is lower-cased, not the folder: an id "ABC" gives "<config
    // folder>/configurations/abc.config".
    return QStringLiteral("%1/%2").arg(
        folder, QStringLiteral("%1.%2").arg(config.id(), QStringLiteral("config")).toLower());
}

bool TvwLegacyImport::importLegacySettings(TvwConfig& config, QString* message)
{
    const QString path = legacySettingsFilePath(config);
    // On failure the config is returned untouched, because no group has been read yet.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        setConfigMessage(message, ConfigMessage::NoSettingsFolder);
        return false;
    }

    // A file that does not exist reads as empty, so each reader below applies its defaults.
    QSettings settings(path, QSettings::IniFormat);
    readWindows(settings, config);
    readBasic(settings, config);
    readContent(settings, config);
    readTransition(settings, config);
    readMotionEffect(settings, config);
    readOthers(settings, config);

    config.setUpdateTime(QFileInfo(path).fileTime(QFileDevice::FileModificationTime));
    return true;
}

} // namespace Tvwa
